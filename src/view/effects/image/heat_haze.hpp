#pragma once
// Heat haze over hell: the lower half of the finished picture wavers sideways
// and warms, most a quarter of the way up, through the image shader
// "Hidden/HeatHaze". Like every post effect it is left out while the
// post-effects level is below 1.

#include <memory>

#include "engine/engine.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/image_material.hpp"
// Removes its object for the scene when the post-effects level is below
// `requiredLevel`.
class PostFXCheck : public engine::Behaviour {
    KAVOX_COMPONENT(PostFXCheck, engine::Behaviour)

  public:
    int requiredLevel = 1;
    void Start() override;
};

class HeatHaze : public engine::ImageEffect {
    KAVOX_COMPONENT(HeatHaze, engine::ImageEffect)

  public:
    engine::ImageMaterial* heatMat = nullptr;
    float waverSpeed = 1.0f;  // of the haze's time, a second
    float strength = 1.0f;

    // Off for the scene when the post-effects level is below 1.
    void Start() override;
    void Update() override;
    void OnRenderImage(engine::ImageEffectContext& context, engine::RenderTarget& source,
                       engine::RenderTarget& destination) override;
    // The strength of the haze at `height` of the picture: nothing at the
    // bottom edge and above the lower half, strongest a quarter of the way up.
    static float Strength(float height);

    // The material the haze makes for itself when none is set.
    std::shared_ptr<engine::ImageMaterial> ownMaterial;
};

namespace heat_haze {
// Puts the haze on a level's camera.
void Dress(engine::GameObject& camera);
}  // namespace heat_haze
