// Probes of the level map against the level's colliders, the step constraint
// that stops a moving object at solid cells, and searches over the grid.

#include <cmath>
#include <limits>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "terrain/block.hpp"

namespace {

// Chooses the layer mask for the probes that take `strictlyGround`. Both masks are read from the
// shared map state on each call, so a changed layer takes effect at the next probe.
int GroundMask(bool strictlyGround) {
    return strictlyGround ? Map::State().groundLayerStrict : Map::State().groundLayer;
}

// A move longer than this many units in one step is cut to it before the
// constraint walks it cell by cell (each cell is one level of recursion).
constexpr float kLongestStep = 64.0f * Map::TileSize;

// Zero counts as positive, so the result is 1 or -1 and never 0.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

bool Map::IsOverGround(float x, float y, float size, bool strictlyGround) {
    return !Collision().OverlapSphere({x, y, 0}, size, GroundMask(strictlyGround)).empty();
}

// Tests half the radius that IsOverGround uses for the same `size`: with size 8 this sphere
// reaches 4 units and that one 8.
bool Map::InsideWall(float x, float y, float size, bool strictlyGround) {
    return !Collision().OverlapSphere({x, y, 0}, size / 2.0f, GroundMask(strictlyGround)).empty();
}

bool Map::IsGround(int collumn, int row, bool strictlyGround) {
    return !Collision()
                .OverlapSphere(GetCenterPosition(collumn, row), 6.0f, GroundMask(strictlyGround))
                .empty();
}

// Moves nothing, unlike the overload that takes a step: it only reports whether the sphere touches
// the non-strict ground layer.
bool Map::ConstrainToBlocks(float x, float y, float size) {
    return !Collision().OverlapSphere({x, y, 0}, size, State().groundLayer).empty();
}

// The tiny sphere at the cell's centre finds only colliders that cover or nearly touch that
// centre; one that merely clips the cell's edge is missed. `touched` may be null; otherwise it is
// overwritten on every probe, even with an empty result.
bool Map::ProbeCell(int c, int r, bool strictlyGround, std::vector<engine::GameObject*>* touched) {
    auto hits =
        Collision().OverlapSphere(GetCenterPosition(c, r), 0.1f, GroundMask(strictlyGround));
    if (touched) *touched = hits;
    return !hits.empty();
}

namespace {

// Tells each touched object that a grenade reached it. The std::any holds a `Grenade*`, so a
// receiver has to cast it to exactly that type.
void StepOn(Grenade* grenade, const std::vector<engine::GameObject*>& touched,
            bool requireReceiver) {
    if (grenade == nullptr) return;
    for (engine::GameObject* go : touched) {
        int received = go->SendMessage("StepOn", std::any(grenade));
        if (requireReceiver && received == 0)
            engine::Console::LogWarning("StepOn has no receiver on " + go->name());
    }
}

}  // namespace

// Shortens the step (xIT, yIT) so that the object stops flush with the first solid cell, and
// returns true on a hit. The bounce flags are only ever set here, never cleared, so the caller
// must reset them before each move.
bool Map::ConstrainToBlocks(engine::Component* obj, float x, float y, float size, float& xIT,
                            float& yIT, bool& bounceX, bool& bounceY, bool strictlyGround) {
    if (xIT == 0.0f && yIT == 0.0f) return false;
    // The comparison is negated so that NaN, which fails every comparison, also enters the branch
    // and becomes 0. An infinite step becomes the longest step with its sign kept.
    if (!(std::fabs(xIT) <= kLongestStep)) xIT = std::isnan(xIT) ? 0.0f : Sign(xIT) * kLongestStep;
    if (!(std::fabs(yIT) <= kLongestStep)) yIT = std::isnan(yIT) ? 0.0f : Sign(yIT) * kLongestStep;
    // The class's kept answer: whatever steps here (shrapnel, shells, grenades)
    // is asked every move.
    Grenade* grenade = engine::detail::ComponentAs<Grenade>(obj);
    // Tries the move 16 units shorter first, so nearer cells are probed before farther ones and a
    // fast object can't jump over a wall. A step of 40 is tried as 8, then 24, then 40. A hit on
    // the shorter move is final and replaces the step.
    if (std::fabs(xIT) > 16.0f) {
        float xShort = Sign(xIT) * (std::fabs(xIT) - 16.0f), yShort = yIT;
        if (ConstrainToBlocks(obj, x, y, size, xShort, yShort, bounceX, bounceY, strictlyGround)) {
            xIT = xShort;
            yIT = yShort;
            return true;
        }
    }
    if (std::fabs(yIT) > 16.0f) {
        float xShort = xIT, yShort = Sign(yIT) * (std::fabs(yIT) - 16.0f);
        if (ConstrainToBlocks(obj, x, y, size, xShort, yShort, bounceX, bounceY, strictlyGround)) {
            xIT = xShort;
            yIT = yShort;
            return true;
        }
    }
    // The target is the leading edge, not the centre: x 100, step 10 and size 4 give 114, and step
    // -10 gives 86. An axis without movement keeps its own coordinate, so it finds no new cell and
    // isn't probed.
    float tx = xIT > 0 ? x + xIT + size : (xIT < 0 ? x + xIT - size : x);
    float ty = yIT > 0 ? y + yIT + size : (yIT < 0 ? y + yIT - size : y);
    int rowNow = GetRow(y), rowTarget = GetRow(ty);
    int colNow = GetCollumn(x), colTarget = GetCollumn(tx);
    // Cells are centred on multiples of 16 and reach 8 to each side. Falling from y 50 with size 4
    // into row 2, whose top is at 40, the step becomes 32 + 8 + 4 - 50 = -6, and the object rests
    // at 44.
    auto flushY = [&](int row) {
        yIT = yIT < 0 ? 16.0f * row + 8.0f + size - y : 16.0f * row - 8.0f - size - y;
    };
    auto flushX = [&](int col) {
        xIT = xIT < 0 ? 16.0f * col + 8.0f + size - x : 16.0f * col - 8.0f - size - x;
    };
    bool result = false;
    std::vector<engine::GameObject*> touched;
    // Each axis is probed alone from the current cell, so an object that hits the floor keeps its
    // sideways movement unless a wall stops that too.
    if (rowTarget != rowNow && ProbeCell(colNow, rowTarget, strictlyGround, &touched)) {
        flushY(rowTarget);
        bounceY = true;
        StepOn(grenade, touched, false);
        result = true;
    }
    if (colTarget != colNow && ProbeCell(colTarget, rowNow, strictlyGround, &touched)) {
        flushX(colTarget);
        StepOn(grenade, touched, true);
        bounceX = true;
        result = true;
    }
    if (bounceX) return result;
    // The diagonal cell matters only when both axes change cell and neither was blocked; without
    // this probe the object could slip into a solid corner.
    if (bounceY || colTarget == colNow || rowTarget == rowNow) return result;
    if (!ProbeCell(colTarget, rowTarget, strictlyGround, &touched)) return result;
    bounceX = bounceY = true;
    flushY(rowTarget);
    flushX(colTarget);
    StepOn(grenade, touched, true);
    return true;
}

// Casts down at x, then 16 units right, then 16 left. The first ray that hits decides, even if a
// later one would find higher ground. A result of 0 can also mean that nothing was hit.
float Map::GetGroundHeight(float x, float y) {
    const float infinity = std::numeric_limits<float>::infinity();
    for (float dx : {0.0f, 16.0f, -16.0f}) {
        auto hit =
            Collision().Raycast({x + dx, y, 0}, {0, -1, 0}, infinity, State().groundLayerStrict);
        if (hit) return hit->point.y;
    }
    return 0.0f;
}

// Searches the character's row in two passes. With column 20 and range 8 it tries 18 to 27, then
// 12 to 17, each from the left, so the ladder found needn't be the nearest. The outputs stay
// untouched when it returns false.
bool Map::FindLadderNearPosition(float& xPos, float& yPos, int range, float characterX,
                                 float characterY) {
    int a = GetCollumn(characterX), row = GetRow(characterY);
    const auto& ground = State().groundTypes;
    if (!IsWithinBounds(a, row) || !ground || !ground->Contains(a, row)) return false;
    auto ladderAt = [&](int i) {
        return i >= 0 && i < Width() && i < ground->GetLength0() && IsLadderKind((*ground)(i, row));
    };
    for (int i = a - range / 4; i <= a + range - 1; ++i) {
        if (ladderAt(i)) {
            xPos = 16.0f * i;
            yPos = characterY;
            return true;
        }
    }
    for (int i = a - range; i <= a - range / 4 - 1; ++i) {
        if (ladderAt(i)) {
            xPos = 16.0f * i - 8.0f;
            yPos = characterY;
            return true;
        }
    }
    return false;
}

// Scans from the leftmost column and takes the first floor block with an empty column beside it,
// left side before right. For a floor at column 10, row 5, open on its left, it gives x 144, y 64
// and direction 1, towards the block.
bool Map::FindHoleToJumpThroughAndAppear(float& xPos, float& yPos, float characterX,
                                         float characterY, int& jumpDirection) {
    int c0 = GetCollumn(characterX), r0 = GetRow(characterY);
    for (int i = c0 - 9; i <= c0 + 8; ++i) {
        if (i < 0 || i >= Width()) continue;
        for (int j = r0; j <= r0 + 2; ++j) {
            if (j < 0 || j >= Height() || !IsBlockFloor(i, j)) continue;
            if (IsCollumnEmpty(i - 1, j + 1, -4)) {
                xPos = 16.0f * (i - 1);
                yPos = 16.0f * j - 16.0f;
                jumpDirection = 1;
                return true;
            }
            if (IsCollumnEmpty(i + 1, j + 1, -4)) {
                xPos = 16.0f * (i + 1);
                yPos = 16.0f * j - 16.0f;
                jumpDirection = -1;
                return true;
            }
        }
    }
    return false;
}

// Measures the run of equal terrain along the row and the column through (x, y), not the whole
// area. A run over columns 3 to 5 and rows 7 to 8 gives 3 by 2.
void Map::FindLargeBlockDimensions(int x, int y, int& firstCollumn, int& firstRow, int& collumns,
                                   int& rows, TerrainType currentTerrain,
                                   const Grid2D<TerrainType>& t) const {
    firstCollumn = x;
    firstRow = y;
    collumns = rows = 1;
    if (!t.Contains(x, y)) return;
    // Bounded by the terrain grid itself as well as by the record.
    const MapData* record = GetMapData();
    int width = std::min(t.GetLength0(), record ? record->Width() : t.GetLength0());
    int height = std::min(t.GetLength1(), record ? record->Height() : t.GetLength1());
    while (firstCollumn - 1 >= 0 && t(firstCollumn - 1, y) == currentTerrain) --firstCollumn;
    while (firstRow - 1 >= 0 && t(x, firstRow - 1) == currentTerrain) --firstRow;
    int lastCol = x, lastRow = y;
    while (lastCol + 1 < width && t(lastCol + 1, y) == currentTerrain) ++lastCol;
    while (lastRow + 1 < height && t(x, lastRow + 1) == currentTerrain) ++lastRow;
    collumns = lastCol - firstCollumn + 1;
    rows = lastRow - firstRow + 1;
    // Two crossing runs don't make a rectangle, so the far corner must match as well, or the block
    // falls back to a single cell. A run one cell wide needs no such test, as its end was already
    // compared.
    if (collumns >= 2 && rows >= 2 && t(lastCol, lastRow) != currentTerrain) {
        firstCollumn = x;
        firstRow = y;
        collumns = rows = 1;
    }
}
