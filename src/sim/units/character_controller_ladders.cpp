// Climbing: ladders, hanging hand over hand from ceilings, climbing walls, and
// riding ziplines.

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/zip_line.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/kind_names.hpp"

namespace {
// Ceilings that can be hung from are marked by objects on the map's hanging
// layer ("Hanging") around the unit.
bool OnHangingLayer(float x, float y) {
    // A mask of 0 means the map has no hanging layer, so the sphere query is skipped and nothing
    // can be hung from.
    const int mask = Map::State().hangingLayer;
    return mask != 0 && !Map::Collision().OverlapSphere({x, y, 0.0f}, 4.0f, mask).empty();
}

// The jiggling doodad of what was hit (the swaying hanging things), if any.
engine::GameObject* JigglerOf(const std::optional<GridProbe::Hit>& hit) {
    if (!hit || hit->object == nullptr) return nullptr;
    for (const auto& c : hit->object->components())
        if (c && IsKindNamed(*c, "JiggleDoodad")) return hit->object;
    return nullptr;
}
}  // namespace

// ---- ladders ----

bool TestMarvadiAnim::IsOverLadder(float xOffset, float& ladderXPos) {
    // The circle covers y + 2 to y + 10, or y to y + 8 while down is held, so a unit pressing down
    // finds a ladder that starts lower.
    auto hit = GridProbe::Circle(x + xOffset, y + 6.0f - (down ? 2.0f : 0.0f), 4.0f, ladderLayer);
    Block* found = nullptr;
    if (hit) {
        // A hit has side effects: jumpTime above zero lets a held jump set yI again once the state
        // is Jumping. On a miss ladderXPos keeps its old value.
        jumpTime = 0.07f;
        doubleJumpsLeft = 0;
        ladderXPos = hit->point.x;
        found = hit->block;
    }
    // The block the unit left hears of it, two tests later.
    if (prevLadderBlock && prevLadderBlock.get() != found)
        prevLadderBlock->gameObject().SendMessage("OnVekExit");
    prevLadderBlock = currentLadderBlock;
    currentLadderBlock = found;
    return hit.has_value();
}

// Probes just below the feet and, unlike IsOverLadder, leaves jumpTime and the remembered ladder
// blocks alone.
bool TestMarvadiAnim::IsAboveLadder() {
    return GridProbe::Circle(x, y - 1.0f, 4.0f, ladderLayer).has_value();
}

bool TestMarvadiAnim::IsNearbyLadder(float xOffset, float yOffset) {
    return GridProbe::Circle(x + xOffset, y + yOffset, 4.0f, ladderLayer).has_value();
}

// Picks the vertical speed from the keys first, then tests for the ladder's end and for ground,
// and steers sideways last.
void TestMarvadiAnim::RunClimbingLadder() {
    float s = speed;
    if (up && down) {
        yI = 0.0f;
    } else if (up) {
        // With speed 100 the climb starts at 45 or more, gains 300 per second up to about 145,
        // then hovers there because faster climbs lose 200 per second. The cap is 227.
        yI = std::max(yI, 0.45f * s);
        if (yI < 1.454f * s)
            yI += 300.0f * t;
        else
            yI -= 200.0f * t;
        yI = std::min(yI, 2.272f * s);
    } else if (down) {
        // With speed 100 the descent starts at -127 and reaches its limit of -500 after about 0.6
        // seconds.
        yI = std::min(yI, -1.272f * s);
        yI -= 600.0f * t;
        yI = std::max(yI, -5.0f * s);
    } else {
        yI = 0.0f;
    }
    // Past the end of the ladder yI is kept, so a climbing unit leaves the top still rising.
    if (!IsOverLadder(ladderX)) {
        SetActionState(ActionState::Jumping);
        PlayExitLadderSound();
        return;
    }
    if (down && IsGroundBelow()) {
        if (left || right)
            SetActionState(ActionState::Running);
        else
            SetActionstateToIdle();
        yI = 0.0f;
        return;
    }
    if (left || right) {
        xI *= 1.0f - 5.0f * t;
    } else {
        xI = 0.0f;
        // Closes part of the gap to the ladder's middle, a third of it at 60 frames a second, and
        // only while up or down is held.
        if (up || down) x += (ladderX - x) * 20.0f * t;
    }
}

bool TestMarvadiAnim::CanCheckClimbAlongCeiling() {
    return OnHangingLayer(x, y) && !ducking && !down;
}

void TestMarvadiAnim::CheckClimbAlongCeiling() {
    if (!canCeilingHang || !CanCheckClimbAlongCeiling() || actionState() != ActionState::Jumping)
        return;
    // Passes only when a wall that constrained the unit on one side no longer does, as when it
    // clears a ledge's edge.
    if (!((wasConstrainedLeft && !constrainedLeft) || (wasConstrainedRight && !constrainedRight)))
        return;
    if (up || buttonJump) {
        if (auto above = GridProbe::Up(x, y + 5.0f, headHeight + 16.0f, groundLayer)) {
            doodadCurrentlyHangingFrom = JigglerOf(above);
            yI = 50.0f;
            // RunMovement calls RunCheckHanging only while this time is above zero; reaching
            // upward earns a third more of it.
            hangGrace = 1.33f * hangGraceTime;
        }
        return;
    }
    std::optional<GridProbe::Hit> hit;
    if (right) hit = GridProbe::Up(x + halfWidth + 4.0f, y + 5.0f, headHeight + 14.0f, groundLayer);
    if (!hit && left)
        hit = GridProbe::Up(x - halfWidth - 4.0f, y + 5.0f, headHeight + 14.0f, groundLayer);
    if (!hit) return;
    // A ceiling at or above head height is risen to; a lower one just stops the vertical motion.
    yI = hit->point.y >= y + headHeight ? 50.0f : 0.0f;
    doodadCurrentlyHangingFrom = JigglerOf(hit);
    hangGrace = hangGraceTime;
}

bool TestMarvadiAnim::RunCheckHanging() {
    if (wallClimbing || (left && canTouchLeftWalls) || (right && canTouchRightWalls) ||
        !CanCheckClimbAlongCeiling())
        return false;
    // The outer probe must hit or the side does not count. If the inner one hits too, yI is raised
    // to at least 150; with only the outer one, falling is limited to 50.
    auto side = [&](float edge, float inner) {
        if (!GridProbe::Up(edge, y + 5.0f, headHeight + 5.0f, groundLayer)) return false;
        if (auto lift = GridProbe::Up(inner, y + 5.0f, headHeight + 5.0f, groundLayer)) {
            yI = std::max(yI, 150.0f);
            doodadCurrentlyHangingFrom = JigglerOf(lift);
        } else {
            yI = std::max(yI, -50.0f);
        }
        return true;
    };
    bool result = false;
    if (left) result = side(x - halfWidth - 1.0f, x - 4.0f);
    // The call stands before the || so that the right side is probed even when the left has
    // already hit.
    if (right) result = side(x + halfWidth + 1.0f, x + 4.0f) || result;
    return result;
}

void TestMarvadiAnim::RunHanging() {
    yI = (up || buttonJump) ? 20.0f : 0.0f;
    // Hand over hand: no headway on every sixth frame.
    int phase = frame() % 6;
    // With speed 100 the limit on xI is 0, then 80, then 60 for four frames.
    float f = phase == 0 ? 0.0f : phase == 1 ? 0.8f : 0.6f;
    xI = std::clamp(xI, -f * speed, f * speed);
    xI *= 1.0f - ((left || right) ? 8.0f : 17.0f) * t;
    if (up || buttonJump) hangGrace = 0.1f;
    if (!CanCheckClimbAlongCeiling() || down) {
        // Clearing the grace stops RunMovement from trying RunCheckHanging again after a
        // deliberate drop. Running out of ceiling below leaves the grace as it is.
        hangGrace = 0.0f;
        StopHanging();
        return;
    }
    // One hit of the two is enough, so the unit holds on until both sides of its middle have
    // passed the ceiling's edge.
    auto above = GridProbe::Up(x + 4.0f, y + 5.0f, headHeight, groundLayer);
    if (!above) above = GridProbe::Up(x - 4.0f, y + 5.0f, headHeight, groundLayer);
    if (!above) {
        StopHanging();
        currentFootStepGroundType = "Stone";
        return;
    }
    doodadCurrentlyHangingFrom = JigglerOf(above);
}

// ---- walls ----

void TestMarvadiAnim::ApplyWallClimbingGravity() {
    bool knife = useNewKnifeClimbingFrames && WallDrag() && health >= 1;
    if (knife && frame() >= 2 && frame() <= 7)
        yI = std::max(yI - GRAVITY * t, 0.0f);  // hangs on the knife
    else if (knife && frame() >= 8 && wallClimbing)
        yI = std::max(yI - 0.66f * GRAVITY * t, 30.0f);  // pulls itself up
    else
        ApplyFallingGravity();
}

void TestMarvadiAnim::RunStepOnWalls() {
    std::optional<GridProbe::Hit> wall;
    if (left) wall = GridProbe::Left(x, y + headHeight, 10.0f, groundLayer);
    if (!wall && right) wall = GridProbe::Right(x, y + headHeight, 10.0f, groundLayer);
    if (wall && wall->object != nullptr) wall->object->SendMessage("StepOn", this);
}

// ---- ziplines ----

void TestMarvadiAnim::AttachToZipline(engine::Ref<ZipLine> zipLine) {
    Unit::AttachToZipline(zipLine);
    SetFrame(0);
}
