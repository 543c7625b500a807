// What a hit does to an enemy soldier before and after the controller's own
// damage step: stored fire, plasma and shock, panic, flights, quiet kills; its
// death, gibbing, falls, burning, the exploding corpse and revival.

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/demonstration.hpp"
#include "enemies/field/mook_damage_effect.hpp"
#include "enemies/mook.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_world.hpp"

// Handles one hit in a fixed order: the type may be rewritten, add-on and brain are told, the
// switch turns special types into stun or stored damage, and only then does the base step take
// health. What follows reads the health after the hit: a survivor hears, panics or burns, a dead
// one may play a quiet kill, and either may be sent flying.
void Mook::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                  engine::Behaviour* damageSender, float hitX, float hitY) {
    // An impaling that would kill becomes a disembowelling, shown from frame 5 with his face
    // turned against the hit's direction. Changing the type here lets the switch and the quiet
    // kill below treat it as one.
    if (damageType == DamageType::ChainsawImpale && health > 0 && health - damage < 1) {
        DeactivateGun();
        stunTime = 0.1f;
        disembowelHoldFrames = 10;
        disemboweledFrame = 5;
        ForceFaceDirection(-direction);
        damageType = DamageType::Disembowel;
    }
    if (disableCatchFriendBulletsCounter > 0.0f) disableCatchFriendBulletsCounter = 0.0f;
    // An add-on on the soldier's object hears of the hit (none: nothing is told).
    if (auto* addOn = GetComponent<MookDamageEffect>())
        addOn->TakeDamage(DamageObject(damage, damageType, xI_, yI_, hitX, hitY, damageSender));
    PolymorphicAI* brain = enemyAI.get();
    // A hit gives away a hiding soldier. The point x - xI_ lies on the side the hit came from: a
    // push of 100 to the right puts it 100 to his left.
    if (brain != nullptr && brain->GetThinkState() == MentalState::Hiding) {
        brain->SetRevealed(true, x - xI_, y);
        animatingRevealPosition = false;
    }
    // Both tests are taken before the switch changes damage or speed. With health 5 a hit of 5 is
    // fatal; a corpse never counts as fatally hit.
    const bool fatal = health > 0 && health - damage < 1;
    const bool still = std::abs(xIBlast) < 10.0f && IsOnGround();
    switch (damageType) {
        case DamageType::Disembowel:
            if (CanDisembowel()) {
                stunTime = 4.0f;
                disembowelHoldFrames = 3;
                // Capped at his health, so a heavy blade does not take him far below zero.
                damage = std::min(damage, health);
                if (std::abs(yI) < 50.0f) yI = 0.0f;
                if ((fatal && still) || UsingJetpack()) xI = yI = 0.0f;
            }
            break;
        // Shock takes no health here. The amount is stored in shockDamage, and the hit itself only
        // stuns; without immunity the stun lasts at least 0.7 s.
        case DamageType::Shock:
            CreateElectricShockPuff(0.0f);
            if (plasmaDamage < 50) stunTime = 0.33f;
            if (shockDamage == 0) SetFrame(0);
            shockDamage += damage;
            shockCounter = 0.5f;
            if (!immuneToPlasmaShock) {
                stunTime = std::max(stunTime, 0.7f);
                Stop();
            }
            damage = 0;
            break;
        // The type stays silenced only for a fatal hit on a still soldier or for one on a jet
        // pack, and only if he can be assassinated. Otherwise it becomes a plain bullet, so a
        // wounding shot is heard like any other and no quiet kill follows.
        case DamageType::SilencedBullet:
            if (std::abs(yI) < 50.0f) yI = 0.0f;
            if ((fatal && still) || UsingJetpack())
                xI = yI = 0.0f;
            else
                damageType = DamageType::Bullet;
            if (!canBeAssasinated) damageType = DamageType::Bullet;
            break;
        case DamageType::Plasma: {
            CreateElectricShockPuff(0.0f);
            SetFrame(0);
            bool capped = false;
            // Weak plasma is forgiven once: two hits of 5 deal 0 and then 5. From 15 up the damage
            // is set to one more than his health, so health 30 takes 31.
            if (damage < 15) {
                ++plasmaDamage;
                if (plasmaDamage < 2) damage = 0;
            } else {
                plasmaDamage += 4;
                damage = std::clamp(health + 1, 1, 1000);
                if (plasmaDamage > 50) {
                    plasmaDamage = 50;
                    capped = true;
                }
            }
            // The effect's time shortens once plasma has built up: two strong hits bring the count
            // to 8, which gives 0.1 s.
            plasmaCounter = (plasmaDamage > 6 || capped) ? 0.1f : 0.33f;
            if (!immuneToPlasmaShock) {
                stunTime = std::max(stunTime, 0.5f);
                Stop();
            }
            PlayZappedSound(0.25f);
            break;
        }
        default:
            break;
    }
    // Health is still the value from before this hit, so this concerns only a body that was
    // already dead.
    if (health < 1) canWilhelm = false;
    // Fire is saved up rather than dealt while the earlier store is at most five times his health.
    // With health 3 and a store of 12, a hit of 5 deals nothing and leaves 17; the next 5 finds 17
    // above 15 and deals the whole 22. What is never dealt here is paid in StopBurning.
    if (damageType == DamageType::Fire && health > 0 && canBeSetOnFire) {
        const int stored = burnDamage;
        burnDamage += damage;
        damage = stored <= 5 * health ? 0 : burnDamage;
    }
    // Health changes here, so code that needs the old value must stay above this line and code
    // that needs the result below it.
    TestMarvadiAnim::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);

    if (brain != nullptr && health >= 1) {
        if (damageType == DamageType::SilencedBullet)
            brain->HearSilencedSound();
        else
            brain->HearSound(x - xI_, y);
    }
    if (health >= 1) {
        if (damageType == DamageType::Knock && soundHolder)
            PlayClips(EffectFeedback::UnitSound::Knocked, 0.2f);
        else if (damageType == DamageType::Stun)
            Blind(4.0f);
        else if (damageType == DamageType::Fire) {
            // If he panics when on fire, the panic must take hold before he burns; if he does not,
            // he burns at once. The first hit lifts burnTime from 0 to 1 s, and later ones add 0.1
            // s up to 2.
            if (!willPanicWhenOnFire || PanicAI(SignOf(xI_), true))
                burnTime = std::clamp(burnTime + 0.1f, 1.0f, 2.0f);
        }
    } else if (canBeAssasinated && !decapitated &&
               (damageType == DamageType::Disembowel || damageType == DamageType::SilencedBullet)) {
        // The quiet kill turns him towards the source of the hit, stops him and draws its first
        // frame at once. Only assasinatedFrame is reset, because the chainsaw case has already
        // chosen its own start for the other.
        if (std::abs(xI_) > 5.0f) ForceFaceDirection(-SignOf(xI_));
        xI = yI = 0.0f;
        if (damageType == DamageType::Disembowel) {
            disemboweled = true;
        } else {
            assasinatedFrame = 0;
            assasinated = true;
        }
        ChangeFrame();
    }
    // Flight.
    if (canBackSomersault) {
        // Uses his speed after the hit, while the tests on yI_ use the push itself. A tumble also
        // needs more lift than sideways push: 250 up with 300 across does not tumble him.
        const bool fast = std::abs(xI) > 200.0f && (IsOnGround() || yI > 20.0f) && !UsingJetpack();
        if (yI_ > 200.0f || fast) BackSomersault(false);
    } else if (yI_ > 200.0f && canTumble && yI_ > std::abs(xI_)) {
        Tumble();
    }
}

// He is his own sender, with the push taken from his current speed. The Knock type also gives him
// the knocked sound if he lives.
void Mook::DamageSelfOnMookCollision() {
    Damage(4, DamageType::Knock, xI * 3.33f, yI, 0, this, x, y);
}

// Uses the same lift test as Damage. The force flag skips that test but not canTumble.
void Mook::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    TestMarvadiAnim::Knock(damageType, xI_, yI_, forceTumble);
    if (canTumble && (forceTumble || (yI_ > 200.0f && yI_ > std::abs(xI_)))) Tumble();
}

// With a solid block on the far side he has nowhere to go and is crushed; otherwise he is pushed.
// The lift of 9 is far below the 200 a tumble needs.
void Mook::RollOnto(int direction) {
    const float d = static_cast<float>(direction);
    if (Map::IsBlockSolid(collumn + direction, row))
        Gib(DamageType::Crush, d * 200.0f, 8.0f);
    else
        Knock(DamageType::Explosion, d * 200.0f, 9.0f, false);
}

// Death without a hit: builds a report that names himself as sender. The report lives only for
// this call, so nothing may keep the pointer.
void Mook::Death() {
    PlayDeathSound();
    const DamageObject report(health, DamageType::Normal, 0.0f, 0.0f, x, y, this);
    Death(static_cast<float>(OwnRandomRange(-3, 3)), 0.0f, &report);
}

void Mook::Death(float xI_, float yI_, const DamageObject* damage) {
    if (damage != nullptr && !Demonstration::projectilesHitWalls) SetInvulnerable(true);
    // hasDied makes the reports happen once, and Gib uses the same flag, so a corpse that is
    // killed again or gibbed does not count twice. It is set before the calls, so a death that
    // comes back in through them skips this block.
    if (!hasDied) {
        hasDied = true;
        if (auto* addOn = GetComponent<MookDamageEffect>())
            addOn->Death(damage != nullptr
                             ? *damage
                             : DamageObject(0, DamageType::Normal, xI_, yI_, x, y, nullptr));
        if (damage != nullptr) {
            // The sender may be null or something other than a character; the cast then gives null
            // and no killer is told.
            if (auto* killer = dynamic_cast<TestMarvadiAnim*>(damage->damageSender.get()))
                killer->YouKilledMe(this);
            TryAssignHeroThatKilledMe(damage->damageSender.get());
        }
        Map::EnemyDeathEvent(this);
        // His platform sinks with him.
        if (StepOnMookPlatform* p = standOnMookPlatform.get()) {
            const engine::Vector3 at = p->transform().localPosition();
            p->transform().SetLocalPosition({at.x, at.y - 4.0f, at.z});
        }
    }
    // From here on the steps run for every call, also for a body that had already died.
    LeaveOriginDoor();
    EndFlight();
    blindTime = scaredTime = 0.0f;
    TestMarvadiAnim::Death(xI_, yI_, damage);
}

void Mook::EndFlight() {
    tumbling = backSomersaulting = frontSomersaulting = false;
}

// The add-on hears of every gibbing, but the thrower's credit, the death time and the death event
// belong only to a soldier who was still counted as living.
void Mook::Gib(DamageType type, float xI_, float yI_) {
    if (auto* addOn = GetComponent<MookDamageEffect>()) addOn->Gib();
    if (!hasDied) {
        hasDied = true;
        deathTime = static_cast<float>(Now());
        if (TestMarvadiAnim* thrower = lastThrewMe.get()) CreditThrower(*thrower, type);
        Map::EnemyDeathEvent(this);
    }
    LeaveOriginDoor();
    TestMarvadiAnim::Gib(type, xI_, yI_);
}

void Mook::CreateGibs(float xI_, float yI_) {
    // The holder's pieces are the gibs under it (bloody shrapnel each); the
    // forces come from the unit's own stream whether or not they are shown.
    auto* holder = static_cast<engine::Component*>(gibs.raw());
    if (holder == nullptr) return;
    // The pieces get the body's present look, so a soldier already beheaded throws them in his
    // headless material if he was given one.
    auto material = Sprite() ? Sprite()->sharedMaterial() : nullptr;
    for (engine::Transform* child : holder->transform().children()) {
        BloodyShrapnel* piece = child->gameObject().GetComponent<BloodyShrapnel>();
        if (piece == nullptr) continue;
        // A draw of 0.5 gives 100, within a range of 80 to 120. Each piece takes two draws in
        // child order, so changing that order or skipping a piece shifts his stream.
        const float xForce = 100.0f * (0.8f + 0.4f * OwnRandomValue());
        const float yForce = 100.0f * (0.8f + 0.4f * OwnRandomValue());
        EffectFeedback::Get().ThrowGib(piece, material, x, y, xForce, yForce, 0.25f * xI_,
                                       0.25f * yI_ + 60.0f, 1);
    }
}

// Gives only the look and sound of a beheading; health and flags are the caller's work. headXIM is
// the share of the sideways hit speed the head takes: 200 at 0.25 sends it off with 50. A null
// headless material leaves the body as it is.
void Mook::ShowBeheading(int bloodCount, float xI_, float yI_, int direction,
                         const std::shared_ptr<engine::Material>& headless, float headXIM) {
    EffectFeedback::Get().BloodParticles(bloodColor, x, y + 16.0f, bloodCount, 3.0f, 2.0f, 50.0f,
                                         xI_ * 0.5f + static_cast<float>(direction) * 50.0f,
                                         yI_ * 0.4f + 80.0f);
    // The head's pieces keep their own look (drawn on the effects sheet).
    EffectFeedback::Get().Gibs(decapitationGib.get(), x, y, 100.0f, 100.0f, xI_ * headXIM,
                               yI_ * 0.4f + 60.0f);
    PlayDecapitateSound();
    DeactivateGun();
    if (headless)
        if (engine::SpriteSM* body = Sprite()) body->SetSharedMaterial(headless);
}

// Tries a beheading under the given rule. False means that nothing was changed, so the caller can
// still deal the hit in its own way.
bool Mook::Behead(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender, const BeheadingRule& rule,
                  const std::shared_ptr<engine::Material>& headless) {
    const bool kind = type == DamageType::Bullet || type == DamageType::Melee ||
                      type == DamageType::Knifed || type == DamageType::SilencedBullet ||
                      type == DamageType::Blade ||
                      (rule.normalBeheads && type == DamageType::Normal);
    // A hit worth a third of his health is enough: at health 30, 10 beheads and 9 does not.
    if (!kind || health <= 0 || 3 * damage < health) return false;
    decapitated = true;
    // Clearing canBeAssasinated keeps the killing hit that follows from starting a quiet kill on a
    // headless body.
    assasinated = disemboweled = canBeAssasinated = false;
    ShowBeheading(rule.blood, xI_, yI_, direction, headless, 0.5f);
    // Every peer draws alike from the soldier's own stream.
    if (OwnRandomValue() > 0.0f) {
        // One point of health carries him through the panic run; RunHeadlessCountdown takes it
        // when the counter ends.
        health = 1;
        const int side = rule.randomSide ? (OwnRandomValue() < 0.5f ? -1 : 1) : SignOf(xI_);
        Panic(side, 2.5f, true);
        decapitationCounter = rule.counterMin + rule.counterSpread * OwnRandomValue();
    } else {
        Damage(health, type, xI_, yI_, direction, sender, xHit, yHit);
    }
    if (yI_ > 400.0f) {
        Knock(DamageType::Knock, xI_, yI_, false);
        // Raises the upward speed to the rule's share of the hit but never lowers it: 500 at a
        // share of 0.5 gives at least 250.
        yI = std::max(yI, yI_ * rule.liftM);
        BackSomersault(true);
    }
    TryAssignHeroThatKilledMe(sender);
    return true;
}

// Needs a call on each frame while he lives. When the time is up it deals his health plus extra,
// so 1 and an extra of 1 make 2; once he is dead the first test stops it from repeating.
void Mook::RunHeadlessCountdown(int extra) {
    if (!decapitated || health <= 0) return;
    decapitationCounter -= t;
    if (decapitationCounter > 0.0f) return;
    y += 2.0f;
    Damage(health + extra, DamageType::Bullet, 0.0f, 12.0f, -static_cast<int>(FacingSign()), this,
           x, y + 8.0f);
}

// Reports the kill for the player who threw him and does nothing when the thrower holds no player
// slot. Alertness is read from the brain at this moment.
void Mook::CreditThrower(TestMarvadiAnim& thrower, DamageType type) {
    if (!Map::IsPlayerSlot(thrower.playerNum())) return;
    const bool wasAlert = enemyAI && enemyAI->IsAlerted();
    UnitWorld::Current().ReportKill(thrower.playerNum(),
                                    KillData(engine::Ref<Unit>(this), true, wasAlert, type, false),
                                    DamageObject(999, type, 0.0f, 0.0f, x, y, &thrower));
}

void Mook::FallDamage(float landingYI) {
    // A landing at or above the threshold does no harm and puts the threshold back to -350, so a
    // special value lasts only until the next soft landing.
    if (landingYI >= fallDeathThreshold) {
        fallDeathThreshold = -350.0f;
        return;
    }
    // A corpse takes 0, an ordinary soldier 5, and one marked for extra damage more than his full
    // health: maxHealth 10 gives 15.
    const int damage = health <= 0 ? 0 : (takeExtraFallDamage ? maxHealth + 5 : 5);
    MapUnitHits::KnockAndDamageUnit(this, this, damage, DamageType::Fall, 0.0f, 450.0f, 0, false);
    if (health > 0) {
        FallOnFace();
    } else if (TestMarvadiAnim* thrower = lastThrewMe.get()) {
        CreditThrower(*thrower, DamageType::Fall);
    }
}

// ---- burning ----

void Mook::BurnInternal(int damage, int direction) {
    // The damage is stored even when he is dead or already burning. Only a living soldier who is
    // not yet alight panics, and his burnTime then starts at 1 s.
    burnDamage += damage;
    if (health > 0 && burnTime <= 0.0f && PanicAI(direction, true))
        burnTime = std::clamp(burnTime + 0.4f, 1.0f, 2.0f);
}

// Call this only while he burns: once the time is at or below 0, each call would run StopBurning
// again.
void Mook::RunBurning() {
    burnTime -= t;
    // A living soldier burns out twice as fast as a corpse.
    if (health > 0) burnTime -= t;
    if (burnTime <= 0.0f) StopBurning();
}

void Mook::StopBurning() {
    if (enemyAI) enemyAI->StopPanicking();
    SetActionState(ActionState::Idle);
    ChangeFrame();
    Stop();
    // The stored fire is paid in one hit when the flames go out, but an impaled soldier pays only
    // 1. The store is emptied before the hit, and the type is Fizzle because Damage would put Fire
    // back into the store.
    const int stored = (impaledByTransform || impaledBy) ? 1 : burnDamage;
    burnDamage = 0;
    MapUnitHits::KnockAndDamageUnit(this, this, stored, DamageType::Fizzle, 0.0f, 0.0f, 0, false);
}

void Mook::BurnOthers() {
    if (!Demonstration::enemiesSpreadFire) return;
    // Looks 14 to each side, 5 above his feet, and touches what it finds with fire of 0 damage,
    // which passes on the flame without the force of a hit.
    for (float dir : {1.0f, -1.0f}) {
        auto hit = dir > 0.0f ? GridProbe::Right(x, y + 5.0f, 14.0f, groundLayer)
                              : GridProbe::Left(x, y + 5.0f, 14.0f, groundLayer);
        if (hit && hit->object != nullptr)
            MapController::Damage_Local(this, hit->object, 0, DamageType::Fire, 0.0f, 0.0f, x, y);
    }
    MapController::BurnUnitsAround_NotNetworked(this, 5, 0, 16.0f, x, y, true, false);
}

void Mook::ExplodeCorpse() {
    // Leaves a single point between him and the gib threshold before the blast goes off.
    health = gibThreshold + 1;
    EffectFeedback::Get().ShaderExplosion(ExplosionSize::Medium, {x, y + height / 3.0f, 0.0f},
                                          0.0f);
    // The unit blast reaches 50 by 34, while the ground damage below reaches only 24 and is
    // centred a third of his height up, like the explosion shown.
    MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, 50.0f, 34.0f, x, y, 150.0f, 180.0f,
                                15, true, true, true);
    MapController::BurnUnitsAround_NotNetworked(this, 5, 1, 50.0f, x, y, true, true);
    CameraFeedback::Get().Shake(0.5f, {x, y, 0.0f});
    MapController::DamageGround(this, 15, DamageType::Explosion, 24.0f, x, y + height / 3.0f);
}

// ---- revival ----

void Mook::DischargePilotingUnit(float newX, float newY, float xI_, float yI_, bool stunPilot) {
    TestMarvadiAnim::DischargePilotingUnit(newX, newY, xI_, yI_, stunPilot);
    // Losing the pilot kills the body: the hit is exactly the health it has left.
    Damage(health, DamageType::Bullet, 0.0f, 0.0f, 0, this, x, y + 3.0f);
    BackSomersault(true);
    dischargedScreamDelay = 0.2f;
    // Set after the hit and the somersault, which may change his speed. With the blast speed
    // cleared, the sideways throw is xI_ alone.
    xI = xI_;
    xIBlast = 0.0f;
}

bool Mook::Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) {
    if (!canBeRevived) return false;
    // The base may refuse as well, so nothing below is touched until it has agreed.
    if (!TestMarvadiAnim::Revive(playerNum_, isUnderPlayerControl, reviveSource_)) return false;
    decapitated = false;
    blindTime = scaredTime = 0.0f;
    // Read after the base step, so that shots carry the number he has once revived.
    firingPlayerNum = playerNum();
    if (PolymorphicAI* brain = enemyAI.get()) {
        // The brain is switched off but left in the alerted state, so BrainAlerted-style tests
        // still see him as alert.
        brain->SetEnabled(false);
        brain->SetMentalState(MentalState::Alerted);
    }
    // A draw of 0.5 gives 0.96 of his speed, within 0.9 to 1.02. It multiplies the current value,
    // so repeated revivals add up.
    speed *= 0.9f + 0.12f * OwnRandomValue();
    return true;
}

void Mook::Unrevive() {
    TestMarvadiAnim::Unrevive();
    // Reset last, so the base step still runs with the number he had while revived.
    SetPlayerNum(-1);
}
