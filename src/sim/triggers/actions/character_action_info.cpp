/*
 * Stores and describes the commands of a character action. CommandList writes the list as a count
 * followed by records of varying length and reads them back in the same order, so Write and Read
 * must change together. The text form names the command and adds its target or duration where the
 * kind uses them.
 */
#include "triggers/actions/character_action_info.hpp"

#include <sstream>

#include "map/record_fields.hpp"

namespace {

const char* CommandName(CharacterCommandType type) {
    switch (type) {
        case CharacterCommandType::Move:
            return "Move";
        case CharacterCommandType::Animation:
            return "Animation";
        case CharacterCommandType::AICommand:
            return "AICommand";
        case CharacterCommandType::DropBrainBox:
            return "DropBrainBox";
    }
    // Read casts the stored number without checking it, so a value outside the enum can arrive
    // here.
    return "Unknown";
}

// Each command: a target flag, the cell when set, then variant, time, kind and
// AI action.
struct CommandList {
    static constexpr std::size_t MinBytes = 4;
    // One byte for the flag and four values of 4 bytes make 17; a target adds 8, giving 25. The
    // count is checked against the smaller size, as a command may lack a target.
    static constexpr std::size_t kCommandBytes = 17;  // without a target

    static void Write(const std::vector<CharacterCommand>& commands, LevelRecordWriter& w) {
        w.WriteInt32(static_cast<std::int32_t>(commands.size()));
        for (const CharacterCommand& c : commands) {
            // The flag must come first, because it tells the reader whether two cell numbers
            // follow.
            w.WriteBoolean(c.hasTarget);
            if (c.hasTarget) {
                w.WriteInt32(c.target.collumn);
                w.WriteInt32(c.target.row);
            }
            w.WriteInt32(c.variant);
            w.WriteSingle(c.maxTime);
            w.WriteInt32(static_cast<std::int32_t>(c.type));
            w.WriteInt32(static_cast<std::int32_t>(c.aiCommandType));
        }
    }
    static void Read(std::vector<CharacterCommand>& commands, LevelRecordReader& r) {
        const std::size_t n = r.CheckedCount(r.ReadInt32(), kCommandBytes, "character command");
        // Commands are read into a separate list and moved over only at the end, so a read that
        // throws halfway leaves the old list untouched.
        std::vector<CharacterCommand> read(n);
        for (CharacterCommand& c : read) {
            c.hasTarget = r.ReadBoolean();
            if (c.hasTarget) {
                c.target.collumn = r.ReadInt32();
                c.target.row = r.ReadInt32();
            }
            c.variant = r.ReadInt32();
            c.maxTime = r.ReadSingle();
            c.type = static_cast<CharacterCommandType>(r.ReadInt32());
            c.aiCommandType = static_cast<EnemyActionType>(r.ReadInt32());
        }
        commands = std::move(read);
    }
};

}  // namespace

std::string CharacterCommand::ToString() const {
    std::ostringstream out;
    const std::string to = hasTarget ? " to " + target.ToString() : "";
    switch (type) {
        case CharacterCommandType::Move:
            out << "Move" << to;
            break;
        case CharacterCommandType::AICommand:
            out << "AI: " << EnemyActionTypeName(aiCommandType) << " " << to << ", " << maxTime;
            break;
        default:
            out << CommandName(type);
    }
    return out.str();
}

template <class Self, class F>
void CharacterActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("commandingVeks", a.commandingVeks);
    f.Field("characterTag", a.characterTag);
    f.Field("commands", a.commands, CommandList{});
}

TRIGGER_ACTION_RECORD_IO(CharacterActionInfo)
