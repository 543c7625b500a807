// The heroes' melee: the three tables that send each of the sixteen melee types
// to its start, animation and movement; the knife (the base of every custom
// melee until its family brings its own), the punch and jetpack punch and the
// smash; their hits on doodads, units, terrain and doors with their sounds;
// follow-ups; and the throw of an enemy picked up by the melee button.

#include <algorithm>
#include <cmath>

#include "enemies/mook.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/parachute.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "terrain/cage.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

namespace {

using Step = void (VekBase::*)();

// Start, animation and movement of each melee type, by its value.
struct MeleeSteps {
    // Calls through these pointers still dispatch virtually, so a hero family that overrides a
    // virtual step gets its own version without touching the tables below.
    Step start, animate, run;
};

constexpr MeleeSteps kKnife{&VekBase::StartKnifeMelee, &VekBase::AnimateKnifeMelee,
                            &VekBase::RunKnifeMeleeMovement};
constexpr MeleeSteps kPunch{&VekBase::StartPunch, &VekBase::AnimatePunch,
                            &VekBase::RunPunchMovement};
constexpr MeleeSteps kCustom{&VekBase::StartCustomMelee, &VekBase::AnimateCustomMelee,
                             &VekBase::RunCustomMeleeMovement};
// The thrown knife starts and draws as a custom melee but moves like a punch, so changes to the
// punch's movement reach it too.
constexpr MeleeSteps kThrowingKnife{&VekBase::StartCustomMelee, &VekBase::AnimateCustomMelee,
                                    &VekBase::RunPunchMovement};
constexpr MeleeSteps kJetpackPunch{&VekBase::StartPunch, &VekBase::AnimatePunch,
                                   &VekBase::RunJetPackPunchMovement};

// The enum's value is the index here, so the order must follow MeleeType exactly. A new type needs
// a row at its own value as well as a larger bound in StepsOf.
constexpr MeleeSteps kMeleeTable[16] = {
    kKnife,          // Knife
    kPunch,          // Punch
    kCustom,         // Disembowel
    kCustom,         // FlipKick
    kCustom,         // Tazer
    kCustom,         // Custom
    kCustom,         // HaskelKick
    kCustom,         // MarvadiKick
    kCustom,         // ChainSaw
    kThrowingKnife,  // ThrowingKnife
    kCustom,         // Smash
    kCustom,         // ZentaroPunch
    kCustom,         // PistolWhip
    kCustom,         // HeadButt
    kCustom,         // TeleportStab
    kJetpackPunch,   // JetpackPunch
};

// The entry of a melee type; none for a value outside the sixteen.
const MeleeSteps* StepsOf(MeleeType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 16 ? &kMeleeTable[i] : nullptr;
}

}  // namespace

// The type is copied so that the animation and movement steps of this melee keep reading
// currentMeleeType even if meleeType changes meanwhile. The enemy search comes before the start
// step, because that step may already animate, and the shared animation step reads nearbyMook. A
// type outside the table still resets the counter and searches, but starts nothing.
void VekBase::StartMelee() {
    counter = 0.0f;
    currentMeleeType = meleeType;
    FindNearbyMook();
    if (const MeleeSteps* s = StepsOf(currentMeleeType)) (this->*(s->start))();
}

void VekBase::AnimateMelee() {
    if (const MeleeSteps* s = StepsOf(currentMeleeType)) (this->*(s->animate))();
}

void VekBase::RunMelee() {
    if (const MeleeSteps* s = StepsOf(currentMeleeType)) (this->*(s->run))();
}

void VekBase::PlayMeleeClip(const ClipArray SoundHolder::*clips, float volume) {
    if (!soundHolder) return;
    SoundFeedback::Get().PlaySoundEffectAt((*soundHolder).*clips, volume, transform().position());
}

// ---- the shared steps ----

void VekBase::StartMeleeCommon() {
    // With a follow-up queued, or a swing still too young to restart, the frame is left alone and
    // the running animation goes on. The negative counter makes the first frame last longer.
    if (!meleeFollowUp && CanStartNewMelee()) {
        SetFrame(0);
        counter = -0.05f;
    }
    ResetMeleeValues();
    doingMelee = true;
    lerpToMeleeTargetPos = 0.0f;
    showHighFiveAfterMeleeTimer = 0.0f;
    DeactivateGun();
    SetMeleeType();
    meleeStartPos = transform().position();
    // This draws the first cell at once. It must come after doingMelee is set, as the knife and
    // punch animations return early without it.
    AnimateMelee();
}

// Clearing these flags is what lets a new or repeated swing hit again and play its miss sound
// again.
void VekBase::ResetMeleeValues() {
    performedMeleeAttack = meleeHasHit = hasPlayedMissSound = false;
}

void VekBase::CancelMelee() {
    // The target is dropped here so that the next dash does not steer towards an enemy chosen for
    // this melee.
    meleeChosenUnit = nullptr;
    // A held kick may have let the hero fall slower; the cancel gives the fall back.
    maxFallSpeed = originalMaxFallSpeed;
    TestMarvadiAnim::CancelMelee();
    cancelMeleeOnChangeDirection = false;
}

void VekBase::HitLeftWall() {
    if (doingMelee && meleeHasHit) CancelMelee();
    TestMarvadiAnim::HitLeftWall();
}

void VekBase::HitRightWall() {
    if (doingMelee && meleeHasHit) CancelMelee();
    TestMarvadiAnim::HitRightWall();
}

void VekBase::AnimateMeleeCommon() {
    SetSpriteOffset(0.0f, 0.0f);
    rollingFrames = 0;
    // Frame 1 is held about twice as long.
    if (frame() == 1) counter -= 0.0334f;
    // A queued follow-up repeats frames 1 to 6 without leaving the melee.
    if (frame() == 6 && meleeFollowUp) {
        // The rewind happens before the calling animation tests its last frame. A knife at frame 6
        // would otherwise end there; with a follow-up queued it carries on as frame 1 with fresh
        // hit flags. The hold for frame 1 was tested above, while the frame was still 6, so the
        // 0.08 taken here serves as the hold for this pass.
        counter -= 0.08f;
        SetFrame(1);
        meleeFollowUp = false;
        ResetMeleeValues();
    }
    frameRate = 0.025f;
    // Still holding the button by an enemy that can be lifted: the melee becomes a throw.
    if (frame() == 2 && nearbyMook && nearbyMook->CanBeThrown() && highFive) {
        // The cancel must come before the throw: ThrowBackMook sets its own frame, counter and gun
        // state, which a later cancel could disturb. Callers check doingMelee after this step to
        // see whether the melee is still on.
        CancelMelee();
        ThrowBackMook(nearbyMook.get());
        nearbyMook = nullptr;
    }
}

// ---- the knife ----

void VekBase::StartKnifeMelee() {
    jumpTime = 0.0f;
    showHighFiveAfterMeleeTimer = 0.0f;
    DeactivateGun();
    SetMeleeType();
    meleeHasHit = false;
    // A press during frames 0 to 3 queues a follow-up, which the shared step takes up at frame 6.
    // A press from frame 4 on starts the swing over at once. doingMelee is set ahead of
    // AnimateMelee, since the knife's animation stops short when it is false.
    if (!doingMelee || frame() > 3) {
        SetFrame(0);
        counter = -0.05f;
        doingMelee = true;
        meleeStartPos = transform().position();
        AnimateMelee();
    } else {
        meleeFollowUp = true;
    }
    doingMelee = true;
}

void VekBase::AnimateKnifeMelee() {
    AnimateMeleeCommon();
    if (!doingMelee) return;  // turned into a throw
    // The sheet has seven cells for the swing, so a frame beyond 6 repeats the last one instead of
    // running into its neighbours.
    const int c = std::clamp(frame(), 0, 6);
    if (jumpingMelee) {
        SetCell(c + 17, 6);
    } else if (dashingMelee) {
        SetCell(c + 17, 6);
        if (frame() == 4 || frame() == 5) counter -= 0.0334f;
    } else {
        SetCell(c + 25, 1);
    }
    // Frame 3 is the full blow, with terrain and the miss sound. Later frames retry against
    // doodads, doors and units until something is hit, but leave out terrain and the miss sound,
    // so a wall is not struck again by the same pass of the swing.
    if (frame() == 3) {
        counter -= 0.066f;
        PerformKnifeMeleeAttack(true, true);
    } else if (frame() > 3 && !meleeHasHit) {
        PerformKnifeMeleeAttack(false, false);
    }
    if (frame() > 5) {
        SetFrame(0);
        CancelMelee();
        ActivateGun();
    }
}

void VekBase::PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool playMissSound) {
    const float f = FacingSign();
    const float d = static_cast<float>(Direction());
    Map::DamageDoodads(3, DamageType::Knifed, x + 4.0f * d, y, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    KickDoors(24.0f);
    if (MapUnitHits::HitClosestUnit(this, playerNum(), 4, DamageType::Knifed, 14.0f, 24.0f,
                                    x + 8.0f * f, y + 8.0f, 200.0f * f, 500.0f, true, false,
                                    IsMine(), false, true)) {
        PlayMeleeClip(&SoundHolder::meleeHitSound, 1.0f);
        meleeHasHit = true;
    } else if (playMissSound) {
        PlayMeleeClip(&SoundHolder::missSounds, 0.3f);
    }
    meleeChosenUnit = nullptr;
    // Terrain is tried even when a unit was hit, so one stab can do both. The punch differs: a
    // unit hit spares the terrain.
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

// ---- the punch and the jetpack punch ----

void VekBase::StartPunch() {
    // On a fresh punch doingMelee is still false, so this first AnimateMelee runs just the shared
    // step; StartMeleeCommon then sets the flag and draws the cell. A press during frames 0 to 4
    // of a running melee queues a follow-up instead, and that makes the shared start skip its
    // rewind.
    if (CanStartNewPunch()) {
        SetFrame(0);
        counter = -0.05f;
        AnimateMelee();
    } else if (doingMelee) {
        meleeFollowUp = true;
    }
    StartMeleeCommon();
}

void VekBase::AnimatePunch() {
    AnimateMeleeCommon();
    if (!doingMelee) return;
    const int c = std::clamp(frame(), 0, 8);
    if (frame() == 5) counter -= 3.0f * 0.0334f;
    if (frame() == 3) counter -= 0.0334f;
    SetCell(c + 25, 9);
    const bool jet = currentMeleeType == MeleeType::JetpackPunch;
    // The plain punch strikes on frame 3 alone. The jetpack punch tries on frames 3, 4 and 5 until
    // it connects, and hasPlayedMissSound keeps those tries from repeating the miss sound.
    if ((frame() == 3 || (jet && (frame() == 4 || frame() == 5))) && !meleeHasHit)
        PerformPunchAttack(true, true);
    if (frame() > 6) {
        SetFrame(0);
        CancelMelee();
        ActivateGun();
    }
}

void VekBase::PerformPunchAttack(bool shouldTryHitTerrain, bool playMissSound) {
    const bool jet = currentMeleeType == MeleeType::JetpackPunch;
    const float f = FacingSign();
    const float d = static_cast<float>(Direction());
    const float px = x + 13.0f * d, py = y + 8.0f;
    Map::DamageDoodads(3, DamageType::Melee, px, py, 0.0f, 0.0f, 6.0f, playerNum(), nullptr);
    KickDoors(jet ? 50.0f : 25.0f);
    // A jetpack punch that connects throws the hero up and back. Facing right with yI at 0, it
    // leaves yI at 80 and xIBlast at -90; the assignment replaces the forward thrust of 200
    // instead of adding to it.
    const auto bounce = [&] {
        if (!jet) return;
        yI += 80.0f;
        xIBlast = -90.0f * f;
    };
    if (MapUnitHits::HitClosestUnit(this, playerNum(), jet ? 10 : 4, DamageType::Melee, 6.0f, 12.0f,
                                    px, py, (jet ? 600.0f : 250.0f) * f, 250.0f, true, false,
                                    IsMine(), false, true)) {
        if (jet) CameraFeedback::Get().Shake(0.3f, 1.5f);
        PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 0.5f);
        meleeHasHit = true;
        EffectFeedback::Get().ProjectilePopWhite(x + (width + 4.0f) * f, y + height + 4.0f);
        bounce();
    } else {
        if (playMissSound && !hasPlayedMissSound) PlayMeleeClip(&SoundHolder::missSounds, 0.15f);
        hasPlayedMissSound = true;
    }
    // Once the blow is made the target is let go, so a dash that was closing in on it goes
    // straight ahead for its remaining frames.
    meleeChosenUnit = nullptr;
    if (!meleeHasHit && shouldTryHitTerrain && TryMeleeTerrain(0, jet ? 10 : 2)) {
        meleeHasHit = true;
        bounce();
    }
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

// The three cases of a punch's movement after its gravity.
static void PunchMovementCases(VekBase& v) {
    // Callers apply gravity first because some cases overwrite yI: the dash's wind-up and its
    // untargeted run stay level only if nothing pulls the hero down afterwards.
    const float d = static_cast<float>(v.Direction());
    if (v.jumpingMelee) {
        v.yI = std::max(v.yI, v.maxFallSpeed);
    } else if (!v.dashingMelee) {
        // A standing punch ends when the hero leaves the ground.
        if (v.y > v.groundHeight + 1.0f) v.CancelMelee();
    } else if (v.frame() <= 1) {
        v.xI = v.yI = 0.0f;
    } else if (v.frame() <= 4) {
        if (v.isInQuicksand) return;
        if (Unit* target = v.meleeChosenUnit.get()) {
            const float k = v.currentMeleeType == MeleeType::Disembowel ? 14.0f : 8.0f;
            const float reach = 1.7f * v.speed;
            // The dash aims to stop k short of the target within a tenth of a second, capped at
            // 1.7 times the hero's speed. Facing right at x 100 with the target at 130 and k at 8,
            // it wants 220; a speed of 110 caps that at 187. A hero already past the stopping
            // point is moved back. Unlike the untargeted dash, yI keeps its gravity. The clamp
            // needs a speed that is not negative.
            v.xI = std::clamp((target->x - k * d - v.x) / 0.1f, -reach, reach);
        } else {
            v.xI = v.speed * d;
            v.yI = 0.0f;
        }
    } else if (v.frame() <= 7) {
        v.xI = 0.0f;
    }
}

void VekBase::RunPunchMovement() {
    ApplyFallingGravity();
    PunchMovementCases(*this);
}

void VekBase::RunJetPackPunchMovement() {
    ApplyFallingGravity();
    const float f = FacingSign();
    if (frame() >= 2 && frame() <= 4 && !meleeHasHit) {
        // The jetpack blows backwards and drives the hero on.
        jetPackFlameCounter += t;
        // Taking off 0.025 instead of zeroing the counter carries the remainder over, so sparks
        // average one per 0.025 seconds whatever the frame time, with at most one in a step.
        if (jetPackFlameCounter > 0.0225f) {
            jetPackFlameCounter -= 0.025f;
            EffectFeedback::Get().FireSparks(x - 6.0f * f, y + 10.0f, 1, 1.0f, 10.0f, -150.0f * f,
                                             0.0f, 0.3f);
        }
        xIBlast = 200.0f * f;
    } else if (frame() <= 6) {
        // This also runs on frames 2 to 4 after a hit, so the backward bounce fades just as the
        // thrust does. At 60 steps a second about 77 percent is kept per step.
        xIBlast *= 1.0f - 14.0f * t;
    }
    PunchMovementCases(*this);
}

// ---- the smash ----

void VekBase::PerformSmashAttack() {
    // The swing sound comes before the outcome is known and plays once until the flags are reset,
    // whether or not the smash lands.
    if (!hasPlayedMissSound) {
        PlayMeleeClip(&SoundHolder::alternateMeleeMissSound, 0.3f);
        hasPlayedMissSound = true;
    }
    const float f = FacingSign();
    const float d = static_cast<float>(Direction());
    const float px = x + 8.0f * d, py = y + 8.0f;
    Map::DamageDoodads(3, DamageType::Melee, px, py, 0.0f, 0.0f, 6.0f, playerNum(), nullptr);
    // Nothing stops a repeated call from hurting units again; meleeHasHit just keeps the hit sound
    // to the first hit and holds back the terrain blow after one.
    if (MapUnitHits::HitClosestUnit(this, playerNum(), 10, DamageType::Crush, 8.0f, 16.0f, px, py,
                                    20.0f * f, 50.0f, true, false, IsMine(), true, true)) {
        if (!meleeHasHit) PlayMeleeClip(&SoundHolder::alternateMeleeHitSound, 0.5f);
        meleeHasHit = true;
    } else if (!meleeHasHit && TryMeleeTerrain(0, 2)) {
        meleeHasHit = true;
    }
    meleeChosenUnit = nullptr;
    TriggerVekMeleeEvent();
}

// ---- the custom melee's base ----

void VekBase::StartCustomMelee() {
    // The answer is kept because SetFrame changes what CanStartNewMelee returns. From rest, the
    // shared start rewinds to 0 and the last line restores 1. Restarted at frame 5, the frame is
    // already 1 when the shared start asks again, so by the base test it does not rewind.
    const bool fresh = CanStartNewMelee();
    if (fresh) {
        SetFrame(1);
        counter = -0.05f;
    } else if (CanStartMeleeFollowUp()) {
        meleeFollowUp = true;
    }
    if (!jumpingMelee) {
        dashingMelee = true;
        xI = static_cast<float>(Direction()) * speed;
    }
    StartMeleeCommon();
    // A custom melee begins on its second frame (the shared start rewound it).
    if (fresh && frame() == 0) SetFrame(1);
}

// ---- terrain and doors ----

bool VekBase::TryMeleeTerrain(int offset, int meleeDamage) {
    const float f = FacingSign();
    // The ray begins 4 units behind the hero's x so that a block right against the hero is still
    // caught. With offset 0 and the hero at x 100 facing right, it runs from 96 to 112.
    auto hit =
        Map::Collision().Raycast({x - 4.0f * f, y + 4.0f, 0.0f}, {f, 0.0f, 0.0f},
                                 static_cast<float>(offset) + 16.0f, Map::State().groundLayer);
    if (!hit || !hit->object) return false;
    engine::GameObject* go = hit->object;
    // The collider struck may be a child of the cage, so the parent is searched as well.
    Cage* cage = go->GetComponent<Cage>();
    if (!cage && go->transform().parent())
        cage = go->transform().parent()->gameObject().GetComponent<Cage>();
    if (cage) {
        // A cage breaks at one blow, silently.
        MapController::Damage_Networked(this, &cage->gameObject(), cage->health, DamageType::Melee,
                                        0.0f, 40.0f, hit->point.x, hit->point.y);
        return true;
    }
    MapController::Damage_Networked(this, go, meleeDamage, DamageType::Melee, 0.0f, 40.0f,
                                    hit->point.x, hit->point.y);
    // The choice goes by melee type, not by attack, so a custom melee that uses the knife's blow
    // still gets the alternate sound here.
    PlayMeleeClip(currentMeleeType == MeleeType::Knife ? &SoundHolder::meleeHitTerrainSound
                                                       : &SoundHolder::alternateMeleeHitSound,
                  0.3f);
    EffectFeedback::Get().ProjectilePopWhite(x + width * f, y + height + 4.0f);
    return true;
}

void VekBase::KickDoors(float range) {
    // Straight ahead at waist height.
    const float f = FacingSign();
    // The start lies 6 behind the hero and the length grows by the same 6, so the reach is exactly
    // `range` ahead of x: with 24 at x 100 facing right, from 94 to 124.
    auto hit = Map::Collision().Raycast({x - 6.0f * f, y + waistHeight, 0.0f}, {f, 0.0f, 0.0f},
                                        range + 6.0f, Map::State().fragileLayer);
    if (!hit || !hit->object || hit->object->GetComponent<Parachute>()) return;
    // The message carries the facing, 1 or -1, so the receiver can tell which side the kick came
    // from. The damage follows for whatever breaks instead of opening.
    hit->object->SendMessage("Open", static_cast<int>(f));
    MapController::Damage_Networked(this, hit->object, 1, DamageType::Crush, 500.0f * f, 50.0f, x,
                                    y);
}

// ---- an enemy picked up and thrown ----

void VekBase::FindNearbyMook() {
    // An enemy already on the hero's back takes precedence over the search.
    if (skinnedMookOnMyBack) {
        nearbyMook = skinnedMookOnMyBack;
        return;
    }
    const int d = Direction();
    nearbyMook = MapProjectileQueries::GetNearbyMook(30.0f, 12.0f,
                                                     x - 12.0f * static_cast<float>(d), y, d, true);
}

void VekBase::ThrowBackMook(Unit* mook) {
    if (!mook) return;
    // heldMook must be set before the animation call at the end, which otherwise falls through to
    // the controller's own throw. Starting on frame 1 skips the pose behind the hero and shows the
    // enemy overhead at once.
    heldMook = mook;
    // Carried, the enemy stops running its own steps until it is thrown.
    if (auto* m = dynamic_cast<Mook*>(mook)) m->isBeingThrown = true;
    mook->SetEnabled(false);
    throwingHeldObject = true;
    PlayThrowHeavySound(0.4f);
    SetFrame(1);
    counter = 0.0f;
    AnimateThrowingHeldObject();
}

void VekBase::AnimateThrowingHeldObject() {
    if (!heldMook) return TestMarvadiAnim::AnimateThrowingHeldObject();
    DeactivateGun();
    SetSpriteOffset(0.0f, 0.0f);
    frameRate = 0.0334f;
    SetCell(17 + std::clamp(frame(), 0, 5), 1);
    switch (frame()) {
        case 0:
            SetHeldObjectPos(-8.0f, 17.0f);
            break;
        case 1:
        case 2:
            SetHeldObjectPos(6.0f, 19.0f);
            // The release clears heldMook, so the next call of this method goes to the
            // controller's version.
            if (frame() == 2) ReleaseHeldObject(true);
            break;
        default:
            throwingHeldObject = false;
            ActivateGun();
            break;
    }
}

void VekBase::SetHeldObjectPos(float xOffset, float yOffset) {
    TestMarvadiAnim::SetHeldObjectPos(xOffset, yOffset);
    if (!heldMook) return;
    const float f = FacingSign();
    // The height offset is halved: the 19 of the overhead pose puts the enemy 9.5 above the hero's
    // y. The x offset is mirrored with the facing.
    heldMook->SetXY(x + xOffset * f, y + yOffset / 2.0f);
    if (auto* m = dynamic_cast<Mook*>(heldMook.get())) m->SetBackFlyingFrame(xOffset, yOffset);
}

void VekBase::ReleaseHeldObject(bool thrown) {
    if (!heldMook) return TestMarvadiAnim::ReleaseHeldObject(thrown);
    Unit* mook = heldMook.get();
    const float d = FacingSign();
    // A throw adds part of the hero's own motion: facing right with xI 100 and yI 0, the enemy
    // leaves at 230 and 120. A mere release sends it against the hero's movement, here at -200 and
    // 80.
    const float XI = thrown ? 210.0f * d + 0.2f * xI : -2.0f * xI;
    const float YI = thrown ? 120.0f + 0.3f * yI : 80.0f;
    mook->SetEnabled(true);
    mook->xI = XI;
    mook->yI = YI;
    if (auto* m = dynamic_cast<Mook*>(mook)) {
        m->SetBackFlyingFrame(XI, YI);
        m->StartFallingScream();
        m->EvaluateIsJumping();
        m->ThrowMook(heroType == HeroType::Velkis, playerNum());
    }
    heldMook = nullptr;
}
