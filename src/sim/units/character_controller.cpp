// The character controller's frame: the order of one frame's work, the small
// per-frame steps that belong only to it, and the screen edges.

#include "units/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/set_resolution_camera.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/cutscene_state.hpp"
#include "units/hero_rules.hpp"
#include "units/unit_components.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_world.hpp"

double TestMarvadiAnim::Now() const {
    return engine::Time::time();
}
// Unscaled game time: the world's slow motion does not stretch it, and it runs
// by the frames the world steps, never by the machine's clock, so every peer and
// every run of the same frames reads the same moments.
double TestMarvadiAnim::RealNow() const {
    return engine::Time::unscaledTime();
}

// ---- frame ----

namespace {
// At most this many animation frames step in one frame (a joiner of a long
// running level catches up over a few frames).
constexpr int kMostFramesAtOnce = 256;
// A level timer moved back by more than this was set back, not put right (a
// joiner's first estimate of the host's clock can be a second and more off).
constexpr float kLongestHold = 5.0f;
}  // namespace

// Each peer steps its own frames at the pace of real time, and a copy's units
// wake with its own load of the level: counted on their own frames, the same
// soldier stood a few animation frames apart on every peer (more on a copy
// that lost frames to a long one, or that took the running level's time from
// the host after its units had begun). In network play the counter counts the
// level's time instead, at the world's speed: a unit the level's load placed
// from the level's zero, one made later from its first frame, and from there
// by what the level timer moved (lost time and a taken time included). A
// timer moved back a little (a joiner's estimate of the host's clock put
// right) holds the counter until it is back where the counter stood; one set
// back further (a retried level) counts on from where it now stands. While
// the timer stands (a paused or finished level) and offline the unit counts
// its own frame time, as ever.
//
// While the brain's orders run they count the time the peer's frames lost,
// which the level timer keeps, and a walk its frames did not step is made up
// in place; a joiner's reading of the host's clock put right shifts them, and
// the counter with them (PolymorphicAI::LateUpdate). The counter counts the
// level's time then as well.
//
// A unit reads the timer before the timer steps, and its first count, with
// the timer still where the count began, takes the unit's own frame: from
// there the counter stands at the end of each frame's level time. On the
// host a unit the load placed makes that first count on the level's first
// frame. On a copy whose level began after the host's (its load ended late,
// and it took the host's time from the join sync) the timer has moved on
// from the zero by the unit's first count: that count takes the level's first
// frame as well, which the host's copy counted as its own, or every unit of
// the level steps a frame after the host's from then on. A timer that stands
// at the end of the frame, as on a copy that began at the host's zero, reads
// that frame already: the count is then a frame ahead of what the host's
// units read on this frame, and it is kept as counted to their reading. Kept
// as counted to the timer's, the frame was made up only by the next frame's
// count finding the timer where it stood; a first frame long enough to keep
// lost time, or the reading of the host's clock put right, moved the timer
// on meanwhile and left every unit of the level a frame behind the host's.
float TestMarvadiAnim::AnimationStep() {
    const LevelStats* stats = StatisticsController::PeekStats();
    if (Connect::IsOffline() || stats == nullptr || StatisticsController::Instance() == nullptr ||
        !std::isfinite(stats->elapsedTime))
        return t;
    const float now = stats->elapsedTime;
    if (animationCountedTo < 0.0f) animationCountedTo = now;
    if (HostsLevelZero::RunsOnItsOwn()) animationCountedAlone = true;
    // (A timer that stands while it runs has nothing stepping it.)
    if (!StatisticsController::TimerRuns() || now == animationCountedTo) {
        animationFirstCountToCome = false;
        return t;
    }
    if (now < animationCountedTo - kLongestHold) {
        animationCountedTo = now;
        animationFirstCountToCome = false;
        return 0.0f;
    }
    if (now < animationCountedTo) return 0.0f;
    float step = (now - animationCountedTo) * engine::Time::timeScale();
    const float frameTime = engine::Engine::Current().config().fixedFrameTime;
    const bool readsFramesEnd =
        animationFirstCountToCome && StatisticsController::StandsAtFramesEnd();
    if (animationFirstCountToCome && !readsFramesEnd) step += frameTime * engine::Time::timeScale();
    animationFirstCountToCome = false;
    animationCountedTo = readsFramesEnd ? std::max(0.0f, now - frameTime) : now;
    return step;
}

void TestMarvadiAnim::StepAnimationFrames() {
    // In network play a step that held several frames (a long frame, the level
    // time a joiner took from the host) steps them all now, as a copy that
    // stepped every frame shows them; offline one frame at most, as ever.
    const int mostFrames = Connect::IsOffline() || frameRate <= 0.0f ? 1 : kMostFramesAtOnce;
    if (animationBack == AnimationBack::SteppedSinceDone) {
        counter += animationLate;
        animationLate = 0.0f;
        animationBack = AnimationBack::OnLevelTime;
    }
    for (int steps = 0; steps < mostFrames && counter > frameRate; ++steps) {
        counter -= frameRate;
        IncreaseFrame();
        ChangeFrame();
        if (animationBack == AnimationBack::OrdersDone)
            animationBack = AnimationBack::SteppedSinceDone;
    }
}

// A brain's orders start on each copy's frame nearest their moment, so what
// they bring (a turn, a walk and where it stops, the waits between) plays on
// each copy a part of a frame after the moment, or before it, by where its
// frames fall; every copy plays the same frames from there, only shifted.
// The counter counts the level's time, and an animation of another speed
// that starts and ends on those frames (a turn plays the run's frames for one
// frame) then stepped once on one copy and twice on another, the copies a
// frame apart for as long as the unit stood. While the orders run, the
// counter therefore counts the level's time less that part of a frame, so it
// is shifted with them and steps alike on every copy. A unit running when
// new orders start is moved by what the change of shift makes up of its
// run (a cell at most: further could cross a wall), so the rest of the run,
// and where it stops, are shifted with the orders too.
void TestMarvadiAnim::OrdersStartedLate(float late) {
    if (!std::isfinite(late)) late = 0.0f;
    const float change = animationLate - late;
    animationBack = AnimationBack::OnOrders;
    if (change == 0.0f) return;
    counter += change;
    if (actionState() == ActionState::Running && IsOnGround() && std::isfinite(xI) &&
        std::abs(xI * change) <= 16.0f)
        x += xI * change;
    animationLate = late;
}

// The orders are done: the counter takes back the part of a frame it was
// shifted by before the frame after next step, and steps what the level's
// time has passed since. Not at once: until its next step the unit keeps the
// speed of what the orders played (the run's, a frame after a turn), which
// still counts on the orders' shift. A counter put below zero waits: this
// copy stepped a part of a frame before the level's time passed the step.
void TestMarvadiAnim::AnimationBackOnLevelTime() {
    if (animationBack != AnimationBack::OnOrders) return;
    animationBack = animationLate != 0.0f ? AnimationBack::OrdersDone : AnimationBack::OnLevelTime;
}

void TestMarvadiAnim::SetDeltaTime() {
    lastT = t;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFrameTime);
}

void TestMarvadiAnim::SetHighFiveBoostDeltaTime() {
    float frame = engine::Time::deltaTime(), scale = engine::Time::timeScale();
    float f = scale < 1.0f ? highFiveBoostM : 1.2f;
    t = std::clamp(frame * f, 0.0f, 0.04f);
    if (daskoveBoostTime > 0.0f) {
        daskoveBoostTime -= t;
        // The unit runs at unscaled speed while the world is slowed.
        t = scale == 0.0f ? 0.0f : std::clamp(frame / scale, 0.0f, 0.04f);
        return;
    }
    float old = highFiveBoostTime;
    highFiveBoostTime -= t;
    if (old > 6.0f && highFiveBoostTime <= 6.0f) {
        PlayYeahSound(0.4f);
        return;
    }
    if (old <= 6.0f && highFiveBoostTime <= 0.0f) highFiveBoost = false;
}

void TestMarvadiAnim::Update() {
    if (animationTookJoinState && !freshJoinStateAsked) AskForFreshJoinState();
    RunCoveredInAcid();
    if (IsHero() && buttonGesture && !wasButtonGesture)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetGestureAnimation"), false,
                        GestureElement::Gestures::Flex);
    if (highFiveBoost || daskoveBoostTime > 0.0f)
        SetHighFiveBoostDeltaTime();
    else
        SetDeltaTime();
    if (highFiveNoBoost) {
        highFiveNoBoostTime -= t;
        if (highFiveNoBoostTime <= 0.0f) highFiveNoBoost = false;
    }
    if (Map* map = Map::Instance(); map != nullptr && !map->HasBeenSetup()) return;
    RunFaceHugger();

    // Exactly one source of input.
    if (beingControlledByTriggerAction) {
        if (controllingTriggerAction) CheckTriggerActionInput();
        if (canUnFreeze && frozenTime > 0.0f) {
            frozenTime -= t;
            if (frozenTime <= 0.0f) UnFreeze();
        }
    } else if (!IsIncapacitated()) {
        CheckInput();
        if (!buttonGesture && currentGesture != GestureElement::Gestures::None) {
            if (left || right || up || down) {
                blockMovementForGesture = false;
                EndGesture();
            }
            if (!blockMovementForGesture && (actionState() != ActionState::Idle || fire || special))
                EndGesture();
        }
    } else if (health > 0) {
        stunVocalDelay -= t;
        if (stunVocalDelay <= 0.0f) PlayStunnedSound();
        stunTime -= t;
        dancingTime -= t;
        if (canUnFreeze) {
            frozenTime -= t;
            if (frozenTime <= 0.0f) UnFreeze();
        }
        // Stars circle a stunned or blinded head (not a frozen or dancing one).
        if (frozenTime <= 0.0f) RunBlindStars();
        ClearAllInput();
        if (stunTime <= 0.0f) StopBeingStunned();
    }

    if (health < 1) deadTimeCounter += t;
    if (isZombie && health > 0) {
        TestMarvadiAnim* source = reviveSource.get();
        if (source == nullptr || source->health <= 0) {
            reviveZombieTime -= t;
            if (reviveZombieTime <= 0.0f) Unrevive();
        }
        RunZombieEffects();
        if (health < 1) deadTimeCounter += t;
    }
    if (down && IsStandingStill() && !ducking && health > 0) {
        if (teaBagCheatEnabled)
            MapUnitHits::HitDeadUnits(this, 0, DamageType::SelfEsteem, 2.0f, x, y, 0.0f, 0.0f,
                                      false, false);
        StartDucking();
    }

    if (highFive && !holdingHighFive) {
        showHighFiveAfterMeleeTimer += engine::Time::deltaTime();
        if (showHighFiveAfterMeleeTimer > 1.5f && player) PressHighFiveMelee(true);
    }
    SetResolutionCamera::GetScreenExtents(screenMinX, screenMaxX, screenMinY, screenMaxY);

    // In the editor only player units move.
    if (playerNum() < 0 && Map::State().isEditing) return;

    footstepDelay -= t;
    longGrassDelayTimer -= t;
    pressedJumpInAirSoJumpIfTouchGroundGrace -= t;
    airDashJumpGrace -= t;
    hangGrace -= t;
    ignoreHighFivePressTime -= t;
    parentHasMovedTime -= t;
    counter += AnimationStep();
    StepAnimationFrames();
    // A unit hanging on an impaler does not collide with the impaler itself
    // while it moves this frame; the impaler's collider is as it was after.
    engine::Ref<engine::Collider> impalerCollider;
    if (engine::Behaviour* impaler = impaledBy.get())
        impalerCollider = impaler->GetComponent<engine::Collider>();
    const bool impalerColliderWasEnabled = impalerCollider && impalerCollider->enabled();
    if (impalerCollider) impalerCollider->SetEnabled(false);

    ShiftUnitWithParent();
    RunOnlineBadSpawnFailSafe();

    CalculateMovement();
    RunMovement();
    CheckBelowScreen();
    CheckFacingDirection();
    RunGun();
    RunFiring();
    RunAvatarFiring();
    RunAvatarRunning();

    // A hero keeps the ground around it live.
    if (IsHero()) Map::ExtendDisableToUnitPosition(x, y, 48.0f);
    // A hero called away has no more to do there (it stays in its slot until
    // the moment of the call).
    if (Map::IsPlayerSlot(playerNum()) && IsHero() && !recalling && !Map::State().isEditing) {
        CheckRescues();
        if (deadTimeCounter < 2.0f) CheckForCheckPoints();
        if (health > 0 && IsMine() && Now() - lastAlertTime > 0.07 && !IsInStealthMode())
            AlertNearbyMooks();
        PickupPickupables();
    }

    // A recalled hero fades out, body and gun, over a second and is then gone
    // on every peer: each destroys its copy, and the owner tells the others too.
    if (recalling) {
        recallCounter += t;
        if (recallCounter > 1.0f) {
            recalling = false;
            if (IsMine())
                Networking::RPC(PID::TargetOthers(),
                                RpcSignature::Static<InstantiationController>("Destroy_Local"),
                                false, static_cast<engine::Object*>(&gameObject()));
            Map::RemoveUnit(this);
            InstantiationController::Destroy_Local(&gameObject());
        } else if (engine::SpriteSM* body = Sprite()) {
            engine::Color c = body->color();
            c.a = 1.0f - recallCounter;
            body->SetColor(c);
            if (gunSprite) gunSprite->SetColor(c);
        }
    }

    // Invulnerability runs out, except while a cutscene plays. (A level without
    // any cutscene controller still counts it down.)
    if (_invulnerableTime > 0.0f) {
        if (!CutsceneState::InCutscene()) _invulnerableTime -= t;
        if (fire && !wasFire && !firedWhileInvulnerable &&
            (GameModeController::GetGameMode() == GameMode::DeathMatch ||
             GameModeController::GetGameMode() == GameMode::VekDown)) {
            firedWhileInvulnerable = true;
            _invulnerableTime = std::max(_invulnerableTime - 0.33f, 0.01f);
        }
        if (_invulnerableTime <= 0.0f) {
            SetInvulnerable(false);
            if (halo) halo->Hide();
        }
    }
    if (willComebackToLifeTime > 0.0f) {
        if (!CutsceneState::InCutscene()) willComebackToLifeTime -= t;
        if (willComebackToLifeTime <= 0.0f) {
            willComeBackToLife = false;
            if (halo) halo->Hide();
        }
    }

    RunParachuteDelay();
    CheckDucking();
    CheckForKick();
    CheckDestroyed();
    RunTrail();
    AssignParentedPos();
    lastCollumn = collumn;
    lastRow = row;
    if ((actionState() == ActionState::Dead || deathNotificationSent) && !hasNotifiedDeathType)
        CheckNotifyDeathType();
    RunWallDraggingAudio();
    if (engine::Collider* c = impalerCollider.get()) c->SetEnabled(impalerColliderWasEnabled);

    if (attackJumpForceSecondsRemaining >= 0.0f) {
        attackJumpForceSecondsRemaining -= engine::Time::deltaTime();
        if (attackJumpForceSecondsRemaining < 0.0f) ResetToOriginalJumpForce();
    }
    if (frozenTime > 0.0f) RaiseFrozenLook();
}

void TestMarvadiAnim::RunTrail() {
    engine::Behaviour* trail = heroTrail.get();
    if (trail == nullptr) return;
    EffectFeedback& fx = EffectFeedback::Get();
    if (health <= 0) {
        if (heroTrailShown) fx.HeroTrailShown(*trail, false);
        heroTrailShown = false;
        return;
    }
    if (std::abs(xI + xIBlast) > 0.5f * speed) {
        if (!heroTrailShown) fx.HeroTrailShown(*trail, true);
        heroTrailShown = true;
        heroTrailTime = std::clamp(heroTrailTime + 8.0f * t, 0.1f, 0.4f);
        fx.HeroTrailLength(*trail, heroTrailTime);
        // Running on the flat the streak lies straight.
        if (yI == 0.0f) trail->transform().SetRotation(engine::Quaternion::identity());
    } else if (heroTrailShown) {
        if (heroTrailTime <= 0.0f) {
            fx.HeroTrailShown(*trail, false);
            heroTrailShown = false;
        }
        heroTrailTime -= t;
        fx.HeroTrailLength(*trail, heroTrailTime);
    }
}

void TestMarvadiAnim::RunWallDraggingAudio() {
    engine::AudioSource* audio = wallDragAudio.get();
    if (!IsHero() || !canWallClimb || audio == nullptr || !audio->isPlaying()) return;
    if (wallClimbing || yI > -20.0f) {
        audio->SetPitch(0.7f);
        audio->SetVolume(0.0f);
        return;
    }
    const float k = 5.0f * t;
    audio->SetPitch(engine::Mathf::Lerp(audio->pitch(), 1.0f, k));
    audio->SetVolume(engine::Mathf::Lerp(audio->volume(), 0.08f, k));
}

void TestMarvadiAnim::EndGesture() {
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetGestureAnimation"), false,
                        GestureElement::Gestures::None);
    else
        SetGestureAnimation(GestureElement::Gestures::None);
}

void TestMarvadiAnim::LateUpdate() {
    // The input of this frame survives the property sync, which only states
    // received can change (the input is not touched without them).
    if (States().empty()) {
        NetworkObject::LateUpdate();
        return;
    }
    std::int16_t bits = InputBits();
    NetworkObject::LateUpdate();
    SetInputBits(bits);
}

void TestMarvadiAnim::RunOnlineBadSpawnFailSafe() {
    if (!IsHero() || !IsMine()) return;
    _spawnFailSafeTimer += engine::Time::deltaTime();
    if (_spawnFailSafeTimer < 1.0f) return;
    _spawnFailSafeTimer = 0.0f;
    if (Connect::IsHost() || health <= 0 || actionState() == ActionState::Dead) return;
    TestMarvadiAnim* leader = UnitWorld::Current().GetMostRightHero();
    if (leader == nullptr || leader == this) return;
    // The camera's view, as wide as the screen extents.
    if (std::abs(leader->x - x) > 1.3f * (screenMaxX - screenMinX)) {
        SetXY(leader->x, leader->y);
        SetPosition();
    }
}

void TestMarvadiAnim::CheckBelowScreen() {
    if (!IsHero() || !IsMine()) return;
    float left = screenMinX, bottom = screenMinY;
    UnitWorld::Current().OffscreenEdges(left, bottom);
    if (y >= bottom - 30.0f) return;
    if (UnitWorld::Current().DestroyOffscreenPlayers()) Gib(DamageType::OutOfBounds, xI, 840.0f);
}

void TestMarvadiAnim::CheckFacingDirection() {
    if (chimneyFlip || holdStillTime > 0.0f || (canAirdash && airDashDelay > 0.0f)) return;
    int direction = 0;
    if (usingSpecial && !turnAroundWhhileUsingSpecials && pressSpecialFacingDirection != 0)
        direction = pressSpecialFacingDirection;
    else if (xI < 0.0f || (health > 0 && left))
        direction = -1;
    else if (xI > 0.0f || (health > 0 && right))
        direction = 1;
    if (direction == 0) return;
    transform().SetLocalScale({direction < 0 ? -1.0f : 1.0f, yScale, 1.0f});
}

// ---- what a hero meets in the level ----

void TestMarvadiAnim::CheckRescues() {
    if (!UnitWorld::Current().CheckRescueVeks(playerNum(), x, y, 12.0f)) return;
    ShowStartBubble();
    TempInvulnerability(2.0f);
    UnitWorld::Current().AddVektalityGrace(3.0f);
}

void TestMarvadiAnim::CheckForCheckPoints() {
    UnitWorld& world = UnitWorld::Current();
    bool reached = world.CheckCheckPoint(xI, x, y, this);
    // A unit flying over a checkpoint still takes it.
    float above = y - groundHeight;
    if (above > 48.0f && above < 196.0f && world.CheckCheckPoint(xI, x, groundHeight + 32.0f, this))
        reached = true;
    if (reached) ReachedCheckPoint();
}

void TestMarvadiAnim::PickupPickupables() {
    if (health <= 0) return;
    UnitWorld::Current().AttractPickupables(this, 32.0f, x, y + 10.0f);
    UnitWorld::Current().UsePickupables(this, 4.0f, x, y, false);
}

void TestMarvadiAnim::AlertNearbyMooks() {
    UnitWorld::Current().AlertNearbyMooks(x, y, 8.0f, 8.0f, playerNum());
    lastAlertTime = static_cast<float>(Now());
}

void TestMarvadiAnim::RunZombieEffects() {
    // Now and then a revived zombie gives off its aura, just in front of it.
    reviveZombieCounter += t;
    if (reviveZombieCounter > 0.4f) {
        reviveZombieCounter -= 2.0f + 2.0f * OwnRandomValue();
        EffectFeedback::Get().RevivedZombieAura(x, y, transform().position().z - 0.01f,
                                                transform());
    }
}

void TestMarvadiAnim::CheckNotifyDeathType() {
    if (Now() - deathTime > 0.33) NotifyDeathType();
}

// ---- screen edges and falling out ----

void TestMarvadiAnim::ConstrainSpeedToSidesOfScreen() {
    if (x >= screenMaxX - 8.0f && (xI > 0.0f || xIBlast > 0.0f)) xI = xIBlast = 0.0f;
    if (x <= screenMinX + 8.0f && (xI < 0.0f || xIBlast < 0.0f)) xI = xIBlast = 0.0f;
    UnitWorld& world = UnitWorld::Current();
    // Left behind: by this peer's screen alone, by the scripted camera's view
    // in network play.
    float left = screenMinX, bottom = screenMinY;
    world.OffscreenEdges(left, bottom);
    if (x < left - 30.0f && world.DestroyOffscreenPlayers() && IsMine())
        Gib(DamageType::OutOfBounds, 840.0f, yI + 50.0f);
    if (world.CameraFollowsMapExtents() && yI > 0.0f && y >= screenMaxY - headHeight) {
        y = screenMaxY - headHeight;
        yI = 0.0f;
    }
    if (y < bottom - 30.0f && world.DestroyOffscreenPlayers() && IsMine())
        Gib(DamageType::OutOfBounds, xI, 840.0f);
    if (y >= screenMinY - 30.0f) {
        belowScreenCounter = 0.0f;
        return;
    }
    belowScreenCounter += t;
    if (belowScreenCounter > 2.0f && world.CanLookForReposition()) {
        RescueFromBelowScreen();
        // Look again in half a second while still below.
        belowScreenCounter -= 0.5f;
    }
}

void TestMarvadiAnim::RescueFromBelowScreen() {
    const float middle = (screenMinX + screenMaxX) / 2.0f;
    if (!std::isfinite(middle) || !std::isfinite(screenMinY)) return;  // no camera yet
    const bool grace = !GameModeController::IsDeathMatchMode() &&
                       GameModeController::GetGameMode() != GameMode::VekDown;
    float px = x, py = y;
    if (Map::FindLadderNearPosition(px, py, middle, screenMinY)) {
        AppearOnLadder(px, py);
        if (grace) TempInvulnerability(2.0f);
    }
    px = x, py = y;
    int direction = 1;
    if (Map::FindHoleToJumpThroughAndAppear(px, py, middle, screenMinY, direction)) {
        SetXY(px, py);
        if (direction >= 1)
            holdRightTime = 0.3f;
        else
            holdLeftTime = 0.3f;
        yI = 240.0f;
        xI = 70.0f * static_cast<float>(direction);
        ShowStartBubble();
        if (grace) TempInvulnerability(2.0f);
    }
}

void TestMarvadiAnim::AppearOnLadder(float px, float py) {
    SetXY(px, py);
    holdUpTime = 0.3f;
    xI = 0.0f;
    yI = 150.0f;
    ShowStartBubble();
}

void TestMarvadiAnim::FallOutOfLevel() {
    bool out = y < -44.0f;
    if (GameModeController::IsDeathMatchMode() ||
        GameModeController::GetGameMode() == GameMode::VekDown) {
        UnitWorld& world = UnitWorld::Current();
        bool protectedHero = IsHero() && (world.CameraIsZooming() || !world.IsCountdownFinished());
        out = !protectedHero && (out || (playerNum() >= 0 && y < screenMinY - 55.0f));
    }
    if (!out) return;
    if (Map::State().isEditing) {
        y = -20.0f;
        yI = -1.5f * yI;
        return;
    }
    const float middle = (screenMinX + screenMaxX) / 2.0f;
    if (IsHero() && Map::lastYLoadOffset() >= 1 && std::isfinite(middle) &&
        std::isfinite(screenMinY)) {
        float px = x, py = y;
        if (Map::FindLadderNearPosition(px, py, 16, middle, screenMinY)) {
            AppearOnLadder(px, py);
            return;
        }
    }
    if (IsNotReplicantHero()) {
        if (IsHero() && HeroRules::ForceInvulnerability()) {
            yI += 1000.0f;
            return;
        }
        hasFallenOutOfLevel = true;
        Gib(DamageType::OutOfBounds, xI, 840.0f);
    }
}
