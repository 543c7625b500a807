/*
 * Runs a swordsman's directional strikes, his air dashes and a special flurry that chains strikes
 * from target to target. StartFiring picks a strike from the held direction and restarts
 * attackFrames; the animate methods then set speeds and timing by that counter, while RunFiring
 * deals the hits in its strike window. A direction is spent once used, until a hit or an air dash
 * gives it back. In the flurry, ContinueFlurry starts the next strike through UseSpecial as long
 * as the last one hit and strikes remain. While usingSpecial is set he also passes through floors,
 * ceilings and walls and ignores gravity.
 */
#include "heroes/roster/shenvar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/afterimage_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "map/map_controller.hpp"
#include "players/hero_controller.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(Shenvar) {}

void Shenvar::Awake() {
    Rukhan::Awake();
    // Set after the base Awake, so these values stand over any it gives.
    attackForwardsStrikeFrame = 2;
    defaultAirdashDelay = 0.075f;
    // His melee button air dashes.
    canAirdash = true;
}

void Shenvar::Update() {
    Rukhan::Update();
    // Counts on below zero; the pause is over only once it is negative, which is what CanAddXSpeed
    // and ApplyFallingGravity test.
    postAttackHitPauseTime -= t;
    if (AttackRunning() && xIAttackExtra != 0.0f) {
        // The after-images of a lunge come at a steady pace of real time.
        const float scale = engine::Time::timeScale();
        faderTrailDelay -= scale > 0.0f ? t / scale : t;
        if (faderTrailDelay < 0.0f) {
            CreateFaderTrailInstance();
            faderTrailDelay = 0.034f;
        }
    }
}

void Shenvar::CreateFaderTrailInstance() {
    if (engine::SpriteSM* body = sprite.get())
        AfterimageFeedback::Get().Afterimage(transform(), *body, {0.15f, 0.15f, true});
}

void Shenvar::CheckInput() {
    // Comes first so that the base input handling already runs on the flurry's own time step.
    PickFlurryFrameTime();
    Rukhan::CheckInput();
}

void Shenvar::PickFlurryFrameTime() {
    if (!usingSpecial) return;  // the controller's frame time stands
    const float d = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFrameTime);
    const float s = engine::Time::timeScale();
    // Real time is the world's frame time undone by its scale. A stopped world
    // (scale 0, as when the game is paused) has nothing to undo: the hero
    // stands still with it. And one step stays within the longest frame any
    // unit takes, or a nearly stopped world would carry him through blocks in
    // a single step.
    const float real = s > 0.0f ? std::clamp(d / s, 0.0f, kMaxFrameTime) : 0.0f;
    // Without ignoreTimescale he feels half of the slowdown: a frame time of 0.002 at scale 0.1 is
    // 0.02 in real time and gives t 0.011, as long as the longest frame allows 0.02.
    t = ignoreTimescale ? real : (real + d) * 0.5f;
}

// ---- the strikes ----

void Shenvar::StartFiring() {
    startNewAttack = hasPlayedAttackHitSound = hasHitWithWall = hasHitWithSlice = false;
    airdashTime = 0.0f;
    // Each flurry strike starts in real time; a hit takes this away again in TimeBump.
    if (usingSpecial) ignoreTimescale = true;
    if (OnGround()) StopAirDashing();
    // Unlike the sword's own, a press during any frame of an attack waits.
    if (AttackRunning()) {
        startNewAttack = true;
        return;
    }
    const float f = FacingSign();
    // Up goes before down, and down before the sides. A spent direction falls through to the next
    // one held, so up and right together give a rising strike first and then a lunge.
    if (up && !hasAttackedUpwards) {
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        FireFlashAvatar();
        MakeShenvarSound();
        // The old attack is ended before the new flag and frame count are set, so that ending it
        // cannot undo them.
        StopRukhanAttack();
        // Only caps the rise during the wind-up; the real upward speed comes at the strike frame.
        yI = std::min(yI, 50.0f);
        attackUpwards = true;
        jumpTime = 0.0f;
        attackFrames = 0;
        hasAttackedUpwards = true;
        airdashDirection = DirectionEnum::Up;
    } else if (down && !hasAttackedDownwards) {
        SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        FireFlashAvatar();
        // The flurry drops straight down at once. The ordinary strike first hops up and forward,
        // and AnimateAttackDownwards turns it into a dive at the strike frame.
        if (usingSpecial) {
            xI = 0.0f;
            yI = -100.0f;
        } else {
            yI = 150.0f;
            xI = f * 80.0f;
        }
        MakeShenvarSound();
        attackDownwards = true;
        attackFrames = 0;
        jumpTime = 0.0f;
        hasAttackedDownwards = true;
        airdashDirection = DirectionEnum::Down;
    } else if ((left || right) && !hasAttackedForwards) {
        // The row flips between 0 and 1, so lunges in a row draw from cell rows 8 and 9 in turn.
        if (right) attackSpriteRow = (attackSpriteRow + 1) % 2;
        FireFlashAvatar();
        if (left) attackSpriteRow = (attackSpriteRow + 1) % 2;
        if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
        StopRukhanAttack();
        // The lunge's speed is kept apart from xI and lasts until a hit or the frame after the
        // strike frame clears it.
        xIAttackExtra = left ? -200.0f : 200.0f;
        MakeShenvarSound();
        attackForwards = true;
        postAttackHitPauseTime = 0.0f;
        attackFrames = 0;
        yI = 0.0f;
        jumpTime = 0.0f;
        hasAttackedForwards = true;
        ChangeFrame();
        CreateFaderTrailInstance();
        airdashDirection = left ? DirectionEnum::Left : DirectionEnum::Right;
    } else {
        // Reached with no direction held, or when those held are all spent. This is the base sword
        // swing, at damage 2 instead of the 5 of a directional strike.
        attackHasHit = false;
        groundSwordDamage = 2;
        ClearCurrentAttackVariables();
        UseFire();
        FireFlashAvatar();
        return;
    }
    ChangeFrame();
    groundSwordDamage = 5;
    ClearCurrentAttackVariables();
}

void Shenvar::RunFiring() {
    // The pull towards the target is worked out anew each call, so it ends as soon as the attack,
    // the flurry or the target does.
    specialAttackXIBoost = specialAttackYIBoost = 0.0f;
    if (fire) rollingFrames = 0;
    if (!AttackRunning()) return;
    if (usingSpecial) {
        // The flurry digs through the ground it passes and homes on its target.
        MapController::DamageGround(this, MapUnitHits::GetModifiedDamage(10, playerNum()),
                                    DamageType::Bullet, 8.0f, x, y + 4.0f);
        // Each axis pulls by itself and rests within 8 of the target, which stops him swinging
        // about it. A target 20 to the right and 5 below gives 128 in x and nothing in y. After a
        // hit the pull is off.
        if (Unit* target = specialTargetUnit.get(); target != nullptr && !attackHasHit) {
            if (target->x > x + 8.0f) specialAttackXIBoost = 128.0f;
            if (target->x < x - 8.0f) specialAttackXIBoost = -128.0f;
            if (target->y > y + 8.0f) specialAttackYIBoost = 128.0f;
            if (target->y < y - 8.0f) specialAttackYIBoost = -128.0f;
        }
    }
    // Deflecting starts one frame before the blade can hit. For a strike frame of 2 that means
    // deflecting from frame 1 and hitting from 2 to 5, or to 6 on the way down.
    const int s = StrikeFrame();
    if (!attackHasHit && attackFrames >= s - 1) DeflectProjectiles();
    const int last = attackDownwards ? 6 : 5;
    if (attackFrames < s || attackFrames > last) return;
    // Units are tried before attackHasHit is looked at, so a swing that has already hit can still
    // strike others that come into reach.
    if (StrikeUnits()) {
        if (!hasHitWithSlice) PlaySliceSound();
        OnStrikeHit();
        return;
    }
    // The blade meets the ground only if it has hit nothing else; the flag is read again after
    // deflecting for the same reason.
    if (attackHasHit) return;
    DeflectProjectiles();
    if (attackHasHit) return;
    const float f = FacingSign();
    if (attackForwards) {
        // The second ray is tried only when the first finds nothing: higher up for a lunge, at a
        // flatter angle for the other two.
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f, 0.0f, 0.0f}, 9.0f))
            FireWeaponGround(x + f * 3.0f, y + 12.0f, {f, 0.0f, 0.0f}, 9.0f);
    } else if (attackUpwards) {
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.5f, 1.0f, 0.0f}, 12.0f))
            FireWeaponGround(x + f * 3.0f, y + 6.0f, {f, 0.5f, 0.0f}, 12.0f);
    } else {
        if (!FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.4f, -1.0f, 0.0f}, 14.0f))
            FireWeaponGround(x + f * 3.0f, y + 6.0f, {f * 0.8f, -0.2f, 0.0f}, 12.0f);
    }
}

void Shenvar::OnStrikeHit() {
    // hasHitThisAttack is what later lets ContinueFlurry go on to another strike.
    hasHitWithSlice = attackHasHit = hasHitThisAttack = true;
    if (attackForwards) {
        // A lunge that connects makes every direction available again.
        hasAttackedDownwards = hasAttackedUpwards = hasAttackedForwards = false;
        TimeBump();
        xIAttackExtra = 0.0f;
        // For this long gravity and added side speed are both held off, so with his speed zeroed
        // he hangs where he struck.
        postAttackHitPauseTime = 0.2f;
        xI = yI = 0.0f;
        for (const auto& struck : alreadyHit)
            if (Unit* u = struck.get()) u->BackSomersault(false);
    } else if (attackUpwards) {
        // A rising hit gives back the other directions but not up, and a downward hit does not
        // give back down. Rises and dives can so alternate in the air for as long as they connect.
        hasAttackedDownwards = hasAttackedForwards = false;
        TimeBump();
    } else {
        hasAttackedForwards = hasAttackedUpwards = false;
        xIAttackExtra = 0.0f;
        TimeBump();
        postAttackHitPauseTime = 0.25f;
        xI = yI = 0.0f;
    }
}

void Shenvar::TimeBump() {
    if (usingSpecial) {
        // From here until the next StartFiring he shares half of the slowdown that the hit brings,
        // instead of none.
        ignoreTimescale = false;
        LevelFlowFeedback::Get().StopTime(2.0f, 0.01f, 0.0f, false, false, true);
        return;
    }
    LevelFlowFeedback::Get().StopTime(0.025f, 0.1f, 0.0f, false, false, false);
}

void Shenvar::MakeShenvarSound() {
    const float now = Now();
    // Outside the flurry the shout comes at most once in 0.3 s; in the flurry each strike has its
    // own.
    if (now - lastShenvarSoundTime <= 0.3f && !usingSpecial) return;
    lastShenvarSoundTime = now;
    PlayMeleeClip(&SoundHolder::attack3Sounds, 0.6f);
}

// A miss ends the flurry. After a hit UseSpecial may already have started another strike, with new
// flags and attackFrames at 0, so a caller must look at usingSpecial before it touches the attack
// again.
void Shenvar::ContinueFlurry() {
    if (!usingSpecial) return;
    if (hasHitThisAttack)
        UseSpecial();
    else
        usingSpecial = false;
}

void Shenvar::AnimateAttackUpwards() {
    DeactivateGun();
    const int s = attackUpwardsStrikeFrame;
    const int c = usingSpecial ? 0 : 24;
    frameRate = attackFrames < s ? 0.0667f : 0.045f;
    if (attackFrames == s) {
        yI = 240.0f;
        xI = FacingSign() * 50.0f;
        PlayAttackSound();
    }
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == s + 1) {
        startNewAttack = false;
        StartFiring();
    }
    // A rise that has hit stops at frame 6 and hangs for a quarter of a second; one that missed
    // keeps its speed.
    if (attackFrames == 6 && hasHitThisAttack) {
        xIAttackExtra = 0.0f;
        xI = yI = 0.0f;
        postAttackHitPauseTime = 0.25f;
    } else if (attackFrames == 8) {
        // Noted beforehand because ContinueFlurry can clear usingSpecial. Only if it was set and
        // still is has a new strike begun, and going on would end that one.
        const bool inFlurry = usingSpecial;
        ContinueFlurry();
        if (inFlurry && usingSpecial) return;  // the next strike runs
        if (startNewAttack) {
            StopRukhanAttack();
            ChangeFrame();
            return;
        }
    }
    if (attackFrames > 9) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    // Drawn only if the rise is still the current attack; the last frames hold cell 7.
    if (attackUpwards) SetCell(c + std::min(attackFrames, 7), 10);
}

void Shenvar::AnimateAttackDownwards() {
    DeactivateGun();
    const int s = attackDownwardsStrikeFrame;
    frameRate = attackFrames < s ? 0.0667f : (attackFrames <= 5 ? 0.045f : 0.066f);
    if (attackFrames < s + 2) CreateFaderTrailInstance();
    if (startNewAttack && attackFrames == s + 1) {
        startNewAttack = false;
        StartFiring();
    }
    if (attackFrames == s) {
        // A flurry strike that has already hit keeps the vertical speed OnStrikeHit zeroed instead
        // of diving on past its target.
        if (!(usingSpecial && hasHitThisAttack)) yI = -250.0f;
        xI = FacingSign() * 60.0f;
        PlayAttackSound();
    }
    // A waiting press cuts the recovery short at frame 6; otherwise it runs through frame 8.
    if (attackFrames > 8 || (attackFrames == 6 && startNewAttack)) {
        StopRukhanAttack();
        ChangeFrame();
        return;
    }
    SetCell(24 + std::min(attackFrames, 7), 11);
    // Stays last, since it may start the next strike, whose state nothing here may then overwrite.
    if (attackFrames == 7) ContinueFlurry();
}

void Shenvar::AnimateAttackForwards() {
    DeactivateGun();
    const int s = attackForwardsStrikeFrame;
    const int c = usingSpecial ? 0 : 24;
    frameRate = 0.045f;
    if (attackFrames < s + 1) CreateFaderTrailInstance();
    if (attackFrames == 8) {
        const bool inFlurry = usingSpecial;
        ContinueFlurry();
        if (inFlurry && usingSpecial) return;  // the next strike runs
        if (startNewAttack) {
            startNewAttack = false;
            StartFiring();  // queues it again: it starts as this attack ends
        }
    }
    if (attackFrames == s) {
        const float f = FacingSign();
        FireWeaponGround(x + f * 9.0f, y + 6.0f, {f, 0.0f, 0.0f}, 8.0f);
        PlayAttackSound();
    }
    // The lunge carries him through the strike frame and no further.
    if (attackFrames == s + 1) xIAttackExtra = 0.0f;
    if (attackFrames >= 8) {
        StopRukhanAttack();
        return;
    }
    SetCell(c + std::min(attackFrames, 7), 8 + attackSpriteRow);
}

void Shenvar::StopRukhanAttack() {
    hasHitThisAttack = false;
    // Restores the flag after the base call, so ending one strike does not end the flurry it
    // belongs to.
    wasUsingSpecial = usingSpecial;
    Rukhan::StopRukhanAttack();
    usingSpecial = wasUsingSpecial;
}

bool Shenvar::CanAddXSpeed() {
    // Rising and diving strikes set their own side speed at the strike frame, and steering would
    // change it.
    if (attackUpwards || attackDownwards) return false;
    return postAttackHitPauseTime < 0.0f;
}

void Shenvar::ApplyFallingGravity() {
    // A hit holds him in the air; the flurry ignores gravity.
    if (postAttackHitPauseTime < 0.0f && !usingSpecial) Rukhan::ApplyFallingGravity();
}

void Shenvar::Jump(bool wallJump) {
    if (usingSpecial) return;
    Rukhan::Jump(wallJump);
}

void Shenvar::Land() {
    // The flurry flies through ground, so touching it counts as no landing. Otherwise a landing
    // ends a dive at once, whatever its frame.
    if (usingSpecial) return;
    if (attackDownwards) {
        attackDownwards = false;
        attackFrames = 0;
    }
    ThrowingKnifeVek::Land();
}

void Shenvar::HitCeiling(const GridProbe::Hit& ceilingHit) {
    if (usingSpecial) return;
    ThrowingKnifeVek::HitCeiling(ceilingHit);
    if (attackUpwards) {
        attackUpwards = false;
        attackFrames = 0;
    }
}

bool Shenvar::ConstrainToFloor(float& yIT_) {
    // False reports no contact, which lets the flurry carry him through; the ceiling and wall
    // tests do the same.
    return usingSpecial ? false : Rukhan::ConstrainToFloor(yIT_);
}

bool Shenvar::ConstrainToCeiling(float& yIT_) {
    return usingSpecial ? false : Rukhan::ConstrainToCeiling(yIT_);
}

bool Shenvar::ConstrainToWalls(float& yIT_, float& xIT_) {
    return usingSpecial ? false : Rukhan::ConstrainToWalls(yIT_, xIT_);
}

void Shenvar::SetGunPosition(float xOffset, float yOffset) {
    // Goes straight to ThrowingKnifeVek, past Rukhan, as do the next few methods.
    ThrowingKnifeVek::SetGunPosition(xOffset, yOffset);
}

void Shenvar::PlayAttackSound() {
    ThrowingKnifeVek::PlayAttackSound();
}

bool Shenvar::Inseminate(AlienFaceHugger* hugger, float xForce, float yForce) {
    return ThrowingKnifeVek::Inseminate(hugger, xForce, yForce);
}

void Shenvar::RunMovement() {
    ThrowingKnifeVek::RunMovement();
}

void Shenvar::FireFlashAvatar() {
    avatarGunFireTime = usingSpecial ? 0.5f : 0.1f;
}

// ---- the flurry ----

void Shenvar::PressSpecial() {
    if (hasBeenCoverInAcid || health < 1 || SpecialAmmo() < 1 || usingSpecial) {
        HeroController::FlashSpecialAmmo(playerNum());
        return;
    }
    if (actionState() == ActionState::ClimbingLadder) SetActionState(ActionState::Jumping);
    Rukhan::PressSpecial();
    if (!usingSpecial) return;  // in a melee: the controller refused it
    // The count is set before UseSpecial, which ends the flurry at once when none are left. Ammo
    // is paid only here, after the base has accepted the special, so a refused press costs
    // nothing.
    specialHitsLeft = kFlurryStrikes;
    SetSpecialAmmo(SpecialAmmo() - 1);
    UseSpecial();
    PlaySpecial4Sound(0.5f);
    PlayMeleeClip(&SoundHolder::specialAttackSounds, 0.7f);
}

void Shenvar::UseSpecial() {
    if (specialHitsLeft < 1) {
        usingSpecial = false;
        return;
    }
    float sx = x, sy = y;
    // The search centre lies one search range ahead, so the area covered starts at him and reaches
    // twice that range in the chosen direction.
    if (up) {
        sy = y + kFlurrySearch;
    } else {
        if (!down && !left && !right) {
            // With no direction held he presses on the way he faces.
            if (FacingSign() > 0.0f)
                right = true;
            else
                left = true;
        }
        if (down)
            sy = y - kFlurrySearch;
        else if (right)
            sx = x + kFlurrySearch;
        else if (left)
            sx = x - kFlurrySearch;
    }
    specialTargetUnit = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Unit* u :
         MapUnitSearches::GetUnitsInRange(static_cast<int>(kFlurrySearch), sx, sy, false)) {
        // Players' units and the dead are passed over. The nearest is measured from him, not from
        // the search centre; with none found the target stays null and the strike flies without a
        // pull.
        if (u == nullptr || u->playerNum() >= 0 || u->health <= 0) continue;
        const float d = std::hypot(u->x - x, u->y - y);
        if (d < best) {
            best = d;
            specialTargetUnit = u;
        }
    }
    // The finished strike's flags must go first, or StartFiring would take it as still running and
    // only queue the new one. Freeing the directions lets the same one be struck again and again.
    attackUpwards = attackDownwards = attackForwards = false;
    hasAttackedUpwards = hasAttackedDownwards = hasAttackedForwards = false;
    StartFiring();
    --specialHitsLeft;
}

void Shenvar::AnimateSpecial() {
    if (attackDownwards)
        AnimateAttackDownwards();
    else if (attackUpwards)
        AnimateAttackUpwards();
    else if (attackForwards)
        AnimateAttackForwards();
}

// ---- air dashes ----

void Shenvar::PressHighFiveMelee(bool forceHighFive) {
    const bool dash =
        (up && CanAirDash(DirectionEnum::Up)) || (right && CanAirDash(DirectionEnum::Right)) ||
        (left && CanAirDash(DirectionEnum::Left)) || (down && CanAirDash(DirectionEnum::Down));
    if (dash) {
        // Holding the button dashes once only, and it does not fall back to a melee while a dash
        // is possible.
        if (wasHighFive && !forceHighFive) return;
        if (up && CanAirDash(DirectionEnum::Up))
            AirDashUp();
        else if (right && CanAirDash(DirectionEnum::Right))
            AirDashRight();
        else if (left && CanAirDash(DirectionEnum::Left))
            AirDashLeft();
        else
            AirDashDown();
        return;
    }
    // No melee starts while a dash is under way.
    if (airdashTime <= 0.0f) Rukhan::PressHighFiveMelee(false);
}

void Shenvar::AirDashRight() {
    // A dash in any direction gives back all three strikes, so strikes and dashes can be chained
    // in the air.
    hasAttackedForwards = hasAttackedUpwards = hasAttackedDownwards = false;
    Rukhan::AirDashRight();
}

void Shenvar::AirDashLeft() {
    hasAttackedForwards = hasAttackedUpwards = hasAttackedDownwards = false;
    Rukhan::AirDashLeft();
}

void Shenvar::AirDashUp() {
    hasAttackedForwards = hasAttackedUpwards = hasAttackedDownwards = false;
    Rukhan::AirDashUp();
    // Set after the base call so that the shorter time stands: an upward dash lasts half as long.
    airdashTime = airdashMaxTime * 0.5f;
}

void Shenvar::AirDashDown() {
    hasAttackedForwards = hasAttackedUpwards = hasAttackedDownwards = false;
    Rukhan::AirDashDown();
}

void Shenvar::PlayAidDashSound() {
    PlaySpecialAttackSound(0.5f);
}

void Shenvar::AnimateAirdash() {
    switch (airdashDirection) {
        case DirectionEnum::Up:
            DeactivateGun();
            SetCell(1, 6);
            return;
        case DirectionEnum::Down:
            // Until he falls faster than 50 the jump frames are shown, so the dive pose waits for
            // real speed.
            if (yI > -50.0f) return AnimateJumping();
            DeactivateGun();
            SetCell(2, 6);
            return;
        case DirectionEnum::Left:
        case DirectionEnum::Right:
            DeactivateGun();
            // One cell for the wind-up while the delay runs, another for the dash itself.
            SetCell(airDashDelay > 0.0f ? 18 : 0, 6);
            return;
        default:
            StopAirDashing();
    }
}
