/*
 * Drives a front of explosions to the right across the camera's view. On the host, `Step` moves
 * `x` and runs four timers, one for the front and three for points trailing behind it;
 * `FindGroundY` picks a height and `CreateExplosion` sends the blast. `ChaserBlastRPC` passes it
 * to `SetOff`, which does the damage on each peer and, away from the host, moves the chaser along.
 * The random draws are made on the host alone and their results are sent, so peers need not share
 * a generator.
 */
#include "objects/explosion_chaser.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ExplosionChaser) {
    // Where the chaser's blasts fall is the host's to say.
    AllowedRPC(t, "ChaserBlastRPC", &ExplosionChaser::ChaserBlastRPC, RpcRule::HostOnly);
}

namespace {
engine::EngineLocal<engine::Ref<ExplosionChaser>> g_chaser;
}

ExplosionChaser* ExplosionChaser::Instance() {
    return g_chaser.get().get();
}

void ExplosionChaser::Awake() {
    g_chaser.get() = this;
    template_dressing::Dress(kGlowLook, gameObject(), this);
}

void ExplosionChaser::Start() {
    // Seeds the position that `Step` writes back each frame, so the glow keeps its placed height
    // until a first blast sets another.
    x = transform().position().x;
    lastExplosionY = transform().position().y;
}

void ExplosionChaser::OnDestroy() {
    // Leaves the reference alone if another chaser has taken it over.
    if (Instance() == this) g_chaser.get() = nullptr;
}

void ExplosionChaser::Update() {
    Step(engine::Time::deltaTime());
}

void ExplosionChaser::Step(float dt) {
    // The delay runs on each peer, and the frame that uses it up still does nothing else.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    spriteSin += dt;
    // The others show the glow where the host's last blast fell.
    if (!Connect::IsHost()) return;
    CameraFeedback& camera = CameraFeedback::Get();
    const float minX = camera.MinX(), maxX = camera.MaxX();
    const float minY = camera.MinY(), maxY = camera.MaxY();
    // Full speed in the left half of the view, 0.7 of it from the middle on, so the front closes
    // in more slowly on the far side.
    x += x < (minX + maxX) / 2.0f ? speed * dt : speed * dt * 0.7f;
    if (x > 16.0f) {
        // Holds the front 16 inside the right edge; if the view moves back, the front is pulled
        // back with it.
        x = std::min(x, maxX - 16.0f);
        const auto r = [this] { return static_cast<float>(rng_.NextDouble()); };
        explosionCounter += dt;
        if (explosionCounter > 0.5f) {
            // Takes off 0.4 to 0.6, so blasts average 0.5 s apart but never fall into a beat: from
            // 0.51, the next comes in 0.39 to 0.59 s.
            explosionCounter -= 0.4f + 0.2f * r();
            CreateExplosion(x, FindGroundY(minY, maxY));
        }
        // The second point is 64 behind, so waiting until the front is 80 in keeps it at least 16
        // inside the left edge. The 144 and 212 below do the same for the points 128 and 192
        // behind.
        if (x > minX + 80.0f) {
            explosionCounter2 += dt;
            if (explosionCounter2 > 0.5f) {
                explosionCounter2 -= 0.333f + 0.333f * r();
                CreateExplosion(x - 64.0f, FindGroundY(minY, maxY));
            }
        }
        if (x > minX + 144.0f) {
            explosionCounter3 += dt;
            if (explosionCounter3 > 0.5f) {
                explosionCounter3 -= 0.4f + 0.1f * r();
                CreateExplosion(x - 128.0f, FindGroundY(minY, maxY));
            }
        }
        if (x > minX + 212.0f) {
            explosionCounter4 += dt;
            // The rearmost point fires about half as often as the others: once a second on
            // average.
            if (explosionCounter4 > 1.0f) {
                explosionCounter4 -= 0.8f + 0.4f * r();
                CreateExplosion(x - 192.0f, FindGroundY(minY, maxY));
            }
        }
    }
    transform().SetPosition({x, lastExplosionY, 0.0f});
}

// Tries heights 24 apart from just below the view to just above it and picks one that touches
// ground at random. A view from 0 to 240 gives twelve tries, -24 to 240. With no ground, or no
// collision service, it draws any height from 64 below the view to 64 above.
float ExplosionChaser::FindGroundY(float minY, float maxY) {
    std::vector<float> candidates;
    if (engine::Engine::Current().FindService<MapCollision>() != nullptr)
        for (float y = minY - 24.0f; y < maxY + 16.0f; y += 24.0f)
            if (!Map::Collision()
                     .OverlapSphere({x, y, 0.0f}, 24.0f, Map::State().groundLayer)
                     .empty())
                candidates.push_back(y);
    if (candidates.empty())
        return minY - 64.0f + static_cast<float>(rng_.NextDouble()) * (maxY - minY + 128.0f);
    const auto i = static_cast<std::size_t>(rng_.NextDouble() * candidates.size());
    // Keeps the index inside the list should the draw round up to its size.
    return candidates[std::min(i, candidates.size() - 1)];
}

void ExplosionChaser::CreateExplosion(float eX, float eY) {
    // Set at once, so the host's glow moves to the new height in this same `Step`.
    lastExplosionY = eY;
    const bool huge = rng_.NextDouble() <= 0.25;
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<ExplosionChaser>("ChaserBlastRPC"),
                    false, eX, eY, huge);
}

void ExplosionChaser::ChaserBlastRPC(float eX, float eY, bool huge) {
    if (ExplosionChaser* chaser = Instance()) chaser->SetOff(eX, eY, huge);
}

void ExplosionChaser::SetOff(float eX, float eY, bool huge) {
    lastExplosionY = eY;
    if (!Connect::IsHost()) {
        // Blasts from the trailing points must not drag the front back: at 500, one at 436 leaves
        // `x` alone and one at 510 moves it to 510. The height follows each blast.
        x = std::max(x, eX);
        transform().SetPosition({x, lastExplosionY, 0.0f});
    }
    blasts_.push_back({eX, eY, huge});
    // One reach for both units and ground, so what is hurt matches what is broken.
    const float range = huge ? 40.0f : 24.0f;
    MapUnitHits::HitUnits(this, 5, DamageType::Explosion, range, eX, eY, 0.0f, 140.0f, true, true);
    MapController::DamageGround(this, 15, DamageType::Explosion, range, eX, eY);
    // One blast in four is a huge one: six more blasts about it, 90 pieces of
    // shrapnel flung at 270 and a half-strength flash, no ground wave and no
    // muffling of the sound.
    if (huge)
        EffectFeedback::Get().HugeExplosion(eX, eY, 40.0f, 40.0f, 200.0f, 1.0f, 200.0f, 1.0f, 0.6f,
                                            6, 90, 270.0f, 0.0f, 0.5f, 0.0f);
    else
        EffectFeedback::Get().Explosion(eX, eY, 16.0f, 16.0f, 120.0f, 1.0f, 150.0f, 0.6f, 0.3f,
                                        false);
}
