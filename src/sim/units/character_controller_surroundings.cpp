// What the surroundings do to a character: parachutes, quicksand, and moving
// things it stands on or clings to.

#include <algorithm>

#include "map/map.hpp"
#include "units/character_controller.hpp"

// ---- parachute ----

void TestMarvadiAnim::SetIsParachuteActive(bool v) {
    if (!parachute) {
        isParachuteActive = false;
        return;
    }
    parachute->SetActive(v);
    if (v) {
        maxFallSpeed = -50.0f;
    } else {
        maxFallSpeed = originalMaxFallSpeed;
        // Closing it gives a hero a moment to get its bearings.
        if (isParachuteActive && IsHero()) {
            _invulnerableTime = 0.33f;
            SetInvulnerable(true);
        }
    }
    isParachuteActive = v;
}

// ---- quicksand ----

void TestMarvadiAnim::CheckForQuicksand() {
    if (Map::State().isEditing) return;
    wasInQuicksand = isInQuicksand;
    isInQuicksand = Map::IsBlockQuicksand(x, y + 1.0f);
    if (isInQuicksand && !wasInQuicksand) {
        quicksandChokeCounter = 0.0f;
        if (IsParachuteActive()) SetIsParachuteActive(false);
        xI *= 0.2f;
        // The gunk sounds, the splash and the dust come with the effects.
    }
    if (isInQuicksand) {
        xIBlast = 0.0f;
        CheckForQuicksandDeath();
    }
}

// ---- moving parents ----

engine::Transform* TestMarvadiAnim::GetParentedToTransform() {
    if (impaledByTransform) return impaledByTransform.get();
    if (WallDrag() || wallClimbing) return wallClimbingWallTransform.get();
    ActionState s = actionState();
    if (s == ActionState::Jumping || s == ActionState::ClimbingLadder) return nullptr;
    return groundTransform.get();
}

void TestMarvadiAnim::ShiftUnitWithParent() {
    engine::Transform* p = GetParentedToTransform();
    engine::Transform* last = lastParentedToTransform.get();
    if (p != nullptr && p == last) {
        parentedDiff = p->position() - lastParentWorldPos;
        AddParentedDiff(parentVelocityInheritM * parentedDiff.x,
                        parentVelocityInheritM * parentedDiff.y);
        if (parentedDiff.x != 0.0f || parentedDiff.y != 0.0f) parentHasMovedTime = 0.5f;
    } else {
        // Stepping off a moving thing keeps some of its speed.
        if (last != nullptr && p == nullptr && lastT != 0.0f && parentedDiff.x != 0.0f) {
            xIBlast += 0.5f * parentedDiff.x / lastT;
            yI += parentedDiff.y / lastT;
        }
        parentedDiff = {};
    }
    groundTransform = nullptr;
    lastParentedToTransform = p;
    wallClimbingWallTransform = nullptr;
}

void TestMarvadiAnim::AssignParentedPos() {
    if (engine::Transform* p = GetParentedToTransform()) lastParentWorldPos = p->position();
}

void TestMarvadiAnim::AddParentedDiff(float xDiff, float yDiff) {
    if (IsMine() || !Syncronize()) SetXY(x + xDiff, y + yDiff);
}
