/*
 * Runs the hut materials built on CrateBlock: roof tiles, thatch, wooden walls and scaffold posts,
 * with the loose scaffold pieces that dress them. On the first frame thatch and walls choose their
 * pictures from the run they belong to, and posts find out whether they are scenery. When support
 * goes, CrumbleBridge asks IsSupported and then collapses the tile, and a tile that lands or
 * bounces disturbs what lies below. Splinters go out through BlockEffects and are held to one
 * burst by the exploded flag.
 */
#include "terrain/roof_block.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/doodad.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/block_piece.hpp"
#include "terrain/theme_templates.hpp"

namespace {

void Splinters(const std::string& name, float x, float y, int count, float force, float xI,
               float yI) {
    // Callers divide their counts, so small ones can come to nothing: a shrapnelCount of 2 divided
    // by 3 is 0.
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
    // Without map data the answer is no, so a post would take itself for scenery.
    if (!data || !data->foregroundBlocks) return false;
    const MapState& s = Map::State();
    // Cells of the map data are shifted from those of the loaded level: column 5 under a load
    // offset of 20 is read at column 25.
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

// Looks along the row from the tile's own cell, up to two cells right and then two left. Each scan
// stops at the first gap or broken block, so support does not carry across a hole: for a tile at
// column 10, a held block at 12 is reached only if 10 and 11 hold blocks with health left.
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

// A chance up to 0.7 lets a supported tile stay and raises the chance of an unsupported one to 1.
// Above 0.7 support is not asked about: 0.5 either does nothing or becomes 1, while 0.9 drops the
// tile and stays 0.9.
void RoofBlock::CrumbleBridge(float chance) {
    if (chance <= 0.7f) {
        if (IsSupported()) return;
        chance = 1.0f;
    }
    SetCollapseChance(chance);
    health = 0;
    // At 0 health, above the collapse point, the collapse only disturbs the
    // roof: it shakes and falls rather than breaking where it hangs.
    Collapse(0, 0, chance);
}

// The chance passed in is ignored; the tile hands on its own, which CrumbleBridge stores before it
// collapses the tile.
void RoofBlock::CrumbleBridges(float) {
    Block::CrumbleBridges(collapseChance());
}

void RoofBlock::DisturbBelow() {
    // The ray starts 4 above the centre and is 18 long, so it ends 14 below the centre and finds
    // just a block close underneath.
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

// The exploded flag keeps a second call from throwing the splinters again. With the default
// shrapnelCount of 15 this throws 5 big pieces, 5 bits and 7 of the third kind.
void RoofBlock::MakeEffects() {
    if (exploded) return;
    const std::string& big = settings().shrapnelPrefab.str();
    const std::string& bits = settings().shrapnelBitPrefab.str();
    Splinters(big, x, y, shrapnelCount / 3, 150, 0, explodeYForce);
    Splinters(bits, x, y, shrapnelCount / 3, 150, 0, explodeYForce);
    Splinters(shrapnelBitPrefab3, x, y, shrapnelCount / 2, 150, 0, explodeYForce);
    // A tile falling faster than 120 throws a further kind about half the time, and higher the
    // faster it fell: at a yI of -200 the upward force is 120 + 0.6 * 200 = 240, with the default
    // explodeYForce.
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
    // In a run from 4 to 9 with r = 6, column 6 gives (6 + 6 - 4) % 4 + 1 = 1 and column 7 gives
    // 2. The result stays within 1 to 4, clear of the end pictures 0 and 5.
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
    // The number is drawn before the ends are told apart, so a cell takes one from BlockRandom
    // wherever it stands in the run.
    spriteCollumn = SpriteCollumnFor(collumn, first, last, BlockRandom().Range(0, 19));
    // Picture row 0 is kept for the top of the thatch; lower rows show row 1, or a drawn one with
    // evenMoreVariation.
    spriteRow = row == bigBlockFirstRow ? 0 : evenMoreVariation ? EffectsRandom().Range(1, 4) : 1;
    SetSpriteCollumnRow();
}

void ThatchRoofBlock::SetSpriteCollumnRow() {
    engine::SpriteSM* s = sprite.get();
    if (!s) return;
    // Pictures are 16 pixels apart across and 32 down, starting 24 down: column 2, row 1 lies at
    // (32, 56).
    s->SetLowerLeftPixel(16.0f * static_cast<float>(spriteCollumn),
                         32.0f * static_cast<float>(spriteRow) + 24.0f);
}

void ThatchRoofBlock::DamageInternal(int damage, float xI_, float yI_) {
    RoofBlock::DamageInternal(damage, xI_, yI_);
    Splinters(otherShrpnelPrefab, x, y, health - damage > collapseHealthPoint ? 3 : 12, 90, 0, 50);
}

void ThatchRoofBlock::MakeEffects() {
    // The extra wood must come before the base call, which sets exploded and would make this test
    // fail.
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
    // The foreground block below is told only when it is of the same material; the background one
    // is told whatever it is.
    if (Block* b = Map::GetBlock(collumn, row - 1); b && b->groundType == groundType)
        b->SetCollapsedAboveVisuals();
}

void ThatchRoofBlock::ResetBlock() {
    RoofBlock::ResetBlock();
    // The picture column and row survive a reset, so the tile comes back with the look it had.
    SetSpriteCollumnRow();
}

// ---- the wooden background ----

void WoodenBackgroundBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    RoofBlock::FirstFrame();
    const GroundType g = GroundType::WoodBackground;
    const int first = FindBackgroundBlockFirstCollumn(collumn, g);
    const int last = FindBackgroundBlockLastCollumn(collumn, g);
    // An end of the run shows its end picture only where no earth stood beyond it; against earth
    // the wall carries on with a middle picture. A middle one with a draw of 13 at column 8 is (13
    // + 8) % 4 + 1 = 2.
    bigBlockFirstRow = FindBackgroundBlockTopRow(row, g);
    if (first == last)
        spriteCollumn = 1;
    else if (collumn == first && !Map::WasBlockEarth(first - 1, row))
        spriteCollumn = 0;
    else if (collumn == last && !Map::WasBlockEarth(last + 1, row))
        spriteCollumn = 5;
    else
        spriteCollumn = (BlockRandom().Range(0, 19) + collumn) % 4 + 1;
    // The top picture is for a wall open above; with a solid block over it, the top row looks like
    // the rest.
    spriteRow =
        row == bigBlockFirstRow && !Map::IsBlockSolid(collumn, bigBlockFirstRow + 1) ? 0 : 1;
    // This follows the base first frame so that it has the last word on both flags. With
    // isInvulnerable set they stay as they are.
    if (!isInvulnerable) {
        invulnerable = false;
        destroyed = false;
        DoEnabling();
    }
}

void WoodenBackgroundBlock::ClearBlock() {
    // The wall lives in the background grid, so that is the cell to empty.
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
        // Health of -1 makes NotBroken false. The cleared canCollapseAboveBlocks marks the post as
        // scenery from here on: ResetBlock reads it to restore this state, and the collapse of its
        // surroundings is skipped.
        health = -1;
        canCollapseAboveBlocks = false;
    }
}

// A blow that leaves health above the collapse point is just subtracted. One that reaches the
// point collapses the post, while a post already destroyed and at or below the point takes no
// more.
void HutScaffoldingBlock::DamageInternal(int damage, float xI_, float yI_) {
    const int h = health, c = collapseHealthPoint, n = h - damage;
    if (h > 0 && n > c) {
        health = n;
    } else if (c < h || !destroyed) {
        health = n;
        // Health can be used up and still be above a negative collapse point: 0 health, a point of
        // -5 and 2 damage leave -2, and the post does not collapse yet.
        if (n <= c) Collapse(xI_, yI_, collapseChance());
    }
}

// The box counts too, so a post that StartFalling has let go is broken even while it has health.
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

void HutScaffoldingBlock::SetBelowBlockCollapsedVisuals() {
    // SetCollapsedAboveVisuals adds a new top at each call, so the flag keeps a second call from
    // stacking another on the post below. ResetBlock clears it.
    if (!canCollapseAboveBlocks || collapsedBelowBlocks) return;
    collapsedBelowBlocks = true;
    if (Block* b = Map::GetBackgroundBlock(collumn, row - 1)) b->SetCollapsedAboveVisuals();
    if (Block* b = Map::GetBlock(collumn, row - 1); b && b->groundType == groundType)
        b->SetCollapsedAboveVisuals();
}

void HutScaffoldingBlock::SetCollapsedAboveVisuals() {
    RoofBlock::SetCollapsedAboveVisuals();
    // ResetBlock finds the piece by this name, so the two must change together.
    engine::GameObject& top = gameObject().CreateChild("Shattered Top");
    top.transform().SetPosition(transform().position() + engine::Vector3{0.0f, 8.0f, -0.1f});
    theme_templates::AddSprite(top, {shatteredTopSheet.c_str(), shatteredTopCell.c_str()});
    // Which of the four splinterings is a look: drawn from the cell's own stream.
    if (auto* s = top.GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(16.0f * static_cast<float>(LooksIndex(4)), s->lowerLeftPixel().y);
    // Being listed here lets SetCollapsedVisuals hide the top when this post breaks as well.
    Extras().addedObjects.emplace_back(&top.AddComponent<BlockPiece>());
}

void HutScaffoldingBlock::SetCollapsedVisuals() {
    MakePieces();
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(false);
    HideAbove();
    HideLeft();
    HideRight();
    HideBelow();
    HideCentre();
    for (auto& piece : extras().addedObjects)
        if (BlockPiece* p = piece.get()) p->gameObject().SetActive(false);
}

void HutScaffoldingBlock::ResetBlock() {
    RoofBlock::ResetBlock();
    collapsedBelowBlocks = false;
    disturbed = false;
    // Scenery is made scenery again after the base reset, since the first frame's check does not
    // run a second time.
    if (!canCollapseAboveBlocks) {
        health = -1;
        if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    }
    // The shattered tops of the last play go.
    if (HasExtras()) {
        auto& added = Extras().addedObjects;
        for (auto& piece : added)
            if (BlockPiece* p = piece.get(); p && p->gameObject().name() == "Shattered Top")
                engine::Destroy(p->gameObject());
        // Both tests are needed: a destroyed top may show as an empty reference or still carry its
        // name.
        std::erase_if(added, [](const engine::Ref<BlockPiece>& p) {
            return !p || p->gameObject().name() == "Shattered Top";
        });
    }
}

// ---- the scaffold piece a hut's block is dressed with ----

engine::Vector2 RoofScaffolding::PictureOffset(int collumn, bool left, bool right, bool above,
                                               bool aboveAbove, bool below) {
    // The left side is tested first, so a block with no neighbours gets the left end. Column 7
    // between two neighbours gives 32 + 16 * 1 = 48.
    const float dx = !left    ? 0.0f
                     : !right ? 80.0f
                              : 32.0f + 16.0f * static_cast<float>(collumn % 2);
    // Second from the top wins over bottom: in a stack of two the lower block gets 32, and 96
    // needs at least two blocks above.
    const float dy = !above ? 0.0f : !aboveAbove ? 32.0f : !below ? 96.0f : 64.0f;
    return {dx, dy};
}

void RoofScaffolding::Start() {
    // The block must be found while the piece is still its child; the detaching at the end cuts
    // that link.
    if (engine::Transform* parent = transform().parent())
        block = parent->gameObject().GetComponent<Block>();
    Block* b = block.get();
    // A piece with no block keeps its picture and its parent, and Update then destroys it.
    if (!b) return;
    Block* above = b->AboveBlock();
    const engine::Vector2 d = PictureOffset(
        b->collumn, b->LeftBlock() != nullptr, b->RightBlock() != nullptr, above != nullptr,
        above && above->AboveBlock() != nullptr, b->BelowBlock() != nullptr);
    if (auto* s = GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(s->lowerLeftPixel().x + d.x, s->lowerLeftPixel().y + d.y);
    // The piece keeps its place when the block falls away.
    transform().SetParent(nullptr, true);
}

void RoofScaffolding::Update() {
    // A piece whose block was taken out of the level (not one that fell in
    // play) goes with it.
    if (!block) engine::Destroy(gameObject());
}

KAVOX_REGISTER(RoofBlock) {}
KAVOX_REGISTER(ThatchRoofBlock) {}
KAVOX_REGISTER(WoodenBackgroundBlock) {}
KAVOX_REGISTER(HutScaffoldingBlock) {}
KAVOX_REGISTER(RoofScaffolding) {}
