#include "objects/rolling_boulder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(RollingBoulder) {
    // A level object the host owns: its view alone starts it, once.
    AllowedRPC(t, "Launch", &RollingBoulder::Launch, RpcRule::HostOnly);
    t.Method("StartRolling", &RollingBoulder::StartRolling);
}

namespace {

float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// How a boulder stands for a joiner: still where the level placed it, its
// start waiting for the host's moment (`at`, on the sender's clock), or
// rolling from where it stood as the sender packed it (`packedAt`).
struct BoulderRoll {
    bool waiting = false, rolling = false;
    double at = 0.0, packedAt = 0.0;
    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, rollTimer = 0.0f;
    std::int32_t rollingFrame = 0;
    template <class F>
    void Fields(F& f) {
        f("waiting", waiting);
        f("rolling", rolling);
        f("at", at);
        f("packedAt", packedAt);
        f("x", x);
        f("y", y);
        f("xI", xI);
        f("yI", yI);
        f("rollTimer", rollTimer);
        f("rollingFrame", rollingFrame);
    }
};
// No level reaches this far, no boulder rolls or falls this fast, and a
// joiner rolls on at most a second of frames it missed.
constexpr float kMostJoinedPlace = 100000.0f, kMostJoinedSpeed = 2000.0f;
constexpr double kMostFramesRolledOn = 60.0;

}  // namespace

RollingBoulder::RollingBoulder() {
    takeDamageOnFall = false;
    shakeBeforeFalling = false;
    collapseOnLanding = false;
}

void RollingBoulder::SetUpThreeCellsAcross() {
    health = 40;
    width = 40.0f;
    height = 40.0f;
    offsetY = 12.0f;
    widthInBlocks = 3;
    bottomLeftOffset = {-16.0f, 0.0f, 0.0f};
    changeSpriteToShowDamage = false;
    willExplode = false;
    attatchToTerrain = false;
}

void RollingBoulder::Start() {
    DoodadDestroyable::Start();
    lastXFramePosition = lastBoulderPuffX = lastBoulderDustX = x;
}

bool RollingBoulder::ShouldLaunch() {
    CameraFeedback& camera = CameraFeedback::Get();
    if (!waitForDamage) return camera.IsItSortOfVisible(x, y, 32.0f, 32.0f);
    return hasBeenDamaged && camera.IsItSortOfVisible(x, y, 128.0f, 80.0f);
}

void RollingBoulder::Update() {
    DoodadDestroyable::Update();
    if (launching_.TakeDue() && !hasLaunched) LaunchHere();
    if (!hasLaunched && !launching_.waiting && !Map::State().isEditing && Connect::IsHost() &&
        ShouldLaunch()) {
        // Only the host's view sets it off; its word reaches every peer, this
        // one too, and each holds it to the same moment.
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Launch"), true);
    }
    if (!hasLaunched) return;
    if (std::abs(xI) > minSpeed)
        MapUnitHits::HitUnits(this, this, -15, 18, DamageType::Crush, width / 2.0f + 1.0f,
                              height / 2.0f, centerX(), centerY(), xI, yI, true, false, true,
                              false);
    if (rollTimer <= static_cast<float>(maxRollTime)) {
        rollTimer += engine::Time::deltaTime();
    } else if (!isDead) {
        Death();
        return;
    }
    const bool quiet = std::abs(xI) < 10.0f || y > groundHeight + 9.0f;
    if (quiet) return;
    if (std::abs(x - lastBoulderPuffX) > 24.0f) {
        lastBoulderPuffX = x;
        EffectFeedback::Get().BoulderRollPoof(x, groundHeight, xI > 0.0f ? -1 : 1);
        SoundFeedback::Get().PlayNamedClipAt(rollingSound, 0.4f + 0.4f * std::abs(xI) / launchSpeed,
                                             transform().position());
    }
    if (std::abs(x - lastBoulderDustX) > 4.0f) {
        lastBoulderDustX = x;
        EffectFeedback::Get().SparkShower(x, groundHeight, 2, 8.0f, 30.0f, xI / 2.0f, 90.0f, 0.0f,
                                          0.0f);
        CameraFeedback::Get().Shake(0.3f, transform().position());
    }
}

// Mended: the host started its boulder as it sent its word and every other
// peer as the word came, a road later, so the boulder and the blocks it broke
// stood apart between the peers. Every peer now holds the word to the host's
// moment.
void RollingBoulder::Launch() {
    PID sender = RPCController::LastSender();
    if (hasLaunched || launching_.waiting) {
        if (sender.present() && !(sender == PID::MyID()))
            Networking::RPCSecurity::LogRefusal(
                sender, "a second start of a boulder",
                gameObject().name() +
                    (hasLaunched ? ": it rolls already." : ": its start waits already."));
        return;
    }
    if (!decision_time::Waits()) return LaunchHere();
    launching_.DecideFromCallOrNow();
}

void RollingBoulder::StartRolling() {
    LaunchHere();
}

void RollingBoulder::LaunchHere() {
    hasLaunched = true;
    xI = launchSpeed * static_cast<float>(launchDirection);
    lastXFramePosition = x;
}

bool RollingBoulder::Damage(DamageObject damage) {
    hasBeenDamaged = true;
    return DoodadDestroyable::Damage(damage);
}

void RollingBoulder::CollideWithBlocks(engine::Vector2 origin, float& step) {
    const float dir = step < 0.0f ? -1.0f : 1.0f;
    const float half = width / 2.0f;
    auto hit = GridProbe::Ray(origin, {dir, 0.0f}, half + std::abs(step),
                              GridProbe::kGroundLayers | GridProbe::Platform);
    if (!hit) return;
    Block* block = hit->block;
    if (block == nullptr || block->health >= 101) {
        // A strong obstacle: back the way it came, at full speed, touching it.
        if (step == 0.0f || Sign(step) != Sign(xI)) return;
        xI = -xI;
        step = dir * (hit->distance - half);
        return;
    }
    if (std::abs(xI) - collisionSlowdownPerBlock > minSpeed) {
        const float loss =
            block->health > 10 && std::abs(xI) - 2.0f * collisionSlowdownPerBlock >= minSpeed
                ? 2.0f * collisionSlowdownPerBlock
                : collisionSlowdownPerBlock;
        xI -= Sign(xI) * loss;
        if (hit->object)
            hit->object->SendMessage("Damage", DamageObject(15, DamageType::Crush, 0.0f, 0.0f,
                                                            hit->point.x, hit->point.y, nullptr));
        return;
    }
    step = dir * (hit->distance - half);
    xI = 0.0f;
}

void RollingBoulder::RunXMovement(float t) {
    float step = xI * t;
    if (step != 0.0f) {
        CollideWithBlocks({x, y}, step);
        if (std::abs(xI) > minSpeed) CollideWithBlocks({x, y + 16.0f}, step);
        if (std::abs(xI) > minSpeed) CollideWithBlocks({x, y + 32.0f}, step);
    }
    x += step;
    SetXY(x, y);
    const int n = static_cast<int>(std::floor(std::abs(x - lastXFramePosition) / distancePerFrame));
    if (n != 0) {
        rollingFrame -= n * static_cast<int>(Sign(xI));
        if (rollingFrame < 0) rollingFrame += 24;
        if (rollingFrame > 23) rollingFrame -= 24;
        if (sprite) sprite->SetLowerLeftPixel(rollingFrame * 48.0f, 48.0f);
        lastXFramePosition = x;
    }
}

void RollingBoulder::Bounce() {
    if (!hasLaunched) {
        DoodadDestroyable::Bounce();
        return;
    }
    // Still falling: it drops again off the next edge.
    yI = yI < bounceThreshold ? -yI * bounciness : 0.0f;
}

bool RollingBoulder::GroundBelowInadiquate(float hitRatio) {
    if (std::abs(xI) < minSpeed) return DoodadDestroyable::GroundBelowInadiquate(hitRatio);
    return hitRatio == 0.0f;
}

VantorStream& RollingBoulder::PackState(VantorStream& stream) {
    if (Registry::InJoinSyncStates()) {
        BoulderRoll roll;
        roll.packedAt = static_cast<double>(Connect::Timef());
        if (!isDead && hasLaunched) {
            roll.rolling = true;
            roll.x = x;
            roll.y = y;
            roll.xI = xI;
            roll.yI = yI;
            roll.rollTimer = rollTimer;
            roll.rollingFrame = rollingFrame;
        } else if (!isDead && launching_.waiting) {
            // The moment as this peer's clock reads it.
            roll.waiting = true;
            roll.at = launching_.at - decision_time::PastMoment(launching_.at, launching_.clock) +
                      decision_time::PastMoment(launching_.at, PID());
        }
        PackStateFields(stream, roll);
    }
    return DoodadDestroyable::PackState(stream);
}

VantorStream& RollingBoulder::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates()) return DoodadDestroyable::UnpackState(stream);
    const BoulderRoll roll =
        UnpackStateFields(stream, BoulderRoll{}, StateRead::Refuse, "a rolling boulder's");
    const auto within = [](float v, float most) { return std::isfinite(v) && std::abs(v) <= most; };
    if (!std::isfinite(roll.at) || !std::isfinite(roll.packedAt) ||
        !within(roll.x, kMostJoinedPlace) || !within(roll.y, kMostJoinedPlace) ||
        !within(roll.xI, kMostJoinedSpeed) || !within(roll.yI, kMostJoinedSpeed) ||
        !(roll.rollTimer >= 0.0f) || roll.rollTimer > static_cast<float>(maxRollTime) + 1.0f ||
        roll.rollingFrame < 0 || roll.rollingFrame > 23)
        throw WireError("a rolling boulder's join state is out of bounds");
    const PID sender = RPCController::LastSender();
    if (!isDead && !hasLaunched && roll.rolling) {
        launching_.waiting = false;
        hasLaunched = true;
        xI = roll.xI;
        yI = roll.yI;
        rollTimer = roll.rollTimer;
        rollingFrame = roll.rollingFrame;
        SetXY(roll.x, roll.y);
        lastXFramePosition = lastBoulderPuffX = lastBoulderDustX = x;
        // The sender's rolled on since it packed the state: the frames it
        // has rolled since, as this peer reads the sender's clock, roll here
        // now.
        RollOnFramesPast(roll.packedAt, sender);
    } else if (!isDead && !hasLaunched && !launching_.waiting && roll.waiting) {
        // A joiner that comes between the host's word and its moment holds
        // the word to the same moment of the host's clock (no later than the
        // decision delay past that clock as it reads it).
        launching_.waiting = true;
        launching_.clock = sender;
        const double past = decision_time::PastMoment(roll.at, sender);
        launching_.at = roll.at + std::min(0.0, past + static_cast<double>(decision_time::Delay()));
        // The moment passed before the state came: it starts now and rolls
        // on the frames the sender's has rolled since.
        const double frame = static_cast<double>(engine::Time::deltaTime());
        if (decision_time::WholeFramesPast(decision_time::PastMoment(launching_.at, sender),
                                           frame) >= 1.0) {
            launching_.waiting = false;
            LaunchHere();
            RollOnFramesPast(launching_.at, sender);
        }
    }
    return DoodadDestroyable::UnpackState(stream);
}

void RollingBoulder::RollOnFramesPast(double moment, const PID& clock) {
    const double frame = static_cast<double>(engine::Time::deltaTime());
    const double missed =
        std::min(decision_time::WholeFramesPast(decision_time::PastMoment(moment, clock), frame),
                 kMostFramesRolledOn);
    for (int n = 0; n < static_cast<int>(missed) && rollTimer <= static_cast<float>(maxRollTime);
         ++n) {
        RunXMovement(static_cast<float>(frame));
        rollTimer += static_cast<float>(frame);
    }
}

void RollingBoulder::Death() {
    if (isDead) return;
    for (float dx : {-8.0f, 8.0f})
        if (auto hit =
                GridProbe::Ray({x + dx, y + 16.0f}, {0.0f, 1.0f}, 36.0f, GridProbe::kGroundLayers);
            hit && hit->block)
            hit->block->Disturb();
    DropGibs();
    SoundFeedback::Get().PlayNamedClipAt("boulder_break", 0.5f, transform().position());
    DoodadDestroyable::Death();
}
