// What harm does to a character: a hit lowers its health, may blow it to pieces,
// kills it, credits the kill and takes a life; hits push it about.

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "engine/physics/collider.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/kind_names.hpp"
#include "units/unit_world.hpp"

namespace {

// In these two modes a hero's death by another's hand is scored, and a blast wounds a jumping hero
// instead of lifting it.
bool IsDeathMatchOrVekDown() {
    GameMode m = GameModeController::GetGameMode();
    return m == GameMode::DeathMatch || m == GameMode::VekDown;
}

// The controller behind a damage sender (the sender itself, or the unit in whose
// hierarchy it sits), or null.
TestMarvadiAnim* SenderController(engine::Behaviour* sender) {
    if (sender == nullptr) return nullptr;
    if (auto* c = dynamic_cast<TestMarvadiAnim*>(sender)) return c;
    return sender->GetComponentInParent<TestMarvadiAnim>(true);
}

// The same search as for a controller, but satisfied by any Unit, so the killer in a scored death
// need not be a character controller.
Unit* SenderUnit(engine::Behaviour* sender) {
    if (sender == nullptr) return nullptr;
    if (auto* u = dynamic_cast<Unit*>(sender)) return u;
    return sender->GetComponentInParent<Unit>(true);
}

// An object without a network id gives 0, so a death report can still be filled in for it.
std::uint64_t KeyOf(engine::Object& o) {
    NID id = Registry::GetNID(o);
    return id == NID::NoID() ? 0 : Registry::KeyOf(id);
}

}  // namespace

// ---- damage ----

void TestMarvadiAnim::Damage(int damage, DamageType damageType, float hitXI, float hitYI,
                             int direction, engine::Behaviour* damageSender, float hitX,
                             float hitY) {
    // An attached face hugger takes the whole hit.
    if (Unit* hugger = inseminatorUnit.get();
        hugger != nullptr && static_cast<engine::Behaviour*>(hugger) != damageSender) {
        // Only harm sent by the hugger itself gets past this point. Everything else is handed on
        // before any field of the host changes, so the host's health and last damage type stay as
        // they were.
        hugger->Damage(damage, damageType, hitXI, hitYI, direction, damageSender, hitX, hitY);
        return;
    }
    lastDamageType = damageType;
    // An open parachute takes the first hit on a hero.
    if (IsHero() && parachute && IsParachuteActive()) {
        // The hit is cancelled whole, since the return comes before health is touched. The hero
        // pays with the parachute and gets 1.33 of invulnerable time.
        SetIsParachuteActive(false);
        _invulnerableTime = 1.33f;
        SetInvulnerable(true);
        return;
    }
    if (damageType == DamageType::GibOnImpact && !IsKindNamed(*this, "KarskevSoldier")) {
        // The credit has to come before Gib, which sets destroyed and may overwrite the death type
        // tested here. A unit already dead still earns it within 0.15 s of its death.
        if (!destroyed && playerNum() < 0 &&
            (deathType == DeathType::Unassigned || Now() - deathTime < 0.15)) {
            TestMarvadiAnim* hero = SenderController(damageSender);
            if (hero != nullptr && hero->IsHero())
                UnitWorld::Current().ReportGib(hero->playerNum(), this);
        }
        // No return follows: the same hit goes on to lower health and can still reach Death below.
        Gib(DamageType::GibOnImpact, hitXI, hitYI);
    }
    // Once acid covers a unit, any later hit except a fall or more acid bursts its skeleton and
    // ends there, with no health arithmetic.
    if (!hasBeenCoverInAcid) {
        if (damageType == DamageType::Bounce) DealWithBounce(damageType, damage);
    } else if (damageType != DamageType::Fall && damageType != DamageType::Acid) {
        ExplodeSkeleton(hitX, hitY, hitXI, hitYI);
        return;
    }
    if (damageType == DamageType::Acid) {
        // The lost soul also answers to the mosquito's kind name, hence the exclusion. An immune
        // kind is not covered and does not return here: it falls through and loses health to acid
        // like any other harm.
        bool immune = IsKindNamed(*this, "Alien") ||
                      (IsKindNamed(*this, "AlienMosquito") && !IsKindNamed(*this, "HellLostSoul"));
        if (!immune) {
            CoverInAcid();
            // A lost soul's skeleton shows as soon as acid covers it: acid
            // bursts it and tears the soul apart.
            if (IsKindNamed(*this, "HellLostSoul") && hasBeenCoverInAcid) {
                ExplodeSkeleton(hitX, hitY, hitXI, hitYI);
                Gib(DamageType::Acid, 0.0f, 0.0f);
                if (!isInQuicksand)
                    EffectFeedback::Get().BloodParticles(BloodColor::Green, x, y, 7, 8.0f, 8.0f,
                                                         120.0f, 0.4f * hitXI,
                                                         0.4f * hitYI + 70.0f);
            }
            return;
        }
    }

    // A hero's health is its owner's; every other unit's is every peer's.
    if (!IsHero() || IsMine()) {
        // All of this must hold: a player's hero, rising in a jump with up held, struck from below
        // by fire or an explosion, outside the two versus modes.
        bool boosted = IsHero() && playerNum() >= 0 && actionState() == ActionState::Jumping &&
                       yI > 0.0f && up && hitYI > 0.0f &&
                       (damageType == DamageType::Fire || damageType == DamageType::Explosion) &&
                       !IsDeathMatchOrVekDown();
        // A hitYI of 200 adds 50 to the rise and leaves health alone. The rest of the method still
        // runs, so the hit is still heard.
        if (boosted) {
            // Blown upwards while jumping up: a lift, not a wound.
            yI += 0.25f * hitYI;
            FrontSomersault();
        } else {
            health -= damage;
        }
    }
    if (damageType == DamageType::Knock && health < -2) {
        health = -2;
        damage = 1;
    }
    // True only for the hit that crosses zero. With 3 health, a hit of 5 leaves -2, and -2 + 5 = 3
    // is above 0; a second hit of 5 leaves -7, and -7 + 5 = -2 is not, so a corpse does not die
    // twice.
    const bool diedByThisHit = health <= 0 && health + damage > 0;
    if (health <= 0) {
        // This sits outside the killing-hit test, so a frozen body that is already dead breaks
        // apart on a later hit too.
        if (frozenTime > 0.0f && canGib) GibNow(damageType, hitXI, hitYI);
        if (diedByThisHit) {
            if (damageType == DamageType::GibIfDead) GibNow(DamageType::GibIfDead, hitXI, hitYI);
            UnitWorld& world = UnitWorld::Current();
            if (IsHero() && !isZombie && Map::IsPlayerSlot(playerNum())) {
                if (willComeBackToLife) {
                    DelayedRevive(0.75f);
                    world.SetAvatarCalm(playerNum(), true);
                }
                // The flag keeps one death from being scored again. Without a sender nothing is
                // scored here.
                if (damageSender != nullptr && !addedDeathMatchScore && IsDeathMatchOrVekDown())
                    AddDeathMatchScore(damageSender, hitXI, hitYI);
            } else if (IsHero() && GameModeController::GetGameMode() == GameMode::DeathMatch) {
                // The player's own number stands as both victim and killer, which marks the death
                // as self-inflicted.
                world.ReportDeathmatchDeath(
                    playerNum(), playerNum(),
                    {KeyOf(*this), DeathType::SuicideDeathmatch, heroType, hitXI, hitYI});
                world.ShowPlum(playerNum(), false);
            }
        }
    }
    if (health < gibThreshold && damageType != DamageType::Spikes && canGib &&
        !WillReviveAlready()) {
        // The unit's own motion is added to the force of the hit, so the pieces carry on the way
        // it was moving.
        Gib(damageType, hitXI + xI + xIBlast, hitYI + yI + yIBlast);
    } else if (diedByThisHit) {
        PlayDeathSound();
    } else {
        // Reached by hits that wound, and also by hits on a corpse that stays whole. The four
        // close-range and plasma types make no sound here.
        switch (damageType) {
            case DamageType::Fire:
                PlayBurnSound(0.16f);
                break;
            case DamageType::Melee:
            case DamageType::Knifed:
            case DamageType::Bite:
            case DamageType::Plasma:
                break;
            case DamageType::Fall:
            case DamageType::Knock:
                PlayFallDamageSound();
                break;
            case DamageType::Fizzle:
                PlayFizzleSound(0.2f);
                break;
            default:
                PlayHitSound(0.4f);
                break;
        }
    }
    // Blood comes before Death because it reads xI and yI, which Death replaces with speeds taken
    // from the hit.
    MakeHurtBlood(damage, damageType, hitXI, hitYI, hitY);
    if (health <= 0) {
        // The first cause stands: later hits on the body leave the death type and its time alone,
        // and Gib measures its own window from that time.
        if (deathType == DeathType::Unassigned) {
            deathTime = static_cast<float>(Now());
            SetDeathType(damageType, health);
        }
        // The record lives on the stack, so Death and whatever it calls may use the pointer only
        // during the call.
        DamageObject record(damage, damageType, hitXI, hitYI, x, y, damageSender);
        Death(hitXI, hitYI, &record);
    }
}

void TestMarvadiAnim::MakeHurtBlood(int damage, DamageType type, float hitXI, float hitYI,
                                    float hitY) {
    // Bullets and blades make a gush, knives and melee a strike with particles; other types draw
    // nothing here.
    const BloodColor color = bloodColor;
    if ((type == DamageType::Bullet || type == DamageType::SilencedBullet ||
         type == DamageType::Blade) &&
        frozenTime <= 0.0f) {
        // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // does not allow. A head height of 18 gives y + 3 to y + 16; a head height of 4 would give
        // y + 2, so both bounds become y + 3.
        float gushY = std::clamp(hitY, y + 3.0f, std::max(y + 3.0f, y + headHeight - 2.0f));
        EffectFeedback::Get().BloodGush(color, x, gushY, 0.2f * hitXI, 0.5f * hitYI + 24.0f, false,
                                        false);
    }
    if (type == DamageType::Knifed || type == DamageType::Melee) {
        // The negative factor throws the strike back against the blow. It shows on frozen units
        // too, while the blood below does not.
        EffectFeedback::Get().MeleeStrike(x, y + 8.0f, -0.2f * hitXI, -0.5f * hitYI + 24.0f);
        if (frozenTime <= 0.0f && !isInQuicksand) {
            if (damage > 5)
                EffectFeedback::Get().BloodParticles(color, x, y + 6.0f, 20, 4.0f, 5.0f, 50.0f,
                                                     0.3f * hitXI + 0.3f * xI,
                                                     0.3f * hitYI + 0.3f * yI + 40.0f);
            else
                EffectFeedback::Get().BloodParticles(color, x, y + 6.0f, 4, 4.0f, 5.0f, 25.0f,
                                                     0.3f * hitXI + 0.2f * xI,
                                                     0.2f * hitYI + 0.2f * yI + 30.0f);
        }
    }
}

void TestMarvadiAnim::AddDeathMatchScore(engine::Behaviour* damageSender, float hitXI,
                                         float hitYI) {
    // Set before either branch, so a death credited to nobody else also counts as scored.
    addedDeathMatchScore = true;
    UnitWorld& world = UnitWorld::Current();
    Unit* killer = SenderUnit(damageSender);
    const std::uint64_t key = KeyOf(*this);
    if (killer != nullptr && Map::IsPlayerSlot(killer->playerNum())) {
        world.ShowPlum(killer->playerNum(), true);
        world.ReportDeathmatchDeath(playerNum(), killer->playerNum(),
                                    {key, DeathType::Bullet, heroType, hitXI, hitYI});
        // The killing blow in slow motion: the last lives in deathmatch, always
        // in the knock-down mode.
        bool lastLives = GameModeController::GetGameMode() == GameMode::DeathMatch &&
                         world.GetPlayerLives(playerNum()) < 2;
        // In deathmatch a victim with 1 life left triggers the slow motion, one with 2 does not.
        if (lastLives || GameModeController::GetGameMode() == GameMode::VekDown)
            world.StopTime(0.3f, 0.2f);
        return;
    }
    world.ReportDeathmatchDeath(playerNum(), playerNum(),
                                {key, DeathType::SuicideDeathmatch, heroType, hitXI, hitYI});
    world.ShowPlum(playerNum(), false);
}

// ---- death ----

void TestMarvadiAnim::Death(float xI_, float yI_, const DamageObject* damage) {
    // Death can run again for the same body, as Damage calls it on each hit that ends with health
    // at or below zero. Only the report and the lost life are guarded against repeats.
    CancelMelee();
    // Remembered before closing, because the nudge upwards further down is skipped for a unit that
    // died under its parachute.
    const bool parachuteWasOpen = IsParachuteActive();
    if (parachuteWasOpen) {
        SetIsParachuteActive(false);
        Tumble();
    }
    SetSyncingInternal(false);
    // A caller may kill a unit that still has health; a negative value is kept as it is.
    if (health > 0) health = 0;
    reviveSource = nullptr;
    StopPlayerBubbles();
    if (!hasReportedKill) {
        hasReportedKill = true;
        // A missing damage record prevents the kill report, but not the loss of a life below.
        if (damage != nullptr && (playerNum() < 0 || IsMook())) ReportKillOnce(*damage);
        if (CanReduceLives()) ReduceLives(false);
    }
    const DamageType type = damage != nullptr ? damage->damageType : DamageType::None;
    const bool quietType = type == DamageType::SilencedBullet || type == DamageType::Acid ||
                           type == DamageType::ChainsawImpale || type == DamageType::Disembowel;
    if (damage != nullptr && type != DamageType::Fall && !quietType) {
        // The hit's force replaces the old speed. A downward force counts as 0: yForce 200 gives
        // 60, or 100 for melee, and -200 gives 0 before the lift below.
        xI = 0.3f * damage->xForce;
        yI = std::max(damage->yForce, 0.0f) * (type == DamageType::Melee ? 0.5f : 0.3f);
    }
    DeactivateGun();
    if (!impaledByTransform && !isInQuicksand && damage != nullptr && !quietType) {
        yI += 25.0f;
        // The body is raised 5 units only if its head stays under the ceiling. The check also
        // refreshes ceilingHeight.
        if (y + headHeight < CalculateCeilingHeight() - 5.0f && type != DamageType::Chainsaw &&
            type != DamageType::Shock && !parachuteWasOpen)
            y += 5.0f;
    }
    if (damage != nullptr && type != DamageType::SelfEsteem && type != DamageType::SilencedBullet &&
        type != DamageType::Acid && type != DamageType::Shock && type != DamageType::Disembowel &&
        frozenTime <= 0.0f)
        EffectFeedback::Get().BloodParticles(bloodColor, x, y + 6.0f, 10, 4.0f, 5.0f, 60.0f,
                                             0.5f * xI, 0.5f * yI);
    ReleaseHeldObject(false);
    // The base class receives the forces as passed in, not the scaled speeds set above.
    Unit::Death(xI_, yI_, damage);
    ChangeFrame();
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    deadTimeCounter = 0.0f;
}

void TestMarvadiAnim::ReportKillOnce(const DamageObject& damage) {
    // A hero in a player slot behind the damage comes first, then the player remembered by
    // TryAssignHeroThatKilledMe; with neither, the kill goes unreported. Nothing here stops a
    // second report: Death's flag does.
    int killer = -1;
    TestMarvadiAnim* hero = SenderController(damage.damageSender.get());
    if (hero != nullptr && hero->IsHero() && Map::IsPlayerSlot(hero->playerNum()))
        killer = hero->playerNum();
    else if (heroThatKilledMeIndex >= 0)
        killer = heroThatKilledMeIndex;
    if (killer < 0) return;
    PolymorphicAI* brain = enemyAI.get();
    // An enemy alerted less than 0.24 s before its death still counts as caught unaware.
    bool wasAlert =
        brain != nullptr && brain->IsAlerted() && Now() - brain->LastAlertedTime() > 0.24;
    const KillData kill(engine::Ref<Unit>(this), destroyed, wasAlert, damage.damageType, false);
    UnitWorld::Current().ReportKill(killer, kill, damage);
    // The killing hero hears of it too (a hero whose timer kills fill).
    if (hero != nullptr && hero->playerNum() == killer) hero->ReceiveHeroKillReport(kill);
}

void TestMarvadiAnim::ReduceLives(bool) {
    if (!IsMine() || reducedLife) return;
    // Set even when no life is taken, for instance after the level is finished, so a later call
    // does nothing.
    reducedLife = true;
    if (IsHero() && Map::IsPlayerSlot(playerNum()) && !GameModeController::IsLevelFinished()) {
        UnitWorld::Current().PlayerHasDied(playerNum());
        UnitWorld::Current().PlayerDelay(playerNum());
    }
}

void TestMarvadiAnim::TryAssignHeroThatKilledMe(engine::Behaviour* damageSender) {
    // The first player to be named keeps the credit, and the position stored is the one at that
    // moment.
    if (heroThatKilledMeIndex >= 0) return;
    TestMarvadiAnim* c = SenderController(damageSender);
    if (c == nullptr || c->playerNum() < 0) return;
    heroThatKilledMeIndex = c->playerNum();
    iDiedAtPosition = transform().position();
}

void TestMarvadiAnim::NotifyDeathType() {
    if (hasNotifiedDeathType) return;
    // Only the first call reports, so deathType must be settled before it, as Gib does.
    hasNotifiedDeathType = true;
    UnitWorld::Current().NotifyMookDeathType(this, deathType);
}

// ---- gibbing ----

void TestMarvadiAnim::Gib(DamageType type, float xI_, float yI_) {
    // A unit is torn apart once. Leaving the level overrides both refusals that follow.
    if (destroyed) return;
    if (!canGib && type != DamageType::OutOfBounds) return;
    if (playerNum() >= 0 && vekMustFailToWin && type != DamageType::OutOfBounds) return;
    ReleaseHeldObject(false);
    // Pieces made within 0.33 s of death rewrite its cause: a unit shot and then blown up 0.2 s
    // later counts under the second type.
    if (deathType == DeathType::Unassigned || Now() - deathTime < 0.33) {
        SetDeathType(type, -100);
        NotifyDeathType();
    }
    CreateGibEffects(type, xI_, yI_);
    // A peer that receives this runs Gib itself and may send it on; the destroyed test at the top
    // ends the exchange.
    if (IsMine() || IsEnemy() || IsKindNamed(*this, "RescueVek"))
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "GibRPC"), false, type, xI_, yI_,
                        x, y);
    destroyed = true;
    CheckPlasmaDeath(xI_, yI_);
    DisConnectFaceHugger();
}

void TestMarvadiAnim::GibRPC(DamageType type, float xI_, float yI_, float x_, float y_) {
    // Another peer's hero is torn apart by its owner alone.
    if (!MayAnnounceMyEnd()) return;
    // Only a fall out of the level takes over the sender's position; otherwise the unit bursts
    // where this peer has it.
    if (type == DamageType::OutOfBounds) {
        SetXY(x_, y_);
        SetPosition();
    }
    Gib(type, xI_, yI_);
}

// ---- knocks ----

void TestMarvadiAnim::Knock(DamageType, float kxI, float kyI, bool) {
    // Impalement ends even for a frozen unit, which is otherwise not moved.
    impaledBy = nullptr;
    impaledByTransform = nullptr;
    if (frozenTime > 0.0f) return;
    // Half the push goes to each horizontal speed, so a kxI of 200 adds 100 to xI and 100 to
    // xIBlast. Their sum moves the unit, while each is capped at 200 separately.
    float h = 0.5f * kxI;
    xI = std::clamp(xI + h, -200.0f, 200.0f);
    xIBlast = std::clamp(xIBlast + h, -200.0f, 200.0f);
    yI = std::clamp(yI + kyI, -20000.0f, IsHero() ? 300.0f : 400.0f);
    // Only an upward knock closes the parachute; a sideways or downward one leaves it open.
    if (kyI > 0.0f && IsParachuteActive()) {
        SetIsParachuteActive(false);
        Tumble();
    }
}

void TestMarvadiAnim::KnockSimple(const DamageObject& d) {
    if (frozenTime > 0.0f) return;
    // The whole horizontal force goes to the blast speed. Unlike Knock, this leaves xI, impalement
    // and the parachute alone.
    xIBlast = std::clamp(xIBlast + d.xForce, -200.0f, 200.0f);
    yI = std::clamp(yI + d.yForce, -20000.0f, 300.0f);
}

void TestMarvadiAnim::SetVelocity(DamageType, float vxI, float vxIBlast, float vyIBlast) {
    // Only the blast speed is replaced. The other two values are added to the current speeds, so
    // repeating the call builds them up to the caps.
    xI = std::clamp(xI + vxI, -200.0f, 200.0f);
    xIBlast = std::clamp(vxIBlast, -200.0f, 200.0f);
    yI = std::clamp(yI + vyIBlast, -20000.0f, 300.0f);
}

void TestMarvadiAnim::SetPositionAndVelocity(float newX, float newY, float xi, float yi) {
    // A gap of up to 6 units on both axes is left standing, so small differences do not make the
    // unit jump; the speeds are taken over regardless.
    if (std::abs(x - newX) > 6.0f || std::abs(y - newY) > 6.0f) {
        SetXY(newX, newY);
        SetPosition();
    }
    xI = xi;
    yI = yi;
}

void TestMarvadiAnim::RollOnto(int direction) {
    // A direction of 1 adds 100 to both horizontal speeds and 9 to yI. That small lift is enough
    // to close an open parachute.
    Knock(DamageType::Explosion, 200.0f * static_cast<float>(direction), 9.0f, false);
}
