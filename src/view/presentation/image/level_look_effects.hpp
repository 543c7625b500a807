#pragma once
// The image effects of the level's look as a whole, on the camera that comes
// after the gradings: the bloom (what is brighter than its threshold glows over
// its neighbours by its intensity) and the vignetting (the corners darken),
// which is only switched on or off. The colour controller drives both. The
// contrast of a lightning strike is of the same kind.

#include <memory>

#include "engine/engine.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/image_material.hpp"

class BloomEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(BloomEffect, engine::ImageEffect)

  public:
    float intensity = 1.0f;
    float threshold = 0.4f;

    // The bright part is taken at a quarter of the picture's size, blurred
    // twice there and added back: four draws, three of them small.
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> bright_, blur_, combine_;
};

// The contrast of a lightning strike: every channel's part above the threshold
// is added back to the picture by the intensity, so what is bright stands out
// harder from what stays dark. Switched off but for the strike itself.
class ContrastEnhance : public engine::ImageEffect {
    KAVOX_COMPONENT(ContrastEnhance, engine::ImageEffect)

  public:
    float intensity = 0.8f;
    float threshold = 0.35f;

    // Two draws at the picture's size: the bright part, then the sum.
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> bright_, combine_;
};

class VignettingEffect : public engine::ImageEffect {
    KAVOX_COMPONENT(VignettingEffect, engine::ImageEffect)

  public:
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;

  private:
    std::shared_ptr<engine::ImageMaterial> material_;
};
