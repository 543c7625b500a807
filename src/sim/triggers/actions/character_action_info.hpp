#pragma once
// The stored record of a character action: the units it commands (those with a
// tag, or every playing hero) and the one list of commands each of them works
// through: walk to a cell, wait, run one AI action, drop a brain box.

#include <cstdint>
#include <string>
#include <vector>

#include "ai/enemy_action_type.hpp"
#include "triggers/trigger_info.hpp"

enum class CharacterCommandType : std::int32_t {
    Move = 0,
    Animation = 1,
    AICommand = 2,
    DropBrainBox = 3,
};

struct CharacterCommand {
    CharacterCommandType type = CharacterCommandType::Move;
    // The target cell of a move or an AI action, as stored (no load offsets);
    // meaningful only while hasTarget is set.
    GridPoint target;
    bool hasTarget = false;
    std::int32_t variant = 0;  // stored, never used
    float maxTime = 5.0f;      // a hero's time-out; an AI action's duration
    EnemyActionType aiCommandType = EnemyActionType::Wait;

    // "Move to C:3 R:4", "AI: FollowPath  to C:3 R:4, 5", "Animation".
    std::string ToString() const;
};

class CharacterActionInfo : public TriggerActionInfo {
  public:
    CharacterActionInfo() { type = TriggerActionType::Character; }

    bool commandingVeks = false;
    std::optional<std::string> characterTag = std::string();
    std::vector<CharacterCommand> commands;

    TRIGGER_ACTION_RECORD(CharacterActionInfo)
};
