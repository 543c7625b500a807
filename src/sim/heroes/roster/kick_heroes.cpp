/*
 * Runs the melee kicks of two heroes, a flying kick that can split to both sides and a roundhouse
 * with a pause in the middle. Starting a kick sets its frame and flags, and the animation step
 * then opens the hit window, adds the hop and ends the kick by frame number. The attack methods
 * set meleeHasHit, which stops the animation from striking again. Both heroes share one movement
 * rule, in which only a dashing kick steers itself. Knockback grows with horizontal speed on top
 * of a fixed 350.
 */
#include "heroes/roster/kick_heroes.hpp"

#include <algorithm>
#include <cmath>

#include "feedback/achievement_feedback.hpp"
#include "map/map.hpp"
#include "units/unit_hits.hpp"

namespace kick_heroes {

void RunKickMovement(VekBase& v) {
    v.ApplyFallingGravity();
    // Falling speeds are negative, so this raises yI to the limit when gravity has taken it lower.
    if (v.yI < v.maxFallSpeed) v.yI = v.maxFallSpeed;
    // Standing and jumping kicks get gravity only and keep their own xI. The dash rules below are
    // for kicks from the ground.
    if (v.jumpingMelee || !v.dashingMelee) return;
    const float f = v.FacingSign();
    // Frame 0 wipes out the gravity just added, so the dash hangs still before it launches.
    if (v.frame() <= 0) {
        v.xI = v.yI = 0.0f;
    } else if (v.frame() <= 3) {
        // Homes in on the chosen unit. At speed 120 facing right, a target 20 ahead gives 60 + 120
        // = 180, and one 20 behind gives 60 - 120 = -60, which pulls him back. From frame 4 on, xI
        // is left alone.
        if (Unit* target = v.meleeChosenUnit.get())
            v.xI = v.speed * 0.5f * f + (target->x - v.x) * 6.0f;
        else
            v.xI = v.speed * f;
    }
}

}  // namespace kick_heroes

// ---- the flying kick ----

void MarvadiVek::Awake() {
    VekBase::Awake();
    meleeType = MeleeType::MarvadiKick;
    // The kicks tell a standing, a running and a jumping start apart.
    useNewKnifingFrames = true;
}

void MarvadiVek::StartCustomMelee() {
    // From frame 6 on a press starts over at once, and the negative counter holds the first frame
    // a little longer. An earlier press during the kick is queued for frame 7 instead.
    if (frame() >= 6) {
        SetFrame(0);
        counter = -0.05f;
        AnimateMelee();
    } else if (doingMelee) {
        // Pressed again before the kick's end: it chains into another.
        meleeFollowUp = true;
    }
    StartMeleeCommon();
    // Nearly still, the kick splits and strikes both sides.
    if (meleeType == MeleeType::MarvadiKick) splitkick = std::abs(xI) < 30.0f;
    // A kick begun in the air counts as having hopped already, so frame 2 adds no second jump.
    hasJumpedForKick = !IsOnGround();
}

void MarvadiVek::AnimateCustomMelee() {
    frameRate = 0.05f;
    SetSpriteOffset(0.0f, 0.0f);
    rollingFrames = 0;
    // The queued kick resumes at frame 1, not 0. This has to come before the end test at frame 8,
    // which would cancel the melee.
    if (frame() == 7 && meleeFollowUp) {
        counter -= 0.08f;
        SetFrame(1);
        meleeFollowUp = false;
        ResetMeleeValues();
    }
    frameRate = 0.025f;
    if (frame() == 2 && nearbyMook && nearbyMook->CanBeThrown() && highFive) {
        // The kick turns into a throw.
        CancelMelee();
        ThrowBackMook(nearbyMook.get());
        nearbyMook = nullptr;
        return;
    }
    const bool inAir = !IsOnGround();
    if (jumpingMelee) {
        // Lowering the counter delays the next frame, so the pose lasts longer in the air.
        if (frame() == 5 && inAir) counter -= 0.066f;
        // Held in the air, the kick keeps its pose and goes on sweeping.
        if (highFive && inAir && frame() >= 7) SetFrame(6);
    } else if (frame() == 6) {
        counter -= 0.0334f;
    }
    // Tries on each frame from 5 until something is hit. This is why a held jump kick, sent back
    // to frame 6 above, can still catch a unit late in the fall.
    if (frame() >= 5 && !meleeHasHit) PerformMarvadiKickMelee(true, false);
    if (frame() == 2 && !hasJumpedForKick) {
        if (IsOnGround()) yI = 150.0f;
        hasJumpedForKick = true;
    }
    // The split kick has its own row whatever the movement. Otherwise a jump kick changes from row
    // 9 to row 11 once it stops rising.
    const int row = splitkick ? 10 : (jumpingMelee && yI <= 0.0f ? 11 : 9);
    SetCell(frame() + 24, row);
    if (frame() >= 8) {
        SetFrame(7);
        CancelMelee();
    }
}

void MarvadiVek::RunCustomMeleeMovement() {
    kick_heroes::RunKickMovement(*this);
}

// The sign of xI is dropped because the caller applies the direction: 350 at rest, 470 at a speed
// of 120 either way.
float MarvadiVek::CalculateKickForce() {
    return std::abs(xI) + 350.0f;
}

void MarvadiVek::PerformMarvadiKickMelee(bool shouldTryHitTerrain, bool) {
    const float d = static_cast<float>(Direction());
    Map::DamageDoodads(3, DamageType::Melee, x + 4.0f * d, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    // Both sweeps add to one list, so a unit caught in front and behind can be counted once.
    std::vector<Unit*> hit;
    KickDoors(24.0f);
    meleeChosenUnit = nullptr;
    // Terrain is tried first and counts as a hit. A kick that meets only a wall therefore plays no
    // miss sound, and the loop over the units has nothing to do.
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    const float force = CalculateKickForce();
    // A falling jump kick drives its target down, a falling split kick lifts it.
    float lift = 250.0f;
    if (yI < 0.0f && jumpingMelee) lift = splitkick ? 250.0f : -250.0f;
    BloodColor blood = BloodColor::None;
    const auto sweep = [&](float px, float push, float up) {
        if (!MapUnitHits::HitUnits(this, this, playerNum(), 5, DamageType::Melee, 3.0f, 9.0f, px, y,
                                   push, up, false, true, false, false, blood, &hit, false))
            return;
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 1.0f);
        meleeHasHit = true;
    };
    sweep(x + 7.0f * d, d * force, lift);
    // The rear sweep reaches further from his centre, 11 against 7, and pushes away from his back.
    // It lifts by 250 even while he falls.
    if (splitkick) sweep(x - 11.0f * d, -d * force, 250.0f);
    if (meleeHasHit) {
        // Sorting puts equal pointers side by side, which std::unique needs to drop the
        // duplicates. Without it a unit hit by both sweeps would gain two kicks from one.
        std::sort(hit.begin(), hit.end());
        hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
        for (Unit* u : hit) {
            ++u->timesKickedByMarvadiSinceLanding;
            // Awarded on the owner's peer only: every peer runs the kick.
            if (u->timesKickedByMarvadiSinceLanding > 2 && IsMine())
                AchievementFeedback::Get().AwardAchievement(Achievement::kicked_three_times,
                                                            playerNum());
        }
    } else if (!hasPlayedMissSound) {
        PlayMeleeClip(&SoundHolder::alternateMeleeMissSound, 0.3f);
        hasPlayedMissSound = true;
    }
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

// ---- the roundhouse ----

void TolvernVek::Awake() {
    VekBase::Awake();
    meleeType = MeleeType::Custom;
    useNewKnifingFrames = true;
}

void TolvernVek::StartCustomMelee() {
    // The frame is reset before the follow-up test reads it. A press at frame 7 of a running kick
    // therefore goes back to 0 and also sets meleeFollowUp, while one at frame 5 or 6 does
    // neither.
    if (!doingMelee || frame() > 6) {
        SetFrame(0);
        counter = -0.05f;
    }
    if (doingMelee && frame() <= 4) meleeFollowUp = true;
    StartMeleeCommon();
    // Only a dashing kick from the ground hops.
    hasJumpedForKick = !(dashingMelee && IsOnGround());
}

void TolvernVek::RunCustomMeleeMovement() {
    kick_heroes::RunKickMovement(*this);
}

void TolvernVek::AnimateCustomMelee() {
    SetSpriteOffset(0.0f, 0.0f);
    rollingFrames = 0;
    if (frame() == 1) counter -= 0.0334f;
    frameRate = 0.025f;
    if (frame() == 2 && nearbyMook && nearbyMook->CanBeThrown() && highFive) {
        CancelMelee();
        ThrowBackMook(nearbyMook.get());
        nearbyMook = nullptr;
        return;
    }
    if (frame() == 3) {
        // The pause in mid-kick keeps the speed for the follow-through.
        frameRate = 0.125f;
        // Frame 4 reads these back, so the speed must be saved before xI is cleared. An xI of 120
        // on entering the pause returns as 180.
        prePauseXI = xI;
        prePauseYI = yI;
        xI = 0.0f;
    } else if (frame() == 4) {
        xI = 1.5f * prePauseXI;
        yI = prePauseYI;
        frameRate = 0.05f;
    } else if (frame() == 5) {
        frameRate = 0.075f;
    }
    const bool inAir = !IsOnGround();
    // A dash takes precedence when both flags are set, and the kick then uses the ground timing.
    const bool jumping = jumpingMelee && !dashingMelee;
    if (jumping && frame() == 6 && inAir) counter -= 0.066f;
    // A jump kick strikes on frames 4 and 5, after the pause. The others strike on 2 and 3, before
    // the speed returns.
    const bool window = jumping ? (frame() == 4 || frame() == 5) : (frame() == 2 || frame() == 3);
    if (window && !meleeHasHit) PerformRoundHouseKickAttack(true, false);
    // Holding the button in the air keeps the pose at frame 6. That lies outside the hit window,
    // so unlike the flying kick it strikes nobody while held.
    if (jumping && frame() > 6 && inAir && highFive) SetFrame(6);
    if (frame() == 2 && !hasJumpedForKick) {
        if (IsOnGround()) yI = 150.0f;
        hasJumpedForKick = true;
    }
    // In this animation meleeFollowUp only changes the row: a dash pressed again switches from row
    // 9 to 10. A standing kick uses row 10 anyway.
    const bool plainRow = (dashingMelee && !meleeFollowUp) || jumpingMelee;
    SetCell(frame() + 24, plainRow ? 9 : 10);
    if (frame() > 7) {
        SetFrame(7);
        CancelMelee();
    }
}

void TolvernVek::PerformRoundHouseKickAttack(bool shouldTryHitTerrain, bool) {
    const float d = static_cast<float>(Direction());
    Map::DamageDoodads(3, DamageType::Melee, x + 4.0f * d, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    KickDoors(25.0f);
    meleeChosenUnit = nullptr;
    // The push is the hero's speed and 350 whichever way it faces (the speed's
    // sign would weaken every kick to the left).
    const float push = d * (std::abs(xI) + 350.0f);
    // Units come first here, and terrain is tried only if none was hit, so a kick that lands on an
    // enemy leaves the wall behind it alone.
    if (MapUnitHits::HitUnits(this, this, playerNum(), 5, DamageType::Melee, 3.0f, 9.0f,
                              x + 6.0f * d, y, push, 460.0f, false, true, false, true)) {
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 0.7f);
        meleeHasHit = true;
    } else if (!meleeHasHit && shouldTryHitTerrain && TryMeleeTerrain(0, 2)) {
        meleeHasHit = true;
    } else if (!meleeHasHit && !hasPlayedMissSound) {
        PlayMeleeClip(&SoundHolder::alternateMeleeMissSound, 0.3f);
        hasPlayedMissSound = true;
    }
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

// Unlike the roundhouse, this tries the terrain before the units and whatever they do, so one kick
// can strike both. It lifts by 250 instead of 460 and makes no sound on a miss.
void TolvernVek::PerformHaskelKickMelee(bool shouldTryHitTerrain, bool) {
    const float d = static_cast<float>(Direction());
    Map::DamageDoodads(3, DamageType::Melee, x + 4.0f * d, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    KickDoors(20.0f);
    meleeChosenUnit = nullptr;
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    if (MapUnitHits::HitUnits(this, this, playerNum(), 5, DamageType::Melee, 3.0f, 9.0f,
                              x + 7.0f * d, y, d * (std::abs(xI) + 350.0f), 250.0f, false, true,
                              false, true)) {
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 1.0f);
        meleeHasHit = true;
    }
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

KAVOX_REGISTER(MarvadiVek) {}
KAVOX_REGISTER(TolvernVek) {}
