// Where a character's buttons come from each frame: its player or the synced
// state of the owner's peer, the hero that revived it, its brain or a trigger's
// command; and the rules that override them (steering a car or a projectile, the
// editor, melee, acid, forced holds).

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/hell/satan.hpp"
#include "engine/input/input_system.hpp"
#include "feedback/player_bubble_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "triggers/character_action.hpp"
#include "units/character_controller.hpp"
#include "units/remote_controls.hpp"
#include "units/unit_brain.hpp"
#include "units/unit_world.hpp"

// Fills the unit's button flags for a frame and acts on their changes, with the previous frame's
// values kept in the was flags. CheckInput saves the old flags, fills the new ones from a player,
// a reviver, the synced state or a brain, lets a steered car or projectile take them over, then
// handles presses and releases and applies the locks. CheckTriggerActionInput saves the same way,
// but for a move command it takes the movement from a path agent. The packed form read and written
// by InputBits and SetInputBits shares one bit order, so the two must change together.
std::int16_t TestMarvadiAnim::InputBits() const {
    // One bit an input, in this order (read every frame, so built at once).
    const int bits = int{up} | int{down} << 1 | int{left} << 2 | int{right} << 3 | int{fire} << 4 |
                     int{buttonJump} << 5 | int{highFive} << 6 | int{special} << 7 |
                     int{dashing} << 8 | int{holdingHighFive} << 9 | int{releasingHighFive} << 10;
    return static_cast<std::int16_t>(bits);
}

// Rewrites all eleven flags, so a clear bit releases its button: 24 (8 + 16) holds right and fire
// and lets go of the rest.
void TestMarvadiAnim::SetInputBits(std::int16_t value) {
    auto bit = [value](int i) { return (value & (1 << i)) != 0; };
    up = bit(0), down = bit(1), left = bit(2), right = bit(3), fire = bit(4);
    buttonJump = bit(5), highFive = bit(6), special = bit(7), dashing = bit(8);
    holdingHighFive = bit(9), releasingHighFive = bit(10);
}

namespace {
bool Pressed(bool now, bool before) {
    return now && !before;
}

// F4 in the explosion run: the hero goes on to the devil (8 right of him and 8
// more for each player number, 12 above), and the run's level number goes up
// by one.
void RunDeveloperKeys(TestMarvadiAnim& hero) {
    if (GameModeController::GetGameMode() != GameMode::ExplosionRun) return;
    auto* in = engine::Engine::Current().FindService<engine::InputSystem>();
    if (!in || !in->GetKeyDown(engine::KeyCode::F4)) return;
    for (Satan* devil : engine::Engine::Current().FindObjectsOfType<Satan>())
        if (devil->IsAlive()) {
            // Player number 2 lands 8 + 16 = 24 to the right, so heroes who jump to the same devil
            // do not overlap.
            hero.x = devil->x + 8.0f + 8.0f * static_cast<float>(hero.playerNum());
            hero.y = devil->y + 12.0f;
            hero.SetPosition();
            break;
        }
    // Outside the loop, so the number goes up even when no living devil was found.
    ++GameState::Current().levelNumber;
}

}  // namespace

void TestMarvadiAnim::CheckInput() {
    // Has to come before any source writes the flags, or a new press would equal its saved value
    // and go unnoticed.
    wasUp = up, wasDown = down, wasLeft = left, wasRight = right;
    wasButtonJump = buttonJump, wasButtonTaunt = buttonTaunt, wasFire = fire;
    wasSpecial = special, wasUsingSpecial = usingSpecial, wasHighFive = highFive;
    wasButtonGesture = buttonGesture, wasUsingSpecial2 = usingSpecial2;
    wasUsingSpecial3 = usingSpecial3, wasUsingSpecial4 = usingSpecial4;
    wasClimbButton = climbButton;

    UnitWorld& world = UnitWorld::Current();
    // A revived unit follows its reviver even if it is a hero in a player slot. Units that fit
    // neither branch keep their flags until GetEnemyMovement.
    if (isZombie && reviveSource) {
        CalculateZombieInput();
    } else if (IsHero() && Map::IsPlayerSlot(playerNum())) {
        if (IsMine()) {
            if (player) {
                UnitButtons b = player->GetInput();
                up = b.up, down = b.down, left = b.left, right = b.right, fire = b.fire;
                buttonJump = b.buttonJump, special = b.special, highFive = b.highFive;
                buttonGesture = b.buttonGesture, sprint = b.sprint;
            }
            // Counts unscaled time, so a slowed game does not lengthen the block on firing.
            canFireDelay -= engine::Time::unscaledDeltaTime();
            if (canFireDelay > 0.0f) special = fire = false;
            CheckWhetherShouldClearInput();
            RunDeveloperKeys(*this);
        } else {
            RunSync();
        }
        // In the reward phase of a death match only the winner keeps the use of weapons.
        if (GameModeController::IsDeathMatchMode() && world.InRewardPhase() &&
            playerNum() != world.GetWinnerNum())
            fire = special = false;
        // Runs before opposite directions cancel out, so a player holding left and right together
        // still counts as active.
        RunIdleTime();
        if (left && right) left = right = false;
    }

    // The hero's own source has been read by now; the car receives those buttons and the hero is
    // left with none of them.
    if (remoteCar) RunRemoteCarInput();
    if (remoteProjectile && remoteProjectile->gameObject().activeInHierarchy()) {
        RunRemoteProjectileInput();
    } else {
        // RunRemoteProjectileInput sets this to 0.25 on each steered frame. Once steering ends the
        // hero stays unresponsive for that long, so keys still held for the projectile do not make
        // him walk or shoot.
        if (controllingProjectileDelay > 0.0f) {
            usingPockettedSpecial = usingSpecial = fire = up = down = left = right = false;
            controllingProjectileDelay -= t;
        }
        controllingProjectile = false;
    }

    // Old and new values are cleared together, so the editor causes neither a press nor a release.
    if (Map::State().isEditing)
        highFive = wasHighFive = specialDown = wasSpecialDown = special = wasSpecial = fire =
            wasFire = false;
    if (actionState() == ActionState::Hanging && fire) StopLeftRightInputFromHanging();
    // The brain writes over whatever was set above. It comes before the press tests so that its
    // buttons pass through the same handling as a player's.
    if (health > 0 && (!Map::IsPlayerSlot(playerNum()) || IsEvil() || (!IsHero() && !isZombie)))
        GetEnemyMovement();

    if (Pressed(special, wasSpecial) && ignoreHighFivePressTime <= 0.0f) {
        SetGestureAnimation(GestureElement::Gestures::None);
        if (MustUsePockettedSpecialAmmo())
            StartPockettedSpecial();
        else
            PressSpecial();
    }
    // Releases do not look at ignoreHighFivePressTime, so a hold begun before the block can still
    // end.
    if (!special && wasSpecial) ReleaseSpecial();
    if (Pressed(highFive, wasHighFive) && ignoreHighFivePressTime <= 0.0f) {
        PressHighFiveMelee(false);
        SetGestureAnimation(GestureElement::Gestures::None);
    }
    if (!highFive && wasHighFive) ReleaseHighFive();
    if (!fire && wasFire) ReleaseFire();

    if (IsLockedInMelee()) {
        // Cleared after the press tests, so the release handlers above have already seen the real
        // buttons of this frame.
        special = fire = false;
        if (cancelMeleeOnChangeDirection) {
            // Pushing against the facing breaks off the melee, when the attack allows it.
            if (Direction() > 0 && left) CancelMelee();
            if (Direction() < 0 && right) CancelMelee();
        }
    }
    if (!IsAlive()) ClearFireInput();
    RunForcedInput();
    // Comes after the forced holds so that acid can take their left and right away too. At an
    // acidMeltTimer of -0.2 only the jump is lost besides the attacks; at -0.6 the unit can no
    // longer steer.
    if (hasBeenCoverInAcid) {
        special = fire = highFive = false;
        if (acidMeltTimer < 0.0f) buttonJump = false;
        if (acidMeltTimer < -0.5f) left = right = false;
    }
    if (Pressed(usingSpecial2, wasUsingSpecial2)) PressSpecial2();
    if (Pressed(usingSpecial3, wasUsingSpecial3) || Pressed(usingSpecial4, wasUsingSpecial4))
        SetFrame(0);
}

void TestMarvadiAnim::RunIdleTime() {
    UnitWorld& world = UnitWorld::Current();
    // The player's bubble is the effects' to keep over the hero.
    PlayerBubbleFeedback& bubbles = PlayerBubbleFeedback::Get();
    // Looked up once and tested first by bubbleShowing, so a hero without a bubble is never asked
    // whether it shows.
    const bool hasBubble =
        Map::IsPlayerSlot(playerNum()) && bubbles.HasPlayerBubble(transform(), playerNum());
    const auto bubbleShowing = [&] {
        return hasBubble && bubbles.PlayerBubbleShowing(transform(), playerNum());
    };
    // Either delay is shorter than the 15 seconds below, so an idle player is shown the bubble
    // before becoming eligible for a kick.
    float bubbleDelay =
        world.GetPlayersPlayingCount() > 2 || world.AlwaysShowBubbles() ? 1.0f : 10.0f;
    // Death counts as activity, so a hero waiting to come back gathers no idle time.
    if (up || down || left || right || fire || buttonJump || special || highFive || health < 1) {
        idleTime = 0.0f;
        ElgilbleToBeKicked = false;
        StopKickBubble();
    } else {
        idleTime += engine::Time::unscaledDeltaTime();
        // Needs a network game and a second living player; someone alone is never marked.
        if (world.GetPlayersAliveCount() > 1 && idleTime >= 15.0f && !Connect::IsOffline()) {
            if (bubbleShowing()) StopBubble();
            ElgilbleToBeKicked = true;
        }
    }
    if (idleTime >= bubbleDelay && !Map::State().isEditing && hasBubble && !bubbleShowing() &&
        !ElgilbleToBeKicked)
        ShowStartBubble();
}

void TestMarvadiAnim::RunRemoteCarInput() {
    TestMarvadiAnim& car = *remoteCar;
    // The car's old flags are saved before the new ones arrive, so its own press and release tests
    // keep working.
    car.wasUp = car.up, car.wasDown = car.down, car.wasLeft = car.left, car.wasRight = car.right;
    car.wasButtonJump = car.buttonJump;
    car.up = up, car.down = down, car.left = left, car.right = right;
    car.buttonJump = buttonJump;
    buttonJump = up = down = left = right = false;
    if (Pressed(special, wasSpecial) || Pressed(fire, wasFire)) {
        // The detonating press must not also fire the hero's gun.
        canFireDelay = 0.3f;
        if (auto* bomb = dynamic_cast<ExplosiveRemote*>(&car)) bomb->Explode();
        // Either press gives up control, even when the car is not an ExplosiveRemote and nothing
        // explodes.
        remoteCar = nullptr;
    }
    // Cleared only after the test above has used them.
    fire = special = false;
}

void TestMarvadiAnim::RunRemoteProjectileInput() {
    auto* steered = dynamic_cast<SteeredProjectile*>(remoteProjectile.get());
    if (steered == nullptr) return;
    // At double speed the projectile no longer answers to the directions. Before that each call
    // passes one zero part, so there are no diagonals: with up and right held the last call is (s,
    // 0).
    if (!steered->doubleSpeed()) {
        float s = steered->GetSuggestedSpeed();
        if (up) steered->SetSpeed(0.0f, s);
        if (down) steered->SetSpeed(0.0f, -s);
        if (left) steered->SetSpeed(-s, 0.0f);
        if (right) steered->SetSpeed(s, 0.0f);
    }
    buttonJump = up = down = left = right = false;
    // Nothing is destroyed until more than 0.56 seconds after projectileTime. After that fire
    // works at either speed, but usingSpecial only before the speed is doubled.
    if (Now() - projectileTime > 0.56 &&
        (Pressed(fire, wasFire) ||
         (Pressed(usingSpecial, wasUsingSpecial) && !steered->doubleSpeed()))) {
        usingSpecial = usingPockettedSpecial = false;
        DestroyRemoteProjectile();
    }
    usingPockettedSpecial = usingSpecial = fire = false;
    // Renewed on each steered frame, so the full quarter second is still ahead when steering
    // stops.
    controllingProjectileDelay = 0.25f;
    if (Pressed(special, wasSpecial) && !steered->doubleSpeed())
        steered->SetDoubleSpeedOnAllPeers();
    // The projectile decides when control ends; only then do all peers drop the temporary target
    // and does this unit forget the projectile.
    if (steered->StopBeingControlled()) {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<HeroController>("RemoveTemporaryPlayerTarget"), true,
                        playerNum());
        remoteProjectile = nullptr;
    }
}

// Leaves remoteProjectile set; the steering code drops it once the projectile reports that it is
// no longer controlled.
void TestMarvadiAnim::DestroyRemoteProjectile() {
    controllingProjectile = false;
    if (auto* steered = dynamic_cast<SteeredProjectile*>(remoteProjectile.get())) steered->Death();
}

void TestMarvadiAnim::CheckTriggerActionInput() {
    wasUp = up, wasFire = fire, wasSpecial = special, wasButtonTaunt = buttonTaunt;
    wasUsingSpecial = usingSpecial, wasDown = down, wasLeft = left, wasButtonJump = buttonJump;
    wasRight = right, wasHighFive = highFive, wasUsingSpecial2 = usingSpecial2;
    wasUsingSpecial3 = usingSpecial3, wasUsingSpecial4 = usingSpecial4;
    // Tested after the saving above, so no stale press is left over from the time before death.
    if (health < 1) return;
    CharacterCommand* command = controllingTriggerAction->GetCurrentCommand(this);
    if (command == nullptr) return;
    switch (command->type) {
        case CharacterCommandType::AICommand:
            // The brain gets the whole frame through CheckInput. A unit without one completes the
            // command at once, so it cannot hold up those that follow.
            if (GetComponent<PolymorphicAI>() != nullptr)
                CheckInput();
            else
                controllingTriggerAction->CompleteCurrentCommand(this);
            return;
        case CharacterCommandType::Animation:
        case CharacterCommandType::DropBrainBox:
            return;
        case CharacterCommandType::Move:
            break;
    }
    fire = special = false;
    auto* agent = GetComponent<PathAgent>();
    if (agent == nullptr) return;  // the command never completes
    const int targetC = command->target.CollumnAdjusted(), targetR = command->target.RowAdjusted();
    // A new path is asked for only when there is none or it leads elsewhere, and then no more than
    // once in 0.1 seconds, counting each request.
    const NavPath* path = agent->CurrentPath();
    if ((path == nullptr || !(path->TargetPoint == command->target)) &&
        Now() - lastPathingTime > 0.1) {
        ++pathingAttempts;
        agent->GetPath(targetC, targetR, 10.0f);
        lastPathingTime = static_cast<float>(Now());
    }
    if (agent->CurrentPath() != nullptr)
        agent->GetMove(left, right, up, down, buttonJump, climbButton);
    RunForcedInput();
    // Ten requests end the command even short of the target. With nine gaps of over 0.1 seconds
    // between them, an unreachable target is given up after 0.9 seconds at the earliest.
    if ((collumn == targetC && row == targetR) || pathingAttempts >= 10) {
        controllingTriggerAction->CompleteCurrentCommand(this);
        pathingAttempts = 0;
        // The brain's own plans would fight the next command.
        if (auto* brain = dynamic_cast<UnitBrain*>(GetComponent<PolymorphicAI>()))
            brain->ClearActionQueue(true);
    }
}

void TestMarvadiAnim::GetEnemyMovement() {
    // A local that takes the climb answer of an older brain, so climbButton keeps its value.
    bool ignoredClimb = climbButton;
    UnitBrainButtons buttons{left,          right,         up,           down,
                             buttonJump,    fire,          usingSpecial, usingSpecial2,
                             usingSpecial3, usingSpecial4, climbButton};
    // The enemy brain is a unit brain by its class: no type test each frame.
    if (PolymorphicAI* ai = enemyAI.get()) {
        // The cast is unchecked: enemyAI must hold a UnitBrain, and any other kind of brain put
        // there makes this undefined behaviour.
        static_cast<UnitBrain*>(ai)->GetInput(buttons);
        return;
    }
    // An older brain gives no climb button.
    if (auto* brain = GetComponent<UnitBrain>()) {
        UnitBrainButtons older{left,          right,         up,           down,
                               buttonJump,    fire,          usingSpecial, usingSpecial2,
                               usingSpecial3, usingSpecial4, ignoredClimb};
        brain->GetInput(older);
    }
}

// Each hold overrides the buttons until its time is up, then lets go of them once and leaves later
// frames alone. With holdUpTime at 0.03 and t at 0.02, the first call leaves 0.01 and keeps up
// pressed; the second goes below zero and releases it. The blocks run in order, so when left and
// right holds are both running the right one wins.
void TestMarvadiAnim::RunForcedInput() {
    if (holdUpTime > 0.0f) {
        holdUpTime -= t;
        up = holdUpTime > 0.0f;
        if (up) down = left = right = false;
    }
    if (holdLeftTime > 0.0f) {
        holdLeftTime -= t;
        if (holdLeftTime > 0.0f) {
            // A sideways hold presses up as well, and its end releases both.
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

// ---- presses and releases ----

void TestMarvadiAnim::PressDashButton() {
    // CheckDashing calls this on each frame the button is held, so a dash also starts when a
    // direction is added later.
    if (!dashing && (left || right)) StartDashing();
}

void TestMarvadiAnim::ReleaseDashButton() {
    if (!dashing) return;
    // StopDashing then returns the speed factor to 1 on the ground, but in the air it remembers
    // the current one for the landing.
    dashing = false;
    StopDashing();
}

void TestMarvadiAnim::PressSpecial() {
    if (hasBeenCoverInAcid || doingMelee) return;
    // Only marks the special as running and restarts the frames; UseSpecial spends the ammo and
    // throws.
    usingSpecial = true;
    SetFrame(0);
    pressSpecialFacingDirection = static_cast<int>(transform().localScale().x);
}

// True while the unit holds a grenade or a mook, or while a special is running.
bool TestMarvadiAnim::MustIgnoreHighFiveMeleePress() {
    return heldGrenade || heldMook || usingSpecial || usingSpecial2 || usingSpecial3 ||
           usingSpecial4;
}

void TestMarvadiAnim::ClearFireInput() {
    // special and highFive are cleared along with their was flags, so the clearing itself does not
    // read as a release.
    fire = usingPockettedSpecial = usingSpecial = special = wasSpecial = highFive = wasHighFive =
        false;
}

// Clears both sides of each button so that no press or release follows. The usingSpecial flags are
// not touched.
void TestMarvadiAnim::ClearAllInput() {
    highFive = wasHighFive = right = down = left = buttonJump = buttonHighFive = buttonTaunt = up =
        false;
    wasRight = wasDown = wasLeft = wasButtonJump = wasButtonHighFive = wasButtonTaunt = wasUp =
        false;
    special = wasSpecial = fire = wasFire = false;
}

void TestMarvadiAnim::NotPressingJump() {
    wallClimbing = false;
}

// ---- zombies ----

void TestMarvadiAnim::CalculateZombieInput() {
    // reviveSource must be set, which CheckInput tests before calling. The delay is passed by
    // reference, but CopyInput below ignores it and hands over the reviver's current buttons.
    zombieDelay -= t;
    reviveSource->CopyInput(this, zombieDelay, up, down, left, right, fire, buttonJump, special,
                            highFive);
    // A zombie never uses specials or melee.
    special = highFive = false;
}

// Runs on the reviver and writes into the zombie's flags. When the reviver is dead, up_ keeps
// whatever value the zombie already had.
void TestMarvadiAnim::CopyInput(TestMarvadiAnim*, float&, bool& up_, bool& down_, bool& left_,
                                bool& right_, bool& fire_, bool& buttonJump_, bool& special_,
                                bool& highFive_) {
    if (health < 1) {
        // A dead reviver lets go of everything but up.
        down_ = left_ = right_ = fire_ = buttonJump_ = special_ = highFive_ = false;
        return;
    }
    up_ = up, down_ = down, left_ = left, right_ = right, fire_ = fire;
    buttonJump_ = buttonJump, special_ = special, highFive_ = highFive;
}
