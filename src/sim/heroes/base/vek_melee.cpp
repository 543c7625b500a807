// The heroes' melee: the knife (the base of every custom melee until its family
// brings its own) and the punch and jetpack punch, their hits on units, terrain
// and doors, and follow-ups.

#include <algorithm>
#include <cmath>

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

void VekBase::StartMelee() {
    counter = 0.0f;
    currentMeleeType = meleeType;
    if (currentMeleeType == MeleeType::Knife)
        StartKnifeMelee();
    else if (currentMeleeType == MeleeType::Punch || currentMeleeType == MeleeType::JetpackPunch)
        StartPunch();
    else
        StartCustomMelee();
}

void VekBase::RunMelee() {
    if (currentMeleeType == MeleeType::Punch || currentMeleeType == MeleeType::ThrowingKnife)
        RunPunchMovement();
    else
        RunKnifeMeleeMovement();
}

// ---- the punch ----

void VekBase::StartPunch() {
    if (CanStartNewPunch()) {
        SetFrame(0);
        counter = -0.05f;
    } else if (doingMelee) {
        meleeFollowUp = true;
    }
    ResetMeleeValues();
    doingMelee = true;
    DeactivateGun();
    meleeStartPos = transform().position();
    AnimateMelee();
}

void VekBase::AnimatePunch() {
    AnimateMeleeCommon();
    if (frame() == 5) counter -= 3.0f * 0.0334f;
    if (frame() == 3) counter -= 0.0334f;
    const bool jet = currentMeleeType == MeleeType::JetpackPunch;
    if ((frame() == 3 || (jet && (frame() == 4 || frame() == 5))) && !meleeHasHit)
        PerformPunchAttack(true, true);
    if (frame() > 6) {
        SetFrame(0);
        CancelMelee();
        ActivateGun();
    }
}

void VekBase::PerformPunchAttack(bool shouldTryHitTerrain, bool) {
    const bool jet = currentMeleeType == MeleeType::JetpackPunch;
    const float f = FacingSign();
    const float px = x + 13.0f * f, py = y + 8.0f;
    KickDoors(jet ? 50.0f : 25.0f);
    const auto bounce = [&] {
        if (!jet) return;
        yI += 80.0f;
        xIBlast = -90.0f * f;
    };
    if (MapUnitHits::HitClosestUnit(this, playerNum(), jet ? 10 : 4, DamageType::Melee, 6.0f, 12.0f,
                                    px, py, (jet ? 600.0f : 250.0f) * f, 250.0f, true, false,
                                    IsMine(), false, true)) {
        meleeHasHit = true;
        bounce();
    }
    meleeChosenUnit = nullptr;
    if (!meleeHasHit && shouldTryHitTerrain && TryMeleeTerrain(0, jet ? 10 : 2)) {
        meleeHasHit = true;
        bounce();
    }
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

void VekBase::RunPunchMovement() {
    ApplyFallingGravity();
    if (jumpingMelee) {
        yI = std::max(yI, maxFallSpeed);
    } else if (!dashingMelee) {
        // A standing punch ends when the hero leaves the ground.
        if (y > groundHeight + 1.0f) CancelMelee();
    } else if (frame() <= 1) {
        xI = yI = 0.0f;
    } else if (frame() <= 4) {
        xI = speed * FacingSign();
        yI = 0.0f;
    } else {
        xI = 0.0f;
    }
}

void VekBase::ResetMeleeValues() {
    performedMeleeAttack = meleeHasHit = hasPlayedMissSound = false;
}

void VekBase::CancelMelee() {
    meleeChosenUnit = nullptr;
    TestMarvadiAnim::CancelMelee();
}

void VekBase::StartKnifeMelee() {
    DeactivateGun();
    meleeHasHit = false;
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

void VekBase::AnimateMeleeCommon() {
    frameRate = 0.025f;
    // Frame 1 is held about twice as long.
    if (frame() == 1) counter -= 0.0334f;
    // A queued follow-up repeats frames 1 to 6 without leaving the melee.
    if (frame() == 6 && meleeFollowUp) {
        counter -= 0.08f;
        SetFrame(1);
        meleeFollowUp = false;
        ResetMeleeValues();
    }
}

void VekBase::AnimateMelee() {
    if (currentMeleeType == MeleeType::Knife)
        AnimateKnifeMelee();
    else if (currentMeleeType == MeleeType::Punch || currentMeleeType == MeleeType::JetpackPunch)
        AnimatePunch();
    else
        AnimateCustomMelee();
}

void VekBase::AnimateKnifeMelee() {
    AnimateMeleeCommon();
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

void VekBase::PerformKnifeMeleeAttack(bool shouldTryHitTerrain, bool) {
    const float f = FacingSign();
    KickDoors(24.0f);
    if (MapUnitHits::HitClosestUnit(this, playerNum(), 4, DamageType::Knifed, 14.0f, 24.0f,
                                    x + 8.0f * f, y + 8.0f, 200.0f * f, 500.0f, true, false,
                                    IsMine(), false, true))
        meleeHasHit = true;
    meleeChosenUnit = nullptr;
    if (shouldTryHitTerrain && TryMeleeTerrain(0, 2)) meleeHasHit = true;
    performedMeleeAttack = true;
    TriggerVekMeleeEvent();
}

bool VekBase::TryMeleeTerrain(int offset, int meleeDamage) {
    const float f = FacingSign();
    auto hit =
        Map::Collision().Raycast({x - 4.0f * f, y + 4.0f, 0.0f}, {f, 0.0f, 0.0f},
                                 static_cast<float>(offset) + 16.0f, Map::State().groundLayer);
    if (!hit || !hit->object) return false;
    engine::GameObject* go = hit->object;
    Cage* cage = go->GetComponent<Cage>();
    if (!cage && go->transform().parent())
        cage = go->transform().parent()->gameObject().GetComponent<Cage>();
    // A cage breaks at one blow.
    const int damage = cage ? cage->health : meleeDamage;
    MapController::Damage_Networked(this, cage ? &cage->gameObject() : go, damage,
                                    DamageType::Melee, 0.0f, 40.0f, hit->point.x, hit->point.y);
    return true;
}

void VekBase::KickDoors(float range) {
    // Straight ahead at waist height.
    const float f = FacingSign();
    auto hit = Map::Collision().Raycast({x - 6.0f * f, y + waistHeight, 0.0f}, {f, 0.0f, 0.0f},
                                        range + 6.0f, Map::State().fragileLayer);
    if (!hit || !hit->object || hit->object->GetComponent<Parachute>()) return;
    hit->object->SendMessage("Open", static_cast<int>(f));
    MapController::Damage_Networked(this, hit->object, 1, DamageType::Crush, 500.0f * f, 50.0f, x,
                                    y);
}
