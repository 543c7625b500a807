/*
 * Draws earth and brick blocks: a tile picked by which neighbouring cells are filled, edge pieces
 * on open sides, and decorations. The first frame draws an already broken block at once, or leaves
 * the pieces waiting until the cell is shown; later edge calls make waiting pieces first. Edges
 * live in slots of the block's extras, and a live block fills only an empty slot. What was solid
 * at the start decides which sides get a background edge after breaking. Brick reuses this flow by
 * overriding ShowForeground and ShowEdge, and a big brick also links itself to its partner
 * quarters.
 */
#include "terrain/dirt_block.hpp"

#include "engine/render/render_component.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"

// ---- the tile chooser ----

namespace {

using P = BlockBackgroundPrefabs;

// An empty set counts as not offered, which lets the chooser fall back to a plainer shape.
bool Has(const P& sets, TileSet s) {
    return !(sets.*s).empty();
}

}  // namespace

// The four straight neighbours pick the case, and the diagonals then refine it. A diagonal matters
// only between two filled sides: with top and left filled and the rest open, an empty top left
// gives bottomRightCornerSingle, a filled one bottomRightCorner.
TileSet ChooseTileSet(const P& sets, const NeighbourPattern& p) {
    const bool T = p.T, L = p.L, B = p.B, R = p.R;
    // Empty diagonals.
    const bool tl = !p.TL, tr = !p.TR, bl = !p.BL, br = !p.BR;
    // Takes the first choice whose condition holds and whose set has pieces. The last set is
    // returned without either test, so it is the answer when nothing else fits.
    auto pick = [&](std::initializer_list<std::pair<bool, TileSet>> choices, TileSet last) {
        for (auto [cond, set] : choices)
            if (cond && Has(sets, set)) return set;
        return last;
    };
    if (T && L && B && R) {
        // Shapes that join several empty diagonals are tried before the single corners; the other
        // way round, a single corner would always win. With all four diagonals empty but no
        // FourWayJunction pieces, the next test, top left with top right, gets its turn.
        if (tl && tr && bl && br && Has(sets, &P::FourWayJunction)) return &P::FourWayJunction;
        if (tl && tr && Has(sets, &P::tJunctionSolidBottom)) return &P::tJunctionSolidBottom;
        if (tl && bl && Has(sets, &P::tJunctionSolidRight)) return &P::tJunctionSolidRight;
        if (bl && br && Has(sets, &P::tJunctionSolidTop)) return &P::tJunctionSolidTop;
        if (tr && br && Has(sets, &P::tJunctionSolidLeft)) return &P::tJunctionSolidLeft;
        // Reached with one empty diagonal, or with several for which no joined set was taken. The
        // first match wins: with top left and bottom right both empty, the result is
        // topLeftInnerCorner.
        if (tl) return &P::topLeftInnerCorner;
        if (tr) return &P::topRightInnerCorner;
        if (bl) return &P::bottomLeftInnerCorner;
        if (br) return &P::bottomRightInnerCorner;
        return nullptr;
    }
    // Right side open. With both left diagonals empty the choice is tJunctionRight; if that set
    // has no pieces, the other two conditions are false as well, so the plain rightEdges is used.
    if (T && L && B && !R)
        return pick({{tl && bl, &P::tJunctionRight},
                     {tl && !bl, &P::lIntersectionTop_TopRight},
                     {!tl && bl, &P::lIntersectionBottom_BottomRight}},
                    &P::rightEdges);
    if (T && L && !B && !R) return pick({{tl, &P::bottomRightCornerSingle}}, &P::bottomRightCorner);
    if (T && L && !B && R)
        return pick({{tl && tr, &P::tJunctionBottom},
                     {!tr && tl, &P::lIntersectionLeft_BottomLeft},
                     {!tl && tr, &P::lIntersectionRight_BottomRight}},
                    &P::bottomEdges);
    if (T && !L && B && !R) return &P::leftRightEdges;
    if (T && !L && B && R)
        return pick({{tr && br, &P::tJunctionLeft},
                     {!tr && br, &P::lIntersectionBottom_BottomLeft},
                     {tr && !br, &P::lIntersectionTop_TopLeft}},
                    &P::leftEdges);
    if (T && !L && !B && !R) return &P::bottomLeftRightEdges;
    if (T && !L && !B && R) return pick({{tr, &P::bottomLeftCornerSingle}}, &P::bottomLeftCorner);
    if (!T && L && !B && !R) return &P::topBottomRightEdges;
    if (!T && L && !B && R) return &P::topBottomEdges;
    if (!T && L && B && !R) return pick({{bl, &P::topRightCornerSingle}}, &P::topRightCorner);
    if (!T && L && B && R)
        return pick({{bl && br, &P::tJunctionTop},
                     {!bl && br, &P::lIntersectionRight_TopRight},
                     {!br && bl, &P::lIntersectionLeft_TopLeft}},
                    &P::topEdges);
    if (!T && !L && !B && !R) return &P::allAloneEdges;
    if (!T && !L && !B && R) return &P::topBottomLeftEdges;
    if (!T && !L && B && !R) return &P::topLeftRightEdges;
    // !T && !L && B && R
    return pick({{br, &P::topLeftCornerSingle}}, &P::topLeftCorner);
}

const char* TileSetName(TileSet set) {
    if (!set) return "";
    for (const auto& [name, member] : P::Members())
        if (member == set) return name;
    return "";
}

// A set that is not among the members leaves the place at 0 and reads back as null. One byte has
// room for 255 members.
TileSetChoice::TileSetChoice(TileSet set) {
    if (!set) return;
    const auto& members = P::Members();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].second == set) {
            place_ = static_cast<std::uint8_t>(i + 1);
            return;
        }
}

// Undoes the constructor's shift by one: place 1 is the member at index 0. The order of Members()
// must therefore stay the same while a choice is kept.
TileSetChoice::operator TileSet() const {
    return place_ == 0 ? nullptr : P::Members()[place_ - 1u].second;
}

// ---- the earth block ----

NeighbourPattern DirtBlock::Pattern(bool isBackground) const {
    // The test depends on the template first: a block that only matches itself compares ground
    // types, even for a background. Otherwise a background asks what was earth, so cells broken
    // since can still count as filled, while a foreground asks what is solid now.
    auto test = [&](int c, int r) {
        if (settings().onlyCompatibleWithSelf) return Map::IsTerrainTheSame(groundType, c, r);
        if (isBackground) return Map::WasBlockEarth(c, r);
        return Map::IsBlockSolidTerrain(c, r);
    };
    const int c = collumn, r = row;
    NeighbourPattern p;
    // Rows grow upwards, so the cell above is row + 1.
    p.T = test(c, r + 1);
    p.B = test(c, r - 1);
    p.L = test(c - 1, r);
    p.R = test(c + 1, r);
    p.TL = test(c - 1, r + 1);
    p.TR = test(c + 1, r + 1);
    p.BL = test(c - 1, r - 1);
    p.BR = test(c + 1, r - 1);
    return p;
}

void DirtBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    Block::FirstFrame();
    // A block that starts with negative health is laid out as already broken. It returns before
    // piecesWaiting is set, so no foreground is asked for here; a health of exactly 0 does not
    // take this path.
    if (health < 0) {
        ShowBrokenBackground();
        destroyed = true;
        DoEnabling();
        if (engine::RenderComponent* r = Renderer()) r->SetEnabled(false);
        KeepOriginalGraphics();
        return;
    }
    // Earth whose top is open is top earth from its first frame, whether or
    // not its pieces are made yet (the kind is the simulation's).
    if (groundType == GroundType::Earth && !Map::IsBlockSolidTerrain(groundType, collumn, row + 1))
        groundType = GroundType::EarthTop;
    // Set before the test below, so a block in a hidden cell stays marked as waiting and costs no
    // pieces yet. Methods that touch edges or decorations call MakePieces themselves for that
    // reason.
    piecesWaiting = true;
    if (Map::IsCellShown(collumn, row)) MakePieces();
}

// ShowForeground is virtual, so brick and big brick draw their own face through this same call.
// The pieces are noted only after they exist, since KeepOriginalGraphics records the children
// present at that moment.
void DirtBlock::ShowPieces() {
    ShowForeground(true, false, false);
    KeepOriginalGraphics();
}

// Fills two lists that run in step: entry i of the second says whether object i was active. Both
// are cleared first, so a second call replaces the notes instead of adding to them. ResetBlock
// treats every child not listed here as something added during play.
void DirtBlock::KeepOriginalGraphics() {
    if (!Map::TryingToReduceLoadingTimes()) return;
    BlockExtras& x = Extras();
    x.originalGraphics.clear();
    x.originalGraphicsActive.clear();
    x.originalGraphics.reserve(5);
    for (engine::Transform* child : transform().children()) {
        x.originalGraphics.emplace_back(&child->gameObject());
        x.originalGraphicsActive.push_back(child->gameObject().activeSelf());
    }
}

// The first two flags are ignored here. With onlyEdges set, which is how brick calls it, only open
// sides get an edge and no face piece is added. Otherwise a side also gets an edge where it meets
// solid ground of a kind that is not compatible.
void DirtBlock::ShowForeground(bool, bool, bool onlyEdges) {
    const int c = collumn, r = row;
    const bool cT = Map::IsBlockCompatible(groundType, c, r + 1);
    const bool cB = Map::IsBlockCompatible(groundType, c, r - 1);
    const bool cL = Map::IsBlockCompatible(groundType, c - 1, r);
    const bool cR = Map::IsBlockCompatible(groundType, c + 1, r);
    const bool sT = Map::IsBlockSolidTerrain(groundType, c, r + 1);
    const bool sB = Map::IsBlockSolidTerrain(groundType, c, r - 1);
    const bool sL = Map::IsBlockSolidTerrain(groundType, c - 1, r);
    const bool sR = Map::IsBlockSolidTerrain(groundType, c + 1, r);
    const BlockForegroundPrefabs* fg = settings().foregroundPrefabs.get();
    auto addDecoration = [&](BlockPiece* piece) {
        if (piece) Extras().addedObjects.emplace_back(piece);
    };
    // Needs an open cell below and a value above 0.6 for this block. The emptiness test comes last
    // but still before the set is used.
    auto bottomDecoration = [&] {
        if (!sB && settings().addDecorations && fg && PsuedoRandomValue(61) > 0.6f &&
            !fg->bottomDecorations.empty())
            addDecoration(AddForegroundPiece(fg->bottomDecorations));
    };
    if (onlyEdges) {
        if (!sT) ShowEdge(Side::Top);
        if (!sL) ShowEdge(Side::Left);
        if (!sR) ShowEdge(Side::Right);
        if (!sB) {
            ShowEdge(Side::Bottom);
            bottomDecoration();
        }
        return;
    }
    if (!sT) {
        const MapData* data = Map::GetMapData();
        // Without map data the theme counts as not city-like, and the top piece gets -3.0.
        const bool cityLike =
            data && (data->theme == LevelTheme::City || data->theme == LevelTheme::America);
        if (fg) {
            BlockPiece* top =
                AddForegroundDecorationPiece(fg->topEdgesOpen, cityLike ? 0.4f : -3.0f);
            // Filling the slot here matters: a later ShowEdge for the top finds it taken and adds
            // no second edge. HideTopDecorationShowTopEdge finds the piece through the same slot
            // when it swaps it for a plain edge.
            Extras().topEdge = top;
            Extras().bloodSprayTopPiece = top;
            if (settings().addDecorations) {
                if (!sR && !fg->rightEdgesOpen.empty())
                    addDecoration(AddForegroundDecorationPiece(fg->rightEdgesOpen));
                if (!sL && !fg->leftEdgesOpen.empty())
                    addDecoration(AddForegroundDecorationPiece(fg->leftEdgesOpen));
            }
            if (settings().addDecorations && PsuedoRandomValue(87) > 0.7f &&
                !fg->topDecorations.empty()) {
                Block* right = RightBlock();
                // A large decoration needs an open cell above the right neighbour as well, and a
                // neighbour of the same ground type. FirstFrame turns open-topped Earth into
                // EarthTop, so a neighbour still marked Earth does not match a top block and the
                // small decoration is used.
                if (!Map::IsBlockSolidTerrain(c + 1, r + 1) && right &&
                    right->groundType == groundType && PsuedoRandomValue(73) > 0.5f &&
                    !fg->topDecorationsLarge.empty()) {
                    BlockPiece* large = AddForegroundDecorationPiece(fg->topDecorationsLarge);
                    addDecoration(large);
                    // The one piece is handed to both blocks it stands on.
                    right->AddObject(large);
                } else {
                    addDecoration(AddForegroundDecorationPiece(fg->topDecorations));
                }
            }
        }
    } else if (!cT) {
        // Reached only when the cell above is solid but not compatible; an open top has already
        // had its piece from topEdgesOpen.
        ShowEdge(Side::Top);
    }
    if (!cL) ShowEdge(Side::Left);
    if (!cR) ShowEdge(Side::Right);
    if (!cB) ShowEdge(Side::Bottom);
    bottomDecoration();
    if (!fg) return;
    // The face depends on the top: open ground gets a shallow piece, covered ground a deep one. A
    // value above 0.93 swaps the plain deep piece for a decorated one, so 0.95 is decorated and
    // 0.93 is not.
    if (!sT)
        AddBlockPiece(fg->solidShallows, false, true);
    else if (PsuedoRandomValue(92) > 0.93f)
        AddBlockPiece(fg->solidDeepDecorations, false, true);
    else
        AddBlockPiece(fg->solidDeeps, false, true);
}

// Returns the slot itself, not a copy, so assigning to the result stores the new edge in the
// extras.
engine::Ref<BlockPiece>& DirtBlock::EdgeOf(Side side) {
    switch (side) {
        case Side::Top:
            return Extras().topEdge;
        case Side::Bottom:
            return Extras().bottomEdge;
        case Side::Left:
            return Extras().leftEdge;
        default:
            return Extras().rightEdge;
    }
}

bool DirtBlock::SolidAtStart(Side side) const {
    switch (side) {
        case Side::Top:
            return topSolidAtStart;
        case Side::Bottom:
            return bottomSolidAtStart;
        case Side::Left:
            return leftSolidAtStart;
        default:
            return rightSolidAtStart;
    }
}

namespace {
// Side is protected inside DirtBlock, so this free function takes its number. The cases must
// follow the order of that enum: 0 top, 1 bottom, 2 left, and right for the rest.
const PieceSet* EdgeSet(const BlockForegroundPrefabs* sets, int side) {
    if (!sets) return nullptr;
    switch (side) {
        case 0:
            return &sets->topEdges;
        case 1:
            return &sets->bottomEdges;
        case 2:
            return &sets->leftEdges;
        default:
            return &sets->rightEdges;
    }
}
}  // namespace

// Handles two states. A live block with an empty slot gets a foreground edge; a block with health
// below 1 gets a background edge, but only on a side that was open at the start. A live block
// whose slot is taken falls through both branches unchanged, which makes repeated calls harmless.
void DirtBlock::ShowEarthEdge(Side side) {
    engine::Ref<BlockPiece>& edge = EdgeOf(side);
    const int s = static_cast<int>(side);
    if (!destroyed && health > 0 && !edge.get()) {
        if (const PieceSet* set = EdgeSet(settings().foregroundPrefabs.get(), s);
            !IsPrefabEmpty(set)) {
            edge = AddForegroundPiece(*set);
            BlockExtras& x = Extras();
            // The order must match Side, as s indexes this array. Blood on a side then goes to the
            // same piece as its edge.
            engine::Ref<BlockPiece>* sprays[4] = {&x.bloodSprayTopPiece, &x.bloodSprayBottomPiece,
                                                  &x.bloodSprayLeftPiece, &x.bloodSprayRightPiece};
            *sprays[s] = edge;
        }
    } else if (!SolidAtStart(side) && health < 1 && settings().backgroundEdgesPrefabs.get()) {
        if (const PieceSet* set = EdgeSet(settings().backgroundEdgesPrefabs.get(), s);
            !IsPrefabEmpty(set))
            edge = (side == Side::Left || side == Side::Right) ? AddForegroundPiece(*set, 6.0f)
                                                               : AddForegroundPiece(*set);
    }
}

// The waiting pieces come first, so that ShowEdge judges the slot after the layout has had its
// chance to fill it. The other three sides follow the same order.
void DirtBlock::ShowTopEdge() {
    MakePieces();
    ShowEdge(Side::Top);
}
void DirtBlock::ShowBottomEdge() {
    MakePieces();
    ShowEdge(Side::Bottom);
}
void DirtBlock::ShowLeftEdge() {
    MakePieces();
    ShowEdge(Side::Left);
}
void DirtBlock::ShowRightEdge() {
    MakePieces();
    ShowEdge(Side::Right);
}

void DirtBlock::ShowBrokenBackground() {
    MakePieces();
    ShowBrokenBackground(settings().backgroundPrefabs.get(), true, false, false, false);
}

// Serves two uses: the broken background of any block here, and the intact face of a brick. Having
// a background mesh already, or no sets, ends the call. The face call records the neighbours at
// the start, and the background call later reads them back, so the hole keeps the shape it had
// before neighbours broke.
void DirtBlock::ShowBrokenBackground(const BlockBackgroundPrefabs* pieceSets, bool isBackground,
                                     bool isForeground, bool, bool) {
    if (extras().backgroundMesh.get() || !pieceSets) return;
    NeighbourPattern p;
    if (isBackground && settings().rememberOriginalSurrounds) {
        // Filled by position, so the order must follow the fields of NeighbourPattern, not the
        // order in which the block declares its own bits.
        p = {topSolidAtStart,        bottomSolidAtStart,     leftSolidAtStart,
             rightSolidAtStart,      topLeftSolidAtStart,    topRightSolidAtStart,
             bottomLeftSolidAtStart, bottomRightSolidAtStart};
        // ShowEdge checks health itself, so for a broken block these calls add background edges on
        // the sides open from the start.
        if (!topSolidAtStart) ShowEdge(Side::Top);
        if (!leftSolidAtStart) ShowEdge(Side::Left);
        if (!rightSolidAtStart) ShowEdge(Side::Right);
        if (!bottomSolidAtStart) ShowEdge(Side::Bottom);
    } else {
        p = Pattern(isBackground);
        if (isForeground && settings().rememberOriginalSurrounds) {
            topSolidAtStart = p.T;
            bottomSolidAtStart = p.B;
            leftSolidAtStart = p.L;
            rightSolidAtStart = p.R;
            topLeftSolidAtStart = p.TL;
            topRightSolidAtStart = p.TR;
            bottomLeftSolidAtStart = p.BL;
            bottomRightSolidAtStart = p.BR;
        }
    }
    TileSet set = ChooseTileSet(*pieceSets, p);
    if (!set) {
        // No set means all eight neighbours count as filled, so the block picks its own solid
        // piece. Inside a large-piece area, one block of each two-by-two group draws for all four.
        const BlockExtras::LargePieces& large = largePieces();
        if (large.windows) {
            if (large.rows < 2 || large.collumns < 2) {
                set = &BlockBackgroundPrefabs::errorPieces;
            } else {
                // The distances come out zero or negative for blocks right of or above the area's
                // start. With the start at column 10 and no load offset, column 12 gives -2 and
                // may draw, while column 13 gives -3, whose remainder is -1, and leaves its space
                // to column 12.
                const int dc = large.firstCollumn - collumn - Map::lastXLoadOffset();
                const int dr = large.firstRow - row - Map::lastYLoadOffset();
                const bool inRun = -dc < large.collumns && -dr < large.rows;
                // Noted before the test, so blocks that add no piece still report the set that
                // covers them.
                lastTileSet = &BlockBackgroundPrefabs::solidTwoByTwos;
                if (dc % 2 == 0 && dr % 2 == 0 && inRun)
                    AddBlockPiece(pieceSets->solidTwoByTwos, isBackground, isForeground);
                return;
            }
        } else {
            set = PsuedoRandomValue(67) > 0.9f ? &BlockBackgroundPrefabs::solidDecorations
                                               : &BlockBackgroundPrefabs::solidShallows;
        }
    }
    lastTileSet = set;
    AddBlockPiece(pieceSets->*set, isBackground, isForeground);
}

// Asks for solid ground directly, without the template's rule on matching only itself that Pattern
// applies. It must run while the neighbours still stand, because the background edges later depend
// on it.
void DirtBlock::AssignOriginalSurrounds() {
    const int c = collumn, r = row;
    topSolidAtStart = Map::IsBlockSolidTerrain(c, r + 1);
    bottomSolidAtStart = Map::IsBlockSolidTerrain(c, r - 1);
    leftSolidAtStart = Map::IsBlockSolidTerrain(c - 1, r);
    rightSolidAtStart = Map::IsBlockSolidTerrain(c + 1, r);
    topLeftSolidAtStart = Map::IsBlockSolidTerrain(c - 1, r + 1);
    topRightSolidAtStart = Map::IsBlockSolidTerrain(c + 1, r + 1);
    bottomLeftSolidAtStart = Map::IsBlockSolidTerrain(c - 1, r - 1);
    bottomRightSolidAtStart = Map::IsBlockSolidTerrain(c + 1, r - 1);
}

// Returns a kept block to its first look: children added since are destroyed, and originals that
// were active are switched on again. With nothing noted it stops after the base reset, since
// otherwise every child would count as added and be destroyed.
void DirtBlock::ResetBlock() {
    Block::ResetBlock();
    if (extras().originalGraphics.empty() && extras().originalGraphicsActive.empty()) return;
    BlockExtras& x = Extras();
    // A copy of the list, so destroying children cannot disturb the walk over it.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) {
        bool original = false;
        for (auto& g : x.originalGraphics) original |= g.get() == &child->gameObject();
        if (!original) engine::Destroy(child->gameObject());
    }
    // Walks backwards because entries are erased on the way: removing index 2 of 3 leaves 0 and 1
    // where they were. Both lists lose the same index, or the active flags would belong to the
    // wrong objects.
    for (std::size_t i = x.originalGraphics.size(); i-- > 0;) {
        if (!x.originalGraphics[i].get()) {
            x.originalGraphics.erase(x.originalGraphics.begin() + static_cast<std::ptrdiff_t>(i));
            x.originalGraphicsActive.erase(x.originalGraphicsActive.begin() +
                                           static_cast<std::ptrdiff_t>(i));
        } else if (x.originalGraphicsActive[i]) {
            x.originalGraphics[i].get()->SetActive(true);
        }
    }
}

void DirtBlock::HideTopDecorationShowTopEdge() {
    MakePieces();
    if (BlockPiece* top = extras().topEdge.get()) {
        engine::Destroy(top->gameObject());
        // ShowEdge adds a live block's edge only to an empty slot, so without this line the
        // destroyed piece could not be replaced.
        Extras().topEdge = nullptr;
        ShowEdge(Side::Top);
    }
    // Destroys the upward-facing decorations and drops their references in one pass. References
    // whose piece is already gone are left in the list.
    std::erase_if(Extras().addedObjects, [](engine::Ref<BlockPiece>& p) {
        if (p.get() && p->bloodyDirection == DirectionEnum::Up) {
            engine::Destroy(p->gameObject());
            return true;
        }
        return false;
    });
}

void DirtBlock::HideBottomDecoration() {
    MakePieces();
    std::erase_if(Extras().addedObjects, [](engine::Ref<BlockPiece>& p) {
        if (p.get() && p->bloodyDirection == DirectionEnum::Down) {
            engine::Destroy(p->gameObject());
            return true;
        }
        return false;
    });
}

namespace {
// Only the depth changes; the piece keeps its x and y. An empty slot is left alone.
void ToFront(engine::Ref<BlockPiece>& edge) {
    if (BlockPiece* e = edge.get()) {
        engine::Transform& tr = e->transform();
        const engine::Vector3 p = tr.localPosition();
        tr.SetLocalPosition({p.x, p.y, -4.9f});
    }
}
}  // namespace

void DirtBlock::MoveLeftEdgeToForeground() {
    MakePieces();
    ToFront(Extras().leftEdge);
}
void DirtBlock::MoveRightEdgeToForeground() {
    MakePieces();
    ToFront(Extras().rightEdge);
}
void DirtBlock::MoveTopEdgeToForeground() {
    MakePieces();
    ToFront(Extras().topEdge);
}
void DirtBlock::MoveBottomEdgeToForeground() {
    MakePieces();
    ToFront(Extras().bottomEdge);
}

// ---- brick ----

void BrickBlock::ShowPieces() {
    // The base call comes first, as it is what fills the edge slots copied below.
    DirtBlock::ShowPieces();
    BlockExtras& x = Extras();
    x.originalTopEdge = x.topEdge;
    x.originalBottomEdge = x.bottomEdge;
    x.originalLeftEdge = x.leftEdge;
    x.originalRightEdge = x.rightEdge;
}

// Play may have left the slots pointing at edges that the base reset has just destroyed, so the
// slots are put back afterwards. Skipping this would leave ShowEdge judging the wrong pieces.
void BrickBlock::ResetBlock() {
    DirtBlock::ResetBlock();
    BlockExtras& x = Extras();
    x.topEdge = x.originalTopEdge;
    x.bottomEdge = x.originalBottomEdge;
    x.leftEdge = x.originalLeftEdge;
    x.rightEdge = x.originalRightEdge;
}

// The brick face goes through the tile chooser as a foreground, which also records the
// surroundings if the template asks for it. The earth code is then called for edges only, so that
// no earth face is drawn over the brick.
void BrickBlock::ShowForeground(bool isEarth, bool isBrick, bool onlyEdges) {
    if (!onlyEdges)
        ShowBrokenBackground(settings().foregroundBrickPrefabs.get(), false, true, false, true);
    DirtBlock::ShowForeground(isEarth, isBrick, true);
}

// Follows the same two states as the earth's edge, but adds live edges with AddEdgePiece, sets no
// blood spray piece, and gives background edges 7.0 on all sides where earth gives 6.0 to left and
// right only.
void BrickBlock::ShowEdge(Side side) {
    engine::Ref<BlockPiece>& edge = EdgeOf(side);
    const int s = static_cast<int>(side);
    if (!destroyed && health > 0 && !edge.get()) {
        if (const PieceSet* set = EdgeSet(settings().foregroundPrefabs.get(), s);
            !IsPrefabEmpty(set))
            edge = AddEdgePiece(*set);
    } else if (!SolidAtStart(side) && health < 1 && settings().backgroundEdgesPrefabs.get()) {
        if (const PieceSet* set = EdgeSet(settings().backgroundEdgesPrefabs.get(), s);
            !IsPrefabEmpty(set))
            edge = AddForegroundPiece(*set, 7.0f);
    }
}

// ---- big brick ----

void BrickBlockBig::FirstFrame() {
    // Tested here as well as in the base, whose own early return would not stop the lines below
    // from running again.
    if (hasDoneFirstFrame) return;
    BrickBlock::FirstFrame();
    // A big brick's quarters learn of each other as it draws: it draws at once.
    MakePieces();
    if (Map::TryingToReduceLoadingTimes()) isSetup = true;
}

void BrickBlockBig::ShowForeground(bool isEarth, bool isBrick, bool) {
    const int first = FindBigBlockFirstCollumn(collumn, groundType);
    const int top = FindBigBlockTopRow(collumn, row, groundType);
    // Odd distances from the start of the run mark the right or lower half, so the quarters repeat
    // along a wide wall. With the first column at 4, column 7 gives -3, whose remainder is -1, and
    // is a right half; the test is against 0 because of such negative remainders.
    const bool rightHalf = (first - collumn) % 2 != 0;
    const bool lowerHalf = (top - row) % 2 != 0;
    if (const BlockBackgroundPrefabs* sets = settings().foregroundBrickPrefabs.get()) {
        const PieceSet& quarter =
            lowerHalf ? (rightHalf ? sets->bottomRightCorner : sets->bottomLeftCorner)
                      : (rightHalf ? sets->topRightCorner : sets->topLeftCorner);
        AddBlockPiece(quarter, false, true);
    }
    // Cleared first so that drawing again lists no partner twice. Only the sideways and the
    // vertical partner are kept; the diagonal quarter is in turn a partner of those two.
    otherBigBlockPieces.clear();
    if (Block* b = Map::GetBlock(rightHalf ? collumn - 1 : collumn + 1, row))
        otherBigBlockPieces.emplace_back(b);
    if (Block* b = Map::GetBlock(collumn, lowerHalf ? row + 1 : row - 1))
        otherBigBlockPieces.emplace_back(b);
    // Skips BrickBlock's version, whose chooser would add a second face. The edges are still brick
    // edges because ShowEdge is virtual.
    DirtBlock::ShowForeground(isEarth, isBrick, true);
    // The chooser, which records the surroundings for an ordinary brick, is not used for the
    // quarters, so it is done here.
    if (settings().rememberOriginalSurrounds) AssignOriginalSurrounds();
}

void BrickBlockBig::DelayedCollapseAbove() {
    // The health test keeps quarters that list each other from collapsing one that has already
    // fallen.
    for (auto& ref : otherBigBlockPieces)
        if (Block* b = ref.get(); b && b->health > 0) b->Collapse(0, 0, 1.1f);
    SetCollapseChance(0.001f);
    Block::DelayedCollapseAbove();
}

// A level holds an earth block in nearly every cell: its component stays
// within one step of the object pool (192 bytes; 208 is the next).
static_assert(sizeof(DirtBlock) <= 192, "an earth block's component stays small");

KAVOX_REGISTER(DirtBlock) {}
KAVOX_REGISTER(BrickBlock) {}
KAVOX_REGISTER(BrickBlockBig) {}
