// What the surroundings do to a character: parachutes, quicksand, and moving
// things it stands on or clings to.

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "units/character_controller.hpp"
#include "units/oily_look.hpp"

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
    // A coat of oil wears off with time.
    oily_look::Fade(*this, engine::Time::deltaTime());
    wasInQuicksand = isInQuicksand;
    isInQuicksand = Map::IsBlockQuicksand(x, y + 1.0f);
    // The quicksand's surface: the top of the cell's row going in, the
    // bottom of the row above coming out.
    const float centre = Map::GetBlockCenterY(Map::GetRow(y + 1.0f));
    // The splash's side is a look: from the effects' stream, not the unit's.
    auto splash = [this](float surface, float up, float speedM, float yISplash) {
        EffectFeedback::Get().LandPoof(x, surface, EffectsRandom::value() < 0.5f ? -1 : 1,
                                       BloodColor::Quicksand);
        EffectFeedback::Get().DustParticlesRow(BloodColor::Quicksand, x, surface + 1.0f, 14, 6.0f,
                                               24.0f, up, speedM * xI, yISplash);
    };
    if (isInQuicksand && !wasInQuicksand) {
        quicksandChokeCounter = 0.0f;
        if (IsParachuteActive()) SetIsParachuteActive(false);
        xI *= 0.2f;
        if (soundHolderFootSteps)
            PlayFootStepSound(soundHolderFootSteps->landGunkSounds, 0.6f, 0.9f);
        splash(centre + 8.0f, 55.0f, 0.7f, 130.0f);
    } else if (!isInQuicksand && wasInQuicksand) {
        if (soundHolderFootSteps)
            PlayFootStepSound(soundHolderFootSteps->exitGunkSounds, 1.0f, 0.9f);
        // Only a unit that came out through the top splashes.
        if (Map::IsBlockQuicksand(x, y - 2.0f)) splash(centre - 8.0f, 40.0f, 0.6f, 110.0f);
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

namespace {
// The point of the parent that the unit follows: where it is held on an impaler
// (no more than 3 past where it was struck, against the push), else the parent.
engine::Vector3 ParentPoint(const TestMarvadiAnim& u, engine::Transform& p) {
    if (u.impaledByTransform.get() != &p) return p.position();
    const engine::Vector3 at = p.position();
    float hx = at.x + u.impaleXOffset;
    if (u.impaledDirection < 1)
        hx = std::min(hx, u.impaledPosition.x + 3.0f);
    else
        hx = std::max(hx, u.impaledPosition.x - 3.0f);
    return {hx, at.y + u.impaleYOffset, at.z};
}
}  // namespace

void TestMarvadiAnim::ShiftUnitWithParent() {
    engine::Transform* p = GetParentedToTransform();
    engine::Transform* last = lastParentedToTransform.get();
    if (p != nullptr && p == last) {
        parentedDiff = ParentPoint(*this, *p) - lastParentWorldPos;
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
    if (engine::Transform* p = GetParentedToTransform())
        lastParentWorldPos = ParentPoint(*this, *p);
}

void TestMarvadiAnim::AddParentedDiff(float xDiff, float yDiff) {
    if (!Syncronize() || IsMine()) SetXY(x + xDiff, y + yDiff);
}
