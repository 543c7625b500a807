// Kestova's lightning special, the bolt over his dead body and his electric
// punch. Every angle a bolt takes is drawn from the hero's own seeded stream,
// so every peer running him throws the same fan.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/lightning_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/roster/kestova.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

namespace {
// Straight up, the middle of the fan. It is also the widest zapAngle can grow, at which a bolt may
// leave level to either side.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// The unit direction at `angle` radians from the right, turning up.
engine::Vector3 OnCircle(float angle) {
    return {std::cos(angle), std::sin(angle), 0.0f};
}
}  // namespace

// ---- the special ----

void Kestova::PressSpecial() {
    // A second press while the lightning runs must do nothing, or it would set zapCount back to 0
    // and put off the pulse that pays for the level.
    if (HasBeenCoveredInAcid() || usingSpecial || health <= 0 || doingMelee) return;
    if (SpecialAmmo() < 1) {
        HeroController::FlashSpecialAmmo(playerNum());
        ActivateGun();
        return;
    }
    SetFrame(0);
    usingSpecial = true;
    ChangeFrame();
    releasedSpecial = false;
    zapCount = 0;
}

// Release only leaves a mark. AnimateSpecial reads it at the next multiple of fifteen pulses, so
// letting go at pulse 4 still throws the other eleven.
void Kestova::ReleaseSpecial() {
    VekBase::ReleaseSpecial();
    releasedSpecial = true;
}

void Kestova::CalculateMovement() {
    VekBase::CalculateMovement();
    if (usingSpecial) {
        // Held in place while the lightning runs.
        canWallClimb = false;
        // The damping works on the speed the base call left, so it has to follow it. With t at
        // 1/60 the factor is 0.8, which leaves about half the speed after three steps. At t above
        // 1/12 it would turn negative and reverse him.
        xI *= 1.0f - 12.0f * t;
    } else {
        canWallClimb = true;
    }
}

// While the special runs this answers false without writing ladderXPos, so a caller may use that
// value only after true.
bool Kestova::IsOverLadder(float xOffset, float& ladderXPos) {
    if (usingSpecial) return false;
    return VekBase::IsOverLadder(xOffset, ladderXPos);
}

// Traps are passed over during the special, and yIT_ stays as the caller gave it.
void Kestova::CheckForTraps(float& yIT_) {
    if (!usingSpecial) VekBase::CheckForTraps(yIT_);
}

void Kestova::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    const int f = frame();
    // Frames 0 to 6 play the wind-up once. From 7 on the cells loop through 7, 8 and 9: frame 10
    // gives (10 - 7) % 3 + 7 = 7 again.
    if (f <= 6) {
        frameRate = 0.045f;
        SetCell(std::clamp(f, 0, 8), 11);
    } else {
        frameRate = 0.025f;
        SetCell((f - 7) % 3 + 7, 11);
    }
    // Pulses fall on frames 6, 9, 12 and so on, the first at the end of the wind-up. At 0.025 a
    // frame, later pulses are 0.075 apart, so the 0.45 of invulnerability is renewed well before
    // it runs out.
    if (f < 4 || f % 3 != 0 || SpecialAmmo() < 1) return;
    SetInvulnerable(0.45f, false, false);
    PerformZap();
    // PerformZap has already counted this pulse, so the test first holds at 15, not at 0. Held
    // down from level 3, the special runs 45 pulses and ends at level 0.
    if (zapCount % 15 == 0) {
        // Every fifteenth pulse costs a level; after a release it is the last.
        ReduceSpecialAmmo();
        if (releasedSpecial) usingSpecial = false;
    }
    if (SpecialAmmo() < 1) usingSpecial = false;
    if (!usingSpecial) ActivateGun();
}

// Takes the kills of one level along with the level, so that count and level stay in step: 12
// kills at level 2 become 7 at level 1. The speed and jump values are worked out last because they
// depend on the level just stored.
void Kestova::ReduceSpecialAmmo() {
    if (SpecialAmmo() <= 0) return;
    SetSpecialAmmo(SpecialAmmo() - 1);
    enemiesSlain -= enemiesSlainPerPowerValue;
    CalculateImmortalValues();
}

void Kestova::PerformZap() {
    lastBolts.clear();
    // One draw serves both bolts, which mirror each other about the vertical. With zapAngle at 0
    // both go straight up. It grows by 0.14 a pulse, so from 0 it reaches its cap on the twelfth.
    const float a = (2.0f * OwnRandomValue() - 1.0f) * zapAngle;
    const engine::Vector3 start{x, y + 9.0f, 5.0f};
    ActuallyZap(OnCircle(kHalfPi + a), start);
    ActuallyZap(OnCircle(kHalfPi - a), start);
    ++zapCount;
    zapAngle = std::min(zapAngle + 0.14f, kHalfPi);
    if (zapCount % 4 == 0) CreateElectricShockPuff(2.0f);
    PlaySpecialAttackSound(0.5f);
    CameraFeedback::Get().Shake(0.2f);
    LightningFeedback::Get().LightningScreenFlash(0.3f);
    // Pulses 1, 4, 7 and so on also strike units close around him. The list is emptied afterwards
    // so that the next such pulse can hit the same units again.
    if (zapCount % 3 == 1) {
        MapUnitHits::HitUnits(this, playerNum(), 2, 1, DamageType::Plasma, 20.0f, 16.0f, x,
                              y + 4.0f, 0.0f, 0.0f, true, false, true, alreadyHit, false, false);
        alreadyHit.clear();
    }
}

// Picks one of three ends for a bolt: a wall in front of the enemy found on this side, that enemy,
// or a free shot along the fan. The direction given matters only for the side searched and for the
// free shot.
void Kestova::ActuallyZap(engine::Vector3 direction, engine::Vector3 start) {
    const int side = direction.x < 0.0f ? -1 : 1;
    Unit* target = MapUnitSearches::GetNearestEnemyUnit(
        playerNum(), zapRange + 16, zapRange / 2, x - static_cast<float>(side) * 10.0f,
        y + 0.35f * static_cast<float>(zapRange), true, side, lastZappedUnit.get());
    engine::Vector3 v{0.0f, 1.0f, 0.0f};
    if (target != nullptr) v = engine::Vector3{target->x, target->y, start.z} - start;
    const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    MapProjectileQueries::DeflectProjectiles(this, playerNum(), 48.0f, x, y + 24.0f, 0.0f, false);
    const DamageObject damage(5, DamageType::Plasma, 0.0f, 0.0f, x, y, this);
    MapCollision& world = Map::Collision();
    // An enemy 16 or more below him is not aimed at, and the bolt goes free instead.
    const bool above = target != nullptr && target->y > y - 16.0f;
    std::optional<MapRayHit> wall;
    // The ray stops 8 short of the enemy, so ground right beside it does not count as a wall in
    // between. The same test keeps the division away from a length of zero.
    if (above && m > 8.0f)
        wall = world.Raycast(start, {v.x / m, v.y / m, v.z / m}, m - 8.0f, groundLayer);
    if (above && wall && wall->object) {
        // A wall between him and the enemy takes the bolt.
        MakeBolt(start, wall->point, damage, nullptr, wall->object);
    } else if (above && target != lastZappedUnit.get() &&
               m < static_cast<float>(zapRange) + 16.0f) {
        MakeBolt(start, {target->x, target->y + 9.0f, start.z}, damage, target, nullptr);
    } else {
        // A free bolt damages ground within 100 in its direction. If it meets none, it is drawn 80
        // long and ends in the air.
        const float reach = static_cast<float>(zapRange);
        auto hit = world.Raycast(start, direction, reach, groundLayer);
        if (hit && hit->object)
            MakeBolt(start, hit->point, damage, nullptr, hit->object);
        else
            MakeBolt(start, start + direction * (reach * 0.8f), damage, nullptr, nullptr);
    }
    // Stores what the search returned, even when that unit was not struck. A unit stored here is
    // not struck by the next bolt, and a search that finds nobody clears it.
    lastZappedUnit = target;
}

// The bolt runs inward, from 100 away down to the body, at up to 1.2566 radians (72 degrees)
// either side of vertical. With no unit and no object given, MakeBolt deals none of the 5 damage.
void Kestova::ZapDeadBody() {
    const float angle = kHalfPi + (2.0f * OwnRandomValue() - 1.0f) * 1.2566f;
    const engine::Vector3 at{x, y + 9.0f, 5.0f};
    const DamageObject damage(5, DamageType::Plasma, 0.0f, 0.0f, x, y, this);
    MakeBolt(at + OnCircle(angle) * 100.0f, at, damage, nullptr, nullptr);
}

void Kestova::MakeBolt(engine::Vector3 start, engine::Vector3 end, const DamageObject& damage,
                       Unit* unit, engine::GameObject* object) {
    // The bolt's damage lands here, in the world every peer runs alike; the
    // effects only draw it.
    if (unit != nullptr)
        MapUnitHits::KnockAndDamageUnit(this, unit, damage.damage, damage.damageType, damage.xForce,
                                        damage.yForce, damage.xForce >= 0.0f ? 1 : -1, true, end.x,
                                        end.y, false);
    if (object != nullptr)
        MapController::Damage_Local(this, object, damage.damage, damage.damageType, damage.xForce,
                                    damage.yForce, damage.x, damage.y);
    // PerformZap empties the list at each pulse, but ZapDeadBody does not, so the oldest bolt is
    // dropped to keep at most eight.
    if (lastBolts.size() >= 8) lastBolts.erase(lastBolts.begin());
    lastBolts.push_back({start, end, unit, object});
    LightningFeedback::Get().LightningBolt(gameObject(), start, end);
}

// ---- the punch ----

void Kestova::PerformPunchAttack(bool shouldTryHitTerrain, bool playMissSound) {
    const float f = FacingSign();
    const engine::Vector3 p{x + 8.0f * f, y, 0.0f};
    Map::DamageDoodads(3, DamageType::Melee, p.x, p.y, 0.0f, 0.0f, 6.0f, playerNum(), nullptr);
    KickDoors(25.0f);
    const bool strong = TestMarvadiAnim::SpecialAmmo() >= 2;
    // Both the blow and the discharge can miss, yet the sound plays once at most. The flag is set
    // even when playMissSound is false, which silences later misses that test it.
    const auto miss = [&] {
        if (playMissSound && !hasPlayedMissSound) PlayMeleeClip(&SoundHolder::missSounds, 0.15f);
        hasPlayedMissSound = true;
    };
    if (MapUnitHits::HitClosestUnit(this, playerNum(), strong ? 15 : 5,
                                    strong ? DamageType::Plasma : DamageType::Melee, 14.0f, 16.0f,
                                    p.x + 5.0f * f, p.y, (strong ? 250.0f : 120.0f) * f,
                                    strong ? 250.0f : 100.0f, true, false, IsMine(), false, true)) {
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 0.5f);
        meleeHasHit = true;
        EffectFeedback::Get().ProjectilePopWhite(x + (width + 4.0f) * f, y + height + 4.0f);
    } else {
        miss();
    }
    // The discharge goes off whether or not the blow landed. Its hits do not set meleeHasHit, so a
    // punch that only shocked someone may still try the terrain below.
    if (electricPunchCharge > 1.5f) {
        // The charge goes off with the blow.
        electricPunchCharge = 0.0f;
        LightningFeedback::Get().LightningScreenFlash(0.3f);
        if (!MapUnitHits::HitAllLivingUnits(this, playerNum(), 1, DamageType::Shock, 22.0f, 14.0f,
                                            p.x, p.y, 100.0f * f, 50.0f, true, false))
            miss();
        // This bolt is only drawn: it has no unit or object, and the shock damage was dealt by
        // HitAllLivingUnits above.
        const DamageObject shock(1, DamageType::Shock, 0.0f, 0.0f, x, y, this);
        MakeBolt(p + engine::Vector3{0.0f, 10.0f, 0.0f}, p + engine::Vector3{17.0f * f, 4.0f, 0.0f},
                 shock, nullptr, nullptr);
    }
    meleeChosenUnit = nullptr;
    if (!meleeHasHit && shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}
