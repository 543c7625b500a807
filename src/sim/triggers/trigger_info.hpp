#pragma once
// Stored trigger records: a condition over a rectangle of cells (or a variable, a
// tag, the level's outcome) and the ordered action records that run when it
// holds. Level records and doodad records carry them in their binary form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/grid_point.hpp"

class LevelRecordReader;
class LevelRecordWriter;

enum class TriggerType : int {
    Area = 0,
    Time = 1,
    Entity = 2,
    Variable = 3,
    CheckTerrain = 4,
    OnScreen = 5,
    EnemyDeath = 6,
    LevelSuccess = 7,
    LevelFail = 8,
    CheckEnemies = 9,
};

enum class TriggerActionType : int {
    CameraMove = 0,
    Explosion = 1,
    System = 2,
    Collapse = 3,
    Burn = 4,
    SpawnResource = 5,
    SpawnMooks = 6,
    LevelEvent = 7,
    Bombardment = 8,
    SpawnBlock = 9,
    Variable = 10,
    Weather = 11,
    ExecuteFunction = 12,
    Character = 13,
    AlienSpawn = 14,
    VekChange = 15,
    CallSandworm = 16,
    MammothKopterCommand = 17,
    ChangeAvailableVeks = 18,
    ProtectAreaFromReplayedDestruction = 19,
    Sandstorm = 20,
    ZandrelBombardmentChange = 21,
};

// The common part of every stored action record.
class TriggerActionInfo {
  public:
    virtual ~TriggerActionInfo() = default;
    std::optional<std::string> name;
    float timeOffset = 0.0f;
    TriggerActionType type = TriggerActionType::CameraMove;
    bool onlyOnHardMode = false;

    virtual void Serialize(LevelRecordWriter& writer) const;
    virtual void Deserialize(LevelRecordReader& reader);
    // Once read: counts clamped to what the game plays, and a record that
    // contradicts itself refused (LevelRecordError).
    virtual void CheckRead() {}
    virtual std::string ToString() const;
    // The common part's stored fields in file order (see map/record_fields.hpp);
    // each kind's own fields follow them.
    template <class Self, class F>
    static void Fields(Self& record, F& f);
    static std::size_t MinStoredBytes();
};

template <class Self, class F>
void TriggerActionInfo::Fields(Self& a, F& f) {
    f.Field("timeOffset", a.timeOffset);
    f.Field("onlyOnHardMode", a.onlyOnHardMode);
    f.Field("name", a.name);
    f.Field("type", a.type);
}

// Declares a record kind's stored form; TRIGGER_ACTION_RECORD_IO defines it from
// the kind's field list.
#define TRIGGER_ACTION_RECORD(Class)                          \
  public:                                                     \
    void Serialize(LevelRecordWriter& writer) const override; \
    void Deserialize(LevelRecordReader& reader) override;     \
    template <class Self, class F>                            \
    static void Fields(Self& record, F& f);                   \
    static std::size_t MinStoredBytes();

#define TRIGGER_ACTION_RECORD_IO(Class)                      \
    void Class::Serialize(LevelRecordWriter& writer) const { \
        level::WriteFields(*this, writer);                   \
    }                                                        \
    void Class::Deserialize(LevelRecordReader& reader) {     \
        level::ReadFields(*this, reader);                    \
    }                                                        \
    std::size_t Class::MinStoredBytes() {                    \
        return level::MinStoredBytesOf<Class>();             \
    }

// The trigger kind's name ("Area"); "Unknown" outside the table.
const char* TriggerTypeName(TriggerType type);
// The action kind's name ("Explosion"); "Unknown" outside the table.
const char* TriggerActionTypeName(TriggerActionType type);
// A new record of the stored kind `type` with its defaults; null outside 0..21.
std::shared_ptr<TriggerActionInfo> MakeTriggerActionRecord(std::int32_t type);

namespace World::LevelEdit::Triggers {
// Marks its trigger's rectangle as safe from replayed destruction; no own fields.
class ProtectAreaFromReplayedDestructionActionInfo : public TriggerActionInfo {
  public:
    ProtectAreaFromReplayedDestructionActionInfo() {
        type = TriggerActionType::ProtectAreaFromReplayedDestruction;
    }
};
}  // namespace World::LevelEdit::Triggers

// Starts or stops the roguelike bombardment countdown.
class ZandrelBombardmentActionInfo : public TriggerActionInfo {
  public:
    ZandrelBombardmentActionInfo() { type = TriggerActionType::ZandrelBombardmentChange; }
    bool startBombardment = false;
    bool stopBombardment = true;
    TRIGGER_ACTION_RECORD(ZandrelBombardmentActionInfo)
};

class TriggerInfo {
  public:
    TriggerType type = TriggerType::Area;
    GridPointPtr bottomLeft = GridPoint::New();
    GridPointPtr upperRight = GridPoint::New();
    bool startEnabled = true;
    std::optional<std::string> name;
    std::optional<std::string> variableName = std::string();
    float evaluateAgainstValue = 1.0f;
    bool evaluateOnSmallerThan = false;
    bool isTerrainEmpty = true;
    bool useDefaultVektality = false;
    bool useCustomVektality = false;
    std::int32_t minVektalityLevel = 0;
    std::int32_t enemyDeathFrequency = 0;
    std::shared_ptr<std::vector<std::shared_ptr<TriggerActionInfo>>> actions =
        std::make_shared<std::vector<std::shared_ptr<TriggerActionInfo>>>();
    std::optional<std::string> tag;
    bool onlyTriggerOnce = false;

    TriggerInfo() = default;
    // Copies every setting; the corners, the action list and its records are
    // shared with the source.
    TriggerInfo(const TriggerInfo& info) = default;
    TriggerInfo& operator=(const TriggerInfo&) = default;

    void Serialize(LevelRecordWriter& writer) const;
    // Fills the existing corners in place and gives the record a new action list.
    void Deserialize(LevelRecordReader& reader);
    // The stored fields in file order (see map/record_fields.hpp).
    template <class Self, class F>
    static void Fields(Self& record, F& f);

    // The smallest stored trigger: null texts, no action.
    static std::size_t MinStoredBytes();
    // How messages name the trigger: its name in quotes, else its kind and corners.
    std::string Describe() const;

  private:
    struct ActionList;
};
