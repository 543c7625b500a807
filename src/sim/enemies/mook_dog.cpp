/*
 * Runs the jungle dog's jaws, its meals and its change into a mega dog. Held fire reaches
 * RunFiring, which bites living units, while the special animation drives EatingBite on a corpse
 * until a filling bite leads through EatenItsFill to TransformIntoMegaDog. That change is
 * announced by the owning peer and carried out by the same method on the others. isMegaDog and
 * useNewFrames then steer the gibs, sheet rows and running speeds, and damagedDisableAttackTime
 * ties hits taken to the input methods that drop fire.
 */
#include "enemies/mook_dog.hpp"

#include <any>
#include <cmath>

#include "ai/decision_time.hpp"
#include "ai/dog_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_state.hpp"
#include "units/forwarded_hits.hpp"
#include "units/owners_word.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_looks.hpp"

KAVOX_REGISTER(MookDog) {
    // Every peer runs the same eating bites, so the owner's own bite is the
    // one that counts: the dog's owner alone says it has eaten its fill, and
    // every peer changes it at the owner's moment.
    AllowedRPC(t, "TransformIntoMegaDogRPC", &MookDog::TransformIntoMegaDogRPC, RpcRule::OwnerOnly);
}
KAVOX_ENEMY(MookDog, "Jungle Dog", "Jungle", &ThemeHolder::mookDog, {"dog", "idle"},
            enemy_templates::DressDog);

namespace {
// Wraps into 0 to n - 1 even for a negative a, where plain % would give a negative cell: Mod(-1,
// 4) is (-1 + 4) % 4 = 3. n must not be zero.
int Mod(int a, int n) {
    return ((a % n) + n) % n;
}
constexpr float kHurtPause = 0.3f;
constexpr int kMegaCell = 48;
// How high over the feet the mega dog's bubbles float: over its head, half as
// high again as the plain dog's.
constexpr float kMegaBubbles = 27.0f;
}  // namespace

DogAI* MookDog::Brain() const {
    return dynamic_cast<DogAI*>(enemyAI.get());
}

void MookDog::Start() {
    Mook::Start();
    // Recorded before any change, so the mega dog's 1.15 boost starts from the template's own
    // jump: a template value of 200 gives 230.
    templateJumpForce_ = jumpForce();
    if (isMegaDog) {
        // Placed mega: the dog starts so, without the howl.
        isMegaDog = false;
        // The flag had to be cleared first, since TransformIntoMegaDog returns at once on a dog
        // already marked mega. It also starts the howl, which is why isHowling is cleared after it
        // and not before.
        TransformIntoMegaDog();
        isHowling = false;
    }
}

void MookDog::Update() {
    // Counts down ahead of the base update, and may run far below zero: the readers test only for
    // a value above zero.
    damagedDisableAttackTime -= t;
    Mook::Update();
}

void MookDog::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    if (damageType == DamageType::Melee || damageType == DamageType::Knifed ||
        damageType == DamageType::Knock || damageType == DamageType::Blade)
        damagedDisableAttackTime = kHurtPause;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void MookDog::CheckInput() {
    Mook::CheckInput();
    // Cleared after the base has filled in the input, or the base could set fire again.
    // GetEnemyMovement repeats the check because it is another place where fire can be set.
    if (damagedDisableAttackTime > 0.0f) fire = false;
}

void MookDog::GetEnemyMovement() {
    Mook::GetEnemyMovement();
    if (damagedDisableAttackTime > 0.0f) fire = false;
}

void MookDog::RunFiring() {
    if (health < 1 || !fire) return;
    // The bite: everything in reach in front of the jaws, the dog untouchable
    // meanwhile so that its own hit cannot come back at it.
    const bool wasInvulnerable = Invulnerable;
    // The earlier value is put back afterwards instead of a plain false, so a dog that was already
    // invulnerable for another reason stays so after its bite.
    Invulnerable = true;
    const bool hit = MapUnitHits::HitLivingUnits(this, playerNum(), 3, DamageType::Melee, 6.0f, x,
                                                 y + 4.0f, xI, yI, false, false, true, false);
    Invulnerable = wasInvulnerable;
    if (hit) {
        ++bitesLanded;
        PlayAttackSound();
    }
}

// Sets the size, sheet, health and movement of the larger dog in one step. The early return keeps
// a second call from multiplying speed by 1.3 again or refilling health. A dog with no sprite
// still gets the new body and strength, just not the new picture.
void MookDog::TransformIntoMegaDog() {
    if (isMegaDog) return;
    isMegaDog = true;
    useNewFrames = true;
    standingHeadHeight = 19.0f;
    canDuck = false;
    spritePixelWidth = spritePixelHeight = kMegaCell;
    if (engine::SpriteSM* s = Sprite()) {
        unit_looks::SetSheet(*this, upgradedSheet);
        s->SetPixelDimensions(static_cast<float>(kMegaCell), static_cast<float>(kMegaCell));
        s->SetSize(static_cast<float>(kMegaCell), static_cast<float>(kMegaCell));
    }
    spriteOffset = {0.0f, 0.0f, spriteOffset.z};
    // Both values become 15, so a wounded dog comes out of the change at full health.
    health = maxHealth = 15;
    halfWidth = 10.0f;
    feetWidth = 7.0f;
    speed *= 1.3f;
    SetJumpForce((templateJumpForce_ > 0.0f ? templateJumpForce_ : jumpForce()) * 1.15f);
    if (PolymorphicAI* brain = enemyAI.get())
        for (const engine::Ref<engine::Behaviour>* sign :
             {&brain->exclamationMark, &brain->questionMark})
            if (engine::Behaviour* bubble = sign->get()) {
                // The bubble keeps its resting height itself, and is hidden
                // (inactive) between showings: it is told by name.
                const engine::Vector3 p = bubble->transform().localPosition();
                const engine::Value at[1] = {engine::Vector3{p.x, kMegaBubbles, p.z}};
                // The bubble is known only as a Behaviour, so its method is looked up by name at
                // run time. The first SetPosition that takes one Vector3 is called and the search
                // stops; x and z keep their resting values and just the height moves.
                for (const engine::MethodInfo* m : bubble->GetType().FindMethods("SetPosition"))
                    if (m->arity() == 1 && m->accepts(engine::Args(at, 1))) {
                        m->invoke(bubble, engine::Args(at, 1));
                        break;
                    }
            }
    Map::DisturbWildLife(x, y, 200.0f, -1);
    isHowling = true;
    // AnimateSpecial counts the howl from frame 0, so the frame has to restart here or the howl
    // would begin partway through.
    SetFrame(0);
    SetCell(15, 2);
    dancingFramesSheetPosition.y -= 3.0f;
}

// Reached from EatingBite on the owner's peer. Without a network id, or when decisions do not
// wait, the change happens at once; otherwise the owner announces it, and changeWaits_ is shared
// with TransformIntoMegaDogRPC to hold the change that is pending.
void MookDog::EatenItsFill() {
    if (!decision_time::Waits() || Nid() == NID::NoID()) return TransformIntoMegaDog();
    if (!IsMine()) return;
    owners_word::Decide(*this, &MookDog::changeWaits_, "TransformIntoMegaDogRPC",
                        &MookDog::TransformIntoMegaDog);
}

void MookDog::TransformIntoMegaDogRPC(double at) {
    owners_word::Take(*this, &MookDog::changeWaits_, at, "a dog's change",
                      &MookDog::TransformIntoMegaDog);
}

// Dancing breaks off a howl or a meal: the bite count returns to zero, so a half-eaten meal does
// not count towards the next one, and the brain's queued actions are dropped before the base
// starts the dance.
void MookDog::Dance(float time) {
    isHowling = false;
    special = usingSpecial = false;
    corpseEatingCount = 0;
    if (enemyAI) enemyAI->ClearActionQueue(true);
    Mook::Dance(time);
}

void MookDog::FetchObject(engine::Transform* object) {
    if (DogAI* brain = Brain()) brain->FetchObject(object);
}

void MookDog::CreateGibEffects(DamageType damageType, float xI_, float yI_) {
    if (isMegaDog && megaDogGibs) {
        // The mega dog's own pieces keep their own look (drawn on the effects
        // sheet, not cut from the dog's), so they fly before the blood and the
        // sound of the usual gibbing, which has no pieces of its own to throw.
        EffectFeedback::Get().Gibs(megaDogGibs.get(), x, y, 100.0f, 100.0f, 0.25f * xI_,
                                   0.25f * yI_ + 60.0f);
        gibs = {};
    }
    Mook::CreateGibEffects(damageType, xI_, yI_);
}

void MookDog::RegisterUnit() {
    // Dogs are not counted in the level's statistics.
    Map::RegisterUnit(this, false);
}

void MookDog::PlayGreetingSound() {
    TestMarvadiAnim::PlayGreetingSound();
    // The bark carries: the soldiers near the dog hear it.
    MapUnitEffects::BotherNearbyMooks(x, y, 80.0f, 32.0f, 5);
}

void MookDog::PlayJumpSound() {
    PlaySpecial2Sound(EffectsRandom::Range(0.94f, 1.06f));
}

// True for a dead dog, one thrown by a blast while jumping, and a blind or scared one.
// ConstrainToMookBarriers then leaves xIT_ untouched, so barriers do not stop it.
bool MookDog::CanPassThroughBarriers() {
    return health < 1 || (actionState() == ActionState::Jumping && std::abs(xIBlast) > 1.0f) ||
           blindTime > 0.0f || scaredTime > 0.0f;
}

void MookDog::ConstrainToMookBarriers(float& xIT_, float radius) {
    if (!CanPassThroughBarriers()) Mook::ConstrainToMookBarriers(xIT_, radius);
}

void MookDog::FallDamage(float yI_) {
    ++fallCount;
    // In hard mode every other fall does no harm.
    if (GameState::HardMode() && fallCount % 2 == 1) return;
    Mook::FallDamage(yI_);
}

void MookDog::CalculateZombieInput() {
    Mook::CalculateZombieInput();
    // A fresh press leaps at once; held fire leaps again only when zombieDelay has run out. While
    // fire or the delay lasts, a dog with no direction pressed is pushed the way it faces, so the
    // leap carries it forward.
    if (fire && (!wasFire || zombieDelay <= 0.0f)) {
        buttonJump = true;
        up = false;
        zombieDelay = 0.5f;
    }
    if ((fire || zombieDelay > 0.0f) && !left && !right)
        (FacingSign() < 0.0f ? left : right) = true;
}

// ---- frames ----

void MookDog::ChangeFrame() {
    if (health < 1) {
        AnimateDeath();
        return;
    }
    Mook::ChangeFrame();
}

void MookDog::AnimateRunning() {
    const bool alerted = enemyAI && enemyAI->IsAlerted();
    // Burning, blindness and fear come before the alerted case, so a dog in distress slows down
    // even when it has seen a player: 0.7 * 120 = 84 for the plain dog, 87.5 for the mega dog.
    if (burnTime > 0.0f || blindTime > 0.0f || scaredTime > 0.0f) {
        speed = 0.7f * (useNewFrames ? unawareMegaRunSpeed : unawareRunSpeed);
        frameRate = 0.04f;
        if (useNewFrames)
            SetCell(Mod(frame(), 8), 2);
        else
            SetCell(Mod(frame(), 4), 1);
        DeactivateGun();
        return;
    }
    if (alerted) {
        if (useNewFrames) {
            speed = awareMegaRunSpeed;
            frameRate = 0.025f;
            AnimateActualNewRunningFrames();
        } else {
            speed = awareRunSpeed;
            frameRate = 0.0333f;
            SetCell(Mod(frame(), 4), 1);
        }
        DeactivateGun();
        return;
    }
    // The base runs first so that the speeds assigned below are the ones that stand.
    Mook::AnimateRunning();
    if (useNewFrames) {
        speed = unawareMegaRunSpeed;
        frameRate = 0.033f;
    } else {
        speed = unawareRunSpeed;
    }
}

void MookDog::AnimateActualNewRunningFrames() {
    SetCell(Mod(frame(), 8), 4);
}

void MookDog::AnimateActualUnawareRunningFrames() {
    SetCell(Mod(frame(), 8), 2);
}

void MookDog::AnimateActualIdleFrames() {
    if (plasmaCounter > 0.0f || shockCounter > 0.0f) {
        frameRate = 0.033f;
        SetCell(6 + Mod(frame(), 2), 5);
        DeactivateGun();
        return;
    }
    Mook::AnimateActualIdleFrames();
}

void MookDog::AnimateActualIdleDuckingFrames() {
    if (enemyAI && enemyAI->GetThinkState() == MentalState::Hiding) {
        frameRate = 0.0667f;
        SetCell(15 + Mod(frame(), 12), 3);
        DeactivateGun();
        return;
    }
    Mook::AnimateActualIdleDuckingFrames();
}

void MookDog::AnimateImpaled() {
    DeactivateGun();
    if (isMegaDog)
        SetLowerLeftPixel(960.0f, 48.0f);
    else
        SetLowerLeftPixel(638.0f, 32.0f);
}

void MookDog::AnimateSpecial() {
    DeactivateGun();
    frameRate = isHowling ? 0.077f : 0.1334f;
    // The special animation serves two acts. A howl plays cells 14 to 27 once over frames 0 to 13
    // and then alternates 28 and 29 until isHowling is cleared; otherwise the dog is eating.
    if (isHowling) {
        if (frame() <= 13) {
            SetCell(14 + frame(), 2);
            if (frame() == 12) PlayPowerUpSound(0.5f);
        } else {
            SetCell(28 + Mod(frame(), 2), 2);
        }
        return;
    }
    SetCell(28 + Mod(frame(), 2), 1);
    // Biting on odd frames gives one bite for every two frames, so a meal of 16 bites takes 32
    // frames.
    if (frame() % 2 == 1) EatingBite();
}

void MookDog::EatingBite() {
    PlaySpecialSound(0.25f);
    ++corpseEatingCount;
    // With the default of 16, bites 1 to 15 pass 0 to HitDeadUnits and bite 16 passes 15. Should
    // bite 16 reach nothing, the next filling bite is the 32nd. corpseEatingSatisfactionCount must
    // never be zero, as it is the divisor.
    const bool satisfied = corpseEatingCount % corpseEatingSatisfactionCount == 0;
    const bool hit = MapUnitHits::HitDeadUnits(this, satisfied ? 15 : 0, DamageType::Bite, 8.0f, x,
                                               y, 0.0f, 0.0f, false, false);
    if (hit && satisfied && !isMegaDog && IsMine()) EatenItsFill();
    // With no corpse left in reach the brain goes back to idle, which keeps the dog from chewing
    // on at nothing.
    if (!hit && enemyAI) enemyAI->SetMentalState(MentalState::Idle);
    EffectFeedback::Get().BloodParticles(bloodColor, x, y + 3.0f, EffectsRandom::Range(1, 3), 4.0f,
                                         2.0f, 40.0f, 0.0f, 100.0f);
}
