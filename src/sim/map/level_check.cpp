/*
 * Judges a level by its data alone and returns its faults as lines of text. The foreground is
 * reduced to five kinds of cell, and support is then spread from the bottom row in repeated passes
 * until a pass adds nothing. FindFaults builds that picture once and reads it for the later
 * checks: floating terrain, misplaced doodads, holes in the bottom row and a level narrower than
 * the view. Columns count from the left and rows from the bottom, so r - 1 is the cell underneath.
 */
#include "map/level_check.hpp"

#include <cmath>
#include <string>

#include "map/grid2d.hpp"
#include "map/level_scene.hpp"
#include "map/map_data.hpp"

namespace level_check {

namespace {

// The variation of an enemy doodad that is the theme's skinned soldier (its
// place in the themes' enemy lists).
constexpr int kSkinnedMook = 12;

enum class Kind { Empty, Solid, Loose, Ladder, Bridge };

// A terrain type not listed here counts as solid, so a new type that is loose, climbable or
// passable needs its own case.
Kind KindOf(TerrainType t) {
    using T = TerrainType;
    switch (t) {
        case T::Empty:
            return Kind::Empty;
        case T::Ladder:
        case T::AlienLadder:
            return Kind::Ladder;
        case T::Bridge:
        case T::Bridge2:
            return Kind::Bridge;
        case T::Barrel:
        case T::PropaneBarrel:
        case T::Wood:
        case T::BigBlock:
        case T::FallingBlock:
        case T::Sandbag:
        case T::Tyre:
            return Kind::Loose;
        default:
            return Kind::Solid;
    }
}

std::string Cell(int c, int r) {
    return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

const char* DoodadName(DoodadType t) {
    switch (t) {
        case DoodadType::Mook:
            return "enemy";
        case DoodadType::Cage:
        case DoodadType::CageEmpty:
            return "cage";
        case DoodadType::CheckPoint:
            return "checkpoint";
        case DoodadType::SpawnPoint:
            return "spawn point";
        case DoodadType::MookDoor:
            return "mook door";
        default:
            return nullptr;  // kinds this check leaves alone
    }
}

// Which cells of the foreground stand, found by spreading from the bottom row
// until nothing more is held.
class Support {
  public:
    // Support is settled here once; the queries afterwards read finished grids. A foreground that
    // is missing or differs in size from the level leaves the cells Empty, which keeps the reads
    // inside its bounds.
    explicit Support(const MapData& level)
        : w_(level.Width()),
          h_(level.Height()),
          kinds_(w_, h_, Kind::Empty),
          big_(w_, h_, 0),
          held_(w_, h_, 0),
          chain_(w_, h_, 0) {
        const auto& fg = level.foregroundBlocks;
        if (fg && fg->GetLength0() == w_ && fg->GetLength1() == h_)
            for (int c = 0; c < w_; ++c)
                for (int r = 0; r < h_; ++r) {
                    kinds_(c, r) = KindOf((*fg)(c, r));
                    big_(c, r) = (*fg)(c, r) == TerrainType::BigBlock;
                }
        // Chains must be marked before the spreading starts, since a loose block may be held by
        // one.
        for (const auto& d : level.DoodadList())
            if (d && d->position && d->type == DoodadType::Trap &&
                d->variation == kShaftChainTrap && Inside(d->position->collumn, d->position->row))
                chain_(d->position->collumn, d->position->row) = 1;
        // Row 0 is the seed: whatever stands there is held, whatever its kind.
        for (int c = 0; c < w_; ++c) held_(c, 0) = kinds_(c, 0) != Kind::Empty;
        // Support can travel down or sideways as well as up, so one upward sweep is not enough.
        // Rock hanging from a ledge at row 5 gains row 4 in one pass and row 3 in the next. Cells
        // are never released, so the loop ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (int r = 1; r < h_; ++r)
                for (int c = 0; c < w_; ++c)
                    if (!held_(c, r) && kinds_(c, r) != Kind::Empty && Holds(c, r)) {
                        held_(c, r) = 1;
                        grew = true;
                    }
        }
    }

    // Cells outside the level read as Empty, which lets callers probe neighbours without bounds
    // checks.
    Kind KindAt(int c, int r) const { return Inside(c, r) ? kinds_(c, r) : Kind::Empty; }
    // A shaft chain lies in the gap right above the cell, and the gap ends
    // above in standing solid terrain.
    bool HangsOnChain(int c, int r) const {
        bool chain = false;
        int top = r + 1;
        // The chain may lie anywhere in the gap. For a block at row 2 with rows 3 to 5 empty and
        // held rock at row 6, a chain in any of the three will do. With no rock above, top reaches
        // h_ and HeldAs refuses it.
        for (; top < h_ && KindAt(c, top) == Kind::Empty; ++top) chain = chain || chain_(c, top);
        return chain && HeldAs(c, top, Kind::Solid);
    }
    // A skinned soldier with open air two cells deep under him is strung up
    // on a rope from the standing solid block above him, within the rope's
    // reach of 16 cells.
    bool HangsOnRope(int c, int r) const {
        // Rows below the level read as Empty, so they count as open air here.
        if (KindAt(c, r - 1) != Kind::Empty || KindAt(c, r - 2) != Kind::Empty) return false;
        int top = r + 1;
        while (top < h_ && top <= r + 16 && KindAt(c, top) == Kind::Empty) ++top;
        // A block at r + 16 is still in reach; if the scan runs on to r + 17, the rope has nothing
        // to hang from.
        return top <= r + 16 && HeldAs(c, top, Kind::Solid);
    }
    bool Held(int c, int r) const { return Inside(c, r) && held_(c, r); }
    // Something a unit or an object can stand on.
    bool Floor(int c, int r) const {
        const Kind k = KindAt(c, r);
        return Held(c, r) && (k == Kind::Solid || k == Kind::Loose || k == Kind::Bridge);
    }

  private:
    bool Inside(int c, int r) const { return c >= 0 && c < w_ && r >= 0 && r < h_; }
    bool HeldAs(int c, int r, Kind k) const { return Held(c, r) && KindAt(c, r) == k; }
    bool HeldBig(int c, int r) const { return Held(c, r) && big_(c, r); }

    // Asks only about neighbours already held, so the order of visits changes the number of passes
    // but not the result.
    bool Holds(int c, int r) const {
        switch (kinds_(c, r)) {
            case Kind::Solid:
                // The last two cases reach across a ladder one column wide: rock at column 4 holds
                // rock at column 6 when column 5 is a ladder, whether or not that ladder is held.
                // Loose blocks carry rock from below only.
                return HeldAs(c, r - 1, Kind::Solid) || HeldAs(c, r - 1, Kind::Loose) ||
                       HeldAs(c, r + 1, Kind::Solid) || HeldAs(c - 1, r, Kind::Solid) ||
                       HeldAs(c + 1, r, Kind::Solid) ||
                       (KindAt(c - 1, r) == Kind::Ladder && HeldAs(c - 2, r, Kind::Solid)) ||
                       (KindAt(c + 1, r) == Kind::Ladder && HeldAs(c + 2, r, Kind::Solid));
            case Kind::Loose:
                // A big block is one piece over its cells.
                return Floor(c, r - 1) ||
                       (big_(c, r) && (HeldBig(c - 1, r) || HeldBig(c + 1, r))) ||
                       HangsOnChain(c, r);
            case Kind::Ladder:
                for (auto [dc, dr] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
                    if (HeldAs(c + dc, r + dr, Kind::Solid) || HeldAs(c + dc, r + dr, Kind::Ladder))
                        return true;
                return false;
            case Kind::Bridge:
                return BridgeHeld(c, r);
            case Kind::Empty:
                return false;
        }
        return false;
    }

    // A bridge cell is held when its whole run is.
    bool BridgeHeld(int c, int r) const {
        // Widens from c to both ends of the run, so each cell of one bridge gets the same answer.
        int first = c, last = c;
        while (KindAt(first - 1, r) == Kind::Bridge) --first;
        while (KindAt(last + 1, r) == Kind::Bridge) ++last;
        if (HeldAs(first - 1, r, Kind::Solid) && HeldAs(last + 1, r, Kind::Solid)) return true;
        // Without two held ends, a single cell with nothing solid or loose beneath drops the whole
        // run.
        for (int k = first; k <= last; ++k)
            if (!HeldAs(k, r - 1, Kind::Solid) && !HeldAs(k, r - 1, Kind::Loose)) return false;
        return true;
    }

    // The sizes must stay declared before the grids, which are built from them.
    int w_, h_;
    Grid2D<Kind> kinds_;
    Grid2D<unsigned char> big_, held_, chain_;
};

}  // namespace

int ViewColumns() {
    // Twice the camera size is the view's height, widened to 16:9 and divided by the 16-unit cell.
    // A size of 90 would give 320 units, or 20 columns; a partly shown column counts as whole.
    const float viewWidth = 2.0f * LevelSceneLayout::kCameraSize * 16.0f / 9.0f;
    return static_cast<int>(std::ceil(viewWidth / 16.0f));
}

std::vector<std::string> FindFaults(const MapData& level) {
    std::vector<std::string> faults;
    const int w = level.Width(), h = level.Height();
    if (w < 1 || h < 1) return {"the level has no cells"};
    const Support support(level);

    // Terrain that nothing holds, one line per group of touching cells.
    Grid2D<unsigned char> told(w, h, 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Rows are scanned upwards, so the first untold cell of a group is in its lowest row
            // and can name it.
            if (told(c, r) || support.KindAt(c, r) == Kind::Empty || support.Held(c, r)) continue;
            int count = 0;
            std::vector<std::pair<int, int>> open{{c, r}};
            told(c, r) = 1;
            while (!open.empty()) {
                auto [x, y] = open.back();
                open.pop_back();
                ++count;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= w || ny < 0 || ny >= h || told(nx, ny)) continue;
                    if (support.KindAt(nx, ny) == Kind::Empty || support.Held(nx, ny)) continue;
                    // Marked when pushed, not when popped, so a cell reached from two sides is
                    // counted once.
                    told(nx, ny) = 1;
                    open.push_back({nx, ny});
                }
            }
            faults.push_back(std::to_string(count) +
                             (count == 1 ? " block floats" : " blocks float") + ", the lowest at " +
                             Cell(c, r));
        }

    for (const auto& d : level.DoodadList()) {
        // Null entries and kinds without a name are passed over. The tests below form one chain,
        // so a doodad gets at most one line, and the bounds test comes first.
        const char* name = d ? DoodadName(d->type) : nullptr;
        if (!name || !d->position) continue;
        const int c = d->position->collumn, r = d->position->row;
        if (c < 0 || c >= w || r < 0 || r >= h)
            faults.push_back(std::string("the ") + name + " at " + Cell(c, r) +
                             " lies outside the level");
        else if (support.KindAt(c, r) != Kind::Empty)
            faults.push_back(std::string("the ") + name + " at " + Cell(c, r) +
                             " is inside a block");
        else if (!support.Floor(c, r - 1) && !support.HangsOnChain(c, r) &&
                 !(d->type == DoodadType::Mook && d->variation == kSkinnedMook &&
                   support.HangsOnRope(c, r)))
            faults.push_back(std::string("the ") + name + " at " + Cell(c, r) +
                             " stands on nothing");
    }

    // Ladders, loose blocks and bridges count as open here too, although they seed support in row
    // 0.
    for (int c = 0; c < w; ++c)
        if (support.KindAt(c, 0) != Kind::Solid)
            faults.push_back("the bottom row is open at column " + std::to_string(c) +
                             ": a hero falls out of the level there");
    if (w < ViewColumns())
        faults.push_back("the level is " + std::to_string(w) + " columns wide, narrower than the " +
                         std::to_string(ViewColumns()) +
                         " the view shows: the picture would show past its side");
    return faults;
}

}  // namespace level_check
