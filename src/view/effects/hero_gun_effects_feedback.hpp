#pragma once
// The effects' side of the heroes' own gun looks (feedback/hero_gun_looks_feedback.hpp),
// installed with the effects controller.

#include "feedback/hero_gun_looks_feedback.hpp"

class HeroGunEffects final : public HeroGunLooksFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static HeroGunEffects& Shared();

    void DaskoveMuzzleFlash(float x, float y, float z, float xI, float yI,
                            engine::Transform* parent) override;
    void ProjectileDaskovePop(float x, float y) override;
    void DistortionWobbleSmallRing(float x, float y, float delay) override;
    void SerumParticle(float x, float y, float xI, float yI) override;
};
