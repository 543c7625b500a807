// The character controller's set-up, its frame and its input step.

#include "units/test_marvadi_anim.hpp"

#include <algorithm>
#include <cmath>

#include "flow/game_mode_controller.hpp"
#include "map/map.hpp"
#include "units/cutscene_state.hpp"

TestMarvadiAnim::TestMarvadiAnim() {
    headHeight = standingHeadHeight;
    t = 0.0f;
}

double TestMarvadiAnim::Now() const {
    return engine::Time::time();
}
double TestMarvadiAnim::RealNow() const {
    return engine::Time::realtimeSinceStartup();
}

// ---- set-up ----

void TestMarvadiAnim::Awake() {
    Unit::Awake();
    originalMaxFallSpeed = maxFallSpeed;
    headHeight = standingHeadHeight;
    waistHeight = standingWaistHeight;
    toeHeight = standingToeHeight;
}

void TestMarvadiAnim::Start() {
    // The position is read before RegisterUnit, so the map is handed a unit whose x and y are
    // already right.
    x = transform().position().x;
    y = transform().position().y;
    RegisterUnit();
    SetIsParachuteActive(false);
    if (canAirdash) SetAirdashAvailable();
    // Player units arrive with a moment of grace.
    if (Map::IsPlayerSlot(playerNum())) {
        GameMode mode = GameModeController::GetGameMode();
        if (mode == GameMode::Campaign) TempInvulnerability(2.0f);
        if (mode == GameMode::DeathMatch) TempInvulnerability(0.05f);
    }
}

void TestMarvadiAnim::RegisterUnit() {
    Map::RegisterUnit(this, true);
}

void TestMarvadiAnim::SetUpHero(int playerNum_, bool registerHero) {
    SetPlayerNum(playerNum_);
    isHero = true;
    if (registerHero) RegisterUnit();
}

void TestMarvadiAnim::TempInvulnerability(float time) {
    SetInvulnerable(true);
    firedWhileInvulnerable = false;
    // A time of zero or less still gives a spell slightly longer than one frame. With t at 0.02 it
    // is 0.024, so the next countdown leaves 0.004 and the one after ends it.
    _invulnerableTime = time > 0.0f ? time : 1.2f * t;
}

// The flag and the three heights change together, because the wall and ceiling probes are placed
// by those heights.
void TestMarvadiAnim::StartDucking() {
    if (!canDuck) return;
    ducking = true;
    headHeight = duckingHeadHeight;
    waistHeight = duckingWaistHeight;
    toeHeight = duckingToeHeight;
    // A ducked unit cannot hang. Clearing hangGrace as well keeps HitCeiling from hanging it again
    // on the grace time alone.
    if (actionState() == ActionState::Hanging) SetActionState(ActionState::Jumping);
    hangGrace = 0.0f;
    ChangeFrame();
    StopAirDashing();
}

void TestMarvadiAnim::StopDucking() {
    // Stays ducked while down is held at a standstill, as Update would duck the unit again anyway.
    // Headroom is not tested here; CheckDucking does that before it calls.
    if (!ducking || (down && IsStandingStill())) return;
    ducking = false;
    headHeight = standingHeadHeight;
    waistHeight = standingWaistHeight;
    toeHeight = standingToeHeight;
}

void TestMarvadiAnim::CheckDestroyed() {
    // The destroyed flag is only a mark until this point near the end of Update. The unit leaves
    // the map before its object goes, so the map does not keep hold of it.
    if (!destroyed) return;
    Map::RemoveUnit(this);
    engine::Engine::Current().Destroy(gameObject());
}

// ---- frame ----

void TestMarvadiAnim::SetDeltaTime() {
    lastT = t;
    // Capping a long frame limits how far a hitch can carry the unit in one step, and the lower
    // bound keeps timers from running backwards.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFrameTime);
}

// The order matters: input first, then timers and animation, then movement, and last the checks
// that need the new position.
void TestMarvadiAnim::Update() {
    SetDeltaTime();
    // Waits for a map that is still being set up, but runs on when there is no map at all.
    if (Map* map = Map::Instance(); map != nullptr && !map->HasBeenSetup()) return;

    if (beingControlledByTriggerAction) {
        // Trigger actions drive the unit through their commands (they come with
        // the triggers); frozen units still thaw.
        if (frozenTime > 0.0f) frozenTime -= t;
    } else if (!IsIncapacitated()) {
        CheckInput();
    } else if (health > 0) {
        // A living unit that is stunned or frozen only runs down its timers. Its input is cleared
        // so that old key states do not keep moving it.
        stunTime -= t;
        if (frozenTime > 0.0f) frozenTime -= t;
        ClearAllInput();
    }

    if (health < 1) deadTimeCounter += t;
    if (down && IsStandingStill() && !ducking && health > 0) StartDucking();

    footstepDelay -= t;
    pressedJumpInAirSoJumpIfTouchGroundGrace -= t;
    airDashJumpGrace -= t;
    hangGrace -= t;
    ignoreHighFivePressTime -= t;
    parentHasMovedTime -= t;
    counter += t;
    // frameRate is the number of seconds per animation frame, not frames per second. At most one
    // step is taken per update and the remainder is kept.
    if (counter > frameRate) {
        counter -= frameRate;
        IncreaseFrame();
        ChangeFrame();
    }
    // Comes before the movement, so the step is worked out from where the parent has carried the
    // unit.
    ShiftUnitWithParent();

    CalculateMovement();
    RunMovement();

    // Facing follows the held direction.
    if (health > 0) {
        if (left && !right) ForceFaceDirection(-1);
        if (right && !left) ForceFaceDirection(1);
    }

    if (Map::IsPlayerSlot(playerNum()) && !Map::State().isEditing) {
        CheckRescues();
        // A dead player unit can still set off checkpoints for two seconds.
        if (deadTimeCounter < 2.0f) CheckForCheckPoints();
        if (health > 0) PickupPickupables();
    }

    // Invulnerability runs out, except while a cutscene plays. (A level without
    // any cutscene controller still counts it down.)
    if (_invulnerableTime > 0.0f) {
        if (!CutsceneState::InCutscene()) _invulnerableTime -= t;
        // Firing costs a player some of the protection, once per spell and only on a fresh press:
        // 1.5 becomes 1.17. The floor of 0.01 leaves the ending to a later countdown.
        if (fire && !wasFire && !firedWhileInvulnerable &&
            (GameModeController::GetGameMode() == GameMode::DeathMatch ||
             GameModeController::GetGameMode() == GameMode::VekDown)) {
            firedWhileInvulnerable = true;
            _invulnerableTime = std::max(_invulnerableTime - 0.33f, 0.01f);
        }
        if (_invulnerableTime <= 0.0f) SetInvulnerable(false);
    }

    CheckDucking();
    CheckDestroyed();
    AssignParentedPos();
    lastCollumn = collumn;
    lastRow = row;
}

void TestMarvadiAnim::LateUpdate() {
    // The input of this frame survives the property sync.
    bool saved[] = {up, down, left, right, fire, buttonJump, special, highFive};
    NetworkObject::LateUpdate();
    up = saved[0], down = saved[1], left = saved[2], right = saved[3];
    fire = saved[4], buttonJump = saved[5], special = saved[6], highFive = saved[7];
}

// ---- input ----

std::int16_t TestMarvadiAnim::InputBits() const {
    // The index is the bit number, so up with fire gives 1 + 16 = 17. SetInputBits depends on this
    // order, in which highFive comes before special.
    bool flags[] = {up,         down,     left,    right,   fire,
                    buttonJump, highFive, special, dashing, holdingHighFive};
    int bits = 0;
    for (int i = 0; i < 10; ++i)
        if (flags[i]) bits |= 1 << i;
    return static_cast<std::int16_t>(bits);
}

void TestMarvadiAnim::SetInputBits(std::int16_t value) {
    auto bit = [value](int i) { return (value & (1 << i)) != 0; };
    up = bit(0), down = bit(1), left = bit(2), right = bit(3), fire = bit(4);
    buttonJump = bit(5), highFive = bit(6), special = bit(7), dashing = bit(8);
    holdingHighFive = bit(9);
}

void TestMarvadiAnim::CheckInput() {
    // The old states are saved before new ones are read, so a fresh press shows up as fire &&
    // !wasFire.
    wasUp = up, wasDown = down, wasLeft = left, wasRight = right;
    wasButtonJump = buttonJump, wasButtonTaunt = buttonTaunt, wasFire = fire;
    wasSpecial = special, wasHighFive = highFive, wasButtonGesture = buttonGesture;
    wasClimbButton = climbButton;

    if (IsHero() && Map::IsPlayerSlot(playerNum())) {
        if (IsMine()) {
            if (player) {
                UnitButtons b = player->GetInput();
                up = b.up, down = b.down, left = b.left, right = b.right, fire = b.fire;
                buttonJump = b.buttonJump, special = b.special, highFive = b.highFive;
                buttonGesture = b.buttonGesture, sprint = b.sprint;
            }
            // Counted in unscaled time, so slow motion does not lengthen the wait. The buttons are
            // dropped after the read, or the player's input would put them back.
            canFireDelay -= engine::Time::unscaledDeltaTime();
            if (canFireDelay > 0.0f) special = fire = false;
        } else {
            RunSync();
        }
        if (up || down || left || right || fire || buttonJump || special || highFive || health < 1)
            idleTime = 0.0f;
        else
            idleTime += engine::Time::unscaledDeltaTime();
        // Opposite directions cancel out. This comes after the idle test, so holding both still
        // counts as activity.
        if (left && right) left = right = false;
    }
    // The previous states are cleared too, so no press or release is seen in the editor.
    if (Map::State().isEditing)
        highFive = wasHighFive = specialDown = special = wasSpecial = fire = wasFire = false;
    // Replaces the input of living units outside the player slots, of evil ones, and of those that
    // are neither heroes nor zombies.
    if (health > 0 && (!Map::IsPlayerSlot(playerNum()) || IsEvil() || (!IsHero() && !isZombie)))
        GetEnemyMovement();
    if (!IsAlive()) fire = special = false;
    // Runs last so that the timed holds override both the player's buttons and the enemy movement.
    RunForcedInput();
}

// On the frame a hold runs out its keys are released, not left as they were. The later block wins:
// with left and right both running, the unit goes right.
void TestMarvadiAnim::RunForcedInput() {
    if (holdUpTime > 0.0f) {
        holdUpTime -= t;
        up = holdUpTime > 0.0f;
        if (up) down = left = right = false;
    }
    if (holdLeftTime > 0.0f) {
        holdLeftTime -= t;
        if (holdLeftTime > 0.0f) {
            up = left = true;
            down = right = false;
        } else {
            left = up = false;
        }
    }
    if (holdRightTime > 0.0f) {
        holdRightTime -= t;
        if (holdRightTime > 0.0f) {
            up = right = true;
            down = left = false;
        } else {
            right = up = false;
        }
    }
    holdStillTime -= t;
}

void TestMarvadiAnim::ClearAllInput() {
    up = down = left = right = fire = buttonJump = special = highFive = false;
}

void TestMarvadiAnim::NotPressingJump() {
    wallClimbing = false;
}

// ---- screen edges and falling out ----

void TestMarvadiAnim::ConstrainSpeedToSidesOfScreen() {
    // Only a push outwards triggers the stop, so the unit can still walk back in. Either speed
    // pointing out clears both.
    if (x >= screenMaxX - 8.0f && (xI > 0.0f || xIBlast > 0.0f)) xI = xIBlast = 0.0f;
    if (x <= screenMinX + 8.0f && (xI < 0.0f || xIBlast < 0.0f)) xI = xIBlast = 0.0f;
}

void TestMarvadiAnim::FallOutOfLevel() {
    bool out = y < -44.0f;
    if (GameModeController::IsDeathMatchMode() ||
        GameModeController::GetGameMode() == GameMode::VekDown)
        out = out || (playerNum() >= 0 && y < screenMinY - 55.0f);
    if (!out) return;
    if (Map::State().isEditing) {
        // In the editor the unit bounces back instead of dying: a fall at -200 turns into a rise
        // at 300 from y -20.
        y = -20.0f;
        yI = -1.5f * yI;
        return;
    }
    if (IsNotReplicantHero()) {
        hasFallenOutOfLevel = true;
        Gib(DamageType::OutOfBounds, xI, 840.0f);
    }
}
