/*
 * Spreads a falling block's behaviour over a footprint of several cells. Most overrides cast one
 * ray per column, 16 apart from x, and hand the single-cell case back to FallingBlock. Each frame
 * BoulderUpdate runs the base updates, enters the boulder in the map grid once, and then, if it
 * rests on another row than it started on, looks for columns without ground. Ground that carries
 * it only partly is damaged until it gives way. The map grid is shared with all other blocks, so
 * claiming and clearing cells must cover the same footprint.
 */
#include "terrain/boulder_block.hpp"

#include <cmath>

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/doodad_destroyable.hpp"
#include "terrain/block_effects.hpp"
#include "units/shared_view.hpp"
#include "units/unit_hits.hpp"

// ---- the footprint ----

void BoulderBlock::AssignBlockToMap() {
    for (int i = 0; i < collumnWidth; ++i)
        for (int j = 0; j < rowHeight; ++j) Map::AssignBlock(this, collumn + i, row + j);
}

// Empties just the cells that still hold this boulder, so a block that has since taken one of them
// over is left in the grid.
void BoulderBlock::ClearBlock() {
    for (int i = 0; i < collumnWidth; ++i)
        for (int j = 0; j < rowHeight; ++j)
            if (Map::IsWithinBounds(collumn + i, row + j) &&
                Map::GetBlock(collumn + i, row + j) == this)
                Map::SetBlockEmpty(this, collumn + i, row + j);
}

// Writes straight into the grid, testing the bounds cell by cell: a boulder reaching past the
// map's edge still claims the cells that lie inside.
void BoulderBlock::AddSelfToMapGridAtStart() {
    MapState& s = Map::State();
    if (!s.blocks) return;
    for (int i = 0; i < collumnWidth; ++i)
        for (int j = 0; j < rowHeight; ++j)
            if (collumn + i < s.blocks->GetLength0() && row + j < s.blocks->GetLength1() &&
                collumn + i >= 0 && row + j >= 0)
                (*s.blocks)(collumn + i, row + j) = this;
}

bool BoulderBlock::Push(float xINormalized) {
    if (collumnWidth != 1 || rowHeight != 1) return false;
    return FallingBlock::Push(xINormalized);
}

// A chance of 0.1 or less is ignored. Above that, 0.5 is stored as the collapse chance and
// Collapse gets 0.4.
void BoulderBlock::CrumbleBridge(float chance) {
    if (chance > 0.1f) {
        SetCollapseChance(chance);
        Collapse(0, 0, chance * 0.8f);
    }
}

// ---- the frame ----

void BoulderBlock::Update() {
    BoulderUpdate();
    DoEnabling();
}

// Kept apart from Update so that BoulderBlockFalling can put its own step between this and
// DoEnabling.
void BoulderBlock::BoulderUpdate() {
    BlockUpdate();
    FallingUpdate();
    // Waits while the level is being edited, then runs once; startRow is taken in the same step,
    // even for a boulder that is already falling.
    if (!hasAddedSelfToMapGrid && !Map::State().isEditing) {
        hasAddedSelfToMapGrid = true;
        // A boulder already on its way down (one thrown in by the storm, set
        // falling as it was made) has left its first cell: writing itself back
        // there would leave an unseen block in the air.
        if (!disturbed) AddSelfToMapGridAtStart();
        startRow = row;
    }
    // A boulder still on its starting row is left alone, so one placed half over a gap does not
    // grind its way down by itself.
    if (!destroyed && !disturbed && row != startRow && !Map::State().isEditing) {
        // Near the screen: the view widened by 64 (everywhere while no camera
        // looks), the view every peer shares in network play.
        if (shared_view::NearScreen(x, y, 64.0f)) CheckGroundBelowWhileResting();
    }
}

void BoulderBlockFalling::Update() {
    BoulderUpdate();
    forceDisturbTime -= t;
    // While the countdown lasts, a boulder that is not disturbed is set falling again, with no
    // shake time left to delay it.
    if (forceDisturbTime > 0.0f && !disturbed) {
        disturbed = true;
        shakeTime = 0.0f;
    }
    DoEnabling();
}

// ---- ground under the columns ----

void BoulderBlock::CheckGroundBelowWhileResting() {
    if (!Wide()) return;
    int hits = 0;
    bool atBottom = false;
    for (int i = 0; i < collumnWidth; ++i) {
        // The ray starts 4 above the boulder's y and reaches 12 below it.
        if (auto hit = Ray({x + 16.0f * i, y + 4.0f, 0}, {0, -1, 0}, 16.0f)) {
            ++hits;
            if (hit->point.y >= y - halfHeight) atBottom = true;
        }
    }
    // Needs a column without ground and another whose ground reaches the underside. With three
    // columns, two hits and one of them touching, the ground is damaged; with no hits at all
    // nothing happens here.
    if (hits < collumnWidth && atBottom) {
        DamageGroundUnderneath();
        shakeTime = originalShakeTime * 0.5f;
    }
}

void BoulderBlock::DamageGroundUnderneath() {
    for (int i = 0; i < collumnWidth; ++i)
        if (auto hit = Ray({x + 16.0f * i, y + 4.0f, 0}, {0, -1, 0}, 16.0f))
            hit->object->SendMessage("Damage",
                                     DamageObject(15, DamageType::Crush, 0, -50, x, y, this));
}

// Takes the planned move in dy and shortens it to the highest ground under the columns, since
// later columns are compared with the dy already shortened. With y 100, halfHeight 8 and dy -6 the
// underside would reach 86: ground at 88 makes dy -4, and ground at 90 in the next column makes it
// -2.
bool BoulderBlock::ClampToGround(float& dy) {
    if (!Wide()) return FallingBlock::ClampToGround(dy);
    int hits = 0;
    bool clamped = false;
    for (int i = 0; i < collumnWidth; ++i) {
        auto hit = Ray({x + 16.0f * i, y + 4.0f, 0}, {0, -1, 0}, 16.0f);
        if (!hit) continue;
        ++hits;
        if (hit->point.y > y + dy - halfHeight) {
            dy = hit->point.y - (y - halfHeight);
            clamped = true;
        }
    }
    if (!clamped) return false;
    // Coming down with a column over nothing still counts as clamped, but the ground that caught
    // it takes the crush damage.
    if (hits < collumnWidth) DamageGroundUnderneath();
    return true;
}

// The weakest column decides: no ground, a ladder, a broken or rolling block or a collapsed doodad
// under one of them is enough for false. A hit object that is neither block nor doodad counts as
// solid.
bool BoulderBlock::IsBelowBlockSolid() {
    if (!Wide()) return FallingBlock::IsBelowBlockSolid();
    for (int i = 0; i < collumnWidth; ++i) {
        auto hit = Ray({x + 16.0f * i, y + 4.0f, 0}, {0, -1, 0}, 16.0f);
        if (!hit) return false;
        if (Block* b = hit->object->GetComponent<Block>()) {
            if (Map::IsLadderKind(b->groundType) || !b->NotBroken() || !b->NotRolling())
                return false;
        } else if (auto* d = hit->object->GetComponent<DoodadDestroyable>()) {
            if (d->collapsed) return false;
        }
    }
    return true;
}

// ---- crushing and landing ----

void BoulderBlock::HitUnits() {
    if (collumnWidth == 1) {
        FallingBlock::HitUnits();
        return;
    }
    // x is the middle of the leftmost cell, so the middle of two columns is x + 8 and of three x +
    // 16. The ranges stay 2 short of half the width (14 of 16, 22 of 24). Wider boulders hit
    // nothing here.
    float centre = 0, range = 0;
    if (collumnWidth == 2) {
        centre = x + 8;
        range = 14;
    } else if (collumnWidth == 3) {
        centre = x + 16;
        range = 22;
    } else {
        return;
    }
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, range, 6.0f, centre, y - 10, 0, yI, true,
                          false);
    // Breaking through doodads costs half the falling speed: -200 becomes -100.
    if (Map::DamageDoodads(5, DamageType::Crush, centre, y, 0, yI, 4, 5, nullptr)) yI *= 0.5f;
}

void BoulderBlock::Land() {
    FallingBlock::Land();
    shakeTime = originalShakeTime * 0.5f;
    if (collumnWidth > 1 || rowHeight > 1)
        for (int i = 0; i < collumnWidth; ++i)
            for (int j = 0; j < rowHeight; ++j) Map::AssignBlock(this, collumn + i, row + j);
}

// ---- what it brings down ----

void BoulderBlock::CollapseSurroundingBlocksOnFall() {
    FallingBlock::CollapseSurroundingBlocksOnFall();
    for (int i = 0; i < collumnWidth; ++i) {
        // Starts in the top row, so for two rows at y + 16, and reaches one cell up. aboveBlock is
        // overwritten for each column and ends as whatever the last one found, possibly null.
        auto hit = Ray({x + 16.0f * i, y + 16.0f * rowHeight - 16.0f, 0}, {0, 1, 0}, 16.0f);
        aboveBlock = hit ? hit->object->GetComponent<Block>() : nullptr;
        if (Block* a = aboveBlock.get()) a->Disturb();
    }
}

void BoulderBlock::InformAboveBlockOfCollapse() {
    if (collumnWidth == 1 && rowHeight == 1) {
        FallingBlock::InformAboveBlockOfCollapse();
        return;
    }
    for (int i = 0; i < collumnWidth; ++i) {
        auto hit = Ray({x + 16.0f * i, y + 16.0f * rowHeight - 16.0f, 0}, {0, 1, 0}, 16.0f);
        aboveBlock = hit ? hit->object->GetComponent<Block>() : nullptr;
        if (Block* a = aboveBlock.get()) a->ShowBottomEdge();
    }
}

void BoulderBlock::CrumbleSurroundingBridges() {
    if (collumnWidth == 1 && rowHeight == 1) {
        FallingBlock::CrumbleSurroundingBridges();
        return;
    }
    const float k = collapseChance() * 0.5f;
    const engine::Vector3 p = transform().position();
    // Neighbours are asked with half the collapse chance. The map cell is consulted only when the
    // ray hits nothing.
    auto test = [&](engine::Vector3 from, float dir, int c, int r) {
        if (auto hit = Ray(from, {dir, 0, 0}, 24.0f))
            hit->object->SendMessage("CrumbleBridge", k);
        else if (Block* b = Map::GetBlock(c, r))
            b->CrumbleBridge(k);
    };
    const float right = 16.0f * collumnWidth - 16.0f;
    test(p + engine::Vector3{right, 0, 0}, 1, collumn + 1, row);
    test(p, -1, collumn - 1, row);
    if (rowHeight >= 2) {
        test(p + engine::Vector3{right, 16, 0}, 1, collumn + 1, row + 1);
        test(p + engine::Vector3{0, 16, 0}, -1, collumn - 1, row + 1);
    }
}

void BoulderBlock::ShowBottomEdge() {
    FallingBlock::ShowBottomEdge();
    // A trial drop of 2 that moves nothing: if no ground stops it, the boulder is disturbed. For a
    // wide one with ground under some columns only, the trial also deals the crush damage.
    float dy = -2.0f;
    if (!ClampToGround(dy)) Disturb();
}

void BoulderBlock::HideSurroundingDecorations() {
    if (size != 2) {
        FallingBlock::HideSurroundingDecorations();
        return;
    }
    // Both columns of a two-cell boulder are tested; the upward ray is 32 long to get past its own
    // second row.
    for (float ox : {0.0f, 16.0f}) {
        if (auto hit = Ray({x + ox, y, 0}, {0, 1, 0}, 32.0f))
            if (Block* b = hit->object->GetComponent<Block>()) {
                aboveBlock = b;
                if (hideSurroundingDecorationsAtStart) b->HideBottomDecoration();
            }
        if (auto hit = Ray({x + ox, y, 0}, {0, -1, 0}, 16.0f))
            if (Block* b = hit->object->GetComponent<Block>()) {
                belowBlock = b;
                if (hideSurroundingDecorationsAtStart) b->HideTopDecorationShowTopEdge();
            }
    }
}

// ---- breaking ----

void BoulderBlock::BigEffects(float xI_, float yI_, bool destroyedBy, float force) {
    BlockEffect dirt{settings().dropCustomParticleColor ? BlockEffect::Kind::WhiteDirtParticles
                                                        : BlockEffect::Kind::DirtParticles};
    dirt.x = x + 8;
    dirt.y = y + 8;
    dirt.radius = 16;
    dirt.count = destroyedBy ? 60 : 52;
    dirt.force = destroyedBy ? force : 50.0f;
    dirt.xI = xI_ / 6;
    dirt.yI = yI_ / 6 + (destroyedBy ? 40.0f : 0.0f);
    dirt.colour1 = extras().particleColor1;
    dirt.colour2 = extras().particleColor2;
    BlockEffects::Show(dirt);
    PlayDeathSound();
    engine::Component* holder = gibHolder.get();
    if (!holder) return;
    // Flung out round its lower middle: gently by a small hit, hard otherwise.
    float gxI = 0.0f, gyI = 31.0f, gibForce = 92.0f;
    // The last hit steers the pieces: forces of 60 and 60 give a push of 10 sideways and 41
    // upward, and damage below 6 throws them with 32 instead of 92.
    if (const auto& last = extras().lastDamageObject) {
        gxI = last->xForce / 6;
        gyI = last->yForce / 6 + 31;
        gibForce = last->damage < 6 ? 32.0f : 92.0f;
    }
    EffectFeedback::Get().ExplodeGibHolderCircular(holder, x + 8, y, 0.0f, gxI, gyI, gibForce,
                                                   3.0f);
}

void BoulderBlock::EffectsCollapse(float xI_, float yI_) {
    if (size != 2) {
        FallingBlock::EffectsCollapse(xI_, yI_);
        return;
    }
    BigEffects(xI_, yI_, false, 50.0f);
}

void BoulderBlock::EffectsDestroyed(float xI_, float yI_, float force) {
    if (size != 2) {
        FallingBlock::EffectsDestroyed(xI_, yI_, force);
        return;
    }
    BigEffects(xI_, yI_, true, force);
}

KAVOX_REGISTER(BoulderBlock) {}
KAVOX_REGISTER(BoulderBlockFalling) {}
