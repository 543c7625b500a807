#pragma once
// The effects' side of the afterimages (feedback/afterimage_feedback.hpp),
// installed with the effects controller: each copy is a pooled fader from the
// controller's templates, showing the live sprite's material, cell and offset.

#include "feedback/afterimage_feedback.hpp"

class AfterimageEffects final : public AfterimageFeedback {
  public:
    // The one sink; it keeps no state, so every engine shares it.
    static AfterimageEffects& Shared();

    void Afterimage(const engine::Transform& unit, const engine::SpriteSM& sprite,
                    const AfterimageFade& fade) override;
    void GhostImage(const engine::Transform& unit, const engine::SpriteSM& sprite, float growToSize,
                    engine::Color tint) override;
};
