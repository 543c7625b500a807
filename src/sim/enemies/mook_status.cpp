// The enemy soldier's status states (panic, terror, stun, tear gas, blindness,
// freezing), what it tells its brain, and the flung body: tumbles, somersaults
// and the landings that bounce it, skid it, put it on its face or on its feet.

#include <algorithm>
#include <cmath>

#include "ai/enemy_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/mook.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/unit_world.hpp"

// ---- panic and terror ----

void Mook::Panic(bool forgetPlayer) {
    if (strungUpBy || tumbling || backSomersaulting || backTumbling || frozenTime > 0.0f) return;
    if (health > 0 && !IsBlind()) PanicAI(forgetPlayer);
    blindTime = std::max(blindTime, 0.1f);
}

void Mook::Panic(float time, bool forgetPlayer) {
    // A body that is strung up, flung or frozen ignores the call entirely, so its blindTime is not
    // raised either.
    if (strungUpBy || tumbling || backSomersaulting || backTumbling || frozenTime > 0.0f) return;
    if (health > 0 && !IsBlind()) PanicAI(forgetPlayer);
    // Panic is timed on blindTime, and the larger value wins: asking for 0.9 with 3 left keeps 3.
    blindTime = std::max(blindTime, time);
}

void Mook::Panic(int direction, float time, bool forgetPlayer) {
    if (strungUpBy || tumbling || backSomersaulting || backTumbling || frozenTime > 0.0f) return;
    if (health > 0 && !IsBlind()) PanicAI(SignOf(static_cast<float>(direction)), forgetPlayer);
    blindTime = std::max(blindTime, time);
}

bool Mook::PanicAI(bool forgetPlayer) {
    // With no direction given he keeps the way his brain is walking. The 0 used without a brain
    // has no effect, since the overload below then returns false.
    return PanicAI(enemyAI ? enemyAI->walkDirection : 0, forgetPlayer);
}

bool Mook::PanicAI(int direction, bool forgetPlayer) {
    // These tests repeat those in Panic because PanicAI can also be called directly. The result
    // tells the caller whether the brain took up the panic.
    if (health <= 0 || tumbling || backSomersaulting || backTumbling || !enemyAI ||
        frozenTime > 0.0f)
        return false;
    return enemyAI->Panic(direction, forgetPlayer);
}

// ---- stun, tear gas, blindness, freezing ----

void Mook::Stun(float time) {
    Stop();
    // The new time replaces the old one, so a short stun can cut a longer one down, unlike
    // Blind(time), which keeps the larger.
    stunTime = time;
    // For a time of 1 the sum lies between 0.3 and 0.8 and is cut at 0.7; from a time of 5 upward
    // the delay is 0.7 whatever the random part.
    stunVocalDelay = std::clamp(time * 0.1f + 0.2f + 0.5f * EffectsRandom::value(), 0.2f, 0.7f);
}

void Mook::StopBeingStunned() {
    tearGasChoking = false;
    if (enemyAI) enemyAI->StopBeingBlind();
}

void Mook::TearGas(float time) {
    if (!canBeTearGased) return;
    Stop();
    tearGasChoking = true;
    stunTime = time;
    // The brain is blinded half a second longer than the body is stunned: gas for 4 seconds blinds
    // it for 4.5.
    if (enemyAI) enemyAI->Blind(time + 0.5f);
}

void Mook::Blind(float time) {
    blindTime = std::max(blindTime, time);
    if (health > 0) {
        if (enemyAI) enemyAI->Blind();
        // A blinded soldier's bullets hurt other soldiers too.
        firingPlayerNum = 5;
    }
    stunVocalDelay = std::clamp(time * 0.1f + 0.2f + 0.5f * EffectsRandom::value(), 0.2f, 0.7f);
}

void Mook::Blind() {
    // A fixed value, not a maximum: it replaces whatever time was left, even a longer one.
    blindTime = 9.0f;
    if (health > 0) {
        if (enemyAI) enemyAI->Blind();
        firingPlayerNum = 5;
    }
}

void Mook::StopBeingBlind() {
    if (enemyAI) enemyAI->StopBeingBlind();
    ChangeFrame();
    Stop();
    // Undoes the 5 set by Blind, so his bullets count as his own side's again.
    firingPlayerNum = playerNum();
}

void Mook::Freeze(float time) {
    // The pose is picked and the animation reset on the first freeze alone. Freezing him again
    // while he is frozen passes on the new time but keeps the pose.
    if (frozenTime <= 0.0f) {
        frozenPose = EffectsRandom::Range(0, 3);
        SetFrame(0);
        counter = 0.0f;
        frameRate = 0.16f;
    }
    TestMarvadiAnim::Freeze(time);
}

// ---- what the brain is told ----

namespace {
// A soldier whose template gave him the older brain in place of the newer one
// is told through it, on the peer that thinks for him (the others hear of it
// from that peer).
EnemyAI* OlderBrain(Mook& m) {
    // Returns nothing when the newer brain exists, so of the two branches in Attract, Alert,
    // FullyAlert and HearSound at most one acts.
    if (m.enemyAI || m.health <= 0 || m.IsIncapacitated()) return nullptr;
    EnemyAI* brain = m.GetComponent<EnemyAI>();
    return brain != nullptr && brain->IsMine() ? brain : nullptr;
}
}  // namespace

void Mook::Attract(float xTarget, float yTarget) {
    if (EnemyAI* older = OlderBrain(*this)) older->Attract(xTarget, yTarget);
    if (enemyAI && health > 0 && !IsIncapacitated()) enemyAI->Attract(xTarget, yTarget);
}

void Mook::Alert(float alertX, float alertY) {
    if (EnemyAI* older = OlderBrain(*this)) older->Alert(alertX, alertY);
    // The newer brain receives an alert as a heard sound, while the older one has an Alert of its
    // own.
    if (enemyAI && health > 0 && !IsIncapacitated()) enemyAI->HearSound(alertX, alertY);
}

void Mook::FullyAlert(float alertX, float alertY, int playerNum_) {
    if (EnemyAI* older = OlderBrain(*this)) older->FullyAlert(alertX, alertY, playerNum_);
    if (enemyAI && health > 0 && !IsIncapacitated())
        enemyAI->FullyAlert(alertX, alertY, playerNum_);
}

void Mook::HearSound(float alertX, float alertY) {
    if (EnemyAI* older = OlderBrain(*this)) older->HearSound(alertX, alertY);
    if (!enemyAI || health <= 0 || IsIncapacitated()) return;
    enemyAI->HearSound(alertX, alertY);
    // In network play the brain's owner turns a hidden unit with its choice.
    if (!enemyAI->IsRevealed() && Connect::IsOffline()) ForceFaceDirection(SignOf(alertX - x));
}

void Mook::PerformHearSoundAnimation() {
    // Without this test a second sound during the animation would send it back to its first frame.
    if (animatingRevealPosition) return;
    SetFrame(0);
    animatingRevealPosition = true;
}

void Mook::ForgetPlayer(int deadPlayerNum) {
    if (enemyAI) enemyAI->TryForgetPlayer(deadPlayerNum);
}

bool Mook::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    const bool taken = TestMarvadiAnim::Inseminate(hugger, xForce, yForce);
    // He panics whether or not the base class reports success; its answer is kept aside and
    // returned unchanged.
    Panic(static_cast<int>(FacingSign()), 5.0f, true);
    return taken;
}

bool Mook::IsHidingInGrass() const {
    return enemyAI && enemyAI->GetThinkState() == MentalState::Hiding;
}

// ---- the flung body ----

void Mook::ThrowMook(bool, int throwingPlayerNum) {
    dancingTime = 0.0f;
    BackSomersault(false);
    isBeingThrown = true;
    temporarilyCatchFriendBullets = catchFriendlyBullets = true;
    // Cleared before the lookup, so a throw from a slot without a player does not keep the
    // previous thrower's name on him.
    lastThrewMe = nullptr;
    if (Map::IsPlayerSlot(throwingPlayerNum))
        if (::Player* p = HeroController::GetPlayer(throwingPlayerNum))
            lastThrewMe = p->character.get();
    if (plasmaCounter > 0.0f) plasmaCounter = 1.0f;
}

void Mook::Tumble() {
    TestMarvadiAnim::Tumble();
    // A back somersault outranks a tumble: it blocks the flag here, and BackSomersault clears it
    // when it starts.
    if (canTumble && !backSomersaulting) hasTumbled = tumbling = true;
}

void Mook::BackSomersault(bool forceTumble) {
    TestMarvadiAnim::BackSomersault(forceTumble);
    if (!canBackSomersault) return;
    frontSomersaulting = tumbling = false;
    backSomersaulting = true;
    // Without force, the backward tumble depends on the upward speed at the time of the call, so
    // callers must set yI first, as Land does.
    if (canBackwardTumble && (forceTumble || yI > 200.0f)) {
        backSomersaultFrames = 0;
        backTumbling = true;
    }
    SetFrame(0);
    ChangeFrame();
}

void Mook::Jump(bool wallJump) {
    TestMarvadiAnim::Jump(wallJump);
    animatingRevealPosition = false;
}

void Mook::Land() {
    if (enemyAI && enemyAI->GetThinkState() != MentalState::Hiding) lastHidingTime = -2.0f;
    fallingSoundSource = nullptr;
    // Taken before the base class handles the landing, so the tests below judge the speed of the
    // fall even if yI is changed there.
    const float v = yI;
    if (health <= 0 && v < -200.0f) Map::DisturbWildLife(x, y, 48.0f, 15);
    // Cleared first and set by FallOnFace, so after the base call it tells whether this very
    // landing put him down.
    landedOnFace = false;
    TestMarvadiAnim::Land();
    // A fall that put the soldier on its face keeps it there.
    if (landedOnFace && health > 0) SetActionState(ActionState::Fallen);
    if (!tumbling && !backSomersaulting && !frontSomersaulting) {
        backTumbling = false;
        temporarilyCatchFriendBullets = catchFriendlyBullets = false;
        return;
    }
    // A flung body that lands while frozen breaks apart instead of bouncing.
    if (frozenTime > 0.0f) {
        Gib(DamageType::Normal, xI, 0.0f);
        return;
    }
    // Blast speed is folded into the sideways speed here; the bounce and skid branches then zero
    // xIBlast so that it is not counted twice.
    const float s = xI + xIBlast;
    // A fall at -300 with s = 120 rebounds at 140 and keeps 108 sideways. That is over 90, so a
    // soldier who can tumble backward ends with 97.2 sideways and 160 up.
    if (v < -210.0f && isBouncy) {
        yI = -0.3f * v + 50.0f;
        xI = s * 0.9f;
        xIBlast = 0.0f;
        if (canBackwardTumble && std::abs(xI) > 90.0f) {
            backSomersaultFrames = 0;
            backTumbling = true;
            xI *= 0.9f;
            yI += 20.0f;
        }
        if (health <= 0)
            PlayFallDamageSound(v < -270.0f ? 0.1f : 0.05f);
        else
            PlayHurtSound(0.3f);
        return;
    }
    if ((backSomersaulting || frontSomersaulting) &&
        ((v < -270.0f && std::abs(s) > 50.0f) || std::abs(s) > 200.0f)) {
        // The fast skid trades sideways speed for height: v = -200 and s = 400 give 210 up and 120
        // sideways.
        if (canBackwardTumble && std::abs(s) > 300.0f) {
            yI = -0.25f * v + 160.0f;
            xI = s * 0.3f;
            backTumbling = true;
        } else {
            // With v = -100 and s = 250 he gets 75 up and 175 sideways. The backward tumble makes
            // that 140 and 105 up, and the soft fall, under 145, takes the sideways speed down to
            // 105.
            yI = -0.25f * v + 50.0f;
            xI = s * 0.7f;
            if (canBackwardTumble && std::abs(xI) > 90.0f) {
                backTumbling = true;
                xI *= 0.8f;
                yI += 30.0f;
                if (std::abs(v) < 145.0f) xI *= 0.75f;
            }
        }
        xIBlast = 0.0f;
        yIT = 0.1f;
        // Called after yI is set because it compares it with 200: a skid leaving at 210 restarts
        // the tumble's frame count, one at 105 does not.
        BackSomersault(false);
        if (health > 0) {
            somersaultScreamDelay = 0.03f;
            if (enemyAI) {
                // The old queue is dropped so that the half second's wait is not held up behind
                // earlier actions.
                enemyAI->ClearActionQueue(true);
                enemyAI->AddAction(EnemyActionType::Wait, 0.5f);
            }
        }
        PlayFallDamageSound(0.1f);
        EffectFeedback::Get().FallPoof(x, groundHeight, SignOf(xI), GetFootPoofColor());
        if (suspendFromRope)
            EffectFeedback::Get().BloodParticles(bloodColor, x, y + 8.0f,
                                                 2 + EffectsRandom::Range(2, 6), 3.0f, 3.0f, 20.0f,
                                                 xI * 0.8f, yI * 0.5f + 4.0f);
        return;
    }
    if (health <= 0) {
        // A body that no longer bounces or skids makes one small hop at half speed. The 0.15 count
        // starts only when none is running, so a further landing does not stretch it.
        yI = 50.0f;
        y += 4.0f;
        EndFlight();
        xI *= 0.5f;
        if (disableCatchFriendBulletsCounter <= 0.0f) disableCatchFriendBulletsCounter = 0.15f;
        return;
    }
    if (canLandOnFace) {
        FallOnFace();
    } else {
        if (enemyAI) enemyAI->Reassess();
        yI = 80.0f;
        xI *= 0.5f;
        temporarilyCatchFriendBullets = catchFriendlyBullets = false;
    }
    EndFlight();
    backTumbling = false;
}

void Mook::FallOnFace() {
    landedOnFace = true;
    SetActionState(ActionState::Fallen);
    SetFrame(0);
    if (health > 0 && enemyAI) {
        // The queue is cleared after Reassess, so anything that call may have queued cannot run
        // ahead of the wait.
        enemyAI->Reassess();
        enemyAI->ClearActionQueue(true);
        enemyAI->AddAction(EnemyActionType::Wait, 0.5f);
        enemyAI->SetMentalState(MentalState::Idle);
    }
    fallenTime = 1.0f;
    ChangeFrame();
    // He ends up facing against his flight: with xI = 80 he is turned to -1. It has to happen
    // before xI is zeroed below, or the direction would be lost.
    if ((backSomersaulting || frontSomersaulting) && std::abs(xI) > 1.0f)
        ForceFaceDirection(-SignOf(xI));
    xI = 0.0f;
    if (disableCatchFriendBulletsCounter <= 0.0f) disableCatchFriendBulletsCounter = 1.15f;
}

void Mook::RunFallen() {
    TestMarvadiAnim::RunFallen();
    if (fallenTime > 0.0f) {
        fallenTime -= t;
        // Reached on the one step where the count set in FallOnFace crosses zero, so the frame
        // restarts once and not on every later update.
        if (fallenTime <= 0.0f) SetFrame(0);
    }
    if (y < groundHeight + 0.5f) xI = 0.0f;
}
