/*
 * Counts down a random wait, then emits lightning, brightens the sky and draws the next wait.
 */
#include "presentation/backdrop/hell_portal_lightning.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"

void HellPortalLightning::Start() {
    ticker = EffectsRandom::Range(minTimeBetweenStrikes, maxTimeBetweenStrikes);
}

void HellPortalLightning::Update() {
    const float dt = engine::Time::deltaTime();
    ticker -= dt;
    skyLight = std::clamp(skyLight - dt * skyFadeFactor, 0.0f, 1.0f);
    // Coloured before the strike is handled, so new light first shows on the next frame.
    if (skyRenderer) skyRenderer->SetColor(engine::Color::Lerp(darkSky, litSky, skyLight));
    if (ticker >= 0.0f) return;
    ++strikes_;
    // About one strike in ten emits two particles.
    if (lightningParticles) lightningParticles->Emit(EffectsRandom::value() < 0.1f ? 2 : 1);
    // Strikes close together add up, but no further than litSky.
    skyLight =
        std::clamp(skyLight + EffectsRandom::Range(minSkyLightAdd, maxSkyLightAdd), 0.0f, 1.0f);
    ticker = EffectsRandom::Range(minTimeBetweenStrikes, maxTimeBetweenStrikes);
}

KAVOX_REGISTER(HellPortalLightning) {}
