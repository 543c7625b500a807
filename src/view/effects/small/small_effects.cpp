/*
 * Runs small visual components on per-frame timers: emitters for fire, embers and puffs, an icon
 * animated along a strip, and two that destroy their own object. Fire and embers share one scheme:
 * clamped frame time builds up in an accumulator, each whole period is paid for and then tested
 * against the view, and a miss sets a wait that makes later frames return early. The puff spawner
 * sets its counters in a first-update step and ends through EffectDie when its time is up. The
 * icon keeps both frame time and rest in a single counter, which GoAway rewrites.
 */
#include "effects/small/small_effects.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/puffs/puff.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"

using EC = EffectsController;
using Effects::IPoolableEffectExtensions;

KAVOX_REGISTER(FireSpawner) {
    t.Method("Collapse", &FireSpawner::Collapse);
}
KAVOX_REGISTER(EmberSpawner) {}
KAVOX_REGISTER(PuffSpawner) {}
KAVOX_REGISTER(AnimatedIcon) {}
KAVOX_REGISTER(AutoDestroyParticleEffect) {}
KAVOX_REGISTER(Autodestruct) {}

namespace {

// Caps a long frame at 0.03334 s, so a stall cannot release a backlog: with the fire's default
// period of 0.04 a frame emits at most once.
float EmitterStep() {
    return std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
}

}  // namespace

// ---- the fire ----

void FireSpawner::Collapse() {
    gameObject().SetActive(false);
}

void FireSpawner::Start() {
    counter = 100.0f * EffectsRandom::value();
    smokeWobbleRate *= 0.85f + 0.3f * EffectsRandom::value();
}

void FireSpawner::Update() {
    const engine::Vector3 p = transform().position();
    if (tryAttachToTerrain) {
        // Cleared before the search, so only one attempt is made, whether or not a block is found.
        // The fire attaches to the first block alone.
        tryAttachToTerrain = false;
        if (gameObject().engine().FindService<MapCollision>())
            for (engine::GameObject* go :
                 Map::Collision().OverlapSphere(p, 4.0f, Map::State().groundLayerStrict))
                if (Block* block = go ? go->GetComponent<Block>() : nullptr) {
                    block->AttachMe(transform());
                    break;
                }
    }
    offScreenDelay -= engine::Time::deltaTime();
    if (offScreenDelay > 0.0f) return;
    fireCounter += EmitterStep();
    const int n = static_cast<int>(std::floor(fireCounter / frequency));
    for (int i = 0; i < n; ++i) {
        // The period is paid even when the spot is out of view; otherwise the skipped emissions
        // would pile up and burst out on return.
        fireCounter -= frequency;
        if (!SortOfFollow::IsItSortOfVisible(p, offScreenXBuffer, offScreenYBuffer, xOffScreen,
                                             yOffScreen)) {
            // A smaller value of 360 gives a wait of 2 s; from 900 up the wait stays at 5 s.
            offScreenDelay = std::min(std::min(xOffScreen, yOffScreen) / 180.0f, 5.0f);
            continue;
        }
        ++emissions;
        const float cx = p.x + xOffset, cy = p.y + yOffset;
        if (fire)
            EC::CreateBackgroundFlameParticle(cx + range * (1.0f - 2.0f * EffectsRandom::value()),
                                              cy + range * (1.0f - 2.0f * EffectsRandom::value()),
                                              fireZ);
        if (sparks && EffectsRandom::value() < sparkChance)
            EC::CreateSparkParticle(cx, cy, fireZ, range, range, 0.0f, 0.0f,
                                    0.4f + 0.3f * EffectsRandom::value(), 0.5f);
        if (smoke || hellSmoke) {
            // The sway advances per smoke emission, not per frame, and stands still out of view.
            // With the defaults the sideways speed swings between 10 and 20.
            counter += frequency;
            const float w = std::sin(counter * smokeWobbleRate);
            const float sx = cx + range * (1.0f - 2.0f * EffectsRandom::value());
            const float sy = cy + range * (1.0f - 2.0f * EffectsRandom::value());
            const float life = baseLifetime + 3.0f * EffectsRandom::value();
            if (smoke)
                EC::CreatePitchBlackPlumeParticle(sx, sy, fireZ, 3.0f, smokeXI + w * smokeWobbleXI,
                                                  smokeYI, life, 1.0f);
            else
                EC::CreateHellPlumeParticle(sx, sy, fireZ, 2.0f, smokeXI + w * smokeWobbleXI,
                                            smokeYI, life, 1.0f);
        }
    }
}

// ---- the embers ----

void EmberSpawner::Update() {
    if (firstFrame) {
        firstFrame = false;
        if (auto* r = GetComponent<engine::SpriteSM>()) r->SetEnabled(false);
    }
    // Emptied before the early return, so a waiting frame reports no embers rather than the
    // previous ones.
    lastEmbers.clear();
    offScreenDelay -= EmitterStep();
    if (offScreenDelay > 0.0f) return;
    fireCounter += EmitterStep();
    const int n = static_cast<int>(std::floor(fireCounter / frequency));
    const engine::Vector3 p = transform().position();
    for (int i = 0; i < n; ++i) {
        fireCounter -= frequency;
        // The view is tested 48 above the spot, with margins that grow with the strip's
        // half-extents: 176 across and 60 up by default.
        const engine::Vector3 probe = p + engine::Vector3{0.0f, 48.0f, 0.0f};
        if (SortOfFollow::IsItSortOfVisible(probe, xRange + 48.0f, yRange + 56.0f, xOffScreen,
                                            yOffScreen)) {
            const float ex = p.x + xOffset - xRange + 2.0f * xRange * EffectsRandom::value();
            const float ey = p.y + yOffset - yRange + 2.0f * yRange * EffectsRandom::value();
            EC::CreateFireSparks(ex, ey, 1, 0.0f, 5.0f, 30.0f, 30.0f, 0.6f);
            lastEmbers.push_back({ex, ey});
            ++emissions;
        } else {
            offScreenDelay = std::min(std::min(xOffScreen, yOffScreen) / 150.0f, 5.0f);
        }
    }
}

// ---- the puff spawner ----

void PuffSpawner::Start() {
    if (!DoneFirstUpdate()) EffectFirstUpdate();
}

void PuffSpawner::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    _curSpawnTime = spawnTime;
    // Leaves a quarter to three quarters of a period to wait: 0.075 to 0.225 s at the default 0.3.
    foregroundSpawnCounter = foregroundSpawnRate * (0.75f - 0.5f * EffectsRandom::value());
    // The background list starts one of its own periods in, so its first puff
    // comes at once, whatever the foreground's rate.
    backgroundSpawnCounter = backgroundSpawnRate;
    // The centre is taken once; a spawner moved afterwards still scatters about this point.
    x = transform().position().x;
    y = transform().position().y;
}

void PuffSpawner::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void PuffSpawner::SpawnFrom(const std::vector<engine::Ref<Puff>>& list) {
    Puff* original =
        list[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(list.size())))]
            .get();
    const engine::Vector3 v = EffectsRandom::onUnitSphere() * 8.0f;
    const float px = x + (zeroXOffset ? 0.0f : v.x), py = y + (zeroYOffset ? 0.0f : v.y * 0.5f);
    const float s = EffectsRandom::value() < 0.5f ? -1.0f : 1.0f;
    if (Puff* puff =
            original ? EC::CreateEffect(original, px, py, 0.0f, 0.0f, {}, nullptr) : nullptr)
        puff->transform().SetLocalScale({s, 1.0f, 1.0f});
}

void PuffSpawner::Update() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    const float dt = engine::Time::deltaTime();
    _curSpawnTime -= dt;
    foregroundSpawnCounter += dt;
    backgroundSpawnCounter += dt;
    if (!foregroundPuffPrefabs.empty() && foregroundSpawnCounter > foregroundSpawnRate) {
        // Taking off 0.75 to 1.25 periods varies each gap while the average stays at one period;
        // at 0.3 that is 0.225 to 0.375 s. At most one puff per list comes in a frame, and any
        // surplus stays in the counter.
        foregroundSpawnCounter -= foregroundSpawnRate * (0.75f + 0.5f * EffectsRandom::value());
        SpawnFrom(foregroundPuffPrefabs);
        ++foregroundSpawned;
    }
    if (!backgroundPuffPrefabs.empty() && backgroundSpawnCounter > backgroundSpawnRate) {
        backgroundSpawnCounter -= backgroundSpawnRate * (0.75f + 0.5f * EffectsRandom::value());
        SpawnFrom(backgroundPuffPrefabs);
        ++backgroundSpawned;
    }
    if (_curSpawnTime <= 0.0f) EffectDie();
}

// ---- the animated icon ----

void AnimatedIcon::Start() {
    sprite = GetComponent<engine::SpriteSM>();
    if (auto* s = sprite.get()) {
        lowerLeftPixel = s->lowerLeftPixel();
        pixelDimensions = s->pixelDimensions();
        if (forcePixelDimensions) pixelDimensions.x = pixelDimensionForcedX;
    }
}

void AnimatedIcon::GoAway() {
    // Past the first exit frame the exit is already running, and a second call must not rewind it.
    if (frame > animatedRestFrame + 1) return;
    goingAway = true;
    frame = animatedRestFrame + 1;
    // Replaces whatever was in the counter, including the negative balance of a rest, which would
    // otherwise hold the exit back.
    counter = frameRate * 0.5f;
}

void AnimatedIcon::Update() {
    const float step = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (stayOnRestFrame && frame == animatedRestFrame)
        stayOnRestFrame = false;
    else
        counter += step;
    if (counter <= frameRate) return;
    counter -= frameRate;
    frame += 1;
    // Frames lie in a row to the right: frame 8 of 16-pixel cells starts 128 pixels from the
    // first.
    if (auto* s = sprite.get())
        s->SetLowerLeftPixel(lowerLeftPixel.x + static_cast<float>(frame) * pixelDimensions.x,
                             lowerLeftPixel.y);
    // The rest is a debt in the same counter: it drops to about -0.5 by default, so climbing back
    // past frameRate takes some 0.53 s.
    if (frame == animatedRestFrame) counter -= restTime;
    if (frame == animatedFinishFrame) {
        if (destroyOnStop)
            engine::Destroy(gameObject());
        else
            gameObject().SetActive(false);
    }
}

// ---- self-removing objects ----

void AutoDestroyParticleEffect::Start() {
    particles = GetComponent<engine::ParticleSystem>();
}

void AutoDestroyParticleEffect::Update() {
    // A missing particle system counts as finished, so such an object goes at its first Update.
    if (!particles || !particles->isPlaying()) engine::Destroy(gameObject());
}

void Autodestruct::Update() {
    countDown -= engine::Time::deltaTime();
    if (countDown < 0.0f) engine::Destroy(gameObject());
}
