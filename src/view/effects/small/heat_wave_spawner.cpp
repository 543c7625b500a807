/*
 * Lets distortion rings go around its object at a steady period, and registers a template dressing
 * that adds this component with its own spread and drift. Start sets how far into the first period
 * the accumulator begins; Update then fills it with clamped frame time and spends one period on
 * each ring due. The visibility test inside that loop sets the delay that makes later frames
 * return early.
 */
#include "effects/small/heat_wave_spawner.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/creators/puff_creators.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "engine/time/time.hpp"
#include "feedback/template_dressing.hpp"
#include "presentation/camera/sort_of_follow.hpp"

KAVOX_REGISTER(HeatWaveSpawner) {}

void HeatWaveSpawner::Start() {
    // The count picks the quarter and the random part a place within it: with frequency 0.34 the
    // first spawner starts between 0.085 and 0.17.
    heatWaveSpawnerCount = heatWaveSpawnerCount + 1;
    fireCounter = frequency * (0.25f * EffectsRandom::value() +
                               0.25f * static_cast<float>(heatWaveSpawnerCount % 4));
}

void HeatWaveSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    offScreenDelay -= dt;
    if (offScreenDelay > 0.0f) return;
    fireCounter += std::clamp(dt, 0.0f, 0.03334f);
    const int n = static_cast<int>(std::floor(fireCounter / frequency));
    const engine::Vector3 p = transform().position();
    for (int i = 0; i < n; ++i) {
        // Paid before the visibility test, so rings due while out of view are dropped instead of
        // arriving in a burst later.
        fireCounter -= frequency;
        if (!SortOfFollow::IsItSortOfVisible(p, 24.0f, 36.0f, xOffScreen, yOffScreen)) {
            offScreenDelay = std::min(std::min(xOffScreen, yOffScreen) / 150.0f, 5.0f);
            continue;
        }
        const float rx = EffectsRandom::value(), ry = EffectsRandom::value();
        lastRing = {p.x + xOffset + range * (1.0f - 2.0f * rx),
                    p.y + yOffset + range * (1.0f - 2.0f * ry), fireZ};
        ++released;
        if (DistortionGrow* ring =
                PuffCreators::CreateDistortionHeatWaveEffect(lastRing.x, lastRing.y, fireZ))
            ring->SetMovement(velocity);
    }
}

namespace {

// The desert's hot spots: the heat shimmers up off the ground and drifts
// slowly upward.
void Dress(engine::GameObject& go, engine::Component*, float) {
    auto& s = go.AddComponent<HeatWaveSpawner>();
    s.yOffset = 0.0f;
    s.range = 8.0f;
    s.velocity = {0.0f, 12.0f, 0.0f};
}

bool Register() {
    template_dressing::Register("Heat Wave Spawner", &Dress);
    return true;
}

[[maybe_unused]] const bool kDressed = Register();

}  // namespace
