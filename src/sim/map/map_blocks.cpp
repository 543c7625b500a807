// Block predicates and grid edits of the level map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "terrain/block.hpp"

namespace {

using G = GroundType;
using T = TerrainType;

// The kind comes from the set (a block's kind is kept in a byte).
template <class E>
bool In(std::type_identity_t<E> value, std::initializer_list<E> set) {
    // The set is scanned in order, which suits the short or seldom asked lists; KindSet below
    // answers without a scan.
    for (E e : set)
        if (e == value) return true;
    return false;
}

// A set of kinds answered in one look-up, for the questions the level's load
// asks of every cell.
template <class E>
class KindSet {
  public:
    constexpr KindSet(std::initializer_list<E> kinds) {
        // Each kind owns one bit: kind 130 is bit 2 of word 2. The sets in this file are
        // constexpr, so a listed kind of 512 or more would index past the array and fail to
        // compile instead of being lost at run time.
        for (E e : kinds) words_[Index(e) / 64] |= std::uint64_t{1} << (Index(e) % 64);
    }
    constexpr bool Has(E e) const {
        const std::size_t i = Index(e);
        // The bound is tested before the word is read, so a kind of 512 or more is simply not in
        // the set.
        return i < kBits && ((words_[i / 64] >> (i % 64)) & 1u) != 0;
    }

  private:
    static constexpr std::size_t kBits = 512;
    // A negative kind becomes a large index, outside the set.
    static constexpr std::size_t Index(E e) {
        return static_cast<std::size_t>(
            static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(e));
    }
    std::array<std::uint64_t, kBits / 64> words_{};
};

bool GridsExist() {
    return Map::State().blocks.has_value();
}

// The record's terrain at a loaded cell (the load offsets added); none when the
// record or that cell of it is missing.
std::optional<TerrainType> RecordTerrain(int c, int r, bool background) {
    const MapState& s = Map::State();
    if (!s.mapData) return std::nullopt;
    const auto& grid = background ? s.mapData->backgroundBlocks : s.mapData->foregroundBlocks;
    // Callers speak in cells of the loaded grid, while the record has its own origin: with a load
    // offset of 10, loaded column 5 is read from record column 15. Contains is asked with the
    // shifted numbers, so a cell outside the loaded grid can still find a record entry.
    int rc = c + s.lastXLoadOffset, rr = r + s.lastYLoadOffset;
    if (!grid || !grid->Contains(rc, rr)) return std::nullopt;
    return (*grid)(rc, rr);
}

// The record's foreground terrain at a loaded cell, read in place; null as
// RecordTerrain gives none.
const TerrainType* RecordCell(const MapState& s, int c, int r) {
    const MapData* data = s.mapData.get();
    if (data == nullptr) return nullptr;
    const auto& grid = data->foregroundBlocks;
    const int rc = c + s.lastXLoadOffset, rr = r + s.lastYLoadOffset;
    if (!grid || !grid->Contains(rc, rr)) return nullptr;
    // The pointer aims into the record's own grid, so use it at once and do not keep it across
    // anything that may replace the record.
    return &(*grid)(rc, rr);
}

bool IsLadderTerrain(TerrainType t) {
    return t == T::Ladder || t == T::AlienLadder || t == T::MetalLadder || t == T::CityLadder ||
           t == T::DesertLadder;
}

bool IsSolidAtLoad(TerrainType t) {
    // This list holds terrain kinds from the record and is kept apart from the GroundType lists
    // below. WasBlockOriginallySolid and WasBlockEarth both rest on it, so a kind added here
    // changes both answers.
    return In(
        t,
        {T::Earth,       T::Stone,          T::Bunker,       T::BigBlock,       T::FallingBlock,
         T::Steel,       T::AlienEarth,     T::AssMouth,     T::CaveRock,       T::Sand,
         T::Pipe,        T::Statue,         T::AlienFlesh,   T::CaveEarth,      T::Skulls,
         T::Bones,       T::Corpses,        T::HellEarth,    T::HellRock,       T::Vault,
         T::AlienDirt,   T::DesertEarth,    T::CityEarth,    T::SacredTemple,   T::CityBrick,
         T::DesertBrick, T::SacredBigBlock, T::CityAssMouth, T::DesertCaveRock, T::DesertCaveEarth,
         T::DesertSand,  T::Quicksand,      T::OilPipe,      T::CityRoad,       T::SacredTempleGold,
         T::Metal});
}

}  // namespace

bool Map::IsBlockSolidToWater(int collumn, int row) {
    // The order of the tests matters: without grids nothing is solid, but once they exist
    // everything beyond their edge is.
    if (!GridsExist()) return false;
    if (!IsWithinBounds(collumn, row)) return true;
    Block* block = GetBlock(collumn, row);
    if (block == nullptr) return false;
    // Bridges and ladders let water through even while they stand; any other block stops it until
    // it is broken.
    if (In(block->groundType, {G::Bridge, G::Bridge2, G::AlienBridge, G::MetalBridge,
                               G::MetalBridge2, G::SacredBridge}) ||
        IsLadderKind(block->groundType))
        return false;
    return block->NotBroken();
}

bool Map::IsBlockSolidTerrain(int collumn, int row) {
    if (!GridsExist()) return false;
    if (!IsWithinBounds(collumn, row)) return true;
    Block* block = GetBlock(collumn, row);
    // A broken block is no longer terrain, whatever its kind. The overload that takes a GroundType
    // does not ask this.
    if (block == nullptr || !block->NotBroken()) return false;
    // This list differs from IsGroundTypeSolid both ways: it has AlienExplodingFlesh,
    // AlienBarbShooter and DesertSand, and leaves out Pipe, FallingBlock, Wall and CaveEarth,
    // among others. A new kind has to be considered for each list separately.
    return In(block->groundType, {G::EarthTop,
                                  G::Earth,
                                  G::CaveRock,
                                  G::HellEarth,
                                  G::HellRock,
                                  G::Sand,
                                  G::Brick,
                                  G::AlienEarth,
                                  G::AlienDirt,
                                  G::AlienFlesh,
                                  G::AlienExplodingFlesh,
                                  G::AlienBarbShooter,
                                  G::Steel,
                                  G::Bunker,
                                  G::BigBlock,
                                  G::Statue,
                                  G::DesertEarth,
                                  G::CityEarth,
                                  G::SacredTemple,
                                  G::SacredTempleGold,
                                  G::CityBrick,
                                  G::DesertBrick,
                                  G::SacredBigBlock,
                                  G::DesertCaveRock,
                                  G::DesertCaveEarth,
                                  G::DesertSand,
                                  G::CityRoad,
                                  G::Metal});
}

// The GroundType argument has no influence; the kind of the block in the cell decides. There is no
// test for missing grids, so the answer comes from the bounds and the block alone.
bool Map::IsBlockSolidTerrain(GroundType, int collumn, int row) {
    if (!IsWithinBounds(collumn, row)) return true;
    Block* block = GetBlock(collumn, row);
    if (block == nullptr) return false;
    return IsGroundTypeSolid(block->groundType);
}

bool Map::IsGroundTypeSolid(GroundType g) {
    // The answer is about the kind only and knows nothing of a block's state, so a broken block of
    // a listed kind still counts as solid here.
    return In(g, {G::EarthTop,
                  G::Earth,
                  G::Brick,
                  G::Wall,
                  G::WallTop,
                  G::BigBlock,
                  G::FallingBlock,
                  G::Bunker,
                  G::Steel,
                  G::CaveRock,
                  G::Sand,
                  G::Pipe,
                  G::Statue,
                  G::AlienEarth,
                  G::AssMouth,
                  G::AlienFlesh,
                  G::CaveEarth,
                  G::Skulls,
                  G::Bones,
                  G::Corpses,
                  G::HellEarth,
                  G::HellRock,
                  G::AlienDirt,
                  G::DesertEarth,
                  G::CityEarth,
                  G::SacredTemple,
                  G::CityBrick,
                  G::DesertBrick,
                  G::SacredBigBlock,
                  G::CityAssMouth,
                  G::DesertCaveRock,
                  G::DesertCaveEarth,
                  G::OilPipe,
                  G::CityRoad,
                  G::SacredTempleGold,
                  G::Metal});
}

bool Map::IsTerrainTheSame(GroundType sourceGroundType, int collumn, int row) {
    // Outside the grid nothing is the same, while IsBlockCompatible below answers true there.
    // Swapping one for the other changes the result along the level's edges.
    if (!IsWithinBounds(collumn, row)) return false;
    Block* block = GetBlock(collumn, row);
    return block != nullptr && block->groundType == sourceGroundType;
}

bool Map::IsBlockCompatible(GroundType compareGroundType, int collumn, int row) {
    if (!IsWithinBounds(collumn, row)) return true;
    Block* block = GetBlock(collumn, row);
    if (block == nullptr) return false;
    return IsTerrainCompatible(compareGroundType, block->groundType);
}

bool Map::IsTerrainCompatible(GroundType source, GroundType other) {
    // This comes before the groups, so CityAssMouth as the other kind suits every source, even one
    // that belongs to no group.
    if (other == G::CityAssMouth) return true;
    if (In(source, {G::EarthTop, G::Earth, G::CaveEarth, G::HellEarth, G::CityEarth}))
        return In(other, {G::EarthTop, G::Earth, G::CaveEarth, G::HellEarth, G::CityEarth});
    // The relation is not symmetric. Brick accepts BrickBehind, but BrickBehind as the source is
    // in no group and gets false; likewise AlienEarth accepts AssMouth, while AssMouth as the
    // source accepts only itself and CityAssMouth. Keep the order of the arguments when calling.
    if (In(source, {G::Brick, G::SacredTemple, G::CityBrick, G::DesertBrick,
                    G::DesertBackgroundBrick, G::CityRoad, G::SacredTempleGold}))
        return In(other, {G::Brick, G::BrickBehind, G::SacredTemple, G::CityBrick, G::DesertBrick,
                          G::DesertBackgroundBrick, G::CityRoad, G::SacredTempleGold});
    if (In(source, {G::CaveRock, G::HellRock})) return In(other, {G::CaveRock, G::HellRock});
    if (In(source, {G::AlienEarth, G::AlienDirt}))
        return In(other, {G::AlienEarth, G::AssMouth, G::AlienDirt});
    if (source == G::AlienFlesh) return In(other, {G::AssMouth, G::AlienFlesh});
    if (source == G::WoodBackground) return In(other, {G::ThatchRoof, G::WoodBackground});
    if (In(source, {G::DesertEarth, G::DesertCaveEarth}))
        return In(other, {G::DesertEarth, G::DesertCaveEarth});
    if (In(source, {G::DesertRoof, G::DesertRoofRed}))
        return In(other, {G::DesertRoof, G::DesertRoofRed});
    // These kinds match only their own kind, apart from the CityAssMouth case at the top.
    if (In(source, {G::Sand, G::Pipe, G::HutScaffolding, G::ThatchRoof, G::AssMouth, G::FactoryRoof,
                    G::Skulls, G::Bones, G::Corpses, G::DesertSand, G::Quicksand, G::OilPipe,
                    G::TentRoof, G::Sandbag}))
        return other == source;
    // A source listed nowhere above, such as Steel or Metal, ends here and is not even compatible
    // with itself.
    return false;
}

bool Map::IsBlockDestroyed(int collumn, int row) {
    if (!IsWithinBounds(collumn, row)) return true;
    Block* block = GetBlock(collumn, row);
    // An empty cell counts as destroyed, just as one outside the grid does, so true does not prove
    // that a block ever stood there.
    return block == nullptr || block->destroyed;
}

bool Map::IsBlockInvulnerable(int collumn, int row) {
    Block* block = GetBlock(collumn, row);  // none outside the grid
    return block != nullptr && block->groundType == G::Steel;
}

bool Map::IsInvulnerableAbove(float x, float y) {
    int c = GetCollumn(x);
    // Rows of the loaded grid only: the record may be taller than the grid
    // while a load offset is in force.
    for (int r = std::max(0, GetRow(y)); r < Height(); ++r)
        if (IsBlockInvulnerable(c, r)) return true;
    return false;
}

bool Map::IsBlockLadder(int collumn, int row) {
    // Asked several times a frame by every unit: the state is fetched once and
    // the record's cell read in place.
    const MapState& s = State();
    // The bounds are those of the loaded grid. RecordCell alone would also answer for cells that
    // are in the record but were not loaded.
    if (collumn < 0 || collumn >= s.Width || row < 0 || row >= s.Height) return false;
    const TerrainType* t = RecordCell(s, collumn, row);
    // The record decides, not the live block, so whether a ladder block still stands in the cell
    // is not looked at.
    return t && IsLadderTerrain(*t);
}

bool Map::IsBlockSandbag(int collumn, int row) {
    // There is no test against the loaded grid here, so a cell beyond its edge is answered from
    // the record wherever the record reaches that far.
    auto t = RecordTerrain(collumn, row, false);
    return t && *t == T::Sandbag;
}

bool Map::IsBlockQuicksand(int collumn, int row) {
    const MapState& s = State();
    if (collumn < 0 || collumn >= s.Width || row < 0 || row >= s.Height) return false;
    Block* block = GetBlock(s, collumn, row);
    // Both sources must agree: a block still has to stand in the cell, and the record must name it
    // Quicksand. The live block's own kind is not compared.
    if (block == nullptr || block->destroyed) return false;
    const TerrainType* t = RecordCell(s, collumn, row);
    return t && *t == T::Quicksand;
}

bool Map::WasBlockOriginallyAir(int collumn, int row) {
    auto t = RecordTerrain(collumn, row, false);
    // With no record entry the cell counts as air, and WasBlockOriginallySolid also says true for
    // it. The two are therefore not opposites, and neither may be derived by negating the other.
    if (!t) return true;
    return *t == T::Air || *t == T::Empty;
}

bool Map::WasBlockOriginallySolid(int collumn, int row) {
    auto t = RecordTerrain(collumn, row, false);
    if (!t) return true;
    return IsSolidAtLoad(*t);
}

bool Map::WasBlockEarth(int collumn, int row) {
    auto fg = RecordTerrain(collumn, row, false);
    auto bg = RecordTerrain(collumn, row, true);
    // Both layers must have an entry; if either is missing the cell is taken for earth.
    if (!fg || !bg) return true;
    if (In(*bg, {T::BackgroundEarth, T::BackgroundStone, T::BackgroundFactory, T::BackgroundBunker,
                 T::BackgroundBathroom, T::BackgroundShaft, T::BackgroundStoneDoodads,
                 T::AlienEarthBehind, T::BackgroundVent, T::BackgroundVault,
                 T::DesertBackgroundEarth, T::DesertBackgroundBrick, T::CityBackgroundBrick}))
        return true;
    // A background that is neither in the list above nor Empty rules earth out, whatever lies in
    // front. Only with an Empty background does the foreground decide: Earth over Empty gives
    // true, Ladder over Empty gives false.
    if (*bg != T::Empty) return false;
    return IsSolidAtLoad(*fg) || *fg == T::DesertRoof;
}

bool Map::IsBlockFloor(int c, int r) {
    // The cell must be solid with two open cells above it, so a ledge with a gap of just one cell
    // under a ceiling is no floor.
    return IsBlockSolid(c, r) && !IsBlockSolid(c, r + 1) && !IsBlockSolid(c, r + 2);
}

bool Map::IsCollumnEmpty(int c, int r, int rowSpan) {
    int step = rowSpan < 0 ? -1 : 1;
    // Both ends are included, so a span of 3 from row 5 tests rows 5 to 8, a span of -3 tests rows
    // 5 down to 2, and a span of 0 tests row 5 alone. Rows outside the grid are passed over and
    // count as empty.
    for (int i = 0;; ++i) {
        int row = r + i * step;
        if (row >= 0 && row < Height() && IsBlockSolid(c, row)) return false;
        if (i == (rowSpan < 0 ? -rowSpan : rowSpan)) break;
    }
    return true;
}

bool Map::IsBlockFacingOpen(int c, int r, DirectionEnum direction) {
    int nc = c, nr = r;
    switch (direction) {
        case DirectionEnum::Up:
            nr = r + 1;
            break;
        case DirectionEnum::Down:
            nr = r - 1;
            break;
        case DirectionEnum::Left:
            nc = c - 1;
            break;
        case DirectionEnum::Right:
            nc = c + 1;
            break;
        default:
            // Any direction other than the four above has no neighbour to test, so the block does
            // not face open space that way.
            return false;
    }
    return IsBlockSolid(c, r) && !IsBlockSolid(nc, nr);
}

bool Map::DoesForegroundBlockHaveBackground(GroundType g) {
    // The table lists the exceptions, so a kind missing from it is taken to have a background. It
    // is built at compile time and shared by every call.
    static constexpr KindSet<GroundType> kWithout{
        G::Empty,          G::Bridge,        G::Ladder,
        G::Barrel,         G::PropaneBarrel, G::FallingBlock,
        G::WoodenBlock,    G::Roof,          G::WatchTower,
        G::Beehive,        G::AlienEgg,      G::HutScaffolding,
        G::ThatchRoof,     G::BuriedRocket,  G::TyreBlock,
        G::FactoryRoof,    G::Bridge2,       G::AlienFlesh,
        G::AlienLadder,    G::AlienBridge,   G::AlienEggExplosive,
        G::SmallCageBlock, G::MetalBridge,   G::SacredBridge,
        G::MetalLadder,    G::CityLadder,    G::DesertLadder,
        G::DesertRoof,     G::MetalBridge2,  G::DesertOilBarrel,
        G::OilTank,        G::DesertRoofRed, G::Sandbag};
    return !kWithout.Has(g);
}

bool Map::DoesForegroundBlockHaveBackground(TerrainType t) {
    // This is not a copy of the GroundType table: AlienFlesh, Sandbag and DesertRoof are
    // exceptions there but not here, so the two overloads can differ for kinds of the same name.
    static constexpr KindSet<TerrainType> kWithout{
        T::Empty,          T::Bridge,          T::Bridge2,     T::Ladder,      T::FallingBlock,
        T::Barrel,         T::PropaneBarrel,   T::Wood,        T::Tyre,        T::Beehive,
        T::HutScaffolding, T::BuriedRocket,    T::AlienLadder, T::AlienBridge, T::Air,
        T::MetalBridge,    T::SacredBridge,    T::MetalLadder, T::CityLadder,  T::DesertLadder,
        T::MetalBridge2,   T::DesertOilBarrel, T::OilTank};
    return !kWithout.Has(t);
}

// ---- grid edits ----
// Every edit tests the cell against the grid first: a cell outside it (at the
// level's edges, or before the grids exist) is never written.

bool Map::AssignBlock(Block* block, int collumn, int row) {
    if (!IsWithinBounds(collumn, row) || !GridsExist()) return false;
    // This runs before the cell is read, so the test below sees the cell as it is afterwards. It
    // also runs when the assignment is then refused.
    MakePiecesAround(collumn, row);
    Block* current = GetBlock(collumn, row);
    // Only a standing block that is no ladder keeps its cell. An empty cell, a broken block or a
    // ladder gives way; the old block is merely replaced in the grid and not destroyed here.
    if (current != nullptr && current->NotBroken() && !IsLadderKind(current->groundType))
        return false;
    (*State().blocks)(collumn, row) = block;
    return true;
}

bool Map::SetBlockEmpty(Block* block, int collumn, int row) {
    if (!IsWithinBounds(collumn, row) || !GridsExist()) return false;
    MakePiecesAround(collumn, row);
    auto& cell = (*State().blocks)(collumn, row);
    Block* current = cell.get();
    // A block may clear only its own cell. If another block has moved in, the cell is left alone
    // and the caller gets false; a cell that already reads empty is a success.
    if (current != nullptr && current != block) return false;
    cell = nullptr;
    return true;
}

bool Map::SetBackgroundBlockEmpty(Block* block, int collumn, int row) {
    if (!IsWithinBounds(collumn, row) || !State().backGroundBlocks) return false;
    auto& cell = (*State().backGroundBlocks)(collumn, row);
    // Stricter than SetBlockEmpty: a cell that already reads empty gives false here.
    if (cell.get() == nullptr || cell.get() != block) return false;
    cell = nullptr;
    return true;
}

void Map::ClearForegroundBlock(int c, int r) {
    Block* block = GetBlock(c, r);
    if (block == nullptr) return;
    MakePiecesAround(c, r);
    auto& grid = *State().blocks;
    // A block two cells high also fills the cell above, which must be cleared with it or it would
    // go on pointing at the destroyed block. The height test keeps a block in the top row from
    // writing past the grid.
    if (block->height == 2 && r + 1 < Height()) grid(c, r + 1) = nullptr;
    engine::Destroy(block->gameObject());
    // The cell is emptied by hand so that it reads empty at once, without waiting for the
    // destruction to take effect.
    grid(c, r) = nullptr;
}

void Map::ClearBackgroundBlock(int c, int r) {
    Block* block = GetBackgroundBlock(c, r);
    if (block == nullptr) return;
    MakePiecesAround(c, r);
    // The cell reads empty once the destruction takes effect at the end of the frame.
    engine::Destroy(block->gameObject());
}

void Map::RotateBlock(int c, int r, int direction) {
    if (Block* block = GetBlock(c, r)) block->Rotate(direction);
}

bool Map::PushBlock(int collumn, int row, float xI) {
    if (collumn < 0 || State().isEditing || !IsWithinBounds(collumn, row)) return false;
    Block* block = GetBlock(collumn, row);
    if (block == nullptr || !block->NotBroken()) return false;
    return block->Push(xI);
}

bool Map::PushBlock(float x, float y, float xI, float distance) {
    if (xI != 0.0f && State().isEditing) return false;
    // An xI of zero counts as leftwards, because only values above zero look right.
    engine::Vector3 direction = xI > 0 ? engine::Vector3{1, 0, 0} : engine::Vector3{-1, 0, 0};
    // The ray reaches 1 further than asked: a distance of 8 looks 9 ahead. Only the ground layer
    // is searched, and a hit on something without a Block component ends in false with no look
    // behind it.
    auto hit = Collision().Raycast({x, y, 0}, direction, distance + 1.0f, State().groundLayer);
    if (!hit || hit->object == nullptr) return false;
    Block* block = hit->object->GetComponent<Block>();
    if (block == nullptr || !block->NotBroken()) return false;
    return block->Push(xI);
}
