#pragma once
// Hell's sky lit by its portals: now and then (0.3 to 5 s apart) a strike
// throws lightning particles and lights the sky by a random amount, which then
// fades at 3 a second.

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class ParticleSystem;
class SpriteSM;
}  // namespace engine

class HellPortalLightning : public engine::Behaviour {
    KAVOX_COMPONENT(HellPortalLightning, engine::Behaviour)

  public:
    float minTimeBetweenStrikes = 0.3f;
    float maxTimeBetweenStrikes = 5.0f;
    float skyFadeFactor = 3.0f;
    float minSkyLightAdd = 0.2f;
    float maxSkyLightAdd = 0.8f;
    engine::Ref<engine::ParticleSystem> lightningParticles;
    engine::Ref<engine::SpriteSM> skyRenderer;
    // The sky at light amount 0 and 1.
    engine::Color darkSky, litSky = engine::Color::white();
    float ticker = 0.0f;
    float skyLight = 0.0f;
    int Strikes() const { return strikes_; }

    void Start() override;
    void Update() override;

  private:
    int strikes_ = 0;
};
