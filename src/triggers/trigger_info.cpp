/*
 * Stores and loads level triggers together with the actions they set off. Each record class names
 * its stored fields once in a Fields template, and the level helpers use that one list for
 * writing, for reading and for the least stored size. TriggerInfo passes its actions to
 * ActionList, which puts a type number ahead of each record so that MakeActionRecord can choose
 * the class before the fields are read. An action whose class is not available, or whose two type
 * numbers differ, ends the load with a LevelRecordError.
 */
#include "triggers/trigger_info.hpp"

#include "map/level_record_error.hpp"
#include "map/record_fields.hpp"
#include "map/stored_values.hpp"

namespace {

const char* ActionTypeName(TriggerActionType type) {
    // Indexed by the numeric value of the type, so the order matters. A new type needs its name at
    // its own index, and both the bound of 22 below and the limit of 21 in ActionList::Read have
    // to grow with it.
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
    // The value may be a raw number cast to the enum, so it is checked before it is used as an
    // index: -1 or 22 gives "Unknown" instead of a read past the array.
    return i >= 0 && i < 22 ? names[i] : "Unknown";
}

// The record class of a stored action type. Action kinds whose own fields are not
// part of the game yet cannot be read: their records would be misread, so the
// level is refused rather than loaded wrong.
std::shared_ptr<TriggerActionInfo> MakeActionRecord(std::int32_t t) {
    switch (static_cast<TriggerActionType>(t)) {
        case TriggerActionType::ProtectAreaFromReplayedDestruction:
            return std::make_shared<
                World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>();
        case TriggerActionType::ZandrelBombardmentChange:
            return std::make_shared<ZandrelBombardmentActionInfo>();
        default:
            // ActionList::Read has already dropped numbers outside the table, so the message
            // carries a real name; type 0 is reported as CameraMove.
            throw LevelRecordError(std::string("trigger action ") +
                                   ActionTypeName(static_cast<TriggerActionType>(t)) +
                                   " cannot be read by this version of the game");
    }
}

}  // namespace

// Self is deduced as const from Serialize and as non-const from Deserialize, which lets one list
// serve both directions.
template <class Self, class F>
void TriggerActionInfo::Fields(Self& a, F& f) {
    f.Field("timeOffset", a.timeOffset);
    f.Field("onlyOnHardMode", a.onlyOnHardMode);
    f.Field("name", a.name);
    f.Field("type", a.type);
}

void TriggerActionInfo::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void TriggerActionInfo::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}

// ActionList::Read takes this as the floor for a record of whichever class, before it knows how
// long the record really is.
std::size_t TriggerActionInfo::MinStoredBytes() {
    return level::MinStoredBytesOf<TriggerActionInfo>();
}

std::string TriggerActionInfo::ToString() const {
    return ActionTypeName(type);
}

template <class Self, class F>
void ZandrelBombardmentActionInfo::Fields(Self& a, F& f) {
    // The base fields go through the same visitor, so a derived record contains them all and the
    // base MinStoredBytes stays a valid lower bound for it.
    TriggerActionInfo::Fields(a, f);
    f.Field("startBombardment", a.startBombardment);
    f.Field("stopBombardment", a.stopBombardment);
}

// Overridden although the body looks the same as the base one: here *this has the derived type, so
// the two bombardment flags are included.
void ZandrelBombardmentActionInfo::Serialize(LevelRecordWriter& writer) const {
    level::WriteFields(*this, writer);
}

void ZandrelBombardmentActionInfo::Deserialize(LevelRecordReader& reader) {
    level::ReadFields(*this, reader);
}

// The actions: a count, then each action's type number followed by its record
// (which starts with the type again). A type number outside the table has no
// record class and nothing stored after it; it is skipped.
struct TriggerInfo::ActionList {
    // An empty list still stores its count, a 32-bit number, so the field never takes less than
    // this.
    static constexpr std::size_t MinBytes = 4;
    using List = std::shared_ptr<std::vector<std::shared_ptr<TriggerActionInfo>>>;

    static void Write(const List& actions, LevelRecordWriter& w) {
        // A null list is stored as a count of zero and therefore comes back from Read as an empty
        // list, not as null.
        w.WriteInt32(actions ? static_cast<std::int32_t>(actions->size()) : 0);
        if (!actions) return;
        for (const auto& action : *actions) {
            // The elements must not be null, because the type is read through the pointer. Two
            // actions are stored as 2, type, record, type, record.
            w.WriteInt32(static_cast<std::int32_t>(action->type));
            action->Serialize(w);
        }
    }

    static void Read(List& actions, LevelRecordReader& r) {
        // The records gather in a local list that is handed over at the end, so a throw part-way
        // leaves the caller's list as it was.
        auto list = std::make_shared<std::vector<std::shared_ptr<TriggerActionInfo>>>();
        // A type number outside the table stands alone (4 bytes), so that bounds the count.
        std::size_t n = r.CheckedCount(r.ReadInt32(), 4, "trigger action");
        for (std::size_t i = 0; i < n; ++i) {
            std::int32_t t = r.ReadInt32();
            // Only the type number has been consumed here, so the loop stays in step with the
            // data. The result can be shorter than the count: three entries with one unknown type
            // give two records.
            if (t < 0 || t > 21) continue;  // no record class: nothing stored for it
            // This is only a lower bound; a class with more fields can still run out of data
            // inside its own Deserialize.
            if (r.Remaining() < TriggerActionInfo::MinStoredBytes())
                throw LevelRecordError("a trigger action record is cut short");
            auto record = MakeActionRecord(t);
            record->Deserialize(r);
            // The record repeats its type; the class was chosen by the first one.
            if (auto inner = static_cast<std::int32_t>(record->type); inner != t)
                throw LevelRecordError(std::string("a trigger action stored as ") +
                                       ActionTypeName(static_cast<TriggerActionType>(t)) +
                                       " says it is of type " + std::to_string(inner));
            list->push_back(std::move(record));
        }
        actions = std::move(list);
    }
};

template <class Self, class F>
void TriggerInfo::Fields(Self& t, F& f) {
    // The extra argument selects how a member is stored: Cell for the two corners, ActionList for
    // the actions at the end.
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
    level::ReadFields(*this, reader);
    // The check looks at the finished object, so it has to follow the read of all the fields.
    CheckStoredValues(*this);
}

std::size_t TriggerInfo::MinStoredBytes() {
    return level::MinStoredBytesOf<TriggerInfo>();
}
