/*
 * Keeps one wind cell going from set-up to its return to the pool. Setup stores the push and
 * probes the four neighbours once; after that RunWind gathers time and, at a full step, lowers the
 * volume and calls SpreadWind, which offers weaker wind to the neighbours through SpreadTo and the
 * wind controller. Volume drives it all: it decides what a neighbour is offered and when the cell
 * ends. EffectResurrect leaves the volume at zero, so Setup has to come before the first RunWind
 * or the cell ends at once.
 */
#include "wind/wind_object.hpp"

#include <cmath>

#include "feedback/wind_feedback.hpp"
#include "map/map.hpp"
#include "wind/wind_controller.hpp"

namespace {

// Ground beside a cell: a solid block in the neighbouring cell (the probe of
// 16 units from the cell's centre reaches the neighbour's centre). Past the
// grid's edge there is nothing to hit.
bool GroundAt(int c, int r) {
    return Map::IsWithinBounds(c, r) && Map::IsBlockSolid(c, r);
}

// The turn lets one picture serve several masks: 1, 4, 16 and 64, a single neighbour up, right,
// down or left, all use pixel 0, 160 with turns of 0, 270, 180 and 90 degrees.
struct TileRow {
    int mask;
    int x, y;
    int rotation;
    bool shown;
};

// Every reduced mask of the 256 falls on one of these 47 tiles.
constexpr TileRow kTiles[] = {
    {0, 32, 32, 0, false},     {1, 0, 160, 0, true},      {4, 0, 160, 270, true},
    {5, 96, 160, 0, true},     {7, 32, 160, 0, true},     {16, 0, 160, 180, true},
    {17, 0, 128, 0, true},     {20, 96, 160, 270, true},  {21, 0, 96, 0, true},
    {23, 96, 96, 0, true},     {28, 32, 160, 270, true},  {29, 96, 64, 0, true},
    {31, 32, 128, 0, true},    {64, 0, 160, 90, true},    {65, 96, 160, 90, true},
    {68, 0, 128, 90, true},    {69, 0, 96, 90, true},     {71, 96, 64, 90, true},
    {80, 96, 160, 180, true},  {81, 0, 96, 180, true},    {84, 0, 96, 270, true},
    {85, 96, 128, 0, true},    {87, 128, 128, 0, true},   {92, 96, 96, 270, true},
    {93, 128, 128, 270, true}, {95, 32, 96, 0, true},     {112, 32, 160, 180, true},
    {113, 96, 96, 180, true},  {116, 96, 64, 270, true},  {117, 128, 128, 180, true},
    {119, 128, 64, 0, true},   {124, 32, 128, 270, true}, {125, 32, 96, 270, true},
    {127, 160, 96, 0, true},   {193, 32, 160, 90, true},  {197, 96, 96, 90, true},
    {199, 32, 128, 90, true},  {209, 96, 64, 180, true},  {213, 128, 128, 90, true},
    {215, 32, 96, 90, true},   {221, 128, 64, 90, true},  {223, 160, 96, 90, true},
    {241, 32, 128, 180, true}, {245, 32, 96, 180, true},  {247, 160, 96, 180, true},
    {253, 160, 96, 270, true}, {255, 192, 96, 0, true},
};

}  // namespace

void WindObject::Setup(int c, int r, float xs, float ys, float v, bool useCustom, float customSpeed,
                       bool showSandstormForeground) {
    column = c;
    row = r;
    xSpeed = xs;
    ySpeed = ys;
    customSpreadSpeed = customSpeed;
    useCustomSpreadSpeed = useCustom;
    volume = v;
    dustParticleSpawnChance = 0.5f / customSpreadSpeed;
    hideSandstorm = !showSandstormForeground;
    tileShown = showSandstormForeground;
    // Reads the speeds stored above, so it has to follow them.
    SetRotation();
    hasObjectLeft = GroundAt(c - 1, r);
    hasObjectRight = GroundAt(c + 1, r);
    hasObjectUp = GroundAt(c, r + 1);
    hasObjectDown = GroundAt(c, r - 1);
}

void WindObject::RunWind(float t) {
    // A custom speed is added per call whatever t is: at 1.0 it passes kStepTime each time, so the
    // cell steps on every call.
    counter += useCustomSpreadSpeed ? customSpreadSpeed : t;
    if (counter >= kStepTime) {
        // Weakening comes first, so the neighbours are offered wind based on the lowered volume.
        if (windWillWeaken) volume -= 1.0f;
        counter -= kStepTime;
        if (windWillSpread) SpreadWind();
    }
    // Tested on every call, not just on a step, so a volume set to zero or below from outside ends
    // the cell at its next call.
    if (volume <= 0.0f) {
        WindController::RemoveWind(this);
        EffectDie();
    }
}

void WindObject::DustPuff() {
    WindFeedback::Get().WindDust(16.0f * column, 16.0f * row, 7.0f, 0.1f * xSpeed, 0.1f * ySpeed,
                                 dustParticleSpawnChance);
}

// Each accepted offer costs a weakening cell one more unit, so the second side gets less than the
// first. From 10, a step leaves 9; the left takes 7 and the cell drops to 8; the right takes 6 and
// the cell ends at 7. At 3 or below nothing is offered.
void WindObject::SpreadTo(int c, int r, bool useCustom, float customSpeed) {
    if (volume <= 3.0f) return;
    if (WindController::SetWindIfLessVolume(c, r, volume - 2.0f, xSpeed, ySpeed,
                                            dustParticleSpawnChance / 50.0f, useCustom,
                                            customSpeed) &&
        windWillWeaken)
        volume -= 1.0f;
}

void WindObject::SpreadWind() {
    // Equal speeds on both axes count as vertical.
    if (std::abs(xSpeed) > std::abs(ySpeed)) {
        // A wall on the left of a wind blowing right stands upwind: nothing spreads into it, and
        // dust comes off it instead.
        if (!hasObjectLeft)
            SpreadTo(column - 1, row, useCustomSpreadSpeed, customSpreadSpeed);
        else if (xSpeed > 0.0f)
            DustPuff();
        if (willSpreadRight && !hasObjectRight)
            SpreadTo(column + 1, row, useCustomSpreadSpeed, customSpreadSpeed);
        else if (xSpeed < 0.0f)
            DustPuff();
    } else {
        // Vertical spreading doesn't hand on the cell's custom speed, unlike the sideways branch.
        if (!hasObjectUp)
            SpreadTo(column, row + 1, false, 1.0f);
        else if (ySpeed < 0.0f)
            DustPuff();
        if (!hasObjectDown)
            SpreadTo(column, row - 1, false, 1.0f);
        else if (ySpeed > 0.0f)
            DustPuff();
    }
}

void WindObject::SetRotation() {
    // The turn is measured from the horizontal, so level wind gives 0 either way: a push of (1, 0)
    // makes -90 + 90 and (-1, 0) makes 90 - 90. A push of (1, 1) gives -45 + 90 = 45.
    const float angle = std::atan2(-xSpeed, ySpeed) * 57.29578f;
    rotation = xSpeed > 0.0f ? angle + 90.0f : angle - 90.0f;
}

void WindObject::UpdateBlowingTile() {
    if (hideSandstorm) return;
    using W = WindController;
    const int c = column, r = row;
    // The order here fixes the bits of the mask and has to match kTiles. Wind only to the right
    // and left sets bits 2 and 6, so the mask is 4 + 64 = 68.
    const bool near[8] = {
        W::PositionHasWindOrGround(c, r + 1), W::PositionHasWindOrGround(c + 1, r + 1),
        W::PositionHasWindOrGround(c + 1, r), W::PositionHasWindOrGround(c + 1, r - 1),
        W::PositionHasWindOrGround(c, r - 1), W::PositionHasWindOrGround(c - 1, r - 1),
        W::PositionHasWindOrGround(c - 1, r), W::PositionHasWindOrGround(c - 1, r + 1)};
    int mask = 0;
    for (int i = 0; i < 8; ++i)
        if (near[i]) mask |= 1 << i;
    bool visible = false;
    float turn = 0.0f;
    tilePixel = GetBlowingPixelFromMask(mask, visible, turn);
    tileRotation = turn;
    tileShown = visible;
}

engine::Vector2 WindObject::GetBlowingPixelFromMask(int mask, bool& visible,
                                                    float& spriteRotation) {
    // A corner counts only when both edges beside it are set.
    const auto edge = [mask](int bit) { return (mask >> bit) & 1; };
    // Up and up-right alone make 3; the right edge is missing, so bit 1 is cleared and 1 remains.
    // The lambda's own copy of the mask stays good because the loop clears odd bits and edge reads
    // even ones.
    for (int corner = 1; corner < 8; corner += 2) {
        const int before = corner - 1, after = (corner + 1) % 8;
        if (!(edge(before) && edge(after))) mask &= ~(1 << corner);
    }
    for (const TileRow& t : kTiles)
        if (t.mask == mask) {
            visible = t.shown;
            spriteRotation = static_cast<float>(t.rotation);
            return {static_cast<float>(t.x), static_cast<float>(t.y)};
        }
    // Reached only by a mask outside 0 to 255, which gets the same hidden tile as mask 0.
    visible = false;
    spriteRotation = 0.0f;
    return {32, 32};
}

// Adds to the push and leaves the volume alone, while the overload below replaces the push and
// adds to the volume.
void WindObject::AddWind(float xs, float ys) {
    xSpeed += xs;
    ySpeed += ys;
    SetRotation();
}

void WindObject::AddWind(float xs, float ys, float v) {
    if (xs != xSpeed || ys != ySpeed) {
        xSpeed = xs;
        ySpeed = ys;
        SetRotation();
    }
    volume += v;
}

void WindObject::AddWindForce(float& xIBlast, float& yI, float t) const {
    xIBlast += xSpeed * t;
    yI += ySpeed * t;
}

void WindObject::EffectResurrect() {
    // Makes handles from the last use stale: Windflow compares this number before it touches a
    // cell.
    ++generation;
    volume = 0.0f;
    counter = 0.0f;
    windWillSpread = true;
    windWillWeaken = true;
    // A flow's cell may not spread right; the next user of the cell may.
    willSpreadRight = true;
}

void WindObject::EffectDie() {
    WindController::ReturnToPool(*this);
}
