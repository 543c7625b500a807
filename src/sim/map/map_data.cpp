/*
 * Holds a level's terrain grids, turns terrain kinds into ground kinds, and moves the level to and
 * from its binary record. Ground kinds come from two helpers: one maps a kind on its own, the
 * other picks the earth or stone variant from the cell above, so a column is resolved from the top
 * down. Serialize and Deserialize go through the shared field list, which hands the grid to
 * GridCells. ResetMap and GridCells::Read set the size and both grids together, while the jagged
 * setters replace one grid and leave the size, so the two can disagree until the writer checks
 * them.
 */
#include "map/map_data.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "map/level_record_error.hpp"
#include "map/map_data_fields.hpp"
#include "map/record_fields.hpp"
#include "map/stored_values.hpp"

// The stored size and both grids change together here, which GridCells::Write depends on.
// entityTriggers is not touched.
void MapData::ResetMap(int w, int h) {
    width_ = w;
    height_ = h;
    foregroundBlocks = TerrainGrid(w, h, TerrainType::Empty);
    backgroundBlocks = TerrainGrid(w, h, TerrainType::Empty);
    doodadList_.clear();
    triggerList_.clear();
}

namespace {

std::vector<std::vector<TerrainType>> ToJagged(const std::optional<TerrainGrid>& grid) {
    std::vector<std::vector<TerrainType>> out;
    // A missing grid and a grid without columns both come out as an empty list, so the difference
    // is lost: feeding the result back through FromJagged gives a 0 x 0 grid, not a missing one.
    if (!grid) return out;
    out.resize(static_cast<std::size_t>(grid->GetLength0()));
    for (int c = 0; c < grid->GetLength0(); ++c) {
        auto& column = out[static_cast<std::size_t>(c)];
        column.resize(static_cast<std::size_t>(grid->GetLength1()));
        for (int r = 0; r < grid->GetLength1(); ++r)
            column[static_cast<std::size_t>(r)] = (*grid)(c, r);
    }
    return out;
}

TerrainGrid FromJagged(const std::vector<std::vector<TerrainType>>& value) {
    int columns = static_cast<int>(value.size());
    // The first column sets the height for all. Columns of 3, 2 and 5 cells give a 3 x 3 grid: the
    // second column's last cell stays Empty and the third column loses its last two.
    int rows = columns > 0 ? static_cast<int>(value[0].size()) : 0;
    TerrainGrid grid(columns, rows, TerrainType::Empty);
    for (int c = 0; c < columns; ++c) {
        const auto& column = value[static_cast<std::size_t>(c)];
        // A column shorter than the first one is a caller error; copy what is there.
        int n = std::min(rows, static_cast<int>(column.size()));
        for (int r = 0; r < n; ++r) grid(c, r) = column[static_cast<std::size_t>(r)];
    }
    return grid;
}

bool IsEarthOrStone(TerrainType t) {
    return t == TerrainType::Earth || t == TerrainType::Stone;
}

// The ground kind of every terrain kind that does not look at its neighbours.
GroundType PlainGroundType(TerrainType t) {
    using T = TerrainType;
    using G = GroundType;
    auto v = static_cast<int>(t);
    // A number past the known kinds passes through unchanged. This has to come before the switch,
    // whose default would turn it into Empty.
    if (v >= kTerrainTypeCount) return static_cast<G>(v);
    // Kinds in this run are mapped by their distance from its start: the one two places after
    // T::DesertEarth becomes the one two places after G::DesertEarth. Both enums must therefore
    // list the run in the same order, and a kind inserted in one needs its partner at the same
    // place in the other.
    if (v >= static_cast<int>(T::DesertEarth) && v <= static_cast<int>(T::Sandbag))
        return static_cast<G>(v - static_cast<int>(T::DesertEarth) +
                              static_cast<int>(G::DesertEarth));
    switch (t) {
        // These three give no ground, so earth or stone directly below any of them starts with its
        // top kind.
        case T::Empty:
        case T::Air:
        case T::Door:
            return G::Empty;
        case T::Bunker:
            return G::Bunker;
        case T::Bridge:
            return G::Bridge;
        case T::Bridge2:
            return G::Bridge2;
        case T::Ladder:
            return G::Ladder;
        case T::BackgroundEarth:
            return G::EarthBehind;
        case T::BigBlock:
            return G::BigBlock;
        case T::BackgroundStone:
            return G::BrickBehind;
        case T::BackgroundFactory:
            return G::FactoryBehind;
        case T::BackgroundBunker:
            return G::BunkerBehind;
        case T::FallingBlock:
            return G::FallingBlock;
        case T::Steel:
            return G::Steel;
        case T::AlienEarth:
            return G::AlienEarth;
        case T::AssMouth:
            return G::AssMouth;
        case T::Barrel:
            return G::Barrel;
        case T::PropaneBarrel:
            return G::PropaneBarrel;
        case T::Wood:
            return G::WoodenBlock;
        case T::Tyre:
            return G::TyreBlock;
        case T::Roof:
            return G::Roof;
        case T::CaveRock:
            return G::CaveRock;
        case T::WatchTower:
            return G::WatchTower;
        case T::Beehive:
            return G::Beehive;
        case T::BackgroundBathroom:
            return G::BathroomBehind;
        case T::BackgroundShaft:
            return G::ShaftBehind;
        case T::AlienEgg:
            return G::AlienEgg;
        case T::Sand:
            return G::Sand;
        case T::Pipe:
            return G::Pipe;
        case T::BackgroundStoneDoodads:
            return G::BrickBehindDoodads;
        case T::HutScaffolding:
            return G::HutScaffolding;
        case T::FactoryRoof:
            return G::FactoryRoof;
        case T::ThatchRoof:
            return G::ThatchRoof;
        case T::WoodBackground:
            return G::WoodBackground;
        case T::Statue:
            return G::Statue;
        case T::BuriedRocket:
            return G::BuriedRocket;
        case T::AlienFlesh:
            return G::AlienFlesh;
        case T::AlienExplodingFlesh:
            return G::AlienExplodingFlesh;
        case T::AlienBarbShooter:
            return G::AlienBarbShooter;
        case T::AlienLadder:
            return G::AlienLadder;
        case T::AlienBridge:
            return G::AlienBridge;
        case T::AlienEarthBehind:
            return G::AlienEarthBehind;
        case T::AlienEggExplosive:
            return G::AlienEggExplosive;
        case T::CaveEarth:
            return G::CaveEarth;
        case T::Skulls:
            return G::Skulls;
        case T::Bones:
            return G::Bones;
        case T::Corpses:
            return G::Corpses;
        case T::HellEarth:
            return G::HellEarth;
        case T::HellRock:
            return G::HellRock;
        case T::BackgroundVent:
            return G::VentBehind;
        case T::Vault:
            return G::Vault;
        case T::BackgroundVault:
            return G::VaultBehind;
        case T::AlienDirt:
            return G::AlienDirt;
        case T::SmallCage:
            return G::SmallCageBlock;
        case T::SacredTempleGold:
            return G::SacredTempleGold;
        case T::Metal:
            return G::Metal;
        // A known kind with no case of its own also lands here and becomes Empty, so a new terrain
        // kind needs a case above or a place in the run mapped by distance.
        default:
            return G::Empty;  // Earth and Stone are handled by the caller
    }
}

// Earth and stone take their top, middle or inner kind from the cell above.
GroundType StackedGroundType(TerrainType t, GroundType above) {
    using G = GroundType;
    // Four earth cells under an empty one become, from the top, EarthTop, EarthMiddle, Earth and
    // Earth. Earth directly under BrickTop or Brick counts as the second layer and becomes
    // EarthMiddle.
    if (t == TerrainType::Earth) {
        if (above == G::EarthTop || above == G::BrickTop || above == G::Brick || above == G::Wall ||
            above == G::WallTop)
            return G::EarthMiddle;
        if (above == G::EarthMiddle || above == G::Earth) return G::Earth;
        return G::EarthTop;
    }
    // Four stone cells under an empty one become BrickTop, BrickMiddle, Brick and Brick. Earth
    // above does not continue the stack: the first stone below it is BrickTop again.
    if (above == G::BrickTop) return G::BrickMiddle;
    if (above == G::BrickMiddle || above == G::Brick) return G::Brick;
    return G::BrickTop;
}

}  // namespace

std::vector<std::vector<TerrainType>> MapData::ForegroundBlocksJagged() const {
    return ToJagged(foregroundBlocks);
}
void MapData::SetForegroundBlocksJagged(const std::vector<std::vector<TerrainType>>& value) {
    foregroundBlocks = FromJagged(value);
}
std::vector<std::vector<TerrainType>> MapData::BackgroundBlocksJagged() const {
    return ToJagged(backgroundBlocks);
}
void MapData::SetBackgroundBlocksJagged(const std::vector<std::vector<TerrainType>>& value) {
    backgroundBlocks = FromJagged(value);
}

GroundType MapData::GetGroundType(const TerrainGrid& blocks, int c, int r) {
    // The kind of an earth or stone cell depends on the cell above, which may be
    // earth or stone again: walk up the stack once, then come back down, so a tall
    // column costs no deep recursion.
    auto at = [&](int row) -> std::optional<GroundType> {
        // Past the left, right and bottom edges the level counts as earth, and past the top as
        // empty. The column is tested first, so a cell beside the grid is Earth even when its row
        // is above the top.
        if (row < 0 || c < 0 || c >= blocks.GetLength0()) return GroundType::Earth;
        if (row >= blocks.GetLength1()) return GroundType::Empty;
        TerrainType t = blocks(c, row);
        // No value means that the kind depends on the cell above; the walk below keeps climbing
        // for as long as it gets this answer.
        if (IsEarthOrStone(t)) return std::nullopt;
        return PlainGroundType(t);
    };
    if (auto plain = at(r)) return *plain;
    int top = r;
    // Ends at the latest one row past the top of the grid, where the lookup gives Empty. With
    // earth in rows 0 to 2 and nothing in row 3, a call for row 0 stops at top = 2 with above =
    // Empty, and the way down gives EarthTop, EarthMiddle and then Earth for row 0.
    std::optional<GroundType> above;
    while (!(above = at(top + 1))) ++top;
    GroundType g = *above;
    for (int row = top; row >= r; --row) g = StackedGroundType(blocks(c, row), g);
    return g;
}

void MapData::GetColumnGroundTypes(const TerrainGrid& blocks, int c, std::vector<GroundType>& out) {
    const int rows = blocks.GetLength1();
    out.resize(static_cast<std::size_t>(rows));
    // Matches the single-cell lookup, which gives Earth for a column outside the grid. The output
    // still gets one entry per row.
    if (c < 0 || c >= blocks.GetLength0()) {
        std::fill(out.begin(), out.end(), GroundType::Earth);
        return;
    }
    // Stands for the cell above the top row, which the single-cell lookup also treats as Empty.
    GroundType above = GroundType::Empty;
    // Row 0 is the bottom, so counting down lets each result serve as the cell above for the next.
    // Asking cell by cell would climb the same stack again each time: 32,896 steps instead of 256
    // for a full column of 256 earth cells.
    for (int row = rows - 1; row >= 0; --row) {
        const TerrainType t = blocks(c, row);
        above = IsEarthOrStone(t) ? StackedGroundType(t, above) : PlainGroundType(t);
        out[static_cast<std::size_t>(row)] = above;
    }
}

GroundType MapData::GetForegroundGroundType(int c, int r) const {
    // Without a grid the answer is Empty for any cell, even one outside the level, where an
    // existing grid would give Earth beside or below it.
    return foregroundBlocks ? GetGroundType(*foregroundBlocks, c, r) : GroundType::Empty;
}

GroundType MapData::GetBackgroundGroundType(int c, int r) const {
    return backgroundBlocks ? GetGroundType(*backgroundBlocks, c, r) : GroundType::Empty;
}

bool MapData::IsForegroundType(TerrainType terrainType) {
    // A background kind left out of this list counts as foreground, so a new one must be added
    // here.
    switch (terrainType) {
        case TerrainType::BackgroundEarth:
        case TerrainType::BackgroundStone:
        case TerrainType::BackgroundFactory:
        case TerrainType::BackgroundBunker:
        case TerrainType::BackgroundBathroom:
        case TerrainType::BackgroundShaft:
        case TerrainType::BackgroundStoneDoodads:
        case TerrainType::WoodBackground:
        case TerrainType::AlienEarthBehind:
        case TerrainType::BackgroundVent:
        case TerrainType::BackgroundVault:
        case TerrainType::DesertBackgroundEarth:
        case TerrainType::DesertBackgroundBrick:
        case TerrainType::CityBackgroundBrick:
            return false;
        default:
            return true;
    }
}

std::vector<std::shared_ptr<DoodadInfo>> MapData::GetDoodadsAt(int collumn, int row) const {
    std::vector<std::shared_ptr<DoodadInfo>> out;
    // Scans the whole list, skips null entries and keeps list order. The result shares the doodads
    // with the level, so changing one changes the level's own.
    for (const auto& d : doodadList_)
        if (d && d->position->collumn == collumn && d->position->row == row) out.push_back(d);
    return out;
}

void MapData::AddTriggerToEntityTriggers(std::shared_ptr<TriggerInfo> triggerInfo) {
    if (!entityTriggers) entityTriggers.emplace();
    entityTriggers->push_back(std::move(triggerInfo));
}

void MapData::GridCells::Write(const MapData& d, LevelRecordWriter& w) {
    w.WriteInt32(d.width_);
    w.WriteInt32(d.height_);
    // An empty level is stored as its size alone, and its grids need not exist.
    if (d.width_ <= 0 || d.height_ <= 0) return;
    // SetHeight and the jagged setters can leave a grid that differs from the stored size. Writing
    // it anyway would put a cell count in the record that does not match the size before it, and
    // the reader would take the following fields from the wrong place.
    auto fits = [&](const std::optional<TerrainGrid>& g) {
        return g && g->GetLength0() == d.width_ && g->GetLength1() == d.height_;
    };
    if (!fits(d.foregroundBlocks) || !fits(d.backgroundBlocks))
        throw std::logic_error("A level record's grids must be Width x Height to be written.");
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(d.width_) * d.height_ * 2);
    const auto& fg = d.foregroundBlocks->cells();
    const auto& bg = d.backgroundBlocks->cells();
    // Cell i goes to bytes 2i and 2i + 1, so a 3 x 2 grid takes 12 bytes. One byte per kind means
    // that only values up to 255 survive the cast.
    for (std::size_t i = 0; i < fg.size(); ++i) {
        cells[2 * i] = static_cast<std::uint8_t>(fg[i]);
        cells[2 * i + 1] = static_cast<std::uint8_t>(bg[i]);
    }
    w.WriteBytes(cells.data(), cells.size());
}

void MapData::GridCells::Read(MapData& d, LevelRecordReader& r) {
    std::int32_t w = r.ReadInt32();
    std::int32_t h = r.ReadInt32();
    // Must come before the conversion to unsigned below, which would turn a negative size into a
    // huge one.
    if (w < 0 || h < 0)
        throw LevelRecordError("the grid size " + std::to_string(w) + " x " + std::to_string(h) +
                               " is negative");
    // Two bytes a cell; compare in 64 bits so a huge size cannot wrap around.
    std::uint64_t cellBytes = 2ull * static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    // A grid of 1024 x 256 needs 524,288 bytes. Testing against what is left keeps a short record
    // with a large size from causing a large allocation.
    if (cellBytes > r.Remaining())
        throw LevelRecordError("the grid of " + std::to_string(w) + " x " + std::to_string(h) +
                               " cells does not fit in the " + std::to_string(r.Remaining()) +
                               " bytes left");
    // Each side has its own limit, so 1025 x 1 is refused even when its 2,050 bytes are there. Up
    // to this point the level has not been changed.
    if (w > kMaxColumns || h > kMaxRows)
        throw LevelRecordTooLarge("its grid is " + std::to_string(w) + " x " + std::to_string(h) +
                                  " cells, and a level has at most " + std::to_string(kMaxColumns) +
                                  " x " + std::to_string(kMaxRows));
    d.width_ = w;
    d.height_ = h;
    TerrainGrid fg(w, h, TerrainType::Empty), bg(w, h, TerrainType::Empty);
    // The cells come front and back in turn; they are read a piece at a
    // time into the two grids, without a copy of them all.
    std::uint8_t pairs[4096];
    const std::size_t cellCount = fg.cells().size();
    for (std::size_t done = 0; done < cellCount;) {
        // One pass takes at most 2048 cells, as each needs two bytes of the buffer: 5000 cells are
        // read as 2048, 2048 and 904. An empty grid never enters the loop.
        const std::size_t n = std::min(cellCount - done, sizeof pairs / 2);
        r.ReadBytes(pairs, 2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            fg.cells()[done + i] = static_cast<TerrainType>(pairs[2 * i]);
            bg.cells()[done + i] = static_cast<TerrainType>(pairs[2 * i + 1]);
        }
        done += n;
    }
    // The grids are handed over only once every cell has been read. If a read throws earlier, the
    // level has the new size but still its old grids.
    d.foregroundBlocks = std::move(fg);
    d.backgroundBlocks = std::move(bg);
}

void MapData::Serialize(LevelRecordWriter& w) const {
    level::WriteFields(*this, w);
}

void MapData::Deserialize(LevelRecordReader& r) {
    level::ReadFields(*this, r);
    // Run-time triggers are not in the field list, so those of a level loaded earlier into this
    // object would otherwise remain.
    entityTriggers = TriggerInfoList{};
    // Takes the whole record, so it has to follow the reading of all fields.
    CheckStoredValues(*this);
}

std::size_t MapData::MinStoredBytes() {
    return level::MinStoredBytesOf<MapData>();
}
