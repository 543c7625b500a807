#pragma once
// A level: its settings, the foreground and background terrain grids, its
// triggers, its placed objects and the heroes it forces. The binary form is
// written and read by the record itself, byte for byte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "heroes/hero_type.hpp"
#include "map/doodad_info.hpp"
#include "map/environment_types.hpp"
#include "map/grid2d.hpp"
#include "map/level_kinds.hpp"
#include "map/music_type.hpp"
#include "triggers/trigger_info.hpp"

class LevelRecordReader;
class LevelRecordWriter;

using TerrainGrid = Grid2D<TerrainType>;
using TriggerInfoList = std::vector<std::shared_ptr<TriggerInfo>>;
using DoodadInfoList = std::vector<std::shared_ptr<DoodadInfo>>;

class MapData {
  public:
    std::optional<TerrainGrid> foregroundBlocks;
    std::optional<TerrainGrid> backgroundBlocks;
    // Triggers that placed objects attach at run time; never stored.
    std::optional<TriggerInfoList> entityTriggers = TriggerInfoList{};
    bool suppressAnnouncer = false;
    float cameraSpeed = 32.0f;
    HeroSpawnMode heroSpawnMode = HeroSpawnMode::Auto;
    CameraFollowMode cameraFollowMode = CameraFollowMode::Normal;
    float regualrMookSpawnProbability = 0.45f;
    float bigMookSpawnProbability = 0.15f;
    float suicideMookSpawnProbability = 0.2f;
    float riotShieldMookSpawnProbability = 0.2f;
    float oilBarrelSpawnProbability = 0.5f;
    float propaneTankSpawnProbability = 0.4f;
    float acidBarrelSpawnProbability = 0.0f;
    float spikeTrapSpawnProbability = 0.4f;
    float mineFieldSpawnProbability = 0.4f;
    float coconutProbability = 0.0f;
    bool spawnAmmoCrates = true;
    bool canHighFiveSlowDownThisLevel = true;
    float ammoCrateFrequencyMultiplier = 1.0f;
    float ammoCrateRemoteCarProbability = 0.0f;
    std::optional<std::string> themeScene = std::string();
    std::optional<std::string> levelDescription = std::string();
    LevelTheme theme = LevelTheme::Jungle;
    HeroType forcedVek = HeroType::Random;
    std::optional<std::vector<HeroType>> forcedVeks;
    MusicType musicType = MusicType::Default;
    WeatherType weatherType = WeatherType::NoChange;
    bool vignettingEffect = false;
    bool bloomEffect = false;
    float bloomEffectM = 1.0f;
    float bloomThresholdM = 1.0f;
    bool forceHardMode = false;
    float alienExplosiveBlockSpawnProbability = 0.0f;
    bool useStandardDeathmatchCollapse = true;
    float collapseInterval = 3.0f;
    bool restartOnDeathInHardcore = false;
    bool waitForAllPlayersInOnline = false;
    bool constantFireworks = false;
    bool veksStartWithFullSpecials = true;
    bool alwaysShowBubblesInMultiplayer = false;
    bool onlyTriggersCanWinLevel = false;
    AmbienceType ambience = AmbienceType::None;
    // Carried by the XML form only.
    std::int32_t procGenLevelNumber = 1;
    RainType rainType = RainType::None;
    bool recordDestruction = false;
    bool applyDestruction = false;
    std::int32_t applyDestructionFromIndex = -1;
    FlexPowerMapType flexPowerType = FlexPowerMapType::Default;

    // The largest grid a level may have, in cells: room for the editor's largest
    // level (384 x 256) and for generated ones (under 500 x 75). Readers refuse
    // a larger grid before allocating it.
    static constexpr int kMaxColumns = 1024;
    static constexpr int kMaxRows = 256;

    MapData() = default;
    MapData(int w, int h) { ResetMap(w, h); }
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;
    MapData(MapData&&) = default;
    MapData& operator=(MapData&&) = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetHeight(int h) { height_ = h; }
    TriggerInfoList& TriggerList() { return triggerList_; }
    const TriggerInfoList& TriggerList() const { return triggerList_; }
    DoodadInfoList& DoodadList() { return doodadList_; }
    const DoodadInfoList& DoodadList() const { return doodadList_; }

    // New empty grids of w x h; the triggers and doodads emptied; settings kept.
    void ResetMap(int w, int h);

    // The grids as columns of rows (fresh copies). Setting allocates
    // [number of columns, length of the first column] and leaves Width and Height.
    std::vector<std::vector<TerrainType>> ForegroundBlocksJagged() const;
    void SetForegroundBlocksJagged(const std::vector<std::vector<TerrainType>>& value);
    std::vector<std::vector<TerrainType>> BackgroundBlocksJagged() const;
    void SetBackgroundBlocksJagged(const std::vector<std::vector<TerrainType>>& value);

    // The live block kind a cell of a terrain grid turns into.
    static GroundType GetGroundType(const TerrainGrid& blocks, int c, int r);
    GroundType GetForegroundGroundType(int c, int r) const;
    GroundType GetBackgroundGroundType(int c, int r) const;
    // What GetGroundType gives for every row of column c, bottom row first, in
    // one pass from the top (a level load asks for every cell).
    static void GetColumnGroundTypes(const TerrainGrid& blocks, int c,
                                     std::vector<GroundType>& out);
    // False for the background terrain kinds, true for everything else.
    static bool IsForegroundType(TerrainType terrainType);

    std::vector<std::shared_ptr<DoodadInfo>> GetDoodadsAt(int collumn, int row) const;
    void AddTriggerToEntityTriggers(std::shared_ptr<TriggerInfo> triggerInfo);

    void Serialize(LevelRecordWriter& writer) const;
    // Throws LevelRecordError or Corvane::EndOfStreamError on bad data; the record
    // is then partly filled and must not be used.
    void Deserialize(LevelRecordReader& reader);
    // The stored fields in file order (see map/record_fields.hpp).
    template <class Self, class F>
    static void Fields(Self& record, F& f);

    // The smallest stored record: default settings, null strings, no cells.
    static std::size_t MinStoredBytes();

  private:
    struct GridCells;

    int width_ = 0;
    int height_ = 0;
    TriggerInfoList triggerList_;
    DoodadInfoList doodadList_;
};
