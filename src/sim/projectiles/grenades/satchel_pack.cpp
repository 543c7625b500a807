// The satchel pack: its flight and sticking by rays, riding on units, shots that
// shorten its fuse, and its blast.

#include "projectiles/grenades/satchel_pack.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "bosses/boss_parts.hpp"
#include "core/random/randomf.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/door_doodad.hpp"
#include "objects/saw_blade.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

namespace {
// Zero counts as positive, so the result is a usable direction even for a satchel at rest.
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
constexpr engine::Vector3 kLeft{-1.0f, 0.0f, 0.0f}, kRight{1.0f, 0.0f, 0.0f}, kUp{0.0f, 1.0f, 0.0f},
    kDown{0.0f, -1.0f, 0.0f};
}  // namespace

void SachelPack::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                      engine::Behaviour* firedBy_) {
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // Enemies that hear it land go to see what it is.
    MapUnitEffects::RegisterFetchObject(x, y, 112.0f, 48.0f, &transform());
    // Paired with the removal in OnDestroy; without that the map would go on listing a satchel
    // that is gone.
    Map::RegisterSachelPack(this);
}

void SachelPack::OnDestroy() {
    Map::RemoveSachelPack(this);
    Projectile::OnDestroy();
}

void SachelPack::Update() {
    // The frame time is set first because gravity and the hit delay read it. A satchel held by a
    // surface gets no gravity, or it would build up speed while hanging; one riding a unit does
    // get it, but RideOnUnit overwrites the speed with the unit's.
    t = ClampedFrameTime();
    if (!StuckToSurface()) ApplyGravity();
    Projectile::Update();
    SetRotation();
}

void SachelPack::ApplyGravity() {
    yI -= 600.0f * t;
}

// ---- sticking ----

void SachelPack::CheckSpawnPoint() {
    // An enemy at the muzzle comes before any wall. Without the sticky flag the plain shot's check
    // takes over.
    TryStickToUnit();
    if (!sticky) {
        Projectile::CheckSpawnPoint();
        return;
    }
    // The ride places it from here on, so the surface rays are skipped.
    if (stuckToUnit) return;
    const int mask = SurfaceMask();
    // Clearing stickyToUnits keeps an enemy who walks past from pulling the satchel off its wall.
    const auto stick = [this] {
        StopDead();
        stickyToUnits = false;
        PlayStuckSound(0.7f);
    };
    // The ray starts 6 behind the centre, so it still finds a wall the satchel is already slightly
    // inside. At x = 100 with a wall face at 95, it starts at 106, hits, and the satchel is set to
    // 95 + 2 = 97. With no sideways speed neither side is tried.
    if (xI < 0.0f && Ray({x + 6.0f, y, 0.0f}, kLeft, 16.0f, mask)) {
        stuckLeft = true;
        x = raycastHit.point.x + heightOffGround;
        stick();
    } else if (xI > 0.0f && Ray({x - 6.0f, y, 0.0f}, kRight, 12.0f, mask)) {
        stuckRight = true;
        x = raycastHit.point.x - heightOffGround;
        stick();
    }
    // The ceiling is tried only when no side wall held it. From 6 below the centre, a length of 26
    // reaches 20 above it.
    if (!stuckLeft && !stuckRight && Ray({x, y - 6.0f, 0.0f}, kUp, 26.0f, mask)) {
        stuckUp = true;
        y = raycastHit.point.y - heightOffGround;
        stick();
    }
    SetXY(x, y);
    SetPosition();
    RegisterProjectile();
}

void SachelPack::TryStickToUnit() {
    // Peers that do not own the satchel stop here and learn of the unit through the StickToUnit
    // call.
    if (!stickyToUnits || stuckToUnit || !IsMine()) return;
    TryStickToUnit(MapUnitSearches::GeLivingtUnit(playerNum, 0.0f, 0.0f, x, y), false);
}

void SachelPack::TryStickToUnit(Unit* unit, bool stickToDeadUnit_) {
    stickToDeadUnit = stickToDeadUnit_;
    if (!unit) return;
    stuckToUnit = unit;
    PlayStuckSound(0.7f);
    // The owner rides at once from where it touched; the call brings the others.
    const engine::Vector3 local = unit->transform().InverseTransformPoint({x, y, 0.0f});
    // The spot is kept in the unit's own space, so the satchel follows as the unit moves. The same
    // method serves the owner directly and the other peers by remote call.
    StickToUnit(unit, local);
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StickToUnit"), false, unit, local);
}

void SachelPack::StickToUnit(Unit* unit, engine::Vector3 stucklocalPos) {
    if (!unit) return;
    stuckToUnit = unit;
    stuckTolocalPos = stucklocalPos;
    PolymorphicAI* ai = unit->enemyAI.get();
    if (!ai) return;
    // An alerted enemy is given a panic of the remaining fuse plus 0.2 s, so with 2.5 s left it
    // gets 2.7. A unit without an AI simply carries the satchel.
    if (ai->IsAlerted())
        unit->Panic(static_cast<int>(Sign(xI)), life + 0.2f, false);
    else
        ai->ShowQuestionBubble();
}

// Calling it twice changes nothing, so a peer that has already let go by itself can still take the
// owner's word.
void SachelPack::DetachFromUnit() {
    stuckToUnit = nullptr;
    stickyToUnits = false;
}

void SachelPack::SwallowedByObject(engine::GameObject* swallower) {
    objectThatHasSwallowedMe = swallower;
}

// After this TellSwallower finds no one to tell, and the satchel goes off as an ordinary one.
void SachelPack::NoLongerSwallowedByObject() {
    objectThatHasSwallowedMe = nullptr;
}

void SachelPack::HitUnits() {
    TryStickToUnit();
}

// Needs a unit to ride on: the pointer is used unchecked, and HitWalls tests it first.
void SachelPack::RideOnUnit(bool evenWhenKept) {
    Unit* unit = stuckToUnit.get();
    const engine::Vector3 p = unit->transform().TransformPoint(stuckTolocalPos);
    SetXY(p.x, p.y);
    // Taking over the unit's speed means a satchel that comes off carries on with the body's
    // motion.
    xI = unit->xI;
    yI = unit->yI;
    // A dead unit still moving at 60 and -50 sums to 110 and keeps its satchel; at 40 and -20 the
    // sum is 60 and it comes off.
    if (unit->health >= 1 || (stickToDeadUnit && !evenWhenKept) ||
        std::abs(unit->xI) + std::abs(unit->yI) >= 100.0f)
        return;
    // The owner lets go at once and tells the others; a peer that sees the body
    // lie still lets go without waiting for the owner's word.
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DetachFromUnit"), false);
    DetachFromUnit();
}

// ---- walls, floors and ceilings ----

bool SachelPack::HitSawBlade() const {
    // Reads the hit left by the last ray, so ask only straight after a ray that hit. The parents
    // are searched because the collider may sit on a child of the blade.
    engine::GameObject* go = raycastHit.object.get();
    return go && go->GetComponentInParent<SawBlade>();
}

bool SachelPack::HitBossPart() const {
    engine::GameObject* go = raycastHit.object.get();
    return go &&
           (go->GetComponentInParent<DamageRelay>() || go->GetComponentInParent<BossBlockPiece>() ||
            go->GetComponentInParent<BossBlockRocketBattery>());
}

// Each held side is felt for again and the satchel set back at its height off the surface, so it
// follows one that shifts a little. When the ray misses, the flag drops, and with no side left
// Update applies gravity again.
void SachelPack::KeepStuck(int mask, float up, float side) {
    if (stuckUp) {
        if (Ray({x, y - 6.0f, 0.0f}, kUp, heightOffGround + up, mask)) {
            y = raycastHit.point.y - heightOffGround;
            StopDead();
        } else {
            stuckUp = false;
        }
    }
    if (stuckLeft) {
        if (Ray({x + 6.0f, y, 0.0f}, kLeft, heightOffGround + side, mask)) {
            x = raycastHit.point.x + heightOffGround;
            StopDead();
        } else {
            stuckLeft = false;
        }
    }
    if (stuckRight) {
        if (Ray({x - 6.0f, y, 0.0f}, kRight, heightOffGround + side, mask)) {
            x = raycastHit.point.x - heightOffGround;
            StopDead();
        } else {
            stuckRight = false;
        }
    }
    SetXY(x, y);
}

// Riding comes first, then holding on to a surface, then free flight with its bounces. It returns
// false while riding and after a saw blade has ended the satchel, true otherwise.
bool SachelPack::HitWalls() {
    if (stuckToUnit) {
        RideOnUnit(false);
        return false;
    }
    const int mask = SurfaceMask();
    if (StuckToSurface()) {
        // From 6 behind the centre, the ceiling ray is 2 + 14 = 16 long and reaches 10 past it;
        // the side rays are 12 long and reach 6 past it.
        KeepStuck(mask, 14.0f, 10.0f);
        return true;
    }
    // Sideways: a saw blade ends it, a boss's part holds it, anything else
    // sends it back.
    const bool left = xI < 0.0f;
    if ((left && Ray({x + 4.0f, y, 0.0f}, kLeft, heightOffGround + 6.0f, mask)) ||
        (xI > 0.0f && Ray({x - 4.0f, y, 0.0f}, kRight, heightOffGround + 4.0f, mask))) {
        if (HitSawBlade()) {
            // Return straight after Death, so that no bounce or sound is worked out for a satchel
            // that has ended.
            Death();
            return false;
        }
        if (HitBossPart()) {
            StopDead();
            (left ? stuckLeft : stuckRight) = true;
            PlayStuckSound(0.7f);
            if (left) stickyToUnits = false;
        } else {
            // Turned round before the puff and the sound, so both follow the rebound: 100 comes
            // back as -70.
            xI *= -bounceXM;
            MakeBounceEffect(left ? SatchelBounce::Left : SatchelBounce::Right, raycastHit.point);
            PlayBounceSound(xI);
            stickyToUnits = false;
        }
    }
    // The ray grows by this turn's fall, so a fast satchel cannot step through the floor. At yI =
    // -300 and t = 0.02 it is 2 + 6 + 6 = 14 long and reaches 8 below the centre.
    if (yI < 0.0f && Ray({x, y + 6.0f, 0.0f}, kDown, heightOffGround + 6.0f - yI * t, mask)) {
        if (HitSawBlade()) {
            Death();
            return false;
        }
        stickyToUnits = false;
        // Each floor contact keeps 0.4 of the sideways speed: 100, 40, 16.
        xI *= frictionM;
        // A landing at -200 bounces up at 60, while one at -40 or slower settles. Gravity gives a
        // resting satchel a small fall again (-12 in 0.02 s), so it passes through the settling
        // branch turn after turn.
        if (yI < -40.0f) {
            yI *= -bounceYM;
            MakeBounceEffect(SatchelBounce::Down, raycastHit.point);
            PlayBounceSound(yI);
        } else {
            yI = 0.0f;
            SetXY(x, raycastHit.point.y + heightOffGround);
            PlayBounceSound(0.0f);
        }
    } else if (yI > 0.0f && Ray({x, y - 6.0f, 0.0f}, kUp, heightOffGround + 6.0f + yI * t, mask)) {
        if (HitSawBlade()) {
            Death();
            return false;
        }
        if (HitBossPart()) {
            StopDead();
            stuckUp = true;
            PlayStuckSound(0.7f);
        } else {
            // A ceiling returns 0.4 of the speed against the floor's 0.3, so 100 becomes -40.
            yI *= -(bounceYM + 0.1f);
            stickyToUnits = false;
            MakeBounceEffect(SatchelBounce::Up, raycastHit.point);
            PlayBounceSound(yI);
        }
    }
    return true;
}

void SachelPack::HitFragile() {
    const float s = projectileSize;
    // The ray starts one projectile size behind the centre and is two long: at size 6, 12 units.
    if (!RayAlongSpeed(x - Sign(xI) * s, y, 2.0f * s, fragileLayer)) return;
    EffectFeedback::Get().ProjectilePuff(raycastHit.point.x, raycastHit.point.y);
    engine::GameObject* go = raycastHit.object.get();
    if (go && go->GetComponentInParent<DoorDoodad>()) {
        PlayClip(bounceSound, 0.6f);
        const engine::Vector3 n = raycastHit.normal;
        // The larger part of the normal tells which speed to turn. A door face with normal (1, 0)
        // sends 100 back as -70 and leaves the fall alone; a tie turns the sideways speed.
        if (std::abs(n.x) >= std::abs(n.y))
            xI *= -0.7f;
        else
            yI *= -0.7f;
        return;
    }
    ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
}

// ---- other shots ----

void SachelPack::HitProjectiles() {
    // The delay is set again only by a hit. Until its 0.204 s run out nothing is tested, so one
    // burst cannot count as a hit on every frame.
    hitProjectileDelay -= t;
    if (hitProjectileDelay > 0.0f) return;
    if (!MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                              x, y, xI, yI, 0.1f))
        return;
    hitProjectileDelay = 0.204f;
    ++projectileHitCount;
    // Shot at, its fuse burns short: 0.4 s at most after the first hit, 0.2 s
    // after each further one.
    life = std::min(life, projectileHitCount == 1 ? 0.4f : 0.2f);
    yI += 70.0f;
    EffectFeedback::Get().ProjectilePop(x, y);
}

// ---- sounds and puffs ----

void SachelPack::PlayClip(const std::string& clip, float volume, float pitch) {
    if (!clip.empty()) EffectFeedback::Get().PlaySound(clip, volume, transform().position(), pitch);
}

void SachelPack::PlayStuckSound(float v) {
    PlayClip(stuckSound, v);
}

// Empty for the satchel itself; HitWalls calls it for the kinds that puff, such as the rolling
// bomb.
void SachelPack::MakeBounceEffect(SatchelBounce, engine::Vector3) {}

// The loudness comes from the current speeds, not from the argument. A total of 42 gives 0.04 +
// 0.05 = 0.09; from 105 on it stays at 0.3, before bounceVolumeM.
void SachelPack::PlayBounceSound(float) {
    const float v = std::abs(xI) + std::abs(yI);
    if (v <= 33.0f) return;
    const float loud = std::clamp((v / 210.0f) * (v / 210.0f), 0.0f, 0.25f) + 0.05f;
    PlayClip(bounceSound, loud * bounceVolumeM);
}

void SachelPack::PlayDeathSound() {
    PlayClip(deathSound, 0.7f);
}

// ---- the end ----

void SachelPack::TellSwallower() {
    // A boss that swallowed it takes the blast inside.
    engine::GameObject* swallower = objectThatHasSwallowedMe.get();
    if (!swallower || toldSwallower_) return;
    // Both Death and RunLife come here, so the flag keeps the message to one. It is set before
    // sending, so a message that leads back here is not repeated.
    toldSwallower_ = true;
    swallower->SendMessage("ExplodeWithin");
}

void SachelPack::Death() {
    // The swallower hears before the base ends the satchel.
    TellSwallower();
    Projectile::Death();
}

void SachelPack::RunLife() {
    // Looks one step ahead: with 0.01 s left and a frame of 0.02 s the fuse ends in this turn, so
    // the swallower is told before the base runs it out.
    if (life - t <= 0.0f) TellSwallower();
    Projectile::RunLife();
}

void SachelPack::CreateEffects(bool, float x_, float y_, bool, engine::Vector3, engine::Vector3) {
    EffectFeedback& fx = EffectFeedback::Get();
    fx.ExplosionRangePop(x_, y_, -1.0f, 2.0f * range);
    if (IsMine()) {
        MapController::DamageGround(firedBy.get(), damage, damageType, range, x_, y_);
        // At the default range of 28 the reaches are 28 and 19.6, and the push is 40 * 20 = 800.
        MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, DamageType::Explosion, range,
                                    0.7f * range, x_, y_, 40.0f * blastForce, 300.0f, playerNum,
                                    false, true, true);
        // The unit carrying it takes a hit of its own besides the blast, knocked away from the
        // centre; exactly on the centre, Sign sends it right.
        if (Unit* unit = stuckToUnit.get())
            MapUnitHits::KnockAndDamageUnit(firedBy.get(), unit, damage, DamageType::Fire, 0.0f,
                                            200.0f, static_cast<int>(Sign(unit->x - x_)), true, x_,
                                            y_, false);
        // The zero speeds are passed because a blast has no direction of flight.
        MapProjectileQueries::HitProjectiles(playerNum, damage, damageType, range, x_, y_, 0.0f,
                                             0.0f, 0.25f);
        Map::ShakeTrees(x_, y_, 128.0f, 48.0f, 80.0f);
    }
    // Every peer sets its own copy of the fire around the blast.
    MapController::BurnUnitsAround_NotNetworked(firedBy.get(), playerNum, 5, 1.1f * range, x_, y_,
                                                true, true);
    // The looks draw from the local stream: only seen.
    using R = NonDeterministicRandom;
    const auto around = [&](float reach) {
        const engine::Vector2 u = R::insideUnitCircle() * reach;
        return engine::Vector3{x_ + u.x, y_ + u.y, 0.0f};
    };
    const auto push = [&](float speed) {
        const engine::Vector2 u = R::insideUnitCircle() * speed;
        return engine::Vector3{u.x, u.y, 0.0f};
    };
    fx.SatchelShrapnel(x_, y_, 10.0f, 110.0f, 20, 0.0f, 50.0f);
    const engine::Vector3 smoke1 = around(0.6f * range), smoke2 = around(0.6f * range);
    fx.Smoke(smoke1.x, smoke1.y, 0.2f * R::value(), push(3.0f * range));
    fx.Smoke(smoke2.x, smoke2.y, 0.5f * R::value(), push(3.0f * range));
    fx.ShaderExplosion(ExplosionSize::Small, around(0.6f * range), 0.1f + 0.5f * R::value());
    fx.ShaderExplosion(ExplosionSize::Medium, {x_, y_, 0.0f}, 0.0f);
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 p = around(0.6f * range);
        // The first three flickers start after 0.1 to 0.3 s and the last two after 0.1 to 0.6 s,
        // so the fire dies down unevenly.
        const float delay = 0.1f + (i < 3 ? 0.2f : 0.5f) * R::value();
        fx.SatchelFireFlicker(i % 3, p.x, p.y, delay, push(1.5f * range));
    }
    CameraFeedback::Get().Shake(0.7f, engine::Vector3{x_, y_, 0.0f});
    PlayDeathSound();
    Map::DisturbWildLife(x_, y_, 80.0f, 5);
    // Outside the owner's branch, so it runs on whichever peer shows the blast, within 0.6 * 28 =
    // 16.8 at the default range.
    Map::DamageDoodads(damageInternal, DamageType::Explosion, x_, y_, 0.0f, 0.0f, 0.6f * range,
                       playerNum, nullptr, nullptr);
}

// The satchel pack: 10 damage within 20 of its blast, a 3 s fuse; it sticks to
// the wall or ceiling it is fired against and to the enemy it flies into.
KAVOX_PROJECTILE(
    projectile_templates::kSatchelPack, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& pack = go.AddComponent<SachelPack>();
            pack.damage = 10;
            pack.life = 3.0f;
            pack.projectileSize = 6.0f;
            pack.sticky = true;
            // Cleared by the first bounce, so an enemy is caught only on the satchel's first
            // flight.
            pack.stickyToUnits = true;
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "satchel_pack"});
        });
    });

KAVOX_REGISTER(SachelPack) {
    // Only the satchel's owner says whom it rides on and when it lets go.
    AllowedRPC(t, "StickToUnit", &SachelPack::StickToUnit, RpcRule::OwnerOnly);
    // This fits RideOnUnit, where a peer that is not the owner lets go locally and sends nothing.
    AllowedRPC(t, "DetachFromUnit", &SachelPack::DetachFromUnit, RpcRule::OwnerOnly);
}
