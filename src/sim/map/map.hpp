#pragma once
// The hub of a running level. Its state is class-wide: the block grids, the
// level record and its size, the layer masks, the registries of live objects,
// the super-checkpoint load offsets and the carried-over blocks. Any object can
// query the grid without holding the map. Each engine keeps its own copy of that
// state (peers in one process never share it).
//
// A cell (column c, row r) is the 16 x 16 square centred on (16c, 16r); row 0 is
// the bottom row.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "map/grid2d.hpp"
#include "map/grid_point.hpp"
#include "map/level_kinds.hpp"
#include "map/map_registry.hpp"
#include "net/ids.hpp"
#include "rules/game_mode.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/direction_enum.hpp"

class Block;
class MapData;
class MapCollision;
class Unit;
class KavoxObject;
class Projectile;
class Grenade;
class SachelPack;
class MookDoor;
class Switch;
class TeleportDoor;
class DamageableScenery;
class TreeFoliage;
class AlienTelepathyTrigger;
class TargetableObject;
class Citizen;
class CameraBlockers;
class ScoutMookInterestPoint;
class Trigger;
class AlienEggExplosive;
class WildLife;
class Doodad;
class DoodadAcidPool;
class SpawnPoint;
class CheckPoint;
class Cage;
class TestMarvadiAnim;
class Helicopter;
class HelicopterFake;
class ThemeHolder;
class SharedLevelObjectsHolder;
class DoodadInfo;
class HiddenExplosives;
class ZiplinePoint;
struct GroundKind;

using BlockGrid = Grid2D<engine::Ref<Block>>;

// The blocks a fresh load put in a cell, front and back, by the object's slot
// plus one (0: none): the snapshot that says which blocks may be carried over
// a reload, taken at every load (a grid of the front's and, when the level
// had blocks behind then, one of the back's). A slot alone names the block the
// snapshot saw only together with the block's own mark
// (`Block::inLoadSnapshot`): a block marked by a snapshot has lived since
// then, so the slot was its own at the snapshot; an object made later in that
// slot carries no mark.
using LoadedBlocksGrid = Grid2D<std::uint32_t>;
template <class T>
using RefRegistry = MapRegistry<engine::Ref<T>>;

// The class-wide state of the map, one per engine.
struct MapState {
    // Grid
    std::optional<BlockGrid> blocks;
    std::optional<BlockGrid> backGroundBlocks;
    std::optional<Grid2D<GroundTypeCell>> groundTypes;
    int Width = 0;
    int Height = 0;
    std::shared_ptr<MapData> mapData;
    int highestSolidBlock = 0;
    int highestSolidBlockLadder = 0;
    // Load offsets
    int nextXLoadOffset = 0, nextYLoadOffset = 0, lastXLoadOffset = 0, lastYLoadOffset = 0;
    bool startFromSuperCheckPoint = false;
    GridPointPtr superCheckpointStartPos = GridPoint::New(0, 0);
    // Persistence: the blocks the last fresh load placed that may be carried
    // over, and those of them carried (references, made when blocks are
    // carried), which the next load puts back in their cells.
    std::optional<LoadedBlocksGrid> loadedBlocks, loadedBackBlocks;
    std::optional<BlockGrid> persistentForegroundBlocks, persistentBackgroundBlocks;
    bool persistPastLevelLoad = false, hasPersistedPastLevelLoad = false,
         dontPersistedPastLevelLoadThisLevel = false;
    engine::Ref<engine::GameObject> persistentGameObject;
    engine::Ref<engine::GameObject> persistentBlocksHolder;
    bool tryingToReduceLoadingTimes = true;
    // Layer masks, set when the map wakes
    int groundLayer = 0, groundLayerStrict = 0, largeObjectsLayer = 0,
        groundAndDamageableObjects = 0, platformLayer = 0, barrierLayer = 0, fragileLayer = 0,
        ladderLayer = 0, defaultLayer = 0, victoryLayer = 0, switchesLayer = 0, unitLayer = 0,
        hangingLayer = 0, waterLayer = 0;
    // Registries
    RefRegistry<AlienEggExplosive> alienEggs;
    RefRegistry<Unit> units;
    RefRegistry<WildLife> wildLife;
    RefRegistry<MookDoor> mookDoors;
    RefRegistry<WildLife> disturbedWildLife;
    RefRegistry<CheckPoint> checkPoints;
    RefRegistry<Cage> cages;
    RefRegistry<Projectile> projectiles;
    RefRegistry<Grenade> grenades;
    RefRegistry<SachelPack> sachelPacks;
    RefRegistry<Grenade> shootableGrenades;
    RefRegistry<Projectile> damageableProjectiles;
    RefRegistry<SpawnPoint> spawnPoints;
    RefRegistry<Doodad> decalDoodads;
    RefRegistry<Doodad> destroyableDoodads;
    RefRegistry<Doodad> grassAndBlood;
    RefRegistry<DoodadAcidPool> acidPools;
    RefRegistry<Doodad> jigglySlime;
    RefRegistry<Doodad> staticDoodads;
    RefRegistry<Switch> switches;
    RefRegistry<TeleportDoor> teleportDoors, entranceDoors, exitDoors;
    MapRegistry<std::shared_ptr<Trigger>> enemyDeathListeners;
    RefRegistry<TreeFoliage> treeFoliage;
    RefRegistry<DamageableScenery> damageableScenery;
    RefRegistry<AlienTelepathyTrigger> alienTelepathyTriggers;
    RefRegistry<TargetableObject> targetableObjects;
    RefRegistry<ScoutMookInterestPoint> mookInterestPoints;
    RefRegistry<CameraBlockers> cameraBlockers;
    RefRegistry<Citizen> citizens;
    RefRegistry<KavoxObject> heroWatchers;
    // Transports
    engine::Ref<Helicopter> newestHelicopter;
    engine::Ref<HelicopterFake> helicopterFake;
    int helicopterCallCount = 0;
    bool hasAliens = false;
    int deathMatchHelicopterCount = 0;
    // Level bookkeeping
    int levelNum = 0, levelsCount = 0, levelsLength = 0;
    std::optional<std::string> LevelFileName;
    bool isEditing = false, finished = false, randomLevelSet = false,
         alreadyLoadedForceStartLevel = false;
    int woodBlockCount = 0, barrelBlockCount = 0, spawnPointOffset = 0;
    int loadCount = 0;  // level loads so far
    bool havePlacedCageForHardcore = false;
    int cagesSinceLastHardcoreCage = 3;
    int unitOffsetCount = 0;
    // Off-screen window: the active rectangle of cells (inclusive) and the
    // extent units asked for since the last run (minUnitX >= 100000: none).
    int minCollumnActive = 0, maxCollumnActive = 256, minRowActive = 0, maxRowActive = 256;
    float minUnitX = 0, maxUnitX = 0, minUnitY = 0, maxUnitY = 0;
    bool runDeactivationOffscreenIsSetup = false;
    // In network play the host's word moves the active rectangle, on every
    // peer on one frame: the words still waiting for their moment (in the
    // order the host gave them), and on the host the last rectangle it gave
    // and when (a word that changes nothing is given again once a second).
    struct ActiveCellsWord {
        decision_time::Pending moment;
        int minC = 0, maxC = -1, minR = 0, maxR = -1;
    };
    std::vector<ActiveCellsWord> activeCellsWords;
    int sentMinC = 0, sentMaxC = -1, sentMinR = 0, sentMaxR = -1;
    double activeCellsSentAt = -1.0;
    // The cells shown so far this load (inclusive; empty until the level's
    // first frame, every cell when no camera looks at the level): blocks make
    // their pieces as their cells come into it.
    int minCollumnShown = 0, maxCollumnShown = -1, minRowShown = 0, maxRowShown = -1;
    engine::Ref<class Map> inst;
    // The running best of the last nearest-object search.
    float nearestDist = 0.0f;
    engine::Ref<Unit> nearestUnit;
    engine::Ref<CheckPoint> nearestCheckPoint;
    // The level-end explosions: ready and in use (their objects outlive the scene).
    std::vector<engine::Ref<HiddenExplosives>> LevelEndExplosionBank, LevelEndExplosionActiveList;
};

class Map : public engine::Behaviour {
    KAVOX_COMPONENT(Map, engine::Behaviour)

  public:
    static constexpr int TileSize = 16;
    static constexpr int HalfTileSize = 8;
    // Player slots are 0 to 3.
    static constexpr int kPlayerSlots = 4;
    static bool IsPlayerSlot(int playerNum) { return playerNum >= 0 && playerNum < kPlayerSlots; }

    // ---- instance fields ----
    GameMode forceMode = GameMode::NotSet;
    int randomRange = 3;
    std::optional<std::string> testLevelFileName;
    bool forceTestLevel = false, forceThisToBeTheDefaultCampaignScene = false;
    int startLevel = 0;
    bool randomLevel = false;
    bool hasBeenSetup = false;
    bool explosionsHaveStarted = false, waitingForSeed = false, waitingForSync = false;
    bool forceTryingToReduceLoadingTimes = false;
    bool runDeactivationOffscreenIsSetup = false;
    int randomOffset = 0;
    // The theme in force for this load, and the template objects that carry the
    // holders (one per theme, the shared one, the spawn points).
    engine::Ref<ThemeHolder> activeTheme;
    std::string jungleThemeReference = "Theme Jungle", cityThemeReference = "Theme City",
                burningJungleThemeReference = "Theme BurningJungle",
                forestThemeReference = "Theme Forest", hellThemeReference = "Theme Hell",
                americaThemeReference = "Theme America", desertThemeReference = "Theme Desert";
    std::string sharedObjectsReference = "Shared Level Objects";
    mutable engine::Ref<SharedLevelObjectsHolder> sharedObjects_;
    mutable std::string sharedObjectsFrom_;
    mutable std::uint64_t sharedObjectsTemplates_ = 0;
    std::string spawnPointPrefabReference = "Spawn Point";
    std::string spawnPointInvisiblePrefabReference = "Spawn Point Invisible";
    // The blocks the current PlaceGround call made.
    engine::Ref<Block> currentBlock, currentBackgroundBlock;
    // The network id of the exit portal, taken during set-up (and its key).
    NID exitPortalNID;
    std::uint64_t exitPortalKey = 0;
    // Tagged level objects by upper-case tag (ordered by key, never by hash).
    std::optional<std::map<std::string, engine::Ref<engine::GameObject>>> taggedObjects;

    bool HasBeenSetup() const { return hasBeenSetup; }
    bool HasSpawnedFlexPower() const { return hasSpawnedFlexPower_; }
    void SetHasSpawnedFlexPower(bool value) { hasSpawnedFlexPower_ = value; }

    // ---- class-wide state ----
    static MapState& State();
    // The level's colliders: the map's probes and the unit hit queries cast here.
    static MapCollision& Collision();
    static Map* Instance();
    static int Width() { return State().Width; }
    static int Height() { return State().Height; }
    static MapData* GetMapData() { return State().mapData.get(); }
    // Sets the record and the grid size from it (0 x 0 without one).
    static void SetMapData(std::shared_ptr<MapData> data);
    static bool startFromSuperCheckPoint() { return State().startFromSuperCheckPoint; }
    static int lastXLoadOffset() { return State().lastXLoadOffset; }
    static int lastYLoadOffset() { return State().lastYLoadOffset; }
    static void ClearSuperCheckpointStatus();
    // New empty grids of the current size (the load fills them).
    static void CreateGrids();

    // ---- cell arithmetic ----
    // A place far outside any level, or not a number (a damaged level file can
    // hold either), lands on a cell that no grid has rather than overflowing.
    static int CellIndex(float v) {
        constexpr float kFar = 1.0e9f;
        const float cell = (v + 8.0f) / 16.0f;
        if (!(cell > -kFar)) return -static_cast<int>(kFar);
        if (cell >= kFar) return static_cast<int>(kFar);
        return static_cast<int>(cell);
    }
    static int GetCollumn(float x) { return CellIndex(x); }
    static int GetRow(float y) { return CellIndex(y); }
    static void GetRowCollumn(float x, float y, int& row, int& collumn) {
        row = GetRow(y);
        collumn = GetCollumn(x);
    }
    static GridPointPtr GetGridPoint(engine::Vector3 pos) { return GetGridPoint(pos.x, pos.y); }
    static GridPointPtr GetGridPoint(float x, float y) {
        return GridPoint::New(GetCollumn(x), GetRow(y));
    }
    static float GetBlocksX(int collumn) { return static_cast<float>(16 * collumn - 8); }
    static float GetBlocksY(int row) { return static_cast<float>(16 * row - 8); }
    static void GetBlocksXY(float& x, float& y, int row, int collumn) {
        x = GetBlocksX(collumn);
        y = GetBlocksY(row);
    }
    static engine::Vector3 GetPosition(int collumn, int row) {
        return {GetBlocksX(collumn), GetBlocksY(row), 0.0f};
    }
    static engine::Vector3 GetBlocksXYPosition(int collumn, int row) {
        return GetPosition(collumn, row);
    }
    static float GetBlockCenterX(int collumn) { return static_cast<float>(16 * collumn); }
    static float GetBlockCenterY(int row) { return static_cast<float>(16 * row); }
    static engine::Vector3 GetCenterPosition(int collumn, int row) {
        return {GetBlockCenterX(collumn), GetBlockCenterY(row), 0.0f};
    }
    static engine::Vector2 GetBlockCenter(int collumn, int row) {
        return {GetBlockCenterX(collumn), GetBlockCenterY(row)};
    }
    static engine::Vector3 GetBlockCenter(const GridPoint& gridPoint) {
        return GetCenterPosition(gridPoint.collumn, gridPoint.row);
    }
    static int GetMaxCollumns() { return Width(); }
    static int GetMaxRows() { return Height(); }
    static bool IsWithinBounds(int c, int r) {
        return c >= 0 && c < Width() && r >= 0 && r < Height();
    }
    static bool IsWithinBounds(engine::Vector3 pos) {
        return pos.x >= 0 && pos.y >= 0 && GetCollumn(pos.x) < Width() && GetRow(pos.y) < Height();
    }

    // ---- cell access ----
    static Block* GetBlock(int collumn, int row);
    // The same with the engine's map state already in hand (a walk over many
    // cells fetches it once).
    static Block* GetBlock(const MapState& s, int collumn, int row);
    static Block* GetBackgroundBlock(int collumn, int row);
    static Block* GetBlock(engine::Vector2 worldXY);
    static Block* GetBlockExcludingDestroyed(engine::Vector2 worldXY);
    static GroundType GetGroundType(int collumn, int row, GroundType currentGroundType);
    static GroundType GetBackgroundGroundType(int collumn, int row, GroundType currentGroundType);
    static bool IsForegroundBlock(int collumn, int row);
    static bool IsBackgroundBlock(int collumn, int row);
    static bool IsBlockEmpty(int collumn, int row);
    static int GetHighestSolidBlock() { return State().highestSolidBlock; }
    // False for a point outside the grid.
    static bool IsOverBackground(float x, float y);

    // ---- block predicates ----
    static bool IsLadderKind(GroundType g) {
        return g == GroundType::Ladder || g == GroundType::AlienLadder ||
               g == GroundType::MetalLadder || g == GroundType::CityLadder ||
               g == GroundType::DesertLadder;
    }
    // Out of the grid is solid; a ladder is not; a block is while it is not broken.
    static bool IsBlockSolid(int collumn, int row);
    static bool IsBlockSolid(const MapState& s, int collumn, int row);
    static bool IsBlockSolid(float x, float y) { return IsBlockSolid(GetCollumn(x), GetRow(y)); }
    static bool IsBlockSolid(const GridPoint& gp) { return IsBlockSolid(gp.collumn, gp.row); }
    static bool IsBlockSolidToWater(int collumn, int row);
    static bool IsBlockSolidTerrain(int collumn, int row);
    static bool IsBlockSolidTerrain(GroundType groundType, int collumn, int row);
    static bool IsGroundTypeSolid(GroundType groundType);
    static bool IsTerrainTheSame(GroundType sourceGroundType, int collumn, int row);
    static bool IsBlockCompatible(GroundType compareGroundType, int collumn, int row);
    static bool IsTerrainCompatible(GroundType sourceGroundType, GroundType otherGroundType);
    static bool IsBlockDestroyed(int collumn, int row);
    static bool IsBlockInvulnerable(int collumn, int row);
    static bool IsInvulnerableAbove(float x, float y);
    static bool IsBlockLadder(int collumn, int row);
    static bool IsBlockLadder(float x, float y) { return IsBlockLadder(GetCollumn(x), GetRow(y)); }
    static bool IsBlockSandbag(int collumn, int row);
    static bool IsBlockQuicksand(int collumn, int row);
    static bool IsBlockQuicksand(float x, float y) {
        return IsBlockQuicksand(GetCollumn(x), GetRow(y));
    }
    static bool WasBlockOriginallyAir(int collumn, int row);
    static bool WasBlockOriginallySolid(int collumn, int row);
    static bool WasBlockEarth(int collumn, int row);
    static bool IsBlockFloor(int c, int r);
    static bool IsCollumnEmpty(int c, int r, int rowSpan);
    static bool IsBlockFacingOpen(int c, int r, DirectionEnum direction);
    static bool DoesForegroundBlockHaveBackground(GroundType foregroundType);
    static bool DoesForegroundBlockHaveBackground(TerrainType foregroundType);

    // ---- grid edits ----
    static bool AssignBlock(Block* block, int collumn, int row);
    static bool SetBlockEmpty(Block* block, int collumn, int row);
    static bool SetBackgroundBlockEmpty(Block* block, int collumn, int row);
    static void ClearForegroundBlock(int c, int r);
    static void ClearBackgroundBlock(int c, int r);
    static void RotateBlock(int c, int r, int direction);
    static bool PushBlock(int collumn, int row, float xI);
    static bool PushBlock(float x, float y, float xI, float distance);

    // ---- doodads and animals around a point (map_area_effects.cpp) ----
    // Ground damage, fire and blasts against units are the map controller's and
    // MapUnitBlasts'. A negative player number is an enemy's or the world's.
    // The destroyable doodads within range that may be hurt by that side take
    // the hit; true when one showed it (`hitImpenetrableDoodad`: an impenetrable
    // one among them).
    static bool DamageDoodads(int damage, DamageType damageType, float x, float y, float xI,
                              float yI, float range, int playerNum, bool* hitImpenetrableDoodad,
                              engine::Behaviour* sender = nullptr);
    // The static doodads in range collapse; true when one did.
    static bool DamageStaticDoodads(float x, float y, float xI, float yI, float range,
                                    engine::Behaviour* sender);
    // The first acid pool (in registration order) in range that still holds acid.
    static DoodadAcidPool* GetNearestAcid(float x, float y, float range);
    // The first grass or blood doodad in range that hides what stands in it.
    static Doodad* IsInSubstance(float x, float y, float range);
    static void JiggleDoodads(float x, float y, float xRange, float yRange, float force);
    static void JiggleSlime(float x, float y, float xRange, float yRange);
    // Scenery in reach is knocked; the last one knocked decides the answer.
    static bool PassThroughScenery(float x, float y, float xI, float yI);
    // Disturbed animals within range (a third as wide as high) are hurt.
    static void HurtWildLife(float x, float y, float range);
    static void ActivateNearbyAlienTelepathyTriggers(int collumn, int row, int chainCount);
    // The first checkpoint within `radius` on both axes that no unit blocks.
    static CheckPoint* GetNearbyCheckPoint(float radius, float x, float y);
    // Whether (x, y) stands at the players' current activated checkpoint (48 to
    // the sides, 40 around 20 above it); the last form takes any activated one.
    static bool IsNearActivatedCheckPoint(float x, float y, engine::Vector2& checkPointPos,
                                          bool& spawnViaAirdrop);
    static bool IsNearActivatedCheckPoint(float x, float y);
    static bool IsNearActivatedCheckPoint(float x, float y, bool& spawnViaAirdrop);

    // ---- probes against the level's colliders ----
    static bool IsOverGround(float x, float y, float size, bool strictlyGround);
    static bool InsideWall(float x, float y, float size, bool strictlyGround);
    static bool IsGround(int collumn, int row, bool strictlyGround);
    static bool ConstrainToBlocks(float x, float y, float size);
    static bool ConstrainToBlocks(engine::Component* obj, float x, float y, float size, float& xIT,
                                  float& yIT, bool& bounceX, bool& bounceY, bool strictlyGround);
    static float GetGroundHeight(float x, float y);

    // ---- searches and small values ----
    static bool FindLadderNearPosition(float& xPos, float& yPos, float characterX,
                                       float characterY) {
        return FindLadderNearPosition(xPos, yPos, 8, characterX, characterY);
    }
    static bool FindLadderNearPosition(float& xPos, float& yPos, int range, float characterX,
                                       float characterY);
    static bool FindHoleToJumpThroughAndAppear(float& xPos, float& yPos, float characterX,
                                               float characterY, int& jumpDirection);
    void FindLargeBlockDimensions(int x, int y, int& firstCollumn, int& firstRow, int& collumns,
                                  int& rows, TerrainType currentTerrain,
                                  const Grid2D<TerrainType>& terrainTypes) const;
    // The next unit's offset from the cells' centres when it walks to one
    // (the `n`th draws offset UnitXOffset(n), from -5 to 4.5 pixels).
    static float GetUnitXOffset();
    static float UnitXOffset(int n);
    // Every how many wooden blocks an ammunition crate may stand (the level's
    // multiplier scales it).
    static float GetAmmoCrateFrequency();
    static int GetDescentOffset(bool forceCollapse, int current) {
        (void)forceCollapse;
        return current;
    }
    static float DotProduct(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
        return engine::Vector2::Dot(b - a, c - b);
    }
    static float CrossProduct(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
        return (b - a).x * (c - a).y - (b - a).y * (c - a).x;
    }
    static float Distance(engine::Vector2 a, engine::Vector2 b) {
        return engine::Vector2::Distance(a, b);
    }

    // The whole load, in one call: per-level state, layer masks, registries, the
    // record by load mode, the theme, both grids, the doodads (map_loading.cpp).
    void Awake() override;
    // The blocks' first and second frames.
    void Start() override;
    // Drops the registries, the tags and the transports.
    void OnDestroy() override;

    // ---- level loading ----
    void SetupBlocksCoroutine();
    void LoadArea();
    static engine::Vector3 FindStartLocation();
    // The holder behind a theme reference; null when that template is missing.
    ThemeHolder* ThemeAsset(const std::string& reference) const;
    // The shared holder, asked for at every cell: kept until the templates change.
    SharedLevelObjectsHolder* SharedObjects() const;
    static bool TryingToReduceLoadingTimes();
    static void SetTryReduceLoadingTimes(bool actuallyTry);
    static void PersistBlocks();
    static void DontPersistBlocks();
    static void CheckPersistBlocksPastLevelLoad();
    static void DestroyPersistantBlocks();
    static void ClearPersistenBlocksInstant();
    static void MakeBlockPersist(Block* block);
    static void Persist(engine::GameObject& go);
    static void SetStartFromSuperCheckPoint();
    static void SetStartFromHorizontalSuperCheckPoint(int xLoadOffset);
    static void SetStartFromVerticalSuperCheckPoint(int yLoadOffset);

    // ---- terrain and doodad placement ----
    Block* PlaceGround(GroundType placeGroundType, int x, int y, BlockGrid& newBlocks);
    engine::GameObject* PlaceDoodad(DoodadInfo& doodad);
    int GetDoodadVariationAmount(DoodadType type) const;
    void ReplaceCagesWithAmmoAndRevives();

    // ---- registries ----
    // Makes every list registry (but the teleport-door lists) and the tags anew.
    void CreateRegistries();
    // Drops every list registry (but the teleport-door lists), the tags and the
    // transports: objects that register between two levels never reach the next.
    void DropRegistries();

    static void RegisterUnit(Unit* unit, bool addToStatistics);
    static void RemoveUnit(Unit* unit);
    static void RegisterProjectile(Projectile* projectile);
    static void RegisterDamageableProjectile(Projectile* projectile);
    static void RemoveProjectile(Projectile* projectile);
    static void RegisterGrenade(Grenade* grenade);
    static void RemoveGrenade(Grenade* grenade);
    static void RegisterShootableGrenade(Grenade* grenade);
    static void RemoveShootableGrenade(Grenade* grenade);
    static void RegisterSachelPack(SachelPack* pack);
    static void RemoveSachelPack(SachelPack* pack);
    static void RegisterMookDoor(MookDoor* door);
    static void RemoveMookDoor(MookDoor* door);
    static void RegisterSwitch(Switch* swit);
    static void RemoveSwitch(Switch* swit);
    static void RegisterTeleportDoor(TeleportDoor* teleportDoor);
    static void RemoveTeleportDoor(TeleportDoor* teleportDoor);
    static void RegisterDamageableScenerye(DamageableScenery* tree);
    static void RegisterTreeFoliage(TreeFoliage* foliage);
    static void RegisterAlienTelepathyTrigger(AlienTelepathyTrigger* trigger);
    static void RemoveAlienTelepathyTrigger(AlienTelepathyTrigger* trigger);
    static void RegisterTargetableObject(TargetableObject* target);
    static void RemoveTargetableObject(TargetableObject* target);
    static void RegisterCitizen(Citizen* citizen);
    static void RemoveCitizen(Citizen* citizen);
    static void RegisterHeroWatcher(KavoxObject* watcher);
    static void RemoveHeroWatcher(KavoxObject* watcher);
    static void RegisterCameraBlocker(CameraBlockers* blocker);
    static void RemoveCameraBlocker(CameraBlockers* blocker);
    static void RegisterMookInterestPoint(ScoutMookInterestPoint* point);
    static void RemoveMookInterestPoint(ScoutMookInterestPoint* point);
    static void RegisterEnemyDeathListener(std::shared_ptr<Trigger> trigger);
    static void RemoveEnemyDeathListener(const std::shared_ptr<Trigger>& trigger);
    static void RegisterAlienEggExplosive(AlienEggExplosive* egg);
    static void RemoveAlienEggExplosive(AlienEggExplosive* egg);
    static void RegisterWildLife(WildLife* animal);
    static void RemoveWildLife(WildLife* animal);
    static void RegisterDisturbedWildLife(WildLife* animal);
    static void RemoveDisturbedWildLife(WildLife* animal);
    static void RegisterDestroyableDoodad(Doodad* doodad);
    static void RemoveDestroyableDoodad(Doodad* doodad);
    static void RegisterDecalDoodad(Doodad* doodad);
    static void RemoveDecalDoodad(Doodad* doodad);
    static void RegisterStaticDoodad(Doodad* doodad);
    static void RemoveStaticDoodad(Doodad* doodad);
    static void RegisterGrassAndBlood(Doodad* doodad);
    static void RemoveGrassOrBlood(Doodad* doodad);
    static void RegisterJigglyBit(Doodad* doodad);
    static void RemoveJigglyBit(Doodad* doodad);
    static void RegisterSpawnPoint(SpawnPoint* spawnPoint);
    static void RegisterCheckPoint(CheckPoint* checkPoint);
    static void RemoveCheckPoint(CheckPoint* checkPoint);
    static void RegisterCage(Cage* cage);
    static void RemoveCage(Cage* cage);
    static void RegisterHelicopter(Helicopter* heli);

    // ---- lookups ----
    static ScoutMookInterestPoint* GetNearestMookInterestPoint(int col, int row);
    static MookDoor* GetNearestMookDoor(int col, int row);
    static Doodad* GetStaticDoodad(int collumn, int row);
    static SpawnPoint* GetSpawnPoint(int playerNum);
    static engine::Vector3 GetSpawnPointPosition(int playerNum);
    static CheckPoint* GetCheckPoint(int id);
    static bool IsCheckPointAnAirdrop(int id);
    // A hero at (x, y) moving at xI reaches checkpoints (each is activated, or
    // reactivated, on every peer); true when a visible one was newly activated.
    static bool CheckCheckPoint(float xI, float x, float y, TestMarvadiAnim* activatingCharacter);
    // The first standing cage whose prisoner is within `range` of (x, y) on both
    // axes and not yet being freed begins to be freed by `playerNum`.
    static bool CheckRescueVeks(int playerNum, float x, float y, float range);
    static float GetCheckPointAirHeight(int id);
    static void ForgetPlayer(int playerNum, bool confuseMooks, bool amuseMooks);
    static void ForgetPlayer(int playerNum, float x, float y, float range, bool confuseMooks,
                             bool amuseMooks);
    static void ForgetPlayer(int playerNum, float x, float y, float xRange, float yRange,
                             bool confuseMooks, bool amuseMooks);
    static void EnemyDeathEvent(Unit* unit);
    static void AddTaggedObject(engine::GameObject* obj, const std::optional<std::string>& tag);
    static std::string UpperTag(const std::string& tag);
    // The remote form: from the host, which made the object, with a tag of at
    // most kMaxTagLength bytes (a longer one is refused).
    static void AddTaggedObjectRPC(engine::GameObject* obj, std::string tag);
    static constexpr std::size_t kMaxTagLength = 64;

    // ---- level end, arrival and collapse (map_level_end.cpp) ----
    // Set once a hero has boarded the way out; cleared when the map wakes.
    static bool IsFinished() { return State().finished; }
    // The fade before a scene change is over: the grid goes.
    static void ExitLevel();
    static void ContinueLevel() { ClearSuperCheckpointStatus(); }
    // Whether the heroes fly in (true) or the truck can drive in along a clear,
    // floored corridor from the left edge to the start.
    static bool ShouldTheVeksArriveByHeli(engine::Vector3 startLocation);
    // Every peer starts the level-end explosions (once).
    static void StartLevelEndExplosionsOverNetwork();
    void StartLevelEndExplosions();
    static void MakeAllBlocksUltraTough();
    void MakeLevelEndExplosion(engine::Vector3 pos);
    // The deathmatch arena eaten from the top, one row a step (never below rows
    // 11 and 16).
    static int CollapseTop();
    static int CollapseTopLadders();
    static bool HasThisMapGotAliens() { return State().hasAliens; }
    static bool HasSandStormTrigger();
    static bool IsMapOpenAboveCrate(int collumn, int row);
    static constexpr int kLevelEndBankSize = 10;
    // The arrival transport, called in by the host (offline: this peer) and
    // entered on every peer; the call carries the host's view (its centre and
    // half extents, zero for none).
    static void CallInTransport(engine::Vector3 startLocation, bool arriveByHelicopter,
                                bool arriveByPortal);
    void CallInTransport_RPC(engine::Vector3 startLocation, bool arriveByHelicopter,
                             bool arriveByPortal, engine::Vector2 viewCentre,
                             engine::Vector2 viewHalf);
    // The host's word that the way in, called in and waiting for the players,
    // sets off; every peer, the host too, sets it off at the word's moment.
    static void SetOffTransport(bool arriveByHelicopter, bool arriveByPortal);
    void SetOffTransport_RPC(bool arriveByHelicopter, bool arriveByPortal);
    // For a hero that spawns at the editor's last position instead of boarding.
    static void CallInHeroTransportAnyway();
    // Every peer puts the hero into the level's arrival transport.
    static void AddVekToHeroTransport(TestMarvadiAnim* vek);
    static bool HeroTransportHasEntered();
    // An alien egg's hatchling on this peer, jumping out: none without the
    // theme's template.
    static TestMarvadiAnim* SpawnFaceBaneling(float x, float y, float xI, float yI);
    static TestMarvadiAnim* SpawnFaceHugger(float x, float y, float xI, float yI);
    // The other end of a zipline point's cable, or none.
    static ZiplinePoint* GetOtherZiplinePoint(ZiplinePoint* zipLinePoint);
    // Unlinks and re-links every zipline pole placed from the level record.
    static void ResetZiplines();
    // The remote-control car of this peer's player, made over the network.
    static TestMarvadiAnim* CreateRemoteControlCar(float x, float y);
    // The exit portal above a point, under the level's exit-portal id on every peer.
    static void CreateExitPortal(engine::Vector2 position);
    static void CallFakeHelicopter(engine::Vector2 position, float delay);
    std::string remoteCarPrefabReference = "Remote Control Car";
    std::string exitPortalPrefabReference = "Hero Level Exit Portal";
    static engine::GameObject* GetDoodadByTag(const std::optional<std::string>& tag);
    static std::vector<engine::GameObject*> GetDoodadsByTag(const std::optional<std::string>& tag);

    // ---- what blasts and effects stir (map_area_effects.cpp) ----
    // Animals within their hearing ranges times `range` are disturbed; for a
    // player number of 0 or more, units that can hear within their hearing
    // ranges plus `range` are alerted and hear the point. Nothing while editing.
    static void DisturbWildLife(float x, float y, float range, int playerNum);
    // Eggs within 64 on both axes wake (the walk stops at the first gone egg).
    static void DisturbAlienEggs(float x, float y, int playerNum);
    // Shakes the tree foliage and jiggles the doodads within the box.
    static void ShakeTrees(float x, float y, float xRange, float yRange, float force);
    // What a fire explosion stirs wherever it is shown or not: the trees within
    // 256 by 64 shaken at 128, the wildlife and the units that hear it within
    // `disturbRange` (as player 5), the eggs within 64.
    static void StirAroundBlast(float x, float y, float disturbRange);
    // Decals in range take blood, at most as many steps as destroyable doodads.
    static void BloodyDoodads(float x, float y, float range);

    // ---- off-screen deactivation (map_deactivation.cpp) ----
    // The active rectangle of cells around the camera: blocks outside it are
    // switched off. Units that must keep their surroundings live widen it.
    static void InitializeDeactivationOffscreen();
    static void RunDeactivationOffscreen();
    static void ExtendDisableToUnitPosition(float x, float y, float buffer);
    // The host's word: the cells of the rectangle (inclusive) are the active
    // ones from the decision delay after it gave it, on every peer alike.
    static void SetActiveCellsRPC(int minC, int maxC, int minR, int maxR);
    // Whether the cell lies in the part of the level shown so far (blocks make
    // their pieces there); the blocks of the cells entering the rectangle
    // (inclusive, clipped to the grid) make theirs.
    static bool IsCellShown(int c, int r);
    static void ShowCells(int minC, int maxC, int minR, int maxR);
    // At the level's first frame: the cells around the first view, or every
    // cell when no following camera will show the rest as it comes to them.
    static void ShowFirstView();
    // The blocks of the cell and the eight around it make their waiting
    // pieces: before the cell changes, while they still see the grid they
    // would have seen at their first frame.
    static void MakePiecesAround(int c, int r);
    static void DeactivateHalfTheMap();
    // The active theme's leaf colour (green without a theme).
    static engine::Color GetLeafColor();

  private:
    static CheckPoint* ActivatedCheckPointNear(float x, float y, bool currentOnly);
    void ReplaceCageWithAmmoAndRevives(Cage* cage);
    void Create4AmmoAndRevives(engine::Vector3 pos, int collumn, int row, bool setupBlocks);
    // A copy of a named template at pos, or a std::runtime_error naming the
    // template when it is missing.
    engine::GameObject& Spawn(const std::string& templateName, engine::Vector3 pos,
                              engine::Transform* parent = nullptr);
    // A block of the level: made under the map and left off (see the load).
    Block& SpawnBlock(const std::string& templateName, engine::Vector3 pos);
    // The block(s) of one ground kind at cell (x, y), into currentBlock and
    // currentBackgroundBlock; a std::runtime_error when a template is missing.
    void CreateGround(const GroundKind& kind, int x, int y, engine::Vector3 pos);
    void LadderRule(const std::vector<std::string>& plain, const std::string& topMiddle,
                    const std::string& topLeft, const std::string& topRight,
                    const std::string& topAlone, int x, int y, engine::Vector3 pos);
    engine::GameObject* PlaceCageDoodad(const std::string& templateName, int c, int r,
                                        engine::Vector3 pos);

    bool hasSpawnedFlexPower_ = false;
    engine::Routine LevelEndExplosionRoutine();
    void PopulateLevelEndExplosionBank();
    static bool ProbeCell(int c, int r, bool strictlyGround,
                          std::vector<engine::GameObject*>* touched);
    // Finds the map and keeps it, when none is kept or the kept one has gone.
    static Map* FindInstance(MapState& s);
};

namespace map_detail {
// The map's state of each engine. Looked up inline: every cell query asks.
inline engine::EngineLocal<MapState> g_state;
}  // namespace map_detail

inline MapState& Map::State() {
    return map_detail::g_state.get();
}

// Asked by every unit's step: the kept map is read in place.
inline Map* Map::Instance() {
    MapState& s = State();
    if (Map* map = s.inst.get()) [[likely]]
        return map;
    return FindInstance(s);
}

// The cell tests the probes and the route checks ask many times a frame, read
// in place: the state is fetched once a call and the block straight from the
// grid, null outside it, before the grids exist, or once the block's
// destruction has taken effect.
inline Block* Map::GetBlock(const MapState& s, int collumn, int row) {
    if (collumn < 0 || collumn >= s.Width || row < 0 || row >= s.Height) return nullptr;
    if (!s.blocks || !s.blocks->Contains(collumn, row)) return nullptr;
    return (*s.blocks)(collumn, row).get();
}

inline Block* Map::GetBlock(int collumn, int row) {
    return GetBlock(State(), collumn, row);
}

inline bool Map::IsBlockSolid(const MapState& s, int collumn, int row) {
    if (collumn < 0 || collumn >= s.Width || row < 0 || row >= s.Height) return true;
    if (!s.blocks || !s.blocks->Contains(collumn, row)) return false;
    const Block* block = (*s.blocks)(collumn, row).get();
    if (block == nullptr) return false;
    if (IsLadderKind(block->groundType)) return false;
    return block->NotBroken();
}

inline bool Map::IsBlockSolid(int collumn, int row) {
    return IsBlockSolid(State(), collumn, row);
}
