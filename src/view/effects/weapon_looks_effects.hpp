#pragma once
// The effects' side of the particular weapons' looks
// (feedback/weapon_looks_feedback.hpp), installed with the effects controller.

#include "feedback/weapon_looks_feedback.hpp"

class WeaponLooksEffects final : public WeaponLooksFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static WeaponLooksEffects& Shared();

    void MuzzleFlashRound(float x, float y, float z, float xI, float yI,
                          engine::Transform* parent) override;
    void MuzzleFlashMedium(float x, float y, float z, float xI, float yI,
                           engine::Transform* parent) override;
    void MuzzleFlashBig(float x, float y, float z, float xI, float yI) override;
    void ShellSpeedTrail(float x, float y, float z, float angleZ,
                         engine::Vector3 velocity) override;
    engine::Behaviour* ChakramTrailStarted(float x, float y, float z, float life,
                                           engine::Color color) override;
};
