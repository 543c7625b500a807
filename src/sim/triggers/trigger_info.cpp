/*
 * Reads and writes triggers and their action records in binary form. A record's Fields list drives
 * both directions, so the order of its lines is the order in the file. For a trigger, the last
 * entry hands over to ActionList, which reads a type number, has MakeTriggerActionRecord build the
 * matching class and lets that record read itself. A LevelRecordError raised on the way gets the
 * trigger's description put in front before it leaves TriggerInfo::Deserialize.
 */
#include "triggers/trigger_info.hpp"

#include "map/level_record_error.hpp"
#include "map/record_fields.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/actions/level_event_action_info.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"

// The type number is the index, so the names must stay in enum order: 4 gives "CheckTerrain". The
// table and the bound of 10 have to grow together.
const char* TriggerTypeName(TriggerType type) {
    static const char* const names[] = {"Area",         "Time",        "Entity",     "Variable",
                                        "CheckTerrain", "OnScreen",    "EnemyDeath", "LevelSuccess",
                                        "LevelFail",    "CheckEnemies"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 10 ? names[i] : "Unknown";
}

const char* TriggerActionTypeName(TriggerActionType type) {
    static const char* const names[] = {"CameraMove",
                                        "Explosion",
                                        "System",
                                        "Collapse",
                                        "Burn",
                                        "SpawnResource",
                                        "SpawnMooks",
                                        "LevelEvent",
                                        "Bombardment",
                                        "SpawnBlock",
                                        "Variable",
                                        "Weather",
                                        "ExecuteFunction",
                                        "Character",
                                        "AlienSpawn",
                                        "VekChange",
                                        "CallSandworm",
                                        "MammothKopterCommand",
                                        "ChangeAvailableVeks",
                                        "ProtectAreaFromReplayedDestruction",
                                        "Sandstorm",
                                        "ZandrelBombardmentChange"};
    auto i = static_cast<int>(type);
    // The bound matches the 22 names, 0 to 21; 22 or -1 gives "Unknown" without touching the
    // table.
    return i >= 0 && i < 22 ? names[i] : "Unknown";
}

// Takes the raw number because a file can hold any value. The cast is well defined for all of
// them, as the enum's underlying type is int, and an unlisted one reaches the null return, which
// ActionList::Read skips. A new kind needs a case here, a name in the table above and a class in
// the factory.
std::shared_ptr<TriggerActionInfo> MakeTriggerActionRecord(std::int32_t t) {
    using T = TriggerActionType;
    switch (static_cast<T>(t)) {
        case T::CameraMove:
            return std::make_shared<CameraActionInfo>();
        case T::Explosion:
            return std::make_shared<ExplosionActionInfo>();
        case T::System:
            return std::make_shared<SystemActionInfo>();
        case T::Collapse:
            return std::make_shared<CollapseActionInfo>();
        case T::Burn:
            return std::make_shared<BurnActionInfo>();
        case T::SpawnResource:
            return std::make_shared<SpawnResourceActionInfo>();
        case T::SpawnMooks:
            return std::make_shared<SpawnMooksActionInfo>();
        case T::LevelEvent:
            return std::make_shared<LevelEventActionInfo>();
        case T::Bombardment:
            return std::make_shared<BombardmentActionInfo>();
        case T::SpawnBlock:
            return std::make_shared<SpawnBlockActionInfo>();
        case T::Variable:
            return std::make_shared<VariableActionInfo>();
        case T::Weather:
            return std::make_shared<WeatherActionInfo>();
        case T::ExecuteFunction:
            return std::make_shared<ExecuteFunctionActionInfo>();
        case T::Character:
            return std::make_shared<CharacterActionInfo>();
        case T::AlienSpawn:
            return std::make_shared<AlienSpawnActionInfo>();
        case T::VekChange:
            return std::make_shared<VekChangeActionInfo>();
        case T::CallSandworm:
            return std::make_shared<SandwormCallActionInfo>();
        case T::MammothKopterCommand:
            return std::make_shared<MammothKopterCommandActionInfo>();
        case T::ChangeAvailableVeks:
            return std::make_shared<ChangeAvailableVeksActionInfo>();
        case T::ProtectAreaFromReplayedDestruction:
            return std::make_shared<
                World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>();
        case T::Sandstorm:
            return std::make_shared<SandStormActionInfo>();
        case T::ZandrelBombardmentChange:
            return std::make_shared<ZandrelBombardmentActionInfo>();
    }
    return nullptr;
}

// Covers the common fields alone, because *this is a plain TriggerActionInfo here. A kind with
// fields of its own needs overrides, such as TRIGGER_ACTION_RECORD_IO writes.
void TriggerActionInfo::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void TriggerActionInfo::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}

std::size_t TriggerActionInfo::MinStoredBytes() {
    return level::MinStoredBytesOf<TriggerActionInfo>();
}

std::string TriggerActionInfo::ToString() const {
    return TriggerActionTypeName(type);
}

template <class Self, class F>
void ZandrelBombardmentActionInfo::Fields(Self& a, F& f) {
    // The common fields go first, so the two flags follow the type in the file. Moving a line
    // changes the stored form, and levels already saved would be misread.
    TriggerActionInfo::Fields(a, f);
    f.Field("startBombardment", a.startBombardment);
    f.Field("stopBombardment", a.stopBombardment);
}

// Has to stand in this source file, since the bodies it makes need the definition of Fields above.
TRIGGER_ACTION_RECORD_IO(ZandrelBombardmentActionInfo)

// The actions: a count, then each action's type number followed by its record
// (which starts with the type again). A type number outside the table has no
// record class: it adds no action, no record is read for it, and the next type
// number follows it at once.
struct TriggerInfo::ActionList {
    static constexpr std::size_t MinBytes = 4;
    using List = std::shared_ptr<std::vector<std::shared_ptr<TriggerActionInfo>>>;

    static void Write(const List& actions, LevelRecordWriter& w) {
        // A null list is stored as a count of 0, so Read gives it back as an empty list, not as
        // null.
        w.WriteInt32(actions ? static_cast<std::int32_t>(actions->size()) : 0);
        if (!actions) return;
        for (const auto& action : *actions) {
            // This leading number lets Read choose the class before it reads the record, which
            // stores its type again after timeOffset, onlyOnHardMode and name.
            w.WriteInt32(static_cast<std::int32_t>(action->type));
            action->Serialize(w);
        }
    }

    static void Read(List& actions, LevelRecordReader& r) {
        // Filled apart and handed over at the end: a throw half-way leaves the old list in place,
        // and a TriggerInfo copy sharing that list keeps it unchanged.
        auto list = std::make_shared<std::vector<std::shared_ptr<TriggerActionInfo>>>();
        // Each entry is at least its four-byte type number.
        std::size_t n = r.CheckedCount(r.ReadInt32(), 4, "trigger action");
        // n counts stored entries, not resulting actions: type numbers 1, 22, 7 take three rounds
        // and leave two records.
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t t = r.ReadInt32();
            auto record = MakeTriggerActionRecord(t);
            if (!record) continue;
            // Also replaces record->type with the stored value, which the check below compares
            // with t.
            record->Deserialize(r);
            // The record repeats its type; the class was chosen by the first one.
            if (auto inner = static_cast<std::int32_t>(record->type); inner != t)
                throw LevelRecordError(std::string("a trigger action stored as ") +
                                       TriggerActionTypeName(static_cast<TriggerActionType>(t)) +
                                       " says it is of type " + std::to_string(inner));
            try {
                // Runs once the whole record is read, so it can weigh fields against each other.
                // The number in the message counts stored entries from 1, skipped ones included,
                // so it can exceed the action's place in the list.
                record->CheckRead();
            } catch (const LevelRecordError& e) {
                throw LevelRecordError("action " + std::to_string(i + 1) + " (" +
                                       record->ToString() + "): " + e.what());
            }
            list->push_back(std::move(record));
        }
        actions = std::move(list);
    }
};

// One list serves a const trigger when writing and a mutable one when reading. The name stands
// before the actions, so Describe can already use it when an action fails. The corners and the
// action list pass a helper that handles their stored form.
template <class Self, class F>
void TriggerInfo::Fields(Self& t, F& f) {
    f.Field("bottomLeft", t.bottomLeft, level::Cell{});
    f.Field("upperRight", t.upperRight, level::Cell{});
    f.Field("startEnabled", t.startEnabled);
    f.Field("evaluateAgainstValue", t.evaluateAgainstValue);
    f.Field("evaluateOnSmallerThan", t.evaluateOnSmallerThan);
    f.Field("isTerrainEmpty", t.isTerrainEmpty);
    f.Field("useDefaultVektality", t.useDefaultVektality);
    f.Field("useCustomVektality", t.useCustomVektality);
    f.Field("minVektalityLevel", t.minVektalityLevel);
    f.Field("enemyDeathFrequency", t.enemyDeathFrequency);
    f.Field("onlyTriggerOnce", t.onlyTriggerOnce);
    f.Field("name", t.name);
    f.Field("variableName", t.variableName);
    f.Field("tag", t.tag);
    f.Field("type", t.type);
    f.Field("actions", t.actions, ActionList{});
}

void TriggerInfo::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void TriggerInfo::Deserialize(LevelRecordReader& reader) {
    try {
        level::ReadFields(*this, reader);
        // Equal corners pass, so a single cell is a valid rectangle; columns 7 to 5 are refused.
        if (bottomLeft->collumn > upperRight->collumn || bottomLeft->row > upperRight->row)
            throw LevelRecordError(
                "its lower-left corner lies right of or above its upper-right "
                "corner");
    } catch (const LevelRecordError& e) {
        // A failing second action in a trigger named gate reads: the trigger "gate": action 2
        // (Explosion): and then the cause. If a new record fails before its name is read, the
        // corners held so far stand in.
        throw LevelRecordError(Describe() + ": " + e.what());
    }
}

std::string TriggerInfo::Describe() const {
    // A null name and an empty one are treated alike; the fallback needs both corners to be
    // non-null.
    if (name && !name->empty()) return "the trigger \"" + *name + "\"";
    return "the unnamed trigger from " + bottomLeft->ToString() + " to " + upperRight->ToString();
}

std::size_t TriggerInfo::MinStoredBytes() {
    return level::MinStoredBytesOf<TriggerInfo>();
}
