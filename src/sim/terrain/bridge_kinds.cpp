/*
 * Sets up the looks of two bridge kinds from their neighbours and builds their templates.
 * RegisterBlock attaches the child sprites; on the first frame each cell reads the blocks beside
 * it, and the girder kind also the one above, to choose pictures and railings. A girder bridge
 * cell ends up either as a deck or as a bare girder under something else. The under piece follows
 * its parent cell from then on and changes its picture when a side is lost.
 */
#include "terrain/bridge_kinds.hpp"

#include <initializer_list>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/theme_templates.hpp"

namespace {

using G = GroundType;

bool In(GroundType g, std::initializer_list<GroundType> kinds) {
    for (GroundType k : kinds)
        if (g == k) return true;
    return false;
}

// A cell of any of the bridge kinds.
bool IsBridgeCell(const Block* b) {
    return dynamic_cast<const BridgeBlock*>(b) != nullptr;
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Shifts from the current picture, so repeated calls add up; callers must make sure they run once
// for each change.
void MoveCell(engine::SpriteSM* s, float dx, float dy) {
    if (s) s->SetLowerLeftPixel(s->lowerLeftPixel().x + dx, s->lowerLeftPixel().y + dy);
}

}  // namespace

// ---- the alien bridge ----

int BridgeBlockAlien::HangingX(int collumn, bool leftBridge, bool rightBridge, int leftAlienX,
                               int m) {
    // Gives the slime's x in its sheet. A missing bridge on the left wins over one missing on the
    // right. Even columns with alien slime to their left pick 16, 48, 80 or 112 for m from 0 to 3,
    // and the odd column after 48 continues at 64.
    if (!leftBridge) return 0;
    if (!rightBridge) return 144;
    if (leftAlienX < 0) return 48;
    // On an odd column the slime runs on from the left cell's.
    if (collumn % 2 != 0) return leftAlienX + 16;
    return 32 * m + 16;
}

void BridgeBlockAlien::FirstFrame() {
    // The cell to the right may have called this already; a second pass would choose the pictures
    // again.
    if (hasDoneFirstFrame) return;
    BridgeBlock::FirstFrame();
    // The deck's picture and the even columns' slime are looks only: drawn from
    // the cell's own stream, the same on every peer.
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(16.0f * static_cast<float>(LooksIndex(6)), s->lowerLeftPixel().y);
    engine::SpriteSM* hanging = hangingSprite.get();
    if (!hanging) return;
    Block* left = LeftBlock();
    Block* right = RightBlock();
    // Stays -1 when the left cell has no alien slime to run on from, which HangingX answers with
    // 48.
    int leftAlienX = -1;
    if (auto* a = dynamic_cast<BridgeBlockAlien*>(left)) {
        // The left cell sets its slime first, so that this one can run on.
        a->FirstFrame();
        if (engine::SpriteSM* ls = a->hangingSprite.get())
            leftAlienX = static_cast<int>(ls->lowerLeftPixel().x);
    }
    const int m = LooksIndex(4);
    const int px = HangingX(collumn, IsBridgeCell(left), IsBridgeCell(right), leftAlienX, m);
    hanging->SetLowerLeftPixel(static_cast<float>(px), 16.0f);
}

void BridgeBlockAlien::Collapse(float xI, float yI, float chance) {
    BridgeBlock::Collapse(xI, yI, chance);
    if (engine::SpriteSM* hanging = hangingSprite.get()) hanging->SetEnabled(false);
}

void BridgeBlockAlien::EffectsCollapse(float xI, float yI) {
    BridgeBlock::EffectsCollapse(xI, yI);
    MakeAlienBlockCollapseEffects(x, y, xI, yI, true);
}

// ---- the girder bridge ----

bool BridgeWithGirders::GirderUnder(GroundType above, GroundType own) {
    // Under its own kind or one of these ground kinds, the cell serves as a girder instead of a
    // deck.
    return above == own ||
           In(above, {G::Earth, G::AlienEarth, G::AlienDirt, G::CaveRock, G::HellEarth, G::HellRock,
                      G::EarthTop, G::Brick, G::Steel, G::Roof, G::ThatchRoof});
}

// Hides the deck and railings and takes the collider out, while the under piece is left showing.
void BridgeWithGirders::SwitchOffAsGirder() {
    if (engine::SpriteSM* s = sprite.get()) s->SetEnabled(false);
    Show(railing.get(), false);
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    Show(railingOnTheLeftHandSide.get(), false);
    Show(railingOnTheRightHandSide.get(), false);
}

void BridgeWithGirders::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BridgeBlock::FirstFrame();
    Block* above = AboveBlock();
    underneathPiece = above && GirderUnder(above->groundType, groundType);
    if (underneathPiece) {
        SwitchOffAsGirder();
        return;
    }
    // A deck cell has no use for the girder picture, so its under pieces are switched off.
    for (auto* under : GetComponentsInChildren<BridgeUnderPiece>(true))
        under->gameObject().SetActive(false);
    const bool open =
        !above || In(above->groundType,
                     {G::Ladder, G::AlienLadder, G::MetalLadder, G::DesertLadder, G::CityLadder,
                      G::WoodenBlock, G::Barrel, G::SmallCageBlock, G::DesertOilBarrel});
    Block* left = LeftBlock();
    Block* right = RightBlock();
    // Posts stand at the ends of a run: for cells 5 to 8 with nothing above, the left post shows
    // at 5 and the right one at 8.
    auto railed = [&](Block* side) { return !side || side->groundType != groundType; };
    Show(railingOnTheLeftHandSide.get(), open && railed(left));
    Show(railingOnTheRightHandSide.get(), open && railed(right));
    engine::SpriteSM* s = sprite.get();
    // The end picture and the column's parity add up: an even column with nothing on its left
    // moves by 16 across and 32 in y. With both sides missing, the left end's picture is used.
    if (!left)
        MoveCell(s, 0, 32);
    else if (!right)
        MoveCell(s, 0, 48);
    if (collumn % 2 == 0) MoveCell(s, 16, 0);
}

void BridgeWithGirders::ResetBlock() {
    BridgeBlock::ResetBlock();
    // The base reset has just shown the sprite again, so a girder cell must hide it once more and
    // keep its collider off.
    if (underneathPiece) {
        if (engine::SpriteSM* s = sprite.get()) s->SetEnabled(false);
        if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    }
}

// ---- the girder piece under a cell ----

void BridgeUnderPiece::Start() {
    engine::Transform* parent = transform().parent();
    if (parent) block = parent->gameObject().GetComponent<Block>();
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    Block* b = block.get();
    // Without a parent block nothing is set up, and the next Update destroys the piece.
    if (!b) return;
    // At an end of the bridge the piece takes the end picture and keeps all its hanging bits.
    if (!b->LeftBlock() || !b->RightBlock()) {
        MoveCell(sprite.get(), 0, 64);
        return;
    }
    // Looks only, from the cell's own stream.
    const int a = b->LooksIndex(3);
    // Mixes column and row parity with the cell's own choice. Column 5, row 2 and a = 1 give (1 +
    // 2 + 0 + 1) % 6 = 4, a shift of 64.
    const int k = (b->collumn % 2 + 2 * a + b->row % 2 + 1) % 6;
    MoveCell(sprite.get(), 16.0f * static_cast<float>(k), 0);
    if (hangingBits.empty()) return;
    // One hanging bit is kept and the others are destroyed, so the list holds dead references from
    // here on.
    const int kept = b->LooksIndex(hangingBits.size());
    for (std::size_t i = 0; i < hangingBits.size(); ++i)
        if (static_cast<int>(i) != kept)
            if (engine::GameObject* bit = hangingBits[i].get()) engine::Destroy(*bit);
}

void BridgeUnderPiece::Update() {
    Block* b = block.get();
    if (!b || b->destroyed) {
        engine::Destroy(gameObject());
        return;
    }
    // The first lost side settles the picture; without this stop MoveCell would shift it further
    // every frame.
    if (damaged) return;
    if (b->LeftIsEmpty()) {
        damaged = true;
        MoveCell(sprite.get(), 0, 32);
    } else if (b->RightIsEmpty()) {
        damaged = true;
        MoveCell(sprite.get(), 0, 64);
    }
}

KAVOX_REGISTER(BridgeBlockAlien) {}
KAVOX_REGISTER(BridgeWithGirders) {}
KAVOX_REGISTER(BridgeUnderPiece) {}

namespace bridge_kinds {

namespace {

using theme_templates::BlockTemplate;

// A child of the cell drawn from a cell of a sheet, at `local`.
engine::GameObject& Piece(engine::GameObject& parent, const char* name, const char* sheet,
                          const char* cell, engine::Vector3 local) {
    engine::GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(local);
    theme_templates::AddSprite(go, {sheet, cell});
    return go;
}

}  // namespace

// True when the kind is one of the two built here, false for all others, for which nothing is
// registered.
bool RegisterBlock(engine::Engine& e, const std::string& name, GroundType kind, const char*,
                   const char* layer, bool persist) {
    switch (kind) {
        case G::AlienBridge:
            BlockTemplate<BridgeBlockAlien>(
                e, name, kind, {"alien_bridge", "deck"}, layer, persist, [](BridgeBlockAlien& b) {
                    b.gameObject().SetTag("Slime");
                    b.Settings().soundHolder = "AlienEarth";
                    // The slime hangs one cell below the deck, and FirstFrame and Collapse reach
                    // it through hangingSprite.
                    engine::GameObject& slime =
                        Piece(b.gameObject(), "Hanging Slime", "alien_bridge_slime", "slime",
                              {0.0f, -16.0f, 0.1f});
                    b.hangingSprite = slime.GetComponent<engine::SpriteSM>();
                });
            return true;
        case G::Bridge2:
            BlockTemplate<BridgeWithGirders>(
                e, name, kind, {"girder_bridge", "deck"}, layer, persist, [](BridgeWithGirders& b) {
                    b.flamable = true;
                    b.Settings().soundHolder = "Wood";
                    b.railing = &Piece(b.gameObject(), "Railing", "girder_bridge", "railing",
                                       {0.0f, 0.0f, 0.1f});
                    b.railingOnTheLeftHandSide =
                        &Piece(b.gameObject(), "Railing Left", "girder_bridge", "post_left",
                               {0.0f, 0.0f, 0.05f});
                    b.railingOnTheRightHandSide =
                        &Piece(b.gameObject(), "Railing Right", "girder_bridge", "post_right",
                               {0.0f, 0.0f, 0.05f});
                    // Has to be a direct child of the cell, because BridgeUnderPiece::Start looks
                    // for the block on its parent.
                    engine::GameObject& under =
                        Piece(b.gameObject(), "Under Piece", "girder_bridge_under", "girder",
                              {0.0f, 0.0f, 0.2f});
                    auto& piece = under.AddComponent<BridgeUnderPiece>();
                    piece.sprite = under.GetComponent<engine::SpriteSM>();
                    // All three bits are made here, one cell below the girder; Start later thins
                    // them out between the bridge's ends.
                    for (const char* bit : {"bit_a", "bit_b", "bit_c"})
                        piece.hangingBits.emplace_back(&Piece(under, "Hanging Bit",
                                                              "girder_bridge_under", bit,
                                                              {0.0f, -16.0f, 0.0f}));
                });
            return true;
        default:
            return false;
    }
}

}  // namespace bridge_kinds
