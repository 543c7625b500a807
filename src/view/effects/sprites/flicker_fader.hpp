#pragma once
// Quads animated by swapping their material's texture rather than stepping a
// sheet cell. The flicker fader shows its textures once and ends (fires, flames,
// bullet poofs, impact flicks); the flicker cycles them for as long as it exists.

#include <vector>

#include "core/pools/poolable_effect.hpp"
#include "engine/engine.hpp"
#include "engine/render/texture.hpp"

class Flicker : public engine::Behaviour {
    KAVOX_COMPONENT(Flicker, engine::Behaviour)

  public:
    Flicker() = default;
    float counter = 0.0f;
    float frameRate = 0.0667f;
    std::vector<engine::Texture*> flickerTextures;
    int index = 0;
    float t = 0.0f;

    void Start() override;
    void Update() override;
};

class FlickerFader : public engine::Behaviour, public Effects::PoolableEffect {
    KAVOX_COMPONENT(FlickerFader, engine::Behaviour)

  public:
    FlickerFader() = default;
    float counter = 0.0f;
    float frameRate = 0.0667f;
    std::vector<engine::Texture*> flickerTextures;
    int index = 0;
    int startIndex = 0;
    float delay = 0.0f;
    bool ignoreTimeScale = false;
    engine::Vector3 velocity;

    void Delay(float d);
    void SetVelocity(engine::Vector3 v) { velocity = v; }
    void Restart();

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override { SetDoneFirstUpdate(true); }

    void Awake() override { CreationStep(); }
    void Update() override;

  private:
    void CreationStep();
    void Show(int i);
    void SetRendererOn(bool on);
};

// Shows texture `index` of `textures` on the material of the object's first
// renderer (wrapping when the list is shorter).
void ShowFlickerTexture(engine::Component& self, const std::vector<engine::Texture*>& textures,
                        int index);
