/*
 * Flies a ring that bounces, cuts units and goes home, steered by a few flags. Bounces and unit
 * hits set isReturning, which makes RunProjectile bend the flight towards the thrower; canBeCaught
 * then lets RunChakramCatch end it. A positive offScreenReturnCooldown is itself the hidden state,
 * so code that hides or shows the ring must change the sprites and that timer together. The
 * owner's copy runs the timer and sends both changes to the others by RPC.
 */
#include "projectiles/chakram.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kReturnRayLength = 500.0f;

// Zero counts as positive, so Richochet pushes a ring with no sideways speed towards positive x.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Turns (vx, vy) towards (dx, dy) by at most `maxAngle` radians and changes its
// length by at most `maxLength`.
void RotateTowards(float& vx, float& vy, float dx, float dy, float maxAngle, float maxLength) {
    const float from = std::sqrt(vx * vx + vy * vy), to = std::sqrt(dx * dx + dy * dy);
    // A vector at rest has no direction of its own and takes the target's at once.
    const float a = from > 0.0f ? std::atan2(vy, vx) : std::atan2(dy, dx);
    const float b = std::atan2(dy, dx);
    // The raw difference can be almost a full turn; the loops bring it within half a turn. From
    // 3.0 to -3.0 it is -6.0, which becomes about 0.28.
    float turn = b - a;
    while (turn > kPi) turn -= 2.0f * kPi;
    while (turn < -kPi) turn += 2.0f * kPi;
    const float angle = a + std::clamp(turn, -maxAngle, maxAngle);
    const float length = from + std::clamp(to - from, -maxLength, maxLength);
    vx = std::cos(angle) * length;
    vy = std::sin(angle) * length;
}

}  // namespace

void Chakram::Awake() {
    Projectile::Awake();
    // The wall test follows the speed in both axes: the ring flies at any slant.
    horizontalProjectile = false;
    sparkCount = 4;
    // The ring makes effects at hit after hit and flies on, so the base's once-only rule has to be
    // lifted.
    canMakeEffectsMoreThanOnce = true;
}

void Chakram::PlayClip(const char* clip, float volume) {
    SoundFeedback::Get().PlayNamedClipAt(clip, volume, {x, y, 0.0f});
}

void Chakram::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                   engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    float s = startingSpeed;
    // A thrower moving faster than startingSpeed hands its speed to the ring: a speed of (120,
    // 160) is 200, which beats 160.
    if (auto* unit = dynamic_cast<KavoxObject*>(firedBy.get())) {
        const float own = std::sqrt(unit->xI * unit->xI + unit->yI * unit->yI);
        if (own > s) s = own;
    }
    canBeCaught = false;
    currentSpeed = s;
    // The throw gives the direction only: the ring flies at its own speed.
    const float v = std::sqrt(xI * xI + yI * yI);
    if (v > 0.0f) {
        xI = xI / v * currentSpeed;
        yI = yI / v * currentSpeed;
    }
    PlayClip("chakram_throw", 0.5f);
    ResetTrail();
}

void Chakram::Update() {
    const float dt = engine::Time::deltaTime();
    // Moves towards maxSpeed from either side without passing it; from 160 to 260 at 240 a second
    // takes about 0.42 s. Once there, the velocity is no longer rescaled, so changes of length
    // made by Richochet and the homing remain.
    if (std::abs(currentSpeed - maxSpeed) > 1e-3f) {
        currentSpeed = currentSpeed < maxSpeed
                           ? std::min(maxSpeed, currentSpeed + acceleration * dt)
                           : std::max(maxSpeed, currentSpeed - acceleration * dt);
        const float v = std::sqrt(xI * xI + yI * yI);
        // A hidden ring has no velocity, so there is no direction to rescale and the division must
        // be skipped.
        if (v > 0.0f) {
            xI = xI / v * currentSpeed;
            yI = yI / v * currentSpeed;
        }
    }
    // `t` still holds the previous frame's step here.
    rotationAngle += spinSpeed * t;
    SetRotation();
    RunTrail();
    bounceEffectCooldown -= dt;
    Projectile::Update();
}

void Chakram::SetRotation() {
    transform().SetLocalScale({1, 1, 1});
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotationAngle));
}

void Chakram::SetPosition() {
    transform().SetPosition({x, y, z + zOffset});
}

void Chakram::RunLife() {
    // It never expires: the base's countdown is paid back first.
    life += t;
    Projectile::RunLife();
}

void Chakram::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    // The base step may have ended or disabled the ring, and then nothing below may run.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    auto* thrower = firedBy.get();
    // Aims 6 units above the thrower's position. A step of 0.02 s turns the ring by at most 0.06
    // radians and changes its speed by at most 0.8. A hidden ring is left out, or this would set
    // it moving again.
    if (isReturning && !Hidden() && thrower) {
        const engine::Vector3 p = thrower->transform().position();
        const float ax = p.x - x, ay = p.y + 6.0f - y;
        const float d = std::sqrt(ax * ax + ay * ay);
        if (d > 0.0f)
            RotateTowards(xI, yI, ax / d * maxSpeed, ay / d * maxSpeed,
                          returningTargettingSpeed * t_, 40.0f * t_);
    }
    // Plays once, when the thrower is within 0.45 s of flight at top speed, which is 117 units at
    // 260. A maxSpeed of zero is ruled out before the division.
    if (!hasPlayedReturnSwooshSound && canBeCaught && (isReturning || isReturningFromOffScreen) &&
        thrower && maxSpeed > 0.0f) {
        const engine::Vector3 p = thrower->transform().position();
        const float d = std::sqrt((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y));
        if (d / maxSpeed <= 0.45f) {
            PlayClip("chakram_swoosh", 0.6f);
            hasPlayedReturnSwooshSound = true;
        }
    }
    // The view is the owner's: only the owner's copy hides or comes back in on
    // its own, and tells the others.
    if (IsMine()) {
        // A ring on its way back in starts 500 units out and may still be out of view, so it is
        // exempt here; otherwise it could hide again at once.
        if (!isReturningFromOffScreen && !Hidden() &&
            !CameraFeedback::Get().IsItSortOfVisible(x, y)) {
            Hide();
            offScreenReturnCooldown = offScreenReturnDelay;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "HideRPC"), false, x, y);
        }
        if (Hidden()) {
            offScreenReturnCooldown -= t_;
            if (offScreenReturnCooldown <= 0.0f) {
                if (TryReturnFromOffScreen(thrower)) {
                    // Sent after the search has set position and velocity, so the others receive
                    // the path that was chosen.
                    Networking::RPC(PID::TargetOthers(),
                                    RpcSignature(*this, "ReturnFromOffScreenRPC"), false, x, y, xI,
                                    yI);
                } else {
                    // Every direction was blocked or the thrower is gone. The timer must become
                    // positive again, since it is what marks the ring as hidden; the next try
                    // comes after another full delay.
                    offScreenReturnCooldown = offScreenReturnDelay;
                }
            }
        }
    }
    if (causePanic) MapUnitEffects::PanicUnits(x, y, panicRadius, false);
    if (canBeCaught) RunChakramCatch();
}

// Other copies do not count the timer down, so they stay hidden until ReturnFromOffScreenRPC
// clears it.
void Chakram::HideRPC(float atX, float atY) {
    if (IsMine()) return;
    SetXY(atX, atY);
    Hide();
    offScreenReturnCooldown = offScreenReturnDelay;
}

// Sets the same state as TryReturnFromOffScreen, but with the owner's position and velocity in
// place of a search. Change the two together.
void Chakram::ReturnFromOffScreenRPC(float atX, float atY, float newXI, float newYI) {
    if (IsMine()) return;
    SetXY(atX, atY);
    xI = newXI;
    yI = newYI;
    applyCurve = true;
    offScreenReturnCooldown = 0.0f;
    Show();
    isReturning = false;
    isReturningFromOffScreen = true;
    canBeCaught = true;
}

void Chakram::ResetTrail() {
    lastTrailX = x;
    lastTrailY = y;
    lastTrailAlphaM = 0.5f;
    // Makes RunTrail skip its next two calls after a jump or a change of visibility.
    trailDrawDelay = 2;
}

// Drops the velocity for good, so a return must supply a new one. The caller has to set
// offScreenReturnCooldown as well, since this changes only the looks and the motion.
void Chakram::Hide() {
    xI = yI = 0.0f;
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteSM>())
        sprite->SetEnabled(false);
    ResetTrail();
}

void Chakram::Show() {
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteSM>())
        sprite->SetEnabled(true);
    ResetTrail();
}

// Tries 60 directions 6 degrees apart, a full circle from a random start, and takes the first with
// 500 units free of ground and fragile blocks. The ring is put at the far end and flies back along
// that line: direction (1, 0) places it 500 to the right with xI at -260. Without a thrower or a
// free line it returns false and leaves the flight state alone.
bool Chakram::TryReturnFromOffScreen(engine::Behaviour* thrower) {
    if (!thrower) return false;
    const engine::Vector3 tp = thrower->transform().position();
    const engine::Vector3 p{tp.x, tp.y + 6.0f, 0.0f};
    // The first direction is drawn from the ring's own stream, which every peer
    // seeded alike.
    const float a0 = 360.0f * random->value();
    for (int k = 0; k < 60; ++k) {
        const float a = (a0 + 6.0f * static_cast<float>(k)) * kPi / 180.0f;
        const engine::Vector3 d{std::cos(a), std::sin(a), 0.0f};
        if (Map::Collision().Raycast(p, d, kReturnRayLength, groundLayer | fragileLayer)) continue;
        SetXY(p.x + d.x * kReturnRayLength, p.y + d.y * kReturnRayLength);
        xI = -d.x * maxSpeed;
        yI = -d.y * maxSpeed;
        applyCurve = true;
        offScreenReturnCooldown = 0.0f;
        Show();
        // No homing yet: the ring flies straight in until a unit or a wall sets isReturning.
        isReturning = false;
        isReturningFromOffScreen = true;
        canBeCaught = true;
        return true;
    }
    return false;
}

void Chakram::RunChakramCatch() {
    auto* thrower = firedBy.get();
    if (!canBeCaught || !thrower) return;
    const engine::Vector3 p = thrower->transform().position();
    // The catch box reaches less than 9 units to either side and, being centred 10 above the
    // thrower's position, from 4 below it to 24 above.
    if (std::abs(p.x - x) >= 9.0f || std::abs(p.y + 10.0f - y) >= 14.0f) return;
    PlayClip("chakram_catch", 0.5f);
    hasPlayedReturnSwooshSound = false;
    DestroyShot();
}

void Chakram::RunTrail() {
    if (Hidden()) return;
    if (trailDrawDelay >= 1) {
        --trailDrawDelay;
        return;
    }
    // Strength follows speed and is full from 200 up. At a speed of 10 or less the trail is let
    // go, and a faster ring later starts a new one.
    const float f = std::clamp(std::sqrt(xI * xI + yI * yI) / 200.0f, 0.0f, 1.0f);
    const engine::Vector3 q{std::nearbyint(x), std::nearbyint(y), 5.0f};
    if (createdTrail) {
        if (f > 0.05f)
            EffectFeedback::Get().GrenadeTrailMoved(*createdTrail, q, f * 0.29f);
        else
            createdTrail = nullptr;
    } else if (f > 0.05f) {
        createdTrail =
            WeaponLooksFeedback::Get().ChakramTrailStarted(q.x, q.y, q.z, 0.1f, trailColor);
    }
}

void Chakram::HitUnits() {
    if (!MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, damageType, projectileSize,
                               x, y, xI, yI, false, false, true, alreadyHitUnits, false, true))
        return;
    const double now = engine::Time::time();
    // Cuts within 0.05 s of the last sound stay silent, though they still count as hits.
    if (now - lastHitUnitTime > 0.05) {
        lastHitUnitTime = static_cast<float>(now);
        SoundFeedback::Get().PlayNamedClipAt("chakram_cut", 0.4f, {x, y, 0.0f});
    }
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    hasHit = true;
    // One cut unit is enough to send the ring home, without waiting for bouncesToReturn.
    isReturning = true;
    // Looks at the last unit in the list only, so several red units cut in one call add one step.
    // Each step moves the sprite's frame 16 pixels along: 48 after three, and no further than 80.
    if (!alreadyHitUnits.empty() && alreadyHitUnits.back() &&
        alreadyHitUnits.back()->bloodColor == BloodColor::Red) {
        bloodiness = std::min(5, bloodiness + 1);
        for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteSM>()) {
            const engine::Vector2 at = sprite->lowerLeftPixel();
            sprite->SetLowerLeftPixel(16.0f * static_cast<float>(bloodiness), at.y);
        }
    }
}

void Chakram::HitProjectiles() {
    if (!MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                              x, y, xI, yI, 0.1f))
        return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    hasHit = true;
}

bool Chakram::CheckWallsAtSpawnPoint() {
    // The thrower's own object may overlap the sphere and must not be damaged; without a thrower
    // nothing is skipped.
    engine::GameObject* own = firedBy ? &firedBy->gameObject() : nullptr;
    bool damaged = false;
    for (engine::GameObject* go : Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer)) {
        if (go == own) continue;
        ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        damaged = true;
    }
    if (!damaged) return false;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    hasHit = true;
    // The ring is not destroyed, so it stays among the level's shots.
    RegisterProjectile();
    return true;
}

void Chakram::TryHitUnitsAtSpawn() {
    engine::Behaviour* spared = firedBy.get();
    bool hugged = false;
    // Here the held unit is passed as the spared one in the thrower's place, and the cut sound is
    // left out below.
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(spared); c && c->inseminatorUnit) {
        spared = c->inseminatorUnit.get();
        hugged = true;
    }
    // For a player's ring of size 8 the range is 4 and the test centre moves 4 units back against
    // the flight, towards the thrower. Other rings test with range 0 at their own position. Damage
    // at the throw is doubled.
    const float range = playerNum >= 0 ? projectileSize / 2.0f : 0.0f;
    const float v = std::sqrt(xI * xI + yI * yI);
    const float bx = v > 0.0f ? xI / v * range : 0.0f, by = v > 0.0f ? yI / v * range : 0.0f;
    if (!MapUnitHits::HitUnits(firedBy.get(), spared, playerNum, 2 * damageInternal, damageType,
                               range, x - bx, y - by, xI, yI, false, false))
        return;
    if (!hugged) SoundFeedback::Get().PlayNamedClipAt("chakram_cut", 0.2f, {x, y, 0.0f});
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    hasHit = true;
}

void Chakram::Bounce(const ProjectileRayHit& hit) {
    // A bounce starts a new pass, in which units already cut can be cut again.
    alreadyHitUnits.clear();
    engine::GameObject* go = hit.object.get();
    // Walls take a hit of zero damage; a cage takes as much as its whole health.
    int d = 0;
    if (go)
        if (auto* cage = go->GetComponentInParent<Cage>()) d = cage->health;
    ProjectileApplyDamageToBlock(go, d, damageType, xI, yI);
    if (go)
        if (auto* block = go->GetComponentInParent<Block>()) block->DisturbNetworked();
    if (bounceEffectCooldown <= 0.0f) {
        const engine::Vector3 p = hit.point + hit.normal * 3.0f;
        MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    }
    hasHit = true;
    // Restarted even when the effects were skipped, so in a rapid run of bounces only the first
    // shows them.
    bounceEffectCooldown = 0.05f;
    Richochet(hit);
}

void Chakram::Richochet(const ProjectileRayHit& hit) {
    applyCurve = false;
    PlayClip("chakram_ricochet", 0.15f);
    // A wall ends the straight flight in and homing takes over. If the owner still can't see the
    // ring it hides again; its velocity is then zero, and the reflection below leaves it at rest.
    if (isReturningFromOffScreen) {
        isReturning = true;
        isReturningFromOffScreen = false;
        if (IsMine() && !CameraFeedback::Get().IsItSortOfVisible(x, y)) {
            Hide();
            offScreenReturnCooldown = offScreenReturnDelay;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "HideRPC"), false, x, y);
        }
    }
    ++bounceCount;
    // The second bounce makes the ring catchable; by default the third sends it home.
    if (bounceCount > 1) canBeCaught = true;
    if (bounceCount >= bouncesToReturn) isReturning = true;
    if (hit.normal.x != 0.0f) {
        const float vx = xI, vy = yI;
        xI = -vx;
        // A steep hit trades upright speed for sideways speed, so the ring does not scrape along
        // the wall: (100, -200) leaves as (-166, -132). At a ratio of 1.6 or less it is a plain
        // mirror.
        if (std::abs(vy) > 1.6f * std::abs(vx)) {
            xI = -vx + 0.33f * std::abs(vy) * SignOf(-vx);
            yI = 0.66f * vy;
        }
    }
    if (hit.normal.y != 0.0f) {
        // Reads the velocity again, so a slanted normal applies this after the sideways change. A
        // flat hit of (200, -50) leaves as (132, 116).
        const float vx = xI, vy = yI;
        yI = -vy;
        if (std::abs(vx) > 1.6f * std::abs(vy)) {
            xI = 0.66f * vx;
            yI = -vy + 0.33f * std::abs(vx) * SignOf(-vy);
        }
    }
}

namespace {

void RegisterChakram(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& ring = go.AddComponent<Chakram>();
        ring.damage = 4;
        ring.projectileSize = 8.0f;
        ring.damageType = DamageType::Blade;
        // Hide, Show and the blood frames look for sprites among the children, so the art can sit
        // on its own object.
        auto& art = go.CreateChild("Sprite");
        theme_templates::AddSprite(art, {"ring_weapons", "chakram"});
    });
}

}  // namespace

KAVOX_REGISTER(Chakram) {
    // The owner's view decides when its ring hides and where it comes back.
    AllowedRPC(t, "HideRPC", &Chakram::HideRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "ReturnFromOffScreenRPC", &Chakram::ReturnFromOffScreenRPC, RpcRule::OwnerOnly);
}

KAVOX_PROJECTILE(chakram::kTemplate, projectile_registry::Spawn::Networked, RegisterChakram);
