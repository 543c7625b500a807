// Face huggers: the hugger's own side (the crouch, the leap, clinging on,
// letting go) and the host's side of the affliction (attachment on every peer,
// the 2 s kill, the eggs' 1.5 s countdown and the chest burst decided by exactly
// one peer).

#include "units/face_hugger.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/unit_brain.hpp"
#include "units/unit_hits.hpp"

// Two classes share one state here: the hugger's inseminatedUnit and the host's inseminatorUnit
// point at each other, and both are set in InseminateRPC and cleared by recovery or by
// disconnecting. A press of special starts the crouch, AnimateSpecial's frames time it and end in
// UseSpecial, and during the flight TryFace looks for a host. Once held, the hugger's Update only
// follows the host, while the host's RunFaceHugger runs the clocks that end in death, letting go
// or BurstChest. The flag insemenationCompleted tells a finished hold from one cut short, so it
// must be set before anything that can kill the hugger.
KAVOX_REGISTER(AlienFaceHugger) {
    // The hugger's owner says it has caught a face (every peer's hold comes
    // from the host's InseminateRPC; this only changes the hugger's pose).
    AllowedRPC(t, "ConnectToFaceRPC", &AlienFaceHugger::ConnectToFaceRPC, RpcRule::OwnerOnly);
}

namespace {
// Null when no sound player exists, so that callers can skip the sound with one test.
SoundFeedback* SoundPlayer() {
    SoundFeedback& sound = SoundFeedback::Get();
    return sound.HasPlayer() ? &sound : nullptr;
}
// A hero of one of the four player slots has a display to warn on.
bool IsPlayerSlot(int playerNum) {
    return playerNum >= 0 && playerNum <= 3;
}
}  // namespace

// ---- the hugger ----

void AlienFaceHugger::Start() {
    if (started) return;
    started = true;
    // The base start runs first, so the three values below replace whatever it sets for them.
    AlienClimber::Start();
    maxRoofClimbSpeedMod = 1.5f;
    slowRoofClimb = false;
    moveCycleColumns = 4;
}

// Puts the hugger straight into flight without a crouch: usingSpecial set with chargingSpecial
// clear is the state that ApplyFallingGravity, RunFiring and AnimateSpecial treat as a leap.
void AlienFaceHugger::Launch(float xI_, float yI_) {
    usingSpecial = true;
    PlaySpecial3Sound(0.16f);
    SetFrame(0);
    chargingSpecial = false;
    xI = xI_;
    yI = yI_;
    startOnGround = false;
    if (enemyAI) {
        // Old orders are dropped first, so the two-second wait is what the brain does next and it
        // does not steer during the flight.
        enemyAI->ClearActionQueue(false);
        enemyAI->AddAction(EnemyActionType::Wait, 2.0f);
    }
    SetInvulnerableTime(0.0f);
    Invulnerable = false;
    // For 0.2 s the hugger is drawn at another depth and collides by the strict ground mask;
    // Update counts this down and then puts back the depth saved here and the normal mask.
    ignoreLargeObjectLayerTime = 0.2f;
    originalZoffset = zOffset;
    zOffset = 3.5f;
    // A map mask of zero counts as not set, and the probe's own constant is used instead.
    groundLayer = Map::State().groundLayerStrict != 0 ? Map::State().groundLayerStrict
                                                      : GridProbe::kStrictGroundLayers;
}

void AlienFaceHugger::ConnectToFaceRPC() {
    PlayAttackSound();
    connectedToFace = true;
    yScale = 1.0f;
    // Only the sign and size of the x scale are kept, so the facing survives while any wall
    // rotation or upside-down pose is undone.
    const engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x, 1.0f, 1.0f});
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void AlienFaceHugger::SetFaceHuggingFrame(int frame) {
    faceHuggingFrame = frame;
    // The stored frame stays unclamped but the cell does not: frame 5 shows column 19, and -1,
    // which CalculateInseminationFrame can return, shows column 14.
    SetCell(14 + std::clamp(frame, 0, 12), 2);
    SetSpriteOffset(0.0f, 0.0f);
}

void AlienFaceHugger::SetFaceHuggingDeathFrame(int frame) {
    faceHuggingFrame = frame;
    // Two cells only: frame 0 shows column 27 and any later frame column 28.
    SetCell(27 + std::clamp(frame, 0, 1), 2);
}

// Reached from the hugger's own Death and from the host's DisConnectFaceHugger. The link is
// cleared before anything else, so if the Damage below leads back here through Death, there is no
// host left to recover and the health test ends the second pass.
void AlienFaceHugger::DisconnectFaceHugger() {
    connectedToFace = false;
    TestMarvadiAnim* host = inseminatedUnit.get();
    inseminatedUnit = nullptr;
    faceHuggingFrame = -1;
    // A dead hugger only drops its link; it neither leaps nor is hurt again.
    if (health <= 0) return;
    const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    if (!dieAfterInsemination && (host == nullptr || !host->IsFlexing())) {
        // It leaps off to find another face.
        usingSpecial = false;
        SetActionState(ActionState::Jumping);
        insemenationCompleted = true;
        Launch(facing * 40.0f, attackJumpYSpeed);
        return;
    }
    // Spent (or shaken off by a flex): it dies and its body is flung off.
    Damage(health, DamageType::Bullet, 0.0f, 0.0f, static_cast<int>(-facing), this, x, y + 3.0f);
    // Added after Damage, on top of whatever speed the hit left, so the body flies up and the way
    // it was facing.
    yI += 120.0f;
    xI += facing * 30.0f;
}

void AlienFaceHugger::Update() {
    if (WaitsToComeToLife()) return;
    // This countdown stands before the test for a host, so it also runs out while the hugger is on
    // a face.
    if (ignoreLargeObjectLayerTime > 0.0f) {
        ignoreLargeObjectLayerTime -= t;
        if (ignoreLargeObjectLayerTime <= 0.0f) {
            zOffset = originalZoffset;
            groundLayer =
                Map::State().groundLayer != 0 ? Map::State().groundLayer : GridProbe::kGroundLayers;
        }
    }
    // This branch returns before the base update, so it has to place the sprite itself with
    // SetPosition; speeds are zeroed so that none is left over when the hold ends.
    if (TestMarvadiAnim* host = inseminatedUnit.get()) {
        // On the face: the host carries it and it does nothing else.
        if (IsMine() && !connectSent_) {
            // The owner announces the catch once for each hold; the flag is cleared again in the
            // first update without a host.
            connectSent_ = true;
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ConnectToFaceRPC"), false);
        }
        SetXY(host->x, host->y + host->headHeight);
        xI = yI = 0.0f;
        transform().SetLocalScale({host->transform().localScale().x, 1.0f, 1.0f});
        if (host->health > 0)
            SetFaceHuggingFrame(host->inseminationFrame);
        else
            SetFaceHuggingDeathFrame(host->inseminationFrame);
        SetPosition();
        return;
    }
    connectSent_ = false;
    AlienClimber::Update();
}

void AlienFaceHugger::Death(float xI_, float yI_, const DamageObject* damage) {
    AlienClimber::Death(xI_, yI_, damage);
    // Killed before it was done: the host recovers.
    if (TestMarvadiAnim* host = inseminatedUnit.get(); host != nullptr && !insemenationCompleted)
        host->RecoverFromInsemination();
    DisconnectFaceHugger();
}

void AlienFaceHugger::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                             engine::Behaviour* damageSender, float hitX, float hitY) {
    if (actionState() == ActionState::Hanging && wallAttachDirection == DirectionEnum::Up) {
        // Knocked off the ceiling.
        StopHanging();
        climbStunTime = 0.3f;
        if (enemyAI) {
            enemyAI->ClearActionQueue(false);
            enemyAI->AddAction(EnemyActionType::Wait, 1.0f);
        }
        // The sideways push is dropped, so it falls straight down from the ceiling.
        xI_ = 0.0f;
    }
    // A hit during the crouch cancels the leap, since AnimateSpecial releases it only while
    // chargingSpecial is set.
    usingSpecial = false;
    chargingSpecial = false;
    // A sender that is null or no Unit passes this test, and so does the hugger itself, which
    // DisconnectFaceHugger needs when it kills a spent hugger.
    if (auto* sender = dynamic_cast<Unit*>(damageSender); sender != nullptr && sender != this) {
        // Its own host cannot hurt it, nor can its own side.
        if (sender == static_cast<Unit*>(inseminatedUnit.get()) ||
            sender->playerNum() == playerNum())
            return;
    }
    AlienClimber::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void AlienFaceHugger::FallDamage(float yI_) {
    // Falling speeds are negative, so this lets slower falls go: with a maxFallSpeed of -400, a
    // landing at -300 does nothing and one at -380 goes on.
    if (yI_ >= maxFallSpeed + 50.0f) return;
    if (backSomersaulting || backTumbling) {
        // A tumbling hugger is thrown up again at 450; the 5 points are dealt only while it lives,
        // so a corpse bounces without further damage.
        MapUnitHits::KnockAndDamageUnit(this, this, health > 0 ? 5 : 0, DamageType::Fall, 0.0f,
                                        450.0f, 0, false);
    } else if (enemyAI) {
        enemyAI->ClearActionQueue(false);
        enemyAI->AddAction(EnemyActionType::Wait, 0.4f);
    }
}

// ---- the brain's buttons ----

void AlienFaceHugger::GetEnemyMovement() {
    if (backSomersaulting || backTumbling || Map::State().isEditing) return;
    if (PolymorphicAI* ai = enemyAI.get()) {
        // The brain's special is the button: pressing it crouches for a leap.
        UnitBrainButtons buttons{left,          right,         up,         down,
                                 buttonJump,    fire,          special,    usingSpecial2,
                                 usingSpecial3, usingSpecial4, climbButton};
        // The cast is unchecked: a brain placed on a hugger must be a UnitBrain.
        static_cast<UnitBrain*>(ai)->GetInput(buttons);
        return;
    }
    AlienClimber::GetEnemyMovement();
}

void AlienFaceHugger::CheckInput() {
    AlienClimber::CheckInput();
    // Cleared after the base has read the input, so neither crouch nor flight can be steered; fire
    // and special are left as they were.
    if (usingSpecial) climbButton = buttonJump = up = down = left = right = false;
}

void AlienFaceHugger::PressSpecial() {
    // A second press during a crouch or leap is ignored, or it would restart the timing.
    if (!IsOnGround() || usingSpecial) return;
    usingSpecial = true;
    PlaySpecial3Sound(0.16f);
    // The crouch's steps time the leap: they start afresh, so every peer leaps
    // as long after the press as the owner does.
    SetFrame(0);
    counter = 0.0f;
    chargingSpecial = true;
    pressSpecialFacingDirection = transform().localScale().x < 0.0f ? -1 : 1;
    ChangeFrame();
}

// Called once the crouch is over, with usingSpecial still set. The facing is read from the scale
// because the last crouch frame may have turned the hugger towards a player since the press.
void AlienFaceHugger::UseSpecial() {
    PlaySpecialAttackSound(0.2f);
    const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
    xI = facing * attackJumpXSpeed;
    yI = attackJumpYSpeed;
    SetActionState(ActionState::Jumping);
    ChangeFrame();
}

void AlienFaceHugger::ApplyFallingGravity() {
    if (isInQuicksand || !usingSpecial) {
        AlienClimber::ApplyFallingGravity();
        return;
    }
    // A leap falls at 726 units per second squared: over a step of 0.02 s, yI drops by 14.52.
    // Quicksand takes the ordinary gravity above even during a leap.
    yI -= t * 1100.0f * 0.66f;
}

void AlienFaceHugger::Land() {
    // With -1 the next flight shows its true angle at once instead of stepping over from the last
    // one's column.
    lastFlyingFrame = -1;
    usingSpecial = false;
    AlienClimber::Land();
}

void AlienFaceHugger::Jump(bool wallJump) {
    AlienClimber::Jump(wallJump);
    SetFrame(0);
}

void AlienFaceHugger::TryFace(float xRange, float yRange) {
    // A catch ends the leap at once, but inseminatedUnit stays empty until InseminateRPC has run.
    if (MapUnitHits::InseminateUnits(this, firingPlayerNum, xRange, yRange, x, y + 4.0f, xI, yI)) {
        ++facesCaught;
        usingSpecial = false;
    }
}

void AlienFaceHugger::RunFiring() {
    // The leap's touch replaces the bite.
    if (!((usingSpecial && !chargingSpecial) || fire)) return;
    const bool attracted = enemyAI && enemyAI->GetThinkState() == MentalState::Attracted;
    if (health > 0 && !connectedToFace && !inseminatedUnit && burnTime <= 0.0f && !attracted)
        TryFace(6.0f, 1.0f);
}

// ---- frames ----

void AlienFaceHugger::AnimateSpecial() {
    // Frames 0 to 4 are the crouch, the last held for chargeUpHoldFrameDuration, and frame 5
    // releases the leap. With chargingSpecial clear, the same method draws the flight.
    DeactivateGun();
    if (chargingSpecial) {
        if (frame() <= 4) {
            frameRate = 0.125f;
            SetCell(10 + frame(), 3);
        }
        if (frame() == 4) {
            // Replaces the 0.125 set just above for this frame, so this must come second.
            frameRate = chargeUpHoldFrameDuration;
            // Turn to the one it leaps at: any player, 0 to 3.
            const int seen = enemyAI ? enemyAI->GetSeenPlayerNum() : -1;
            if (seen >= 0 && seen <= 3 && PlayerQueries::PlayerIsAlive(seen)) {
                const float dx = PlayerQueries::GetPlayerPos(seen).x - x;
                const float facing = dx < 0.0f ? -1.0f : 1.0f;
                transform().SetLocalScale({facing, yScale, 1.0f});
                xI = facing * 5.0f;
            }
        } else if (frame() >= 5) {
            frameRate = 0.125f;
            SetFrame(0);
            // Cleared before UseSpecial, so the frame change made there no longer belongs to the
            // crouch.
            chargingSpecial = false;
            UseSpecial();
        }
        return;
    }
    frameRate = 0.03f;
    if (actionState() == ActionState::Jumping) {
        const float a = std::atan2(yI, std::abs(xI));
        // Maps the flight angle to columns 0 to 12: straight up gives 0, level gives 6 (0.5 *
        // 12.99 = 6.495) and straight down gives 12. The factor 12.99 rather than 13 keeps the
        // column from reaching -1 when flying straight up.
        const int target = 12 - static_cast<int>((a / 3.1415927f + 0.5f) * 12.99f);
        int column = target;
        // The sprite turns by at most one column a frame: with column 3 shown last and 8 wanted,
        // it shows 4. The first flying frame has no predecessor and takes the target directly.
        if (lastFlyingFrame >= 0)
            column = target < lastFlyingFrame   ? lastFlyingFrame - 1
                     : target > lastFlyingFrame ? lastFlyingFrame + 1
                                                : lastFlyingFrame;
        SetCell(column, 8);
        lastFlyingFrame = column;
        specialHitDelay -= t;
        if (specialHitDelay < 0.0f && burnTime <= 0.0f) {
            specialHitDelay = 0.034f;
            TryFace(6.0f, 8.0f);
        }
    } else if (frame() > 3) {
        usingSpecial = false;
    }
}

void AlienFaceHugger::AnimateActualJumpingFrames() {
    yScale = 1.0f;
    // While still rising fast the animation waits at frame 2, and the later columns come near the
    // top and on the way down.
    if (yI > 20.0f && frame() > 2) SetFrame(2);
    SetCell(std::clamp(frame(), 0, 7), 3);
}

void AlienFaceHugger::AnimateImpaled() {
    DeactivateGun();
    SetLowerLeftPixel(286.0f, 64.0f);
}

void AlienFaceHugger::SetBackFlyingFrame(float xF, float yF) {
    DeactivateGun();
    if (xF < 0.0f) transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    if (xF > 0.0f) transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The same angle mapping as in the leap, but without stepping: a push of 100 across and 100 up
    // gives 12 - 9 = column 3. With xF at zero the old facing stays.
    SetCell(12 - static_cast<int>((std::atan2(yF, std::abs(xF)) / 3.1415927f + 0.5f) * 12.99f), 8);
}

void AlienFaceHugger::AnimateWallClimbTransition() {
    using D = DirectionEnum;
    frameRate = 0.06f;
    const bool wall = OnWall();
    if (wall) {
        transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        yScale = wallAttachDirection == D::Right ? -1.0f : 1.0f;
        wallDragTime = 0.2f;
    }
    // Progress through the seven frames, 0 at frame 0 and 1 at frame 6; the offsets below slide
    // with it, so frame 3 of the first case sits at (4, -15).
    const float f = std::clamp(static_cast<float>(frame()) / 6.0f, 0.0f, 1.0f);
    auto lerp = [f](float a, float b) { return a + (b - a) * f; };
    const D onto = wallTransitionToAttachDirection, travel = wallTransitionTravelDirection;
    const bool ontoWall = onto == D::Left || onto == D::Right;
    // Row 1 stays when no case below matches. From a wall, row 6 serves rounding an edge (up onto
    // the floor above, or down to the underside) and row 5 the climb from wall to ceiling.
    int row = 1;
    if (wall && onto == D::Down && travel == D::Up) {
        row = 6;
        SetSpriteOffset(lerp(0.0f, 8.0f), lerp(-14.0f, -16.0f));
        frameRate = 0.045f;
    } else if (wall && onto == D::Up && travel == D::Down) {
        row = 6;
        SetSpriteOffset(lerp(-4.0f, -6.0f), lerp(-16.0f, -14.0f));
    } else if (wall && onto == D::Up && travel == D::Up) {
        row = 5;
    } else if (!wall && ontoWall && travel == D::Up) {
        row = 6;
        SetSpriteOffset(0.0f, lerp(-20.0f, -16.0f));
        frameRate = 0.045f;
    } else if (!wall && ontoWall && travel == D::Down) {
        row = 5;
    }
    SetCell(9 + std::clamp(frame(), 0, 6), row);
    // Vertical speed is held at zero on each frame, so gravity cannot build up during the turn.
    yI = 0.0f;
}

void AlienFaceHugger::CreateGibEffects(DamageType damageType, float xI_, float yI_) {
    AlienClimber::CreateGibEffects(damageType, xI_, yI_);
    EffectFeedback::Get().SlimeParticles(bloodColor, x, y + 5.0f, 0.0f, 20, 6.0f, 4.0f, 100.0f,
                                         0.3f * xI_, 0.3f * yI_);
}

// ---- sounds ----

void AlienFaceHugger::PlaySpecialSound(float) {
    // The argument is ignored in favour of a fixed 0.2.
    TestMarvadiAnim::PlaySpecialSound(0.2f, 0.83f + 0.14f * EffectsRandom::value());
}

void AlienFaceHugger::PlayGreetingSound() {
    SoundFeedback* s = SoundPlayer();
    if (s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->greeting, 0.25f, transform().position(),
                             0.93f + 0.14f * EffectsRandom::value(), false);
}

void AlienFaceHugger::PlayConfusedSound() {
    SoundFeedback* s = SoundPlayer();
    if (s != nullptr && soundHolder)
        s->PlaySoundEffectAt(soundHolder->confused, 0.2f, transform().position(),
                             0.8f + 0.14f * EffectsRandom::value(), false);
}

void AlienFaceHugger::PlayJumpSound() {
    PlaySpecial2Sound(0.06f, 0.94f + 0.12f * EffectsRandom::value());
}

// ---- the host ----

bool TestMarvadiAnim::CanInseminate(float, float) {
    // One hugger at a time, and only on a living host; a health of 1000 or more makes a unit
    // immune.
    return !inseminatorUnit && health >= 1 && health <= 999;
}

int TestMarvadiAnim::CalculateInseminationFrame() const {
    // Follows the egg countdown from 1.5 to 0, one frame per 0.045 s near its end: at 1.5 it gives
    // -1, at 0.2 it gives 5 (0.25 * 22.22 = 5.55), and at 0 the result 10 is cut to 7.
    const int frame = static_cast<int>((0.45f - inseminatedCounter) * 22.222223f);
    return std::clamp(frame, -1, 7);
}

bool TestMarvadiAnim::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    // Only the peer where IsNotReplicantHero holds sends the word, but the answer is true on every
    // peer.
    if (IsNotReplicantHero())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "InseminateRPC"), false,
                        static_cast<TestMarvadiAnim*>(hugger), xForce, yForce);
    return true;
}

void TestMarvadiAnim::InseminateRPC(TestMarvadiAnim* unit, float, float) {
    dashing = false;
    auto* hugger = dynamic_cast<AlienFaceHugger*>(unit);
    // The first hugger wins: a later call finds inseminatorUnit set and changes nothing but
    // dashing.
    if (inseminatorUnit || hugger == nullptr || !MayAnnounceMyEnd()) return;
    inseminatorUnit = hugger;
    inseminationCounter = 0.0f;
    inseminationFrame = 0;
    hugger->SetFaceHuggingFrame(0);
    // Both links must be set together, since the hugger's Update follows this one and
    // RunFaceHugger reads the other.
    hugger->inseminatedUnit = this;
    if (IsPlayerSlot(playerNum())) HudFeedback::Get().ShowFaceHugger(playerNum());
    inseminatedByLocalUnit = hugger->IsMine();
    PlayMuffledScreamsSound();
}

void TestMarvadiAnim::RecoverFromInsemination() {
    if (IsNotReplicantHero())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "RecoverFromInseminatioRPC"), false);
}

void TestMarvadiAnim::RecoverFromInseminatioRPC() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    // With no hugger attached there is nothing to undo, so a repeated call grants no second spell
    // of invulnerability.
    if (hugger == nullptr || !MayAnnounceMyEnd()) return;
    SetInvulnerable(0.4f, true, false);
    hugger->inseminatedUnit = nullptr;
    inseminationFrame = 0;
    inseminatorUnit = nullptr;
    // Two clocks with similar names are both reset: inseminatedCounter counts the eggs down and
    // inseminationCounter counts the hold up.
    inseminatedCounter = 0.0f;
    inseminationCounter = 0.0f;
    if (IsPlayerSlot(playerNum())) HudFeedback::Get().HideFaceHugger(playerNum());
}

void TestMarvadiAnim::DisConnectFaceHugger() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    if (hugger == nullptr) return;
    // Beside a dead host the hugger is moved 6 units the way the body faces before it lets go.
    if (health <= 0) hugger->SetXY(x + 6.0f * transform().localScale().x, hugger->y);
    // The hugger still needs its own link here, to ask whether the host is flexing; that call
    // clears it, and the host's side follows.
    hugger->DisconnectFaceHugger();
    inseminatorUnit = nullptr;
    if (IsPlayerSlot(playerNum())) HudFeedback::Get().HideFaceHugger(playerNum());
}

void TestMarvadiAnim::RunFaceHugger() {
    auto* hugger = dynamic_cast<AlienFaceHugger*>(inseminatorUnit.get());
    if (hugger != nullptr && !IsInseminated()) {
        inseminationCounter += t;
        if (inseminationCounter > 2.0f && !hugger->insemenationCompleted) {
            // Set before the damage, so this step runs once per hugger and its death from now on
            // no longer makes the host recover.
            hugger->insemenationCompleted = true;
            // A flexing host is spared the killing blow but not the eggs.
            if (!IsFlexing())
                Damage(health, DamageType::Normal, 2.0f * xI, 2.0f * yI, 0, hugger, x, y + 8.0f);
            if (hugger->layEggsInsideVeks)
                inseminatedCounter = 1.5f;
            else
                DisConnectFaceHugger();
        }
    }
    if (!IsInseminated()) return;
    inseminatedCounter -= t;
    if (health <= 0) {
        // This clock goes on from just over 2.0, so the hugger drops off a dead host about 0.33 s
        // into the 1.5 s egg countdown. On a living host it stays until the burst.
        inseminationCounter += t;
        if (inseminationCounter >= 2.33f) DisConnectFaceHugger();
    }
    if (inseminatedCounter <= 0.0f) {
        // Zeroed before the burst, so the gibbing there finds no countdown still running.
        inseminatedCounter = 0.0f;
        BurstChest();
    }
}

void TestMarvadiAnim::BurstChest() {
    DisConnectFaceHugger();
    std::string prefabName = alienBursterPrefab;
    // The unit's own burster comes first and the theme's alien is the fallback; with neither, the
    // host still bursts but nothing comes out.
    if (prefabName.empty())
        if (Map* map = Map::Instance(); map != nullptr && map->activeTheme)
            prefabName = map->activeTheme->alienXenomorph;
    // Exactly one peer makes the alien: the host, which makes the level's
    // creatures (the hero's peer and the hugger's may both be others, or two).
    const bool decides = Connect::IsHost();
    auto& e = engine::Engine::Current();
    if (decides && !prefabName.empty() && e.HasTemplate(prefabName)) {
        TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
            e.Template(prefabName), x, y, 0.0f, 0.0f, false, false, false, false);
        if (alien != nullptr) {
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ReleaseAlien"), true, alien,
                            0.0f, 0.0f, false,
                            PlayerQueries::GetNearestPlayer(x, y, 160.0f, 64.0f));
            // The host owns the new alien: it grows out of the chest on every peer.
            if (auto* grown = dynamic_cast<AlienXenomorph*>(alien))
                Networking::RPC(PID::TargetAll(), RpcSignature(*grown, "GrowFromChestBurster"),
                                true);
        }
    }
    // Outside the host-only branch, so the body bursts on every peer that gets here, whether or
    // not an alien was made.
    Gib(DamageType::Crush, 0.0f, 100.0f);
    PlayChestBurstSound(1.0f);
}

void TestMarvadiAnim::ReleaseAlien(TestMarvadiAnim* newAlien, float, float, bool onFire, int) {
    // The burn is dealt only when onFire is set; BurstChest passes false, so its alien takes no
    // damage here.
    if (newAlien != nullptr && onFire)
        MapUnitHits::KnockAndDamageUnit(this, newAlien, 3, DamageType::Fire, 0.0f, 0.0f, 0, false);
}
