// The level load: the map's wake builds the whole level in one call, its first
// frame starts the blocks, and blocks can be carried over a scene reload.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/random/level_seed.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/parallax_feedback.hpp"
#include "map/level_placement.hpp"
#include "map/level_rules.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/played_level_saver.hpp"
#include "map/set_resolution_camera.hpp"
#include "map/theme_holder.hpp"
#include "map/wood_crate_count.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/hidden_explosives.hpp"
#include "objects/level_components.hpp"
#include "objects/level_object_kinds.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/block_network.hpp"
#include "triggers/trigger_manager.hpp"
#include "wind/wind_controller.hpp"

namespace {

// The salt of the stream of looks the clouds over the sky draw from ("clds").
constexpr std::uint64_t kCloudsSalt = 0x636c6473u;

// Carried-over blocks hang under this object, which survives scene loads.
class PersistentBlocks : public engine::Behaviour {
    KAVOX_COMPONENT(PersistentBlocks, engine::Behaviour)

  public:
    static PersistentBlocks& Instance() {
        MapState& s = Map::State();
        engine::GameObject* go = s.persistentBlocksHolder.get();
        if (!go) {
            go = &engine::Engine::Current().CreateObject("Persistent");
            go->AddComponent<PersistentBlocks>();
            engine::Engine::Current().DontDestroyOnLoad(*go);
            s.persistentBlocksHolder = go;
        }
        if (!go->activeSelf()) go->SetActive(true);
        return *go->GetComponent<PersistentBlocks>();
    }
};

// Whether a grid was made for a level of this one's size.
template <class T>
bool FitsLevel(const std::optional<Grid2D<T>>& grid) {
    return grid && grid->GetLength0() == Map::Width() && grid->GetLength1() == Map::Height();
}

// The back grid, made the front one's size when a level first needs it.
BlockGrid& BackGrid(MapState& s) {
    if (!s.backGroundBlocks)
        s.backGroundBlocks = BlockGrid(s.blocks->GetLength0(), s.blocks->GetLength1());
    return *s.backGroundBlocks;
}

// The carried-over block of a cell; blocks carried from a level of another
// size hold nothing for this one.
Block* Kept(const std::optional<BlockGrid>& carried, int c, int r) {
    return FitsLevel(carried) ? (*carried)(c, r).get() : nullptr;
}

// Whether a live block is the one the snapshot saw (a gone block's slot may
// hold another object by now: that one carries no snapshot mark).
bool IsLoaded(const engine::Ref<Block>& block, std::uint32_t slotPlusOne) {
    return block && block.slot() + 1 == slotPlusOne && block->inLoadSnapshot;
}

// Calls visit(c, r, block, front) for each block still in the cell the
// snapshot saw it in, front before back, columns outer.
template <class Visit>
void EachLoadedBlockInItsCell(MapState& s, Visit visit) {
    if (!s.blocks || !FitsLevel(s.loadedBlocks)) return;
    // (A level with nothing behind has no back grid, and one that had nothing
    // behind at the snapshot no back snapshot.)
    const BlockGrid* back =
        s.backGroundBlocks && FitsLevel(s.loadedBackBlocks) ? &*s.backGroundBlocks : nullptr;
    for (int c = 0; c < s.Width; ++c)
        for (int r = 0; r < s.Height; ++r) {
            const engine::Ref<Block>& f = (*s.blocks)(c, r);
            if (IsLoaded(f, (*s.loadedBlocks)(c, r))) visit(c, r, f.get(), true);
            if (!back) continue;
            const engine::Ref<Block>& b = (*back)(c, r);
            if (IsLoaded(b, (*s.loadedBackBlocks)(c, r))) visit(c, r, b.get(), false);
        }
}

// The ground kind of a background cell; an empty one (most of a level's
// cells) is read from the record directly.
GroundType BackgroundKind(const MapData& data, int c, int r) {
    const std::optional<TerrainGrid>& grid = data.backgroundBlocks;
    if (grid && grid->Contains(c, r) && (*grid)(c, r) == TerrainType::Empty)
        return GroundType::Empty;
    return data.GetBackgroundGroundType(c, r);
}

}  // namespace

KAVOX_REGISTER(PersistentBlocks) {}

void Map::Awake() {
    MapState& s = State();
    s.inst = this;
    // The keep-or-remove pattern of the level's objects starts again with every
    // level, the same on every peer.
    SometimesSpawn::StartLevel();
    // Per-level state, layer masks, the provisional theme, registries.
    s.highestSolidBlock = 0;
    s.highestSolidBlockLadder = 0;
    using engine::LayerMask;
    s.groundLayer = LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects"});
    s.groundLayerStrict = LayerMask::GetMask({"Ground", "IndestructibleGround"});
    s.largeObjectsLayer = LayerMask::GetMask({"LargeObjects"});
    s.groundAndDamageableObjects =
        LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects", "FLUI"});
    s.platformLayer = LayerMask::GetMask({"Platform"});
    s.ladderLayer = LayerMask::GetMask({"Ladders"});
    s.victoryLayer = LayerMask::GetMask({"Finish"});
    s.barrierLayer = LayerMask::GetMask({"MobileBarriers"});
    s.fragileLayer = LayerMask::GetMask({"DirtyHippie"});
    s.switchesLayer = LayerMask::GetMask({"Switches"});
    s.defaultLayer = LayerMask::GetMask({"Default"});
    s.unitLayer = LayerMask::GetMask({"Units"});
    s.hangingLayer = LayerMask::GetMask({"Hanging"});
    s.waterLayer = LayerMask::GetMask({"Water"});
    activeTheme = ThemeAsset(jungleThemeReference);
    s.finished = false;
    GameModeController::ResetLevelResult();
    CreateRegistries();
    // The blocks' part of a join sync (destroyed and replaced blocks, falling
    // blocks' states) answers through the registry's hooks.
    BlockNetwork::InstallJoinSyncHooks();
    s.hasAliens = false;
    s.helicopterCallCount = 0;
    // Offline play takes a fresh seed for the next level; this level's
    // generator was seeded when the scene's registry woke (before the map).
    if (Connect::IsOffline()) Networking::SetSeed(RunSeeds::Range(0, 100000));
    if (forceTryingToReduceLoadingTimes) SetTryReduceLoadingTimes(true);
    s.dontPersistedPastLevelLoadThisLevel = false;
    SetupBlocksCoroutine();
}

void Map::SetupBlocksCoroutine() {
    MapState& s = State();
    waitingForSeed = false;
    // The placement counters, drawn in this order on every peer.
    s.spawnPointOffset = engine::Random::Range(0, 55);
    // The wooden crates count from the level's seed alone; the draw that once
    // gave the count keeps its place so that the draws after it stay as they were.
    (void)engine::Random::Range(0, 145);
    s.woodBlockCount = FirstWoodCrateCount(Networking::RandomSeed());
    s.barrelBlockCount = engine::Random::Range(0, 100);
    if (randomLevel && !s.randomLevelSet) {
        s.randomLevelSet = true;
        startLevel += engine::Random::Range(0, randomRange);
    }
    auto& selection = LevelSelectionController::Current();
    if (selection.CurrentLevelNum == -1) selection.CurrentLevelNum = 0;
    SetMapData(LevelSelectionController::GetCurrentMap());
    MapData* data = GetMapData();
    if (!data) return;  // nothing to build; units keep waiting
    if (data->forcedVeks && data->forcedVeks->empty()) data->forcedVeks.reset();
    LoadArea();
    exitPortalNID = Registry::AllocateDeterministicID();
    exitPortalKey = Registry::KeyOf(exitPortalNID);
    // The sky and the clouds, when the theme has them: children of the map,
    // each following the camera (what is shown binds them). Their draws come
    // from the level's looks, the same on every peer and apart from the play's,
    // so a level plays the same with or without its sky.
    ThemeHolder* theme = activeTheme.get();
    if (theme && !theme->sky.empty())
        ParallaxFeedback::Get().SetFollow(Spawn(theme->sky, {0, 600, 16}, &transform()));
    if (theme && !theme->parallaxClouds.empty()) {
        const auto& clouds = theme->parallaxClouds;
        engine::SeededStream looks(level_seed::Of(level_seed::CellKey(0, 0), kCloudsSalt));
        auto rnd = [&looks] { return static_cast<float>(looks.NextDouble()); };
        auto cloud = [this](const std::string& name, engine::Vector3 at) {
            ParallaxFeedback::Get().SetFollow(Spawn(name, at, &transform()));
        };
        if (theme->cloudScatterType == ThemeHolder::CloudScatterType::BlueSky) {
            for (int i = 0; i < 5; ++i)
                for (std::size_t k = 0; k < clouds.size(); ++k) {
                    const float fk = static_cast<float>(k);
                    const float x = 1024.0f * static_cast<float>(i) - 1024.0f + rnd() * 768.0f;
                    const float y = (80 + 20 * fk) * (fk + 1) + 230 + (134 + 100 * fk) * rnd();
                    cloud(clouds[k], {x, y, 8});
                }
        } else {
            for (int x0 = -1024; x0 <= 6912; x0 += 256) {
                const float r1 = rnd();
                std::size_t n = static_cast<std::size_t>(r1 * static_cast<float>(clouds.size()));
                if (n >= clouds.size()) n = clouds.size() - 1;
                const float x = static_cast<float>(x0) + rnd() * 256.0f;
                const float y = (2 * r1 + rnd()) * 384.0f - 32.0f;
                cloud(clouds[n], {x, y, 16});
            }
        }
    }
    // The transports, when the theme has them.
    if (theme && !theme->helicopterPrefab.empty())
        Registry::RegisterDeterminsiticGameObject(Spawn(theme->helicopterPrefab, {0, 0, 0}));
    if (theme && !theme->heroTransportPrefab.empty())
        Registry::RegisterDeterminsiticGameObject(
            Spawn(theme->heroTransportPrefab, FindStartLocation()));
    if (data->heroSpawnMode == HeroSpawnMode::Portal) {
        SharedLevelObjectsHolder* shared = SharedObjects();
        if (shared && !shared->heroLevelEnterPortalPrefab.empty())
            Registry::RegisterDeterminsiticGameObject(
                Spawn(shared->heroLevelEnterPortalPrefab, FindStartLocation()));
    }
    hasBeenSetup = true;
}

ThemeHolder* Map::ThemeAsset(const std::string& reference) const {
    engine::Engine& e = gameObject().engine();
    if (!e.HasTemplate(reference)) return nullptr;
    return e.Template(reference).GetComponent<ThemeHolder>();
}

SharedLevelObjectsHolder* Map::SharedObjects() const {
    engine::Engine& e = gameObject().engine();
    if (sharedObjects_ && sharedObjectsTemplates_ == e.TemplateChanges() &&
        sharedObjectsFrom_ == sharedObjectsReference)
        return sharedObjects_.get();
    if (!e.HasTemplate(sharedObjectsReference)) return nullptr;
    sharedObjects_ = e.Template(sharedObjectsReference).GetComponent<SharedLevelObjectsHolder>();
    sharedObjectsFrom_ = sharedObjectsReference;
    sharedObjectsTemplates_ = e.TemplateChanges();
    return sharedObjects_.get();
}

void Map::LoadArea() {
    MapState& s = State();
    MapData& data = *GetMapData();
    // The offsets of a super-checkpoint start (none while editing).
    if (s.isEditing) {
        s.nextXLoadOffset = s.nextYLoadOffset = s.lastXLoadOffset = s.lastYLoadOffset = 0;
    } else {
        s.lastXLoadOffset = s.nextXLoadOffset;
        s.lastYLoadOffset = s.nextYLoadOffset;
    }
    // The theme; one the game does not have falls back to the jungle.
    const std::string* reference = &jungleThemeReference;
    switch (data.theme) {
        case LevelTheme::City:
            reference = &cityThemeReference;
            break;
        case LevelTheme::BurningJungle:
            reference = &burningJungleThemeReference;
            break;
        case LevelTheme::Forest:
            reference = &forestThemeReference;
            break;
        case LevelTheme::Hell:
            reference = &hellThemeReference;
            break;
        case LevelTheme::America:
            reference = &americaThemeReference;
            break;
        case LevelTheme::Desert:
            reference = &desertThemeReference;
            break;
        default:
            break;
    }
    activeTheme = ThemeAsset(*reference);
    if (!activeTheme) activeTheme = ThemeAsset(jungleThemeReference);
    if (activeTheme) activeTheme->DisableAllBlockPrefabs();
    // Whether the level holds aliens.
    for (const auto& d : data.DoodadList())
        if (d && d->type == DoodadType::Alien) {
            s.hasAliens = true;
            break;
        }
    // Fresh grids. Blocks and doodads placed from here on stay off until their
    // first frame.
    const LevelPlacement placing;
    CreateGrids();
    WindController::Setup(Width(), Height());
    ++s.loadCount;
    randomOffset = engine::Random::Range(0, 55);
    if (!s.loadedBlocks) s.hasPersistedPastLevelLoad = false;
    const bool placeFresh = !TryingToReduceLoadingTimes() || !s.hasPersistedPastLevelLoad;
    // A fresh load takes a new snapshot: the one before is never looked at
    // again, so it goes before this level's blocks are made.
    const bool takeSnapshot = TryingToReduceLoadingTimes() && !s.hasPersistedPastLevelLoad;
    if (takeSnapshot) {
        s.loadedBlocks.reset();
        s.loadedBackBlocks.reset();
        s.persistentForegroundBlocks.reset();
        s.persistentBackgroundBlocks.reset();
    }
    // Blocks are placed columns outer, rows inner. The kinds of a column's
    // foreground cells are worked out together: an earth cell's kind depends on
    // the cells above. The background holds no earth or stone of the foreground's,
    // so each of its cells is asked on its own.
    std::vector<GroundType> fgColumn;
    auto kindAt = [](const std::optional<TerrainGrid>& grid, const std::vector<GroundType>& column,
                     int j) {
        if (!grid) return GroundType::Empty;
        return j < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(j)]
                                                   : GroundType::Empty;
    };
    // Placing nothing where nothing is yet changes nothing: most of a level's
    // cells are empty.
    auto place = [&](GroundType g, int c, int r) {
        if (g == GroundType::Empty && !(*s.blocks)(c, r) &&
            (*s.groundTypes)(c, r) == GroundType::Empty)
            return;
        PlaceGround(g, c, r, *s.blocks);
    };
    const std::optional<TerrainGrid>& backRecord = data.backgroundBlocks;
    for (int i = s.lastXLoadOffset; i < s.Width; ++i) {
        if (data.foregroundBlocks)
            MapData::GetColumnGroundTypes(*data.foregroundBlocks, i, fgColumn);
        const bool backColumn = backRecord && i >= 0 && i < backRecord->GetLength0();
        for (int j = s.lastYLoadOffset; j < s.Height; ++j) {
            const int c = i - s.lastXLoadOffset, r = j - s.lastYLoadOffset;
            const GroundType fg = kindAt(data.foregroundBlocks, fgColumn, j);
            // A fresh cell that is empty in front and behind, and that nothing
            // placed before reached over (a 2 x 2 earth block does), places
            // nothing: most of a level's cells.
            if (placeFresh && fg == GroundType::Empty && backColumn && j >= 0 &&
                j < backRecord->GetLength1() && (*backRecord)(i, j) == TerrainType::Empty &&
                !(*s.blocks)(c, r) && (*s.groundTypes)(c, r) == GroundType::Empty)
                continue;
            try {
                if (!DoesForegroundBlockHaveBackground(fg)) {
                    Block* kept = placeFresh ? nullptr : Kept(s.persistentBackgroundBlocks, c, r);
                    if (placeFresh || !kept)
                        place(BackgroundKind(data, i, j), c, r);
                    else if (s.hasPersistedPastLevelLoad)
                        BackGrid(s)(c, r) = kept;
                }
                Block* keptF = placeFresh ? nullptr : Kept(s.persistentForegroundBlocks, c, r);
                if (placeFresh || !keptF) {
                    place(fg, c, r);
                } else if (s.hasPersistedPastLevelLoad) {
                    (*s.blocks)(c, r) = keptF;
                    (*s.groundTypes)(c, r) = keptF->groundType;
                }
            } catch (const std::exception& e) {
                engine::Console::LogWarning("Level cell " + std::to_string(i) + ", " +
                                            std::to_string(j) + " not placed: " + e.what());
            }
        }
    }
    // Neighbours, set-up and network ids, columns outer, rows inner. Each
    // foreground cell is read once, into a window of three columns (the one
    // set up and its neighbours); nothing here makes or frees a block.
    const auto height = static_cast<std::size_t>(std::max(s.Height, 0));
    std::vector<Block*> window(3 * height);
    auto columnOf = [&](int c) { return window.data() + static_cast<std::size_t>(c % 3) * height; };
    auto readColumn = [&](int c) {
        Block** cells = columnOf(c);
        for (int r = 0; r < s.Height; ++r) cells[r] = (*s.blocks)(c, r).get();
    };
    if (s.Width > 0) readColumn(0);
    for (int c = 0; c < s.Width; ++c) {
        if (c + 1 < s.Width) readColumn(c + 1);
        Block* const* left = c > 0 ? columnOf(c - 1) : nullptr;
        Block* const* here = columnOf(c);
        Block* const* right = c + 1 < s.Width ? columnOf(c + 1) : nullptr;
        for (int r = 0; r < s.Height; ++r) {
            if (Block* b = here[r]) {
                if (!b->isSetup && b->size == 1) {
                    Block* above = r < s.Height - 1 ? here[r + 1] : nullptr;
                    Block* below = r >= 1 ? here[r - 1] : nullptr;
                    if (left && left[r]) b->HideLeft();
                    if (right && right[r]) b->HideRight();
                    if (below) b->HideBelow();
                    if (above) b->HideAbove();
                    b->SetupBlock(r, c, above, below);
                } else if (s.hasPersistedPastLevelLoad && b->isSetup) {
                    b->ResetBlock();
                }
                // A block that covers several cells is numbered once, at the first.
                if (!b->NumberedInLoad(s.loadCount)) {
                    b->RegisterBlockOnNetwork();
                    b->NoteNumberedInLoad(s.loadCount);
                }
            }
            if (Block* b = s.backGroundBlocks ? (*s.backGroundBlocks)(c, r).get() : nullptr) {
                if (!b->NumberedInLoad(s.loadCount)) {
                    b->RegisterBlockOnNetwork();
                    b->NoteNumberedInLoad(s.loadCount);
                }
                if (s.hasPersistedPastLevelLoad && b->canPersist) b->ResetBlock();
            }
        }
    }
    // The snapshot of blocks that may be carried over.
    if (takeSnapshot) {
        s.loadedBlocks = LoadedBlocksGrid(s.Width, s.Height);
        const BlockGrid* back = s.backGroundBlocks ? &*s.backGroundBlocks : nullptr;
        if (back) s.loadedBackBlocks = LoadedBlocksGrid(s.Width, s.Height);
        for (int c = 0; c < s.Width; ++c)
            for (int r = 0; r < s.Height; ++r) {
                const engine::Ref<Block>& f = (*s.blocks)(c, r);
                if (f && f->canPersist) {
                    (*s.loadedBlocks)(c, r) = f.slot() + 1;
                    f->inLoadSnapshot = true;
                }
                if (!back) continue;
                const engine::Ref<Block>& b = (*back)(c, r);
                if (b && b->canPersist) {
                    (*s.loadedBackBlocks)(c, r) = b.slot() + 1;
                    b->inLoadSnapshot = true;
                }
            }
    }
    if (TryingToReduceLoadingTimes()) s.persistPastLevelLoad = false;
    // A hardcore run with no hero left to free has its cage already.
    if (LevelRules::Current().hardcoreMode && !LevelRules::Current().anyMoreVeksToSave)
        s.havePlacedCageForHardcore = true;
    // The doodads in list order.
    for (std::size_t k = 0; k < data.DoodadList().size(); ++k) {
        auto doodad = data.DoodadList()[k];
        if (!doodad) continue;
        try {
            PlaceDoodad(*doodad);
        } catch (const std::exception& e) {
            engine::Console::LogWarning("Level doodad " + std::to_string(k) +
                                        " not placed: " + e.what());
        }
    }
    ResetZiplines();
    // The level's triggers, once the doodads they watch are placed.
    TriggerManager::LoadTriggers(data.TriggerList());
    StatisticsController::NotifyLevelLoaded();
}

void Map::Start() {
    MapState& s = State();
    if (!s.blocks) return;
    s.minCollumnShown = s.minRowShown = 0;
    s.maxCollumnShown = s.maxRowShown = -1;
    // The grids lie column by column, so walking their cells in order is
    // columns outer, rows inner.
    const std::vector<engine::Ref<Block>>& front = s.blocks->cells();
    static const std::vector<engine::Ref<Block>> kNothingBehind;
    const std::vector<engine::Ref<Block>>& back =
        s.backGroundBlocks ? s.backGroundBlocks->cells() : kNothingBehind;
    for (std::size_t k = 0; k < front.size(); ++k) {
        if (Block* b = front[k].get()) b->FirstFrame();
        if (k < back.size())
            if (Block* b = back[k].get()) b->FirstFrame();
    }
    ShowFirstView();
    for (const engine::Ref<Block>& cell : s.blocks->cells())
        if (Block* b = cell.get()) b->SecondFrame();
    // A level that records its destruction starts a fresh recording; one that
    // applies another level's runs it now, outside the editor.
    const MapData* data = GetMapData();
    World::PlayedLevelSaver* saver = World::PlayedLevelSaver::Instance();
    if (data == nullptr || saver == nullptr) return;
    if (data->recordDestruction) saver->ClearRPCs();
    if (data->applyDestruction && !GameState::Current().levelEditorActive) {
        const auto marked = World::PlayedLevelSaver::ProtectAreas(*data);
        saver->ReplayRPCS(data->applyDestructionFromIndex);
        World::PlayedLevelSaver::EndProtection(marked);
    }
}

engine::Vector3 Map::FindStartLocation() {
    MapState& s = State();
    MapData* data = GetMapData();
    if (!s.startFromSuperCheckPoint && data &&
        (data->heroSpawnMode == HeroSpawnMode::Helicopter ||
         data->heroSpawnMode == HeroSpawnMode::Portal) &&
        s.spawnPoints.Count() > 0)
        return GetSpawnPointPosition(0);
    engine::Vector3 p{0, 0, 0};
    const int h = data ? data->Height() : 0;
    p.y = 16.0f * h;
    if (s.startFromSuperCheckPoint && s.superCheckpointStartPos->collumn >= 0)
        return {16.0f * s.superCheckpointStartPos->collumn, 16.0f * s.superCheckpointStartPos->row,
                0};
    // Asked every frame by the camera while no hero is out: the first column
    // of the grid is read directly.
    const BlockGrid* grid = s.blocks && s.Width > 0 ? &*s.blocks : nullptr;
    auto solid = [&](int row) {
        return grid && row >= 0 && row < s.Height && grid->Contains(0, row) && (*grid)(0, row);
    };
    bool metEmpty = false;
    for (int k = 0; k <= h - 2; ++k) {
        const int row = h - 1 - k;
        p.y = 16.0f * row - 8.0f;
        if (solid(row)) {
            p.y += 16.0f;
            if (metEmpty) break;
        } else {
            metEmpty = true;
        }
    }
    p.x = 80.0f;
    if (GameModeController::IsDeathMatchMode()) {
        // The starts alternate between the two sides of the view (the level's
        // edges while no camera looks at it).
        ++s.deathMatchHelicopterCount;
        float minX = -8.0f, maxX = 16.0f * s.Width - 8.0f, minY = 0.0f, maxY = 0.0f;
        SetResolutionCamera::GetScreenExtents(minX, maxX, minY, maxY);
        p.x = s.deathMatchHelicopterCount % 2 == 0 ? minX + 48.0f : maxX - 48.0f;
        p.y = 16.0f * s.highestSolidBlock - 24.0f;
    }
    if (LevelRules::Current().gameMode == GameMode::SuicideHorde) {
        if (SpawnPoint* sp = GetSpawnPoint(0)) return sp->transform().position();
    }
    return p;
}

// ---- carrying blocks over a reload ----

bool Map::TryingToReduceLoadingTimes() {
    return State().tryingToReduceLoadingTimes && !State().isEditing;
}

void Map::SetTryReduceLoadingTimes(bool actuallyTry) {
    State().tryingToReduceLoadingTimes = actuallyTry;
}

void Map::PersistBlocks() {
    MapState& s = State();
    if (s.dontPersistedPastLevelLoadThisLevel) {
        s.dontPersistedPastLevelLoadThisLevel = false;
        return;
    }
    s.persistPastLevelLoad = true;
    if (!s.persistentGameObject) {
        auto& go = engine::Engine::Current().CreateObject("Persistent Map");
        s.persistentGameObject = &go;
        Persist(go);
    }
    // The blocks still in the cells the snapshot saw them in are carried, and
    // remembered by reference for the next load.
    EachLoadedBlockInItsCell(s, [&](int c, int r, Block* block, bool front) {
        auto& carried = front ? s.persistentForegroundBlocks : s.persistentBackgroundBlocks;
        if (!FitsLevel(carried)) carried = BlockGrid(s.Width, s.Height);
        (*carried)(c, r) = block;
        MakeBlockPersist(block);
    });
}

void Map::DontPersistBlocks() {
    State().persistPastLevelLoad = false;
}

void Map::CheckPersistBlocksPastLevelLoad() {
    if (!TryingToReduceLoadingTimes()) return;
    if (State().persistPastLevelLoad)
        State().hasPersistedPastLevelLoad = true;
    else
        DestroyPersistantBlocks();
}

void Map::DestroyPersistantBlocks() {
    MapState& s = State();
    s.hasPersistedPastLevelLoad = false;
    engine::Engine& e = engine::Engine::Current();
    // The carried blocks, and those of a level still in play that the snapshot
    // saw in their cells.
    for (auto* carried : {&s.persistentForegroundBlocks, &s.persistentBackgroundBlocks})
        if (*carried)
            for (auto& block : (*carried)->cells())
                if (block) e.Destroy(block->gameObject());
    EachLoadedBlockInItsCell(s,
                             [&](int, int, Block* block, bool) { e.Destroy(block->gameObject()); });
    s.loadedBlocks.reset();
    s.loadedBackBlocks.reset();
    s.persistentForegroundBlocks.reset();
    s.persistentBackgroundBlocks.reset();
    if (engine::GameObject* go = s.persistentGameObject.get()) e.Destroy(*go);
    s.persistentGameObject = nullptr;
}

void Map::ClearPersistenBlocksInstant() {
    State().hasPersistedPastLevelLoad = false;
    DestroyPersistantBlocks();
}

void Map::MakeBlockPersist(Block* block) {
    if (block) Persist(block->gameObject());
}

void Map::Persist(engine::GameObject& go) {
    go.transform().SetParent(&PersistentBlocks::Instance().transform(), true);
}

void Map::SetStartFromSuperCheckPoint() {
    State().startFromSuperCheckPoint = true;
}

void Map::SetStartFromHorizontalSuperCheckPoint(int xLoadOffset) {
    MapState& s = State();
    if (xLoadOffset != s.lastXLoadOffset) s.dontPersistedPastLevelLoadThisLevel = true;
    s.startFromSuperCheckPoint = true;
    s.nextXLoadOffset = std::max(xLoadOffset, 0);
}

void Map::SetStartFromVerticalSuperCheckPoint(int yLoadOffset) {
    MapState& s = State();
    if (yLoadOffset != s.lastYLoadOffset) s.dontPersistedPastLevelLoadThisLevel = true;
    s.startFromSuperCheckPoint = true;
    s.nextYLoadOffset = std::max(yLoadOffset, 0);
}

void Map::OnDestroy() {
    DropRegistries();
    // Every pooled effect still in use goes back to its bank for the next level.
    EffectFeedback::Get().LevelMapGone();
    // The level-end explosions in use go back to the bank for the next level.
    MapState& s = State();
    for (auto& e : s.LevelEndExplosionActiveList)
        if (e) {
            e->gameObject().SetActive(false);
            s.LevelEndExplosionBank.push_back(e);
        }
    s.LevelEndExplosionActiveList.clear();
    if (State().inst.get() == this) State().inst = nullptr;
}
