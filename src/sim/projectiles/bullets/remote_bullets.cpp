// The hand-flown bullet and the teleport marker.

#include "projectiles/bullets/remote_bullets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/bullets/bullet_looks.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

namespace {
// Flies two steered shots on top of the piercing bullet's frame and turns the marker's end into a
// teleport. Both Update methods first let RunPiercingFrame move the shot, and go on only if it
// still lives. The bullet then eases its speed and shows its trail, while the marker brakes and
// checks its distance to the hero. Death moves the hero first and strikes around the landing place
// afterwards.
float Lerp(float a, float b, float f) {
    return a + (b - a) * std::clamp(f, 0.0f, 1.0f);
}
// Stops at the target instead of overshooting: from 5 toward 0 with a step of 8 gives 0.
float Toward(float v, float target, float step) {
    return v > target ? std::max(target, v - step) : std::min(target, v + step);
}
}  // namespace

// ---- the hand-flown bullet ----

void RemoteBullet::SetDoubleSpeedOnAllPeers() {
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetDoubleSpeed"), false);
}

void RemoteBullet::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                        int playerNum_, engine::Behaviour* firedBy_) {
    BulletCoravel::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Hidden again at each firing; Update shows it when the timer set below runs out.
    if (bulletTrail) bulletTrail->SetActive(false);
    bulletTrailEnableTimer = 0.05f;
    bullet_looks::RemoteFired(x, y);
}

void RemoteBullet::Update() {
    if (!RunPiercingFrame()) return;
    // The larger part of the speed eases back to the cruising speed.
    if (std::abs(xI) > std::abs(yI)) {
        // Keeps the direction, so -800 eases to -400. With t at 0.0055 the first frame takes 800
        // to about 782.
        xI = Lerp(xI, (xI < 0.0f ? -1.0f : 1.0f) * targetSpeed, 8.0f * t);
    } else {
        yI = Lerp(yI, (yI < 0.0f ? -1.0f : 1.0f) * targetSpeed, 8.0f * t);
    }
    if (bulletTrailEnableTimer > 0.0f) {
        // t is only a third of the frame, so the 0.05 lasts about 0.15 seconds.
        bulletTrailEnableTimer -= t;
        if (bulletTrailEnableTimer <= 0.0f && bulletTrail) bulletTrail->SetActive(true);
    }
}

// ---- the teleport marker ----

void RemoteTeleportTarget::SetDoubleSpeedOnAllPeers() {
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetDoubleSpeed"), false);
}

void RemoteTeleportTarget::Setup(TestMarvadiAnim* hero) {
    vek = hero;
    // Without a hero the marker stays where it was fired, and Hero falls back to the firer.
    if (!hero) return;
    SetXY(hero->x, hero->y + 12.0f);
    SetPosition();
}

TestMarvadiAnim* RemoteTeleportTarget::Hero() const {
    if (vek) return vek.get();
    // Gives null if the firer is gone or of another type, so callers must check.
    return dynamic_cast<TestMarvadiAnim*>(firedBy.get());
}

void RemoteTeleportTarget::Update() {
    if (!RunPiercingFrame()) return;
    // Uses the whole frame time because it runs once a frame: a push of 120 dies out in about 0.17
    // seconds.
    const float step = 700.0f * engine::Time::deltaTime();
    xI = Toward(xI, 0.0f, step);
    yI = Toward(yI, 0.0f, step);
    TestMarvadiAnim* hero = Hero();
    // Only the owner's peer measures the leash; the others end their copy on its Death call.
    if (!hero || !IsMine()) return;
    const float dx = hero->x - x, dy = hero->y - y;
    // Straight-line distance: 60 across and 80 up is 100, which is over 98.
    if (std::sqrt(dx * dx + dy * dy) > teleportRange) {
        Death();
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "Death"), false);
    }
}

void RemoteTeleportTarget::PlayDeathSound() {
    bullet_looks::TeleportSound(x, y);
}

void RemoteTeleportTarget::Death() {
    // The leash, the hero's recall and the owner's call may all end it in one
    // frame: the hero teleports once.
    if (teleported_) return;
    teleported_ = true;
    // Marks the usual end effects as made before the base Death, leaving the teleport's own to be
    // shown.
    hasMadeEffects = true;
    Projectile::Death();
    TestMarvadiAnim* hero = Hero();
    if (!hero) return;
    // Must come before the hero is moved, as it marks the place he leaves.
    bullet_looks::TeleportOut(hero->x, hero->y);
    bullet_looks::TeleportExplosion(x, y);
    Unit* enemy = MapUnitSearches::GetNearestEnemyUnit(playerNum, 16, x, y, false);
    hero->SetInvulnerable(0.2f, true, false);
    if (enemy)
        hero->SetXY(enemy->x, enemy->y);
    else
        hero->SetXY(x, y - 10.0f);
    hero->yI = 20.0f;
    hero->SetPosition();
    PlayDeathSound();
    // Read after the move, so the ground damage, the crush and the blast all centre on the landing
    // place.
    const float hx = hero->x, hy = hero->y;
    MapController::DamageGround(hero, 23, DamageType::Plasma, 24.0f, hx + 8.0f, hy + 12.2f);
    MapController::DamageGround(hero, 23, DamageType::Plasma, 24.0f, hx - 8.0f, hy + 12.2f);
    MapUnitHits::HitUnits(hero, hero, hero->playerNum(), 41, DamageType::Crush, 12.0f, hx, hy, 0.0f,
                          150.0f, true, true);
    MapUnitBlasts::ExplodeUnits(hero, 0, DamageType::Crush, 48.0f, 0.0f, hx, hy, 160.0f, 130.0f, 15,
                                true, false, false);
}

KAVOX_REGISTER(RemoteBullet) {}

KAVOX_REGISTER(RemoteTeleportTarget) {
    // The teleport is its owner's word: another peer could otherwise pull any
    // hero onto any marker.
    AllowedRPC(t, "Death", &RemoteTeleportTarget::Death, RpcRule::OwnerOnly);
}
