#include "objects/rolling_boulder.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(RollingBoulder) {
    // Sent by the host; it starts once, so a second start is refused.
    AllowedRPC(t, "Launch", &RollingBoulder::Launch, RpcRule::Anyone);
    t.Method("StartRolling", &RollingBoulder::StartRolling);
}

namespace {

float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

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
    if (!hasLaunched && !Map::State().isEditing && Connect::IsHost() && ShouldLaunch()) {
        // Only the host's view sets it off; its word reaches every peer.
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Launch"), false);
        LaunchHere();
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

void RollingBoulder::Launch() {
    PID sender = RPCController::LastSender();
    if (hasLaunched) {
        if (sender.present() && !(sender == PID::MyID()))
            Networking::RPCSecurity::LogRefusal(sender, "a second start of a boulder",
                                                gameObject().name() + ": it rolls already.");
        return;
    }
    LaunchHere();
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
