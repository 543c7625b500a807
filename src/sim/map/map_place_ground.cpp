// Terrain placement: the block of one grid cell, from the active theme or the
// shared holder, by its ground type; and the cages that become crates.

#include <stdexcept>
#include <string>
#include <vector>

#include "map/ground_kinds.hpp"
#include "map/level_placement.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
#include "terrain/cage.hpp"

namespace {

// Turns a ground type and a cell into spawned objects and grid entries. PlaceGround clears the two
// current-block fields, CreateGround picks a template and leaves the spawned blocks in those
// fields, and PlaceGround then records them and calls OnSpawned. The barrel and wood counts in
// MapState feed some of the choices, so the order in which cells are placed changes the result. A
// cage can give way to four crates, during placement or later, and both paths go through
// Create4AmmoAndRevives. The flag here is raised by LevelPlacement objects and tells SpawnBlock
// whether to leave a new block switched off.
engine::EngineLocal<bool> g_placingLevel;

}  // namespace

// Remembers the earlier value so that scopes can nest: when an inner one ends it puts back true,
// and the flag drops only when the outermost ends. Scopes must therefore end in the reverse of the
// order they began.
LevelPlacement::LevelPlacement() : was_(*g_placingLevel) {
    *g_placingLevel = true;
}

LevelPlacement::~LevelPlacement() {
    *g_placingLevel = was_;
}

bool LevelPlacement::Active() {
    return *g_placingLevel;
}

// Looks the template up by name and copies it without rotation. An unknown name throws before
// anything is made.
engine::GameObject& Map::Spawn(const std::string& templateName, engine::Vector3 pos,
                               engine::Transform* parent) {
    engine::Engine& e = gameObject().engine();
    engine::GameObject* original = e.FindTemplate(templateName);
    if (!original) throw std::runtime_error("the theme has no template \"" + templateName + "\"");
    return e.Instantiate(*original, pos, engine::Quaternion::identity(), parent);
}

Block& Map::SpawnBlock(const std::string& templateName, engine::Vector3 pos) {
    // Made in place under the map. While a level is placed the copy stays off,
    // as its template is: the block's first frame switches it on when it has
    // something to do each frame, so a level's blocks do not pass through the
    // engine's lists while it loads.
    engine::GameObject& go = Spawn(templateName, pos, &transform());
    Block* block = go.GetComponent<Block>();
    if (!block) {
        // The copy already exists at this point, so it is destroyed before the throw; otherwise an
        // object that no grid knows of would stay under the map.
        gameObject().engine().DestroyImmediate(go);
        throw std::runtime_error("template \"" + templateName + "\" is not a block");
    }
    // Outside a level load the block is switched on here at once.
    if (!LevelPlacement::Active()) block->SetEnabled(true);
    return *block;
}

namespace {

// Turns an index past the end of a theme's list into an exception, to which PlaceGround adds the
// ground type's name.
const std::string& At(const std::vector<std::string>& list, std::size_t i) {
    if (i >= list.size()) throw std::runtime_error("the theme's template list is too short");
    return list[i];
}

// PlaceGround uses this to keep ladders from raising the highest solid row.
bool IsLadderGround(GroundType g) {
    return g == GroundType::Ladder || g == GroundType::AlienLadder ||
           g == GroundType::MetalLadder || g == GroundType::CityLadder ||
           g == GroundType::DesertLadder;
}

}  // namespace

// Picks the ladder piece from the cell above and the floor on both sides. A plain piece needs a
// ladder above and no floor on either side; every other case takes a top piece, even where the
// ladder goes on upward. With a ladder above and floor only on the left, the result is topLeft.
void Map::LadderRule(const std::vector<std::string>& plain, const std::string& topMiddle,
                     const std::string& topLeft, const std::string& topRight,
                     const std::string& topAlone, int x, int y, engine::Vector3 pos) {
    const bool floorLeft = IsBlockFloor(x - 1, y), floorRight = IsBlockFloor(x + 1, y);
    const std::string* name;
    if (IsBlockLadder(x, y + 1) && !floorLeft && !floorRight) {
        // The list size is the divisor below, so an empty list has to stop here. The piece depends
        // only on the cell: at x 3, y 5 with four pieces, 15 % 4 picks index 3.
        if (plain.empty()) throw std::runtime_error("the theme has no ladders");
        // y * x is never negative inside the grid.
        name = &plain[static_cast<std::size_t>(y * x) % plain.size()];
    } else if (floorLeft && floorRight) {
        name = &topMiddle;
    } else if (floorLeft) {
        name = &topLeft;
    } else if (floorRight) {
        name = &topRight;
    } else {
        name = &topAlone;
    }
    if (name->empty()) throw std::runtime_error("the theme has no such ladder piece");
    // Ladders keep the z of pos, not kind.z as the other front blocks do.
    currentBlock = &SpawnBlock(*name, pos);
}

// Works in two stages: sources that name a template field directly are placed and return, and the
// rest go on to the switch on kind.kind. Results come back through currentBlock and
// currentBackgroundBlock, which the caller must clear first.
void Map::CreateGround(const GroundKind& kind, int x, int y, engine::Vector3 pos) {
    using S = GroundKind::Source;
    // Returns ahead of the theme check, so a kind that places nothing works with no theme loaded.
    if (kind.source == S::Nothing) return;
    ThemeHolder* theme = activeTheme.get();
    if (!theme) throw std::runtime_error("no theme is loaded");
    SharedLevelObjectsHolder* shared = SharedObjects();
    // The check runs only when a kind asks for a shared template, so the other kinds can be placed
    // without the shared holder.
    auto shr = [&]() -> SharedLevelObjectsHolder& {
        if (!shared) throw std::runtime_error("the shared level objects are not loaded");
        return *shared;
    };
    const bool behind = kind.layer == GroundKind::Layer::Behind;
    // A block behind keeps the z of pos, while a front block takes its depth from the kind.
    auto place = [&](const std::string& name) {
        if (name.empty()) throw std::runtime_error("the theme has no template for it");
        if (behind)
            currentBackgroundBlock = &SpawnBlock(name, pos);
        else
            currentBlock = &SpawnBlock(name, {pos.x, pos.y, kind.z});
    };
    switch (kind.source) {
        case S::Theme:
            place(theme->*kind.themeField);
            return;
        case S::ThemeIfAny:
            // An empty name is allowed for this source and leaves the cell without a block, where
            // place would throw.
            if (!(theme->*kind.themeField).empty()) place(theme->*kind.themeField);
            return;
        case S::Shared:
            place(shr().*kind.sharedField);
            return;
        default:
            break;
    }
    // The kinds with rules of their own.
    MapState& s = State();
    // Unlike place, this fills the front field whatever layer the kind names.
    auto fg = [&](const std::string& name) {
        if (name.empty()) throw std::runtime_error("the theme has no template for it");
        currentBlock = &SpawnBlock(name, {pos.x, pos.y, kind.z});
    };
    const LevelRules& rules = LevelRules::Current();
    MapData& data = *GetMapData();
    using G = GroundType;
    switch (kind.kind) {
        case G::Ladder:
            LadderRule(theme->ladderPrefabs, theme->ladderPrefabTopMiddle,
                       theme->ladderPrefabTopLeft, theme->ladderPrefabTopRight,
                       theme->ladderPrefabTopAlone, x, y, pos);
            break;
        case G::MetalLadder:
            LadderRule(theme->MetalLadderPrefabs, theme->MetalLadderPrefabTopMiddle,
                       theme->MetalLadderPrefabTopLeft, theme->MetalLadderPrefabTopRight,
                       theme->MetalLadderPrefabTopAlone, x, y, pos);
            break;
        case G::CityLadder:
            LadderRule(theme->CityLadderPrefabs, theme->CityLadderPrefabTopMiddle,
                       theme->CityLadderPrefabTopLeft, theme->CityLadderPrefabTopRight,
                       theme->CityLadderPrefabTopAlone, x, y, pos);
            break;
        case G::DesertLadder:
            LadderRule(theme->DesertLadderPrefabs, theme->DesertLadderPrefabTopMiddle,
                       theme->DesertLadderPrefabTopLeft, theme->DesertLadderPrefabTopRight,
                       theme->DesertLadderPrefabTopAlone, x, y, pos);
            break;
        case G::AlienLadder:
            fg(At(theme->alienLadderPrefabs, 0));
            break;
        case G::Mook:
            if (theme->mook.empty()) throw std::runtime_error("the theme has no enemy soldier");
            // An enemy is not a block, so both current fields stay null and PlaceGround returns
            // null. It stands 6 units above the cell's origin: cell (2, 3) gives (32, 54).
            Spawn(theme->mook, {16.0f * x, 16.0f * y + 6, 5});
            break;
        case G::Barrel: {
            // The sum is done unsigned so that a full counter wraps instead of overflowing a
            // signed int; the product below does the same.
            s.barrelBlockCount = static_cast<int>(static_cast<unsigned>(s.barrelBlockCount) + 1u);
            const int n = static_cast<int>(static_cast<unsigned>(y) * static_cast<unsigned>(x) *
                                           static_cast<unsigned>(s.barrelBlockCount));
            // Maps the remainder of n to a value from 0 to 1, so one n gives three different rolls
            // with no random generator. At x 4, y 5 and count 3, n is 60: the rolls are 3/56
            // (about 0.05), 60/66 (about 0.91) and 60/78 (about 0.77), and a propane probability
            // of 0.1 passes.
            auto rk = [n](int k) { return static_cast<float>(n % k) / static_cast<float>(k - 1); };
            // The load offsets turn the cell into a position in the level data's grid; the extra 1
            // on the row selects the cell above.
            const int ry = y + s.lastYLoadOffset + 1, rx = x + s.lastXLoadOffset;
            const bool aboveEmpty = data.foregroundBlocks &&
                                    data.foregroundBlocks->Contains(rx, ry) &&
                                    (*data.foregroundBlocks)(rx, ry) == TerrainType::Empty;
            // The first test that passes wins, so propane comes before oil and oil before acid.
            // Propane also needs an empty cell above and is ruled out in the top row; a cell
            // outside the data grid does not count as empty.
            if (data.propaneTankSpawnProbability > rk(57) && y < s.Height - 1 && aboveEmpty)
                fg(At(theme->blockPrefabBarrels, 2));
            else if (data.oilBarrelSpawnProbability > rk(67))
                fg(At(theme->blockPrefabBarrels, 1));
            else if (data.acidBarrelSpawnProbability > rk(79))
                fg(shr().acidBarrel);
            else
                fg(At(theme->blockPrefabBarrels, 0));
            break;
        }
        case G::PropaneBarrel:
            fg(At(theme->blockPrefabBarrels, 2));
            break;
        case G::Cage:
        case G::StandardCage:
            // Here the crates take the cage's place and currentBlock stays null. The false leaves
            // out SetupBlock and FirstFrame.
            if (rules.useProcGenRules && rules.loneWolf > 0) {
                Create4AmmoAndRevives(pos, x, y, false);
            } else {
                const std::string& name =
                    kind.kind == G::Cage ? theme->blockPrefabCage : shr().standardCage;
                if (name.empty()) throw std::runtime_error("the theme has no cage");
                Block& cage = SpawnBlock(name, pos);
                if (!dynamic_cast<Cage*>(&cage))
                    throw std::runtime_error("the cage template is not a cage");
                // ReplaceCageWithAmmoAndRevives later reads these two fields to find the cells for
                // its crates.
                cage.collumn = x;
                cage.row = y;
                currentBlock = &cage;
            }
            break;
        case G::FallingBlock:
            // Both names are checked before either block is made, so a theme lacking one does not
            // leave half the pair behind.
            if (theme->blockPrefabBrickBehind.empty() || theme->blockPrefabFalling.empty())
                throw std::runtime_error("the theme has no falling block");
            currentBackgroundBlock = &SpawnBlock(theme->blockPrefabBrickBehind, pos);
            fg(theme->blockPrefabFalling);
            break;
        case G::WoodenBlock: {
            s.woodBlockCount = static_cast<int>(static_cast<unsigned>(s.woodBlockCount) + 1u);
            if (rules.useProcGenRules) {
                // Turns a rate into "one in so many" blocks, rounded down; 0 means never, which
                // also covers rates above 1. A rate of 0.25 gives 4.
                auto interval = [](float v) { return v > 0 ? static_cast<int>(1.0f / v) : 0; };
                const int ib = interval(rules.bandagesPerCrate), ia = interval(rules.ammoPerCrate),
                          ip = interval(rules.pillsPerCrate);
                // The added constants shift where each cycle starts. With an interval of 4, (count
                // + 117) % 4 is 0 at counts 3, 7 and 11. When several cycles meet on one count,
                // the order of these tests decides.
                if (ib > 0 && (s.woodBlockCount + 117) % ib == 0)
                    fg(shr().crateRevive);
                else if (ia > 0 && (s.woodBlockCount + 5) % ia == 0)
                    fg(theme->crateAmmo);
                else if (ip > 0 && (s.woodBlockCount + 38) % ip == 0)
                    fg(shr().crateSteroids);
                else
                    fg(At(theme->blockPrefabWood, 0));
                break;
            }
            // The level file's multiplier may make the interval too large for an
            // int (no count reaches it: no crate) or not a number (as below 2).
            const float interval = GetAmmoCrateFrequency();
            const int f = !(interval >= 2.0f) ? 0
                          : interval >= 1e9f  ? 1000000000
                                              : static_cast<int>(interval);
            // An f of 0 or 1 makes every wooden block a candidate, and testing it first also keeps
            // 0 from being used as a divisor.
            const bool considered = f < 2 || s.woodBlockCount % f == 0;
            // Only the world map campaign holds crates back, until a pickup is unlocked or
            // hardcore mode is on.
            const bool unlocked =
                !rules.inWorldMapCampaign || rules.unlockedPickupCount > 0 || rules.hardcoreMode;
            if (considered && data.spawnAmmoCrates && unlocked) {
                // Moves the count on by 0 to 7 depending on the cell, so crates are not evenly
                // spaced. With f 10, a crate at count 20 in cell (3, 5) moves it to 27, and the
                // next candidate is three wooden blocks later, at 30.
                s.woodBlockCount += (y * x) % 8;
                fg(At(theme->blockPrefabWood, 1));
            } else {
                fg(At(theme->blockPrefabWood, 0));
            }
            break;
        }
        case G::AmmoCrate:
            if (rules.useProcGenRules)
                fg(shr().crateAmmo);
            else
                fg(At(theme->blockPrefabWood, 1));
            break;
        case G::BrickBehindDoodads: {
            if (theme->blockPrefabBrickBehind.empty())
                throw std::runtime_error("the theme has no brick background");
            currentBackgroundBlock = &SpawnBlock(theme->blockPrefabBrickBehind, pos);
            const int rx = x + s.lastXLoadOffset, ry = y + s.lastYLoadOffset;
            // With no background data for this cell the block stays as its template made it.
            if (data.backgroundBlocks && data.backgroundBlocks->Contains(rx, ry)) {
                int fc = 0, fr = 0, cs = 1, rs = 1;
                FindLargeBlockDimensions(rx, ry, fc, fr, cs, rs, (*data.backgroundBlocks)(rx, ry),
                                         *data.backgroundBlocks);
                currentBackgroundBlock->UseLargePieces(fc, fr, cs, rs, randomOffset, true, false);
            }
            break;
        }
        case G::Sandbag: {
            // The top piece needs open air above, and on each side either another sandbag or
            // original air. With earth on the left the ordinary piece is used even if the cell
            // above is air.
            const bool top = !IsBlockSandbag(x, y + 1) && WasBlockOriginallyAir(x, y + 1) &&
                             (IsBlockSandbag(x - 1, y) || WasBlockOriginallyAir(x - 1, y)) &&
                             (IsBlockSandbag(x + 1, y) || WasBlockOriginallyAir(x + 1, y));
            fg(top ? theme->SandbagBlockTop : theme->SandbagBlock);
            break;
        }
        case G::Boulder:
            fg(At(theme->boulders, 0));
            break;
        case G::BoulderBig:
            fg(At(theme->boulders, 1));
            break;
        default:
            break;
    }
}

// Returns the front block, or the back one if there is no front, or null if the kind made neither.
// newBlocks is the grid that receives the front block; a back block goes to the state's own back
// grid whichever grid was passed.
Block* Map::PlaceGround(GroundType g, int x, int y, BlockGrid& newBlocks) {
    MapState& s = State();
    // A cell is 16 units wide and high, so cell (3, 2) lies at (48, 32).
    engine::Vector3 pos{16.0f * x, 16.0f * y, 5.0f};
    // CreateGround sets only the fields it fills, so without this reset the previous cell's block
    // would be recorded again here.
    currentBlock = nullptr;
    currentBackgroundBlock = nullptr;
    // Tracks the highest row holding something other than a ladder, and keeps a ladder limit five
    // rows above it: row 12 gives 17.
    if (s.highestSolidBlock < y && g != GroundType::Empty && !IsLadderGround(g)) {
        s.highestSolidBlock = y;
        s.highestSolidBlockLadder = y + 5;
    }
    const GroundKind& kind = GroundKindOf(g);
    try {
        CreateGround(kind, x, y, pos);
    } catch (const std::exception& e) {
        throw std::runtime_error("ground kind " + GroundTypeName(g) + " not placed: " + e.what());
    }
    using G = GroundType;
    // Step 4: record the cell.
    Block* front = currentBlock.get();
    Block* back = currentBackgroundBlock.get();
    const bool inGrid = newBlocks.Contains(x, y);
    // Compares addresses to learn whether the caller passed the back grid itself.
    const bool fleshInBackground =
        g == G::AlienFlesh && s.backGroundBlocks && &newBlocks == &*s.backGroundBlocks;
    // A Cage cell is left alone because front is null when crates took the cage's place, and
    // writing it would wipe out the crate just stored there.
    if (inGrid && g != G::Cage && !fleshInBackground) {
        // front may be null, for an enemy or a kind with only a back block; the cell is then
        // emptied, but its ground type is still recorded.
        newBlocks(x, y) = front;
        if (s.groundTypes && s.groundTypes->Contains(x, y)) (*s.groundTypes)(x, y) = g;
    }
    // Step 5: a 2 x 2 earth block covers the cells right and below of it; a
    // block whose square would leave the grid stays 1 x 1.
    if (front) {
        front->OnSpawned();
        // Checking the right and lower neighbours is enough: in a rectangular grid, if both are
        // inside, so is the diagonal cell.
        if (front->groundType == G::Earth && front->size == 2 && newBlocks.Contains(x + 1, y) &&
            newBlocks.Contains(x, y - 1)) {
            const int cells[3][2] = {{x + 1, y}, {x, y - 1}, {x + 1, y - 1}};
            for (auto& cell : cells) {
                // The old occupant is cleared first, while the grid still points to it. A block at
                // (4, 7) takes over (5, 7), (4, 6) and (5, 6), so four cells then share one
                // pointer.
                SetBlockEmpty(newBlocks(cell[0], cell[1]).get(), cell[0], cell[1]);
                newBlocks(cell[0], cell[1]) = front;
            }
        }
    }
    if (back) {
        back->OnSpawned();
        // The back grid, the front one's size, comes with the first block
        // placed behind.
        if (s.blocks && s.blocks->Contains(x, y)) {
            if (!s.backGroundBlocks)
                s.backGroundBlocks = BlockGrid(s.blocks->GetLength0(), s.blocks->GetLength1());
            (*s.backGroundBlocks)(x, y) = back;
        }
    }
    return front ? front : back;
}

// ---- cages replaced by crates ----

void Map::Create4AmmoAndRevives(engine::Vector3 pos, int collumn, int row, bool setupBlocks) {
    // The crates are the jungle theme's, but the theme of the level stays in
    // force for every placement after this one.
    ThemeHolder* jungle = ThemeAsset(jungleThemeReference);
    SharedLevelObjectsHolder* shared = SharedObjects();
    // Checked before the first crate is made, so a failure here leaves the map unchanged.
    if (!jungle || !shared) throw std::runtime_error("the crate templates are not loaded");
    MapState& s = State();
    struct Crate {
        const std::string* name;
        engine::Vector3 at;
        int c, r;
    };
    // The ammo crates take the cage's cell and the one to its right, with revive and damage below
    // them. A cage at column 6, row 4 gives ammo at (6, 4) and (7, 4), revive at (6, 3) and damage
    // at (7, 3).
    const Crate crates[4] = {
        {&shared->crateRevive, pos - engine::Vector3{0, 16, 0}, collumn, row - 1},
        {&shared->crateDamage, pos - engine::Vector3{0, 16, 0} + engine::Vector3{16, 0, 0},
         collumn + 1, row - 1},
        {&jungle->crateAmmo, pos, collumn, row},
        {&jungle->crateAmmo, pos + engine::Vector3{16, 0, 0}, collumn + 1, row},
    };
    // Crates whose cell lies outside the grid (a cage in row 0 or in the last
    // column) are not made.
    std::vector<Block*> made;
    for (const Crate& crate : crates) {
        if (!s.blocks || !s.blocks->Contains(crate.c, crate.r)) continue;
        Block& block = SpawnBlock(*crate.name, crate.at);
        (*s.blocks)(crate.c, crate.r) = &block;
        made.push_back(&block);
    }
    // A second pass, so that every crate is in the grid before any is set up; otherwise GetBlock
    // could return the old neighbour above or below instead of the new crate.
    for (Block* block : made) {
        block->OnSpawned();
        block->RegisterBlockOnNetwork();
        if (setupBlocks) {
            engine::Vector3 p = block->transform().position();
            // Adding half a cell before dividing by 16 finds the nearest column even if the
            // position is slightly off: 47.9 gives 55.9 / 16, about 3.49, and so column 3.
            const int c = static_cast<int>((p.x + 8) * 0.0625f);
            const int r = static_cast<int>((p.y + 8) * 0.0625f);
            // SetupBlock takes the row first, while the grids and GetBlock take the column first.
            block->SetupBlock(r, c, GetBlock(c, r + 1), GetBlock(c, r - 1));
        }
        if (setupBlocks) block->FirstFrame();
    }
}

void Map::ReplaceCagesWithAmmoAndRevives() {
    MapState& s = State();
    if (!s.cages.Exists()) return;
    // Walked from the last entry: replacing a cage takes it out of the registry.
    std::vector<Cage*> cages;
    // Copying the pointers first means the loop below does not walk the registry while it shrinks.
    // Empty references are skipped.
    for (const engine::Ref<Cage>& c : s.cages.Entries())
        if (c) cages.push_back(c.get());
    for (auto it = cages.rbegin(); it != cages.rend(); ++it) ReplaceCageWithAmmoAndRevives(*it);
}

void Map::ReplaceCageWithAmmoAndRevives(Cage* cage) {
    // Position and cell are read before the collapse, as the cage should not be used after it. The
    // collapse in turn comes before the crates, which take over the cage's cell.
    engine::Vector3 pos = cage->transform().position();
    const int c = cage->collumn, r = cage->row;
    cage->CollapseAndDestroyVek();
    Create4AmmoAndRevives(pos, c, r, true);
}
