/*
 * Breaks burning containers and passes their fire on. Landing leads into the collapse, and
 * DestroyBlockInternal then releases the fire after the base class has done its part. The brazier
 * guards against a second spill with the destroyed flag, the fire bin with hasFire, which rolling
 * over can use up before it breaks.
 */
#include "terrain/brazier_block.hpp"

#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

// ---- the brazier ----

void BrazierBlock::Land() {
    // FallingBlock::Land is not called: for a brazier, landing is the break itself.
    health = collapseHealthPoint;
    Collapse(0, 0, 1);
}

void BrazierBlock::Bounce() {
    FallingBlock::Bounce();
    health = collapseHealthPoint;
    Collapse(0, yI, 1);
}

void BrazierBlock::DestroyBlockInternal(bool collapseBlocksAround_) {
    // Read before the base call, which may change it; a brazier already destroyed must not spill
    // its fire a second time.
    const bool was = destroyed;
    BoulderBlock::DestroyBlockInternal(collapseBlocksAround_);
    if (was) return;
    if (engine::GameObject* f = flameSource.get()) engine::Destroy(*f);
    flameSource = nullptr;
    // The spilt fire: the units around catch fire on every peer alike (the
    // shared block simulation breaks the brazier everywhere) ...
    MapUnitHits::HitLivingUnits(this, 15, 1, DamageType::Fire, 40.0f, x, y, xI, yI, true, false,
                                true, false);
    // ... and the ground is set alight on the host's word for everyone, once.
    MapController::BurnGroundEverywhere(40.0f, x, y, groundLayer());
}

// ---- the fire bin ----

bool FireBinDoodad::TakeFire() {
    // True just once, so a bin that lost its fire in a roll burns nothing more when it is
    // destroyed later.
    if (!hasFire) return false;
    hasFire = false;
    if (engine::GameObject* f = fire.get()) engine::Destroy(*f);
    fire = nullptr;
    return true;
}

void FireBinDoodad::Land() {
    FallingBlock::Land();
    shakeTime = originalShakeTime * 0.5f;
    ActuallyCollapse(xI, yI, true);
    if (collumnWidth > 1 || rowHeight > 1) AssignBlockToMap();
}

void FireBinDoodad::EffectsCollapse(float, float) {
    for (const std::string* name :
         {&settings().shrapnelPrefab.str(), &settings().shrapnelBitPrefab.str()}) {
        BlockEffect e{BlockEffect::Kind::Shrapnel};
        e.name = *name;
        e.x = x;
        e.y = y;
        e.radius = 12;
        e.force = 50;
        e.count = name == &settings().shrapnelPrefab.str() ? 17 : 18;
        e.yI = 120;
        BlockEffects::Show(e);
    }
    if (size == 2) PlayDeathSound();
}

void FireBinDoodad::EffectsDestroyed(float xI_, float yI_, float) {
    PlayDeathSound();
    EffectsCollapse(xI_, yI_);
}

void FireBinDoodad::DestroyBlockInternal(bool collapseBlocksAround_) {
    BoulderBlock::DestroyBlockInternal(collapseBlocksAround_);
    if (!TakeFire()) return;
    const int c = Map::GetCollumn(x), r = Map::GetRow(y);
    // Three bursts in the bin's own row: at column 10 they are centred on 9, 10 and 11.
    for (int dc = -1; dc <= 1; ++dc) MapUnitBlasts::BurnBlocksAround(3, c + dc, r, true, nullptr);
}

void FireBinDoodad::FinishRoll(float final_zAngle) {
    if (TakeFire()) {
        const int c = Map::GetCollumn(x), r = Map::GetRow(y);
        // A positive final angle throws the fire to the left: from column 10 it lands at 8 and 7,
        // otherwise at 12 and 13. The position is read before the base class finishes the roll.
        const int side = final_zAngle > 0 ? -1 : 1;
        for (int d : {2, 3}) MapUnitBlasts::BurnBlocksAround(3, c + side * d, r, true, nullptr);
    }
    BoulderBlock::FinishRoll(final_zAngle);
}

KAVOX_REGISTER(BrazierBlock) {}
KAVOX_REGISTER(FireBinDoodad) {}
