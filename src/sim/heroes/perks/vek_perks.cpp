// What a hero does with its player's perks: sprint cardio and exhaustion, the
// jetpack, flatulence, the holy-water revival, the pick-pocket alert and the
// drone. The frame step runs on every peer from the synced input and state; the
// networked things (the lift-off flames, the drone, the revival's word) come
// from the hero's owner only.

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/drones/drone.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_world.hpp"

namespace {
// A hero whose number is no player slot is sent to -1, whose orchestrator is empty, so the perk
// queries below need no check of their own.
const ValueOrchestrator& Perks(const VekBase& hero) {
    return ValueOrchestrator::ForPlayer(Map::IsPlayerSlot(hero.playerNum()) ? hero.playerNum()
                                                                            : -1);
}
void Play(const char* clip, float volume, float x, float y, float pitch = 1.0f) {
    EffectFeedback::Get().PlaySound(clip, volume, {x, y, 0.0f}, pitch);
}
}  // namespace

// Each unspent copy adds 1 to a base of 0, so the level is the number of copies plus whatever the
// slot's own modifiers add.
int VekBase::FartLevel() const {
    return Perks(*this).GetModifiedIntValue(ModifiableType::Flatulence, 0);
}

// ---- sprint cardio and exhaustion ----

void VekBase::BecomeExhausted() {
    // RunPerks counts this down and keeps the hero from dashing meanwhile. The cardio time goes
    // back to zero, so he recovers with a full sprint ahead of him.
    exhaustedTime = 2.3f;
    StopDashing();
    cardioTime = 0.0f;
}

bool VekBase::GetSprintValue() {
    // The sprint input reads as released during exhaustion, whatever the player holds.
    if (exhaustedTime > 0.0f) return false;
    return TestMarvadiAnim::GetSprintValue();
}

// ---- jetpack ----

bool VekBase::CanUseJetpack() {
    return jetPackAvailable && Perks(*this).ContainsValueModifierType(ModifiableType::Jetpack);
}

void VekBase::UseJetpack() {
    // The probe starts 2 above the feet. Within 20 of the ground it counts as a lift-off, with
    // flames and a stronger push.
    const float g = Map::GetGroundHeight(x, y + 2.0f);
    if (y < g + 20.0f) {
        CreateBlastOffFlames(g);
        // At least 140 upwards: from rest 30 is raised to 140, while a rise of 120 becomes 150.
        yI = std::max(yI + 30.0f, 140.0f);
    } else {
        // In the air the push is 60, and a fast fall is cut to -50 at worst: -200 becomes -50, a
        // rise of 100 becomes 160.
        yI = std::max(yI + 60.0f, -50.0f);
    }
    TestMarvadiAnim::UseJetpack();
    jetPackActive = true;
    // RunPerks spends this time: it thrusts until 0.16 s are left, so about 0.5 s of the 0.66.
    // Clearing jetPackAvailable makes CanUseJetpack refuse a second burst until it is set again.
    jetPackTime = 0.66f;
    jetPackAvailable = false;
    Play("jetpack_thrust", 0.4f, x, y);
}

void VekBase::CreateBlastOffFlames(float yPos) {
    // Returns before the hit below as well, so flames and damage come from the owner's copy alone
    // and aren't multiplied by the number of peers.
    if (Map::State().isEditing || !IsMine()) return;
    const float f = static_cast<float>(Facing());
    if (engine::GameObject* prefab = InstantiationController::GetPrefabFromResourceName(
            drone_templates::kLiftOffFlameWall)) {
        engine::GameObject* go = Networking::Instantiate(*prefab, {x - 5.0f * f, yPos + 9.0f, 0.0f},
                                                         engine::Quaternion::identity());
        // The wall is set up through a call to all peers, the owner included, so each copy learns
        // its player and the hero it belongs to.
        if (go != nullptr)
            if (auto* wall = go->GetComponent<FlameWallExplosion>())
                Networking::RPC(PID::TargetAll(), RpcSignature(*wall, "Setup"), false, playerNum(),
                                static_cast<engine::Behaviour*>(this), DirectionEnum::Any);
    }
    MapUnitHits::HitUnits(this, this, playerNum(), 3, DamageType::Fire, 14.0f, 10.0f, x,
                          yPos + 5.0f, 0.0f, 50.0f, true, false, true, true);
}

void VekBase::CreateJetpackFlames(engine::Vector3 direction) {
    const float f = static_cast<float>(Facing());
    // The flames point down and are carried along by a rise: at a yI of 100 they leave at 50 - 70
    // = -20, in a fall at the full -70.
    const engine::Vector3 v{0.15f * direction.x, yI > 0.0f ? yI / 2.0f - 70.0f : -70.0f, 0.0f};
    EffectFeedback::Get().JetpackFlame(x - 2.5f - 3.0f * f, y + 7.0f, v);
    EffectFeedback::Get().JetpackFlame(x + 2.5f - 3.0f * f, y + 7.0f, v);
}

void VekBase::CreateJetpackFlamesHorizontal(engine::Vector3 direction) {
    const float f = static_cast<float>(Facing());
    const engine::Vector3 v{0.15f * direction.x, yI > 0.0f ? yI / 2.0f - 10.0f : -10.0f, 0.0f};
    EffectFeedback::Get().JetpackFlame(x - 2.5f - 3.0f * f, y + 7.0f, v);
    EffectFeedback::Get().JetpackFlame(x + 2.5f - 3.0f * f, y + 7.0f, v);
}

// Lays flames along the path since `last`, one pair every 2 units, and moves `last` forward with
// them, so the caller must keep it between calls. At most 50 pairs are laid in a call; a gap of
// 200 therefore leaves `last` 100 behind, to be caught up later.
void VekBase::CreateJetpackFlamesDash(engine::Vector3& last) {
    const float f = static_cast<float>(Facing());
    const engine::Vector3 to{x, y, 0.0f};
    const engine::Vector3 gap = to - last;
    const float m = std::hypot(gap.x, gap.y);
    // Without movement there is no direction, and the division below would be by zero.
    if (m <= 0.0f) return;
    const engine::Vector3 u{gap.x / m, gap.y / m, 0.0f};
    const engine::Vector3 v{0.05f * xI, 0.05f * yI, 0.0f};
    for (int count = 0; static_cast<float>(count) < std::min(m / 2.0f, 50.0f); ++count) {
        last = last + u * 2.0f;
        EffectFeedback::Get().JetpackFlame(last.x - 1.5f * f, last.y + 15.0f, v);
        EffectFeedback::Get().JetpackFlame(last.x - 6.5f * f, last.y + 10.0f, v);
    }
}

// ---- flatulence ----

void VekBase::StartDashing() {
    TestMarvadiAnim::StartDashing();
    const ValueOrchestrator& perks = Perks(*this);
    // The dash boost needs two perks at once: flatulence and a sprint-time modifier such as
    // Cardio's. The base class has already begun the dash by now.
    if (!canDash || !perks.ContainsValueModifierType(ModifiableType::Flatulence) ||
        !perks.ContainsValueModifierType(ModifiableType::SprintTime))
        return;
    const float f = static_cast<float>(Facing());
    EffectFeedback::Get().FartCloud(x - 4.0f * f, y, {-50.0f * f, 0.0f, 0.0f});
    Map::DisturbWildLife(x, y, 100.0f, playerNum());
    Play("fart", 0.6f, x, y);
    Fart(1);
    xIBlast += 50.0f * f;
    yI += 60.0f;
}

void VekBase::FartBlast() {
    // One blast: the ground takes damage scaled by the player's modifiers, the units a fixed 4.
    // AirJump sets off the first and RunPerks the repeats while fartingTime lasts.
    EffectFeedback::Get().ShaderExplosion(ExplosionSize::Tiny, {x, y, 0.0f}, 0.0f);
    MapController::DamageGround(this, MapUnitHits::GetModifiedDamage(15, playerNum()),
                                DamageType::Explosion, 24.0f, x, y);
    MapUnitBlasts::ExplodeUnits(this, 4, DamageType::Explosion, 36.0f, 16.0f, x, y, 100.0f, 100.0f,
                                playerNum(), false, false, true);
}

void VekBase::AirJump() {
    TestMarvadiAnim::AirJump();
    if (!IsAlive() || actionState() == ActionState::ClimbingLadder || fartJumpsLeftCount < 1)
        return;
    // The jump is used up before the level is looked at. RunPerks gives one back on the ground or
    // at a wall drag, so there is one boost per time in the air.
    --fartJumpsLeftCount;
    const int level = FartLevel() + (HoldsFlexPower(PickupType::FlexAirJump) ? 1 : 0);
    if (level <= 0) return;
    const float jf = jumpForce();
    // The slower the rise, the bigger the boost: k is 1.2 at rest, 0.5 when rising at the jump
    // force and 1.8 when falling at it. That fall ends as 1.8 - 0.5 = 1.3 jump forces upwards,
    // since half of it is dropped first.
    const float k = std::clamp(1.2f - yI / jf, 0.5f, 1.8f);
    if (yI < 0.0f) yI *= 0.5f;
    yI = k * jf + yI;
    const float f = static_cast<float>(Facing());
    if (level == 1) {
        EffectFeedback::Get().FartCloud(x, y, {-50.0f * f, 0.0f, 0.0f});
        Map::DisturbWildLife(x, y, 100.0f, playerNum());
        Play("fart", 0.6f, x, y);
    } else if (level == 2) {
        // Level two blasts now and lets RunPerks repeat it about every 0.07 s for 0.36 s; the
        // cleared counter gives the first repeat its full wait.
        fartingTime = 0.36f;
        fartingCounter = 0.0f;
        FartBlast();
        Map::DisturbWildLife(x, y, 100.0f, playerNum());
        Play("fart_huge", 1.0f, x, y, 0.9f);
    }
    Fart(level);
}

// ---- death and the holy-water revival ----

void VekBase::Death(float xI_, float yI_, const DamageObject* damage) {
    TestMarvadiAnim::Death(xI_, yI_, damage);
    // A dead level-two hero blasts once more, 0.9 s later.
    if (!willRevive && FartLevel() == 2) fartDelay = 0.9f;
    RemoveFlexEffect();
}

void VekBase::DelayedRevive(float delay) {
    TestMarvadiAnim::DelayedRevive(delay);
    hasReportedKill = false;
    canGib = false;
    // RunPerks compares this with the time since deathTime. The gib guard runs 0.02 s longer, so
    // that the body is still whole when the revival comes due.
    reviveTime = delay;
    willRevive = true;
    cannotGibTime = delay + 0.02f;
}

bool VekBase::IsAlive() {
    // A hero waiting for his revival counts as alive; HolyWaterRevive ends this by clearing both
    // fields.
    if (willRevive && reviveTime > 0.0f) return true;
    return TestMarvadiAnim::IsAlive();
}

bool VekBase::CanReduceLives() {
    // A death that holy water undoes costs no life.
    if (willRevive) return false;
    return TestMarvadiAnim::CanReduceLives();
}

void VekBase::HolyWaterRevive() {
    // The owner spends the holy water; the others spend theirs with its word.
    if (IsMine()) ValueOrchestrator::ForPlayer(playerNum()).SpendPerk(PerkKind::HolyWater);
    willRevive = false;
    deathNotificationSent = false;
    SetInvulnerable(0.2f, true, false);
    cannotGibTime = 0.2f;
    yI = 110.0f;
    // Also keeps RunPerks from reviving him again on the next frame, as it asks for a health below
    // 1.
    health = 1;
    SetActionState(ActionState::Jumping);
    ChangeFrame();
    deathTime = -10.0f;
    UnitWorld::Current().SetAvatarCalm(playerNum(), usePrimaryAvatar);
    isZombie = false;
    reviveTime = 0.0f;
    deathType = DeathType::Unassigned;
    hasReportedKill = false;
    const float boost = Perks(*this).GetModifiedFloatValue(ModifiableType::ReviveBoost, 0.0f);
    // Without a revive boost the stop lasts 0.6 s; a boost of 1 makes it 1.6 s.
    UnitWorld::Current().StopTime(boost + 0.6f, 0.4f);
    PlayResurrectionSound(0.5f);
    // A revive boost comes back on steroids, boosted, with the high-five
    // slow-down; every peer runs it (only the owner sends the steroids).
    if (boost > 0.0f)
        HeroController::OneVekUseSteroids(playerNum(), boost + 0.6f, false, true,
                                          0.2f * boost + 0.6f);
    // Its death turned its sync off on every peer: it comes back on
    // everywhere, or the copies would no longer follow the owner's states.
    SetSyncingInternal(true);
    // Copies stop here, so the call goes out once, from the owner, and isn't echoed by those who
    // receive it.
    if (!IsMine()) return;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "HolyWaterReviveRPC"), false);
}

void VekBase::HolyWaterReviveRPC() {
    // A copy's revival doesn't spend the perk itself, so this is where its inventory catches up
    // with the owner's. The copy may have revived already on its own timer; the check for Dead
    // then keeps it from being thrown up a second time.
    ValueOrchestrator::ForPlayer(playerNum()).SpendPerk(PerkKind::HolyWater);
    if (actionState() == ActionState::Dead) HolyWaterRevive();
}

// ---- pick-pocket alert ----

void VekBase::AlertNearbyMooks() {
    if (dashing && Perks(*this).ContainsValueModifierType(ModifiableType::PickPocketMoney)) {
        // At most one soldier is alerted per call, taken from those within 8 units who aren't
        // alerted yet.
        if (Unit* mook = MapUnitEffects::GetNearbyUnalertedMook(x, y, 8.0f, 8.0f)) {
            if (mook->enemyAI) mook->enemyAI->IncrementLastAlertedTime();
            mook->FullyAlert(x, y, playerNum());
        }
    }
    TestMarvadiAnim::AlertNearbyMooks();
}

// ---- drones ----

void VekBase::TrySpawnDrone() {
    // One living drone at a time, and made by the owner alone, since it is spawned over the
    // network.
    if (!IsMine() || (currentDrone && currentDrone->IsAlive())) return;
    if (!Perks(*this).ContainsValueModifierType(ModifiableType::Drones)) return;
    SpawnDrone();
    // RunPerks tries each frame until this is set, which lets a perk taken mid-level bring its
    // drone at once. A drone lost later is replaced at a checkpoint.
    hasHadDrone = true;
}

void VekBase::SpawnDrone() {
    currentDrone = Drone::SpawnNetworked(drone_templates::kGunDrone, this, x, y + 3.0f, 0.0f, 0.0f);
}

void VekBase::ReachedCheckPoint() {
    TestMarvadiAnim::ReachedCheckPoint();
    TrySpawnDrone();
}

// ---- the frame step ----

void VekBase::RunPerks() {
    const bool hasPlayer = Map::IsPlayerSlot(playerNum());
    const ValueOrchestrator& perks = Perks(*this);
    // An enhanced hero neither tires nor recovers: his cardio time stands still.
    if (hasPlayer && !IsPerformanceEnhanced() && exhaustedTime <= 0.0f) {
        if (dashing) {
            cardioTime += t;
            // The limit takes effect on the ground, so a hero who passes it in mid-air keeps his
            // dash until he lands.
            if (cardioTime >
                    perks.GetModifiedFloatValue(ModifiableType::SprintTime, maxCardioDuration) &&
                IsOnGround())
                BecomeExhausted();
        } else {
            // Rest pays back second for second, but the debt is capped at 3: after 5 s of dashing
            // with Cardio the first frame of rest drops it to 3.
            cardioTime = std::clamp(cardioTime - t, 0.0f, 3.0f);
        }
    }
    if (exhaustedTime > 0.0f && !IsPerformanceEnhanced()) {
        // Cleared each frame, so a dash begun elsewhere can't outlast the exhaustion; the smoke
        // puffs come about 15 times a second.
        dashing = false;
        exhaustedTime -= t;
        performanceEnhancedCounter += t;
        if (performanceEnhancedCounter > 0.0667f) {
            performanceEnhancedCounter -= 0.0667f;
            EffectFeedback::Get().Smoke(x, y + headHeight, 0.0f, {0.0f, 20.0f, 0.0f});
        }
    }
    if (jetPackActive) {
        jetPackTime -= t;
        if (jetPackTime <= 0.0f) {
            jetPackActive = false;
        } else if (jetPackTime >= 0.16f) {
            // The thrust fades as the hero speeds up: k is 1.33 at rest, 0.33 at a yI of 250 and 0
            // from about 333, while a fast fall gets the full 1.5.
            const float k = std::clamp(yI / -250.0f + 1.33f, 0.0f, 1.5f);
            // The first 0.3 s push with 1100 * k a second, the next 0.2 s with 600 * k.
            if (jetPackTime > 0.36f) yI += k * 500.0f * t;
            yI += k * 600.0f * t;
            jetPackFlameCounter += t;
            if (jetPackFlameCounter > 0.0225f) {
                jetPackFlameCounter -= 0.02f;
                CreateJetpackFlames({0.0f, -1.0f, 0.0f});
            }
        }
    }
    // A perk taken during the level makes the hero flatulent from then on.
    if (!isFlatulent && FartLevel() > 0) {
        // The air jump is granted here as well, so a hero who takes the perk in mid-air can use it
        // before landing.
        isFlatulent = true;
        fartJumpsLeftCount = 1;
    }
    if (isFlatulent && (WallDrag() || (actionState() != ActionState::Jumping && IsOnGround())))
        fartJumpsLeftCount = 1;
    if (fartDelay > 0.0f) {
        fartDelay -= t;
        // The last blasts of a dead hero: 0.3 s at one per 0.07 s gives about four.
        if (fartDelay <= 0.0f) fartingTime = 0.3f;
    }
    if (fartingTime > 0.0f) {
        fartingTime -= t;
        fartingCounter += t;
        if (fartingCounter > 0.07f) {
            fartingCounter -= 0.07f;
            FartBlast();
            const float jf = jumpForce();
            // Each blast keeps 0.7 of the sideways push and adds 30 the way he faces: from 0 it
            // goes 30, 51, 65.7, and by itself never passes 100.
            xIBlast = 0.7f * xIBlast + 30.0f * static_cast<float>(Facing());
            yI += std::clamp(1.2f - yI / jf, 0.5f, 1.8f) * jf * 0.33f;
        }
    }
    // Holy water held keeps the hero blessed; the revival spends it.
    if (hasPlayer) {
        // The flag follows the perk each frame, but it isn't cleared while a revival is pending or
        // willComebackToLifeTime still runs.
        if (perks.HeldPerks(PerkKind::HolyWater) > 0)
            willComeBackToLife = true;
        else if (willComebackToLifeTime <= 0.0f && !willRevive)
            willComeBackToLife = false;
    }
    if (cannotGibTime > 0.0f) {
        cannotGibTime -= t;
        if (cannotGibTime <= 0.0f) canGib = true;
    }
    // Runs on each peer from its own clock; the owner's call covers a copy that is still dead when
    // it arrives.
    if (health < 1 && willRevive && Now() - deathTime >= reviveTime) HolyWaterRevive();
    if (!hasHadDrone) TrySpawnDrone();
}
