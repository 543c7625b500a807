#include "terrain/roof_block.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/doodad.hpp"
#include "terrain/block_effects.hpp"

namespace {

void Splinters(const std::string& name, float x, float y, int count, float force, float xI,
               float yI) {
    if (count <= 0) return;
    BlockEffect e{BlockEffect::Kind::Shrapnel};
    e.name = name;
    e.x = x;
    e.y = y;
    e.count = count;
    e.radius = 2;
    e.force = force;
    e.xI = xI;
    e.yI = yI;
    BlockEffects::Show(e);
}

// Whether the level as it was made has a block in the cell (the map's edge
// counts as one); ladders and air do not count.
bool BuiltBeside(int c, int r) {
    const MapData* data = Map::GetMapData();
    if (!data || !data->foregroundBlocks) return false;
    const MapState& s = Map::State();
    const int dc = c + s.lastXLoadOffset, dr = r + s.lastYLoadOffset;
    if (!data->foregroundBlocks->Contains(dc, dr)) return true;
    const TerrainType t = (*data->foregroundBlocks)(dc, dr);
    return t != TerrainType::Empty && t != TerrainType::Air && t != TerrainType::Ladder;
}

}  // namespace

// ---- the roof tile ----

RoofBlock::RoofBlock() {
    // A roof tile breaks when it lands hard, as a crate, but holds nothing.
    containsPresent = false;
    disturbedByImpact = false;
}

void RoofBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    CrateBlock::FirstFrame();
}

bool RoofBlock::IsSupported() const {
    if (!canSupportOthers) return false;
    for (int i = 0; i <= 2; ++i) {
        Block* b = Map::GetBlock(collumn + i, row);
        if (!b || b->health <= 0) break;
        if (b->extras().supportedBy.get() || b->IsSolid()) return true;
    }
    for (int i = 0; i >= -2; --i) {
        Block* b = Map::GetBlock(collumn + i, row);
        if (!b || b->health <= 0) break;
        if (b->extras().supportedBy.get()) return true;
    }
    return false;
}

void RoofBlock::CrumbleBridge(float chance) {
    if (chance <= 0.7f) {
        if (IsSupported()) return;
        chance = 1.0f;
    }
    collapseChance = chance;
    health = 0;
    // At 0 health, above the collapse point, the collapse only disturbs the
    // roof: it shakes and falls rather than breaking where it hangs.
    Collapse(0, 0, chance);
}

void RoofBlock::CrumbleBridges(float) {
    Block::CrumbleBridges(collapseChance);
}

void RoofBlock::DisturbBelow() {
    if (auto hit = Ray({x, y + 4, 0}, {0, -1, 0}, 18.0f))
        if (hit->object) hit->object->SendMessage("Disturb");
}

void RoofBlock::Land() {
    CrateBlock::Land();
    if (shakeAmount > 0) BlockEffects::Shake(shakeAmount, x, y);
    DisturbBelow();
}

void RoofBlock::Bounce() {
    CrateBlock::Bounce();
    DisturbBelow();
}

void RoofBlock::MakeEffects() {
    if (exploded) return;
    const std::string& big = settings().shrapnelPrefab.str();
    const std::string& bits = settings().shrapnelBitPrefab.str();
    Splinters(big, x, y, shrapnelCount / 3, 150, 0, explodeYForce);
    Splinters(bits, x, y, shrapnelCount / 3, 150, 0, explodeYForce);
    Splinters(shrapnelBitPrefab3, x, y, shrapnelCount / 2, 150, 0, explodeYForce);
    if (yI < -120.0f && EffectsRandom().value() > 0.5f)
        Splinters(otherShrpnelPrefab, x, y, shrapnelCount / 5 + 1, 150, 0,
                  explodeYForce + 0.6f * std::abs(yI));
    exploded = true;
}

// ---- thatch ----

int ThatchRoofBlock::SpriteCollumnFor(int c, int first, int last, int r) {
    if (first == last) return 1;
    if (c == first) return 0;
    if (c == last) return 5;
    return (r + c - first) % 4 + 1;
}

void ThatchRoofBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    RoofBlock::FirstFrame();
    ShowForeground();
}

void ThatchRoofBlock::ShowForeground() {
    const GroundType g = GroundType::ThatchRoof;
    const int first = FindBigBlockFirstCollumn(collumn, g);
    const int last = FindBigBlockLastCollumn(collumn, g);
    bigBlockFirstRow = FindBigBlockTopRow(collumn, row, g);
    bigBlockFirstCollumn = first;
    spriteCollumn = SpriteCollumnFor(collumn, first, last, BlockRandom().Range(0, 19));
    spriteRow = row == bigBlockFirstRow ? 0 : evenMoreVariation ? EffectsRandom().Range(1, 4) : 1;
    SetSpriteCollumnRow();
}

void ThatchRoofBlock::SetSpriteCollumnRow() {
    engine::SpriteSM* s = sprite.get();
    if (!s) return;
    s->SetLowerLeftPixel(16.0f * static_cast<float>(spriteCollumn),
                         32.0f * static_cast<float>(spriteRow) + 24.0f);
}

void ThatchRoofBlock::DamageInternal(int damage, float xI_, float yI_) {
    RoofBlock::DamageInternal(damage, xI_, yI_);
    Splinters(otherShrpnelPrefab, x, y, health - damage > collapseHealthPoint ? 3 : 12, 90, 0, 50);
}

void ThatchRoofBlock::MakeEffects() {
    if (!exploded) {
        Splinters(woodPrefab, x, y, 5, 150, 0, 0);
        Splinters(settings().shrapnelBitPrefab.str(), x, y, 11, 150, 0, 180);
    }
    RoofBlock::MakeEffects();
}

void ThatchRoofBlock::Land() {
    RoofBlock::Land();
    PlayDeathSound();
}

void ThatchRoofBlock::SetBelowBlockCollapsedVisuals() {
    if (Block* b = Map::GetBackgroundBlock(collumn, row - 1)) b->SetCollapsedAboveVisuals();
    if (Block* b = Map::GetBlock(collumn, row - 1); b && b->groundType == groundType)
        b->SetCollapsedAboveVisuals();
}

void ThatchRoofBlock::ResetBlock() {
    RoofBlock::ResetBlock();
    SetSpriteCollumnRow();
}

// ---- the wooden background ----

void WoodenBackgroundBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    RoofBlock::FirstFrame();
    const GroundType g = GroundType::WoodBackground;
    const int first = FindBackgroundBlockFirstCollumn(collumn, g);
    const int last = FindBackgroundBlockLastCollumn(collumn, g);
    bigBlockFirstRow = FindBackgroundBlockTopRow(row, g);
    if (first == last)
        spriteCollumn = 1;
    else if (collumn == first && !Map::WasBlockEarth(first - 1, row))
        spriteCollumn = 0;
    else if (collumn == last && !Map::WasBlockEarth(last + 1, row))
        spriteCollumn = 5;
    else
        spriteCollumn = (BlockRandom().Range(0, 19) + collumn) % 4 + 1;
    spriteRow =
        row == bigBlockFirstRow && !Map::IsBlockSolid(collumn, bigBlockFirstRow + 1) ? 0 : 1;
    if (!isInvulnerable) {
        invulnerable = false;
        destroyed = false;
        DoEnabling();
    }
}

void WoodenBackgroundBlock::ClearBlock() {
    Map::SetBackgroundBlockEmpty(this, collumn, row);
}

// ---- hut scaffolding ----

void HutScaffoldingBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    RoofBlock::FirstFrame();
    // What stood beside it in the level as it was made (the neighbours may not
    // have started yet).
    leftSolidAtStart = BuiltBeside(collumn - 1, row);
    rightSolidAtStart = BuiltBeside(collumn + 1, row);
    if (!leftSolidAtStart && !rightSolidAtStart) {
        // Nothing to hold on to: scenery.
        if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
        health = -1;
        canCollapseAboveBlocks = false;
    }
}

void HutScaffoldingBlock::DamageInternal(int damage, float xI_, float yI_) {
    const int h = health, c = collapseHealthPoint, n = h - damage;
    if (h > 0 && n > c) {
        health = n;
    } else if (c < h || !destroyed) {
        health = n;
        if (n <= c) Collapse(xI_, yI_, collapseChance);
    }
}

bool HutScaffoldingBlock::NotBroken() const {
    const engine::Collider* c = OwnCollider();
    return c && c->enabled() && health > 0 && RoofBlock::NotBroken();
}

void HutScaffoldingBlock::StartFalling() {
    RoofBlock::StartFalling();
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    SetBelowBlockCollapsedVisuals();
}

void HutScaffoldingBlock::CollapseSurroundingBackgroundBlocks() {
    if (canCollapseAboveBlocks) RoofBlock::CollapseSurroundingBackgroundBlocks();
}

KAVOX_REGISTER(RoofBlock) {}
KAVOX_REGISTER(ThatchRoofBlock) {}
KAVOX_REGISTER(WoodenBackgroundBlock) {}
KAVOX_REGISTER(HutScaffoldingBlock) {}
