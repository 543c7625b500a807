/*
 * Times a run of blasts along one camera edge and applies their damage. Each peer advances the
 * counter, but the host alone spends it: it picks the edge from the camera's follow mode, draws a
 * point and sends it through `Send`. `BlastRPC` finds the world by `Instance` and hands the blast
 * to `SetOff`, which does the effects and hits. The edge's length and centre travel with the
 * blast, so the area hit does not depend on the receiver's camera.
 */
#include "objects/exploding_world.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ExplodingWorld) {
    // When and where the world blows up is the host's to say.
    AllowedRPC(t, "BlastRPC", &ExplodingWorld::BlastRPC, RpcRule::HostOnly);
}

namespace {
// One reference per engine. `BlastRPC` is static and carries no object, so this is how it reaches
// the world.
engine::EngineLocal<engine::Ref<ExplodingWorld>> g_world;
}

ExplodingWorld* ExplodingWorld::Instance() {
    return g_world.get().get();
}

void ExplodingWorld::Awake() {
    g_world.get() = this;
}

void ExplodingWorld::OnDestroy() {
    // Clears the reference just when it still points here, so a world that has since taken the
    // place is not lost.
    if (Instance() == this) g_world.get() = nullptr;
}

void ExplodingWorld::Start() {
    // Starting below zero makes the quiet time: with 2.8 s of delay and an interval of 0.2, the
    // first blast comes about 3 s after the countdown ends.
    explosionCounter = -delay;
    // `explosionCount` must be above zero: it divides here and is the modulus that places the
    // blasts. The interval is not worked out again if the count changes later.
    explosionInterval = 1.0f / static_cast<float>(explosionCount);
    worldScreenWidth = CameraFeedback::Get().WorldScreenWidth();
    if (worldScreenWidth < 50.0f) worldScreenWidth = 400.0f;
}

void ExplodingWorld::Update() {
    if (GameModeController::GetGameMode() != GameMode::ExplosionRun || Map::State().isEditing ||
        GameModeController::IsLevelFinished() || !HeroController::HaveAllPlayersJoined())
        return;
    // A long frame counts as at most 0.0334 s, so a stall does not pile up blasts.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (HeroController::isCountdownFinished()) explosionCounter += t;
    // The others set off what the host sends.
    if (!Connect::IsHost()) return;
    if (explosionCounter <= explosionInterval) return;
    // The next comes after a random part of an interval.
    explosionCounter -= explosionInterval * EffectsRandom::value();
    switch (CameraFeedback::Get().FollowMode()) {
        case CameraFollowMode::Horizontal:
        case CameraFollowMode::ForcedHorizontal:
            RiseAlongTheLeftEdge();
            break;
        case CameraFollowMode::Vertical:
        case CameraFollowMode::ForcedVertical:
            RunAlongAnEdge(false);
            break;
        case CameraFollowMode::ForcedDescent:
            RunAlongAnEdge(true);
            break;
        default:
            break;
    }
}

void ExplodingWorld::RiseAlongTheLeftEdge() {
    const float minX = CameraFeedback::Get().MinX(), minY = CameraFeedback::Get().MinY();
    const float h = CameraFeedback::Get().MaxY() - minY + 48.0f;
    worldScreenHeight = h;
    const float n = static_cast<float>(explosionCount);
    // Up one edge and down the next.
    const int k = explosionIndex % explosionCount + (count % 2 == 0 ? 1 : -1);
    // With five slots `k` goes 1, 0, 3, 2, 5, -1, 2, 1, 4, 3 and repeats, so blasts hop up and
    // down while climbing and can land one slot beyond either end. With a height of 320 a slot is
    // 64, and slot 3 lies 192 to 256 above `minY`. `SetOff` takes the 16 added to `minX` off
    // again, so the two must change together.
    Send(Edge::Left, minX + 16.0f,
         minY + h * static_cast<float>(k) / n + EffectsRandom::value() * h / n, h,
         CameraFeedback::Get().FollowPos().y);
    ++explosionIndex;
    ++count;
}

// Sweeps left to right in equal slices and starts over, with a random place inside each slice. At
// a width of 400, index 7 falls in slice 2, 160 to 240 from the left.
void ExplodingWorld::RunAlongAnEdge(bool top) {
    const float minX = CameraFeedback::Get().MinX();
    const float w = CameraFeedback::Get().MaxX() - minX;
    worldScreenWidth = w;
    const float n = static_cast<float>(explosionCount);
    const float x = minX + static_cast<float>(explosionIndex % explosionCount) * w / n +
                    EffectsRandom::value() * w / n;
    const float cameraX = CameraFeedback::Get().FollowPos().x;
    if (top)
        Send(Edge::Top, x, CameraFeedback::Get().MaxY() + 24.0f, w, cameraX);
    else
        Send(Edge::Bottom, x, CameraFeedback::Get().MinY(), w, cameraX);
    ++explosionIndex;
}

void ExplodingWorld::Send(Edge edge, float x, float y, float span, float centre) {
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<ExplodingWorld>("BlastRPC"), false,
                    static_cast<int>(edge), x, y, span, centre);
}

void ExplodingWorld::BlastRPC(int edge, float x, float y, float span, float centre) {
    // Refuses a number outside the enum before the cast. `Top` must stay the last value for this
    // test to hold.
    if (edge < 0 || edge > static_cast<int>(Edge::Top)) return;
    if (ExplodingWorld* world = Instance())
        world->SetOff({static_cast<Edge>(edge), x, y, span, centre});
}

void ExplodingWorld::SetOff(const Blast& b) {
    blasts_.push_back(b);
    // The result is not used: a blast with no collider near it makes no explosion, but still plays
    // its sound and hits units along the edge.
    MakeEffects(b.x, b.y);
    PlayDeathSound();
    switch (b.edge) {
        case Edge::Left: {
            const float minX = b.x - 16.0f;
            MapUnitEffects::PanicUnits(minX - 170.0f, b.centre, 256.0f, b.span, 1, 100.0f, false);
            MapUnitHits::HitUnits(this, nullptr, -100, 2, DamageType::Crush, 256.0f, b.span,
                                  minX - 256.0f, b.centre, 0.0f, 300.0f, true, true, true, true);
            CameraFeedback::Get().Shake(0.15f, CameraFeedback::Get().FollowPos());
            break;
        }
        case Edge::Top:
            // Centred on the camera's middle and sized by the span, not by the blast's own x, so
            // units are struck along the edge wherever the blast fell.
            MapUnitHits::HitUnits(this, nullptr, -1, 2, DamageType::Crush, b.span / 2.0f, 200.0f,
                                  b.centre, b.y + 208.0f, 0.0f, -100.0f, true, true, true, true);
            CameraFeedback::Get().Shake(0.15f, transform().position());
            break;
        case Edge::Bottom:
            MapUnitHits::HitUnits(this, nullptr, -1, 2, DamageType::Crush, b.span / 2.0f, 200.0f,
                                  b.centre, b.y - 215.0f, 0.0f, 385.0f, true, true, true, true);
            CameraFeedback::Get().Shake(0.15f, transform().position());
            break;
    }
}

bool ExplodingWorld::MakeEffects(float x, float y) {
    // The service is tested first because the overlap query relies on it; the `||` skips the query
    // when there is none.
    if (!gameObject().engine().FindService<MapCollision>() ||
        Map::Collision().OverlapSphere({x, y, 0.0f}, 24.0f, ~0).empty())
        return false;
    // Counts explosions that found something to hit, so it can lag behind the number of blasts
    // recorded.
    ++explosionsMade;
    EffectFeedback::Get().ShaderExplosion(ExplosionSize::Large, {x, y + 10.0f, 0.0f},
                                          EffectsRandom::value() * 0.2f);
    Map::DisturbWildLife(x, y, 120.0f, -1);
    MapController::DamageGround(this, 12, DamageType::Explosion, 45.0f, x, y);
    MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 90.0f, x, y, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 50.0f, 50.0f, x, y - 6.0f, 200.0f,
                                300.0f, -1, false, false, true);
    return true;
}

void ExplodingWorld::PlayDeathSound() {
    EffectFeedback::Get().PlaySound("explosion_big", 0.2f, transform().position(), 1.0f);
}
