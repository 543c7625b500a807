#pragma once
// A trigger action that drives units through a list of commands: walk to a cell,
// play an animation, let the unit's brain act, drop a brain box. A unit under its
// control asks for its current command each frame and reports when it is done.
// The trigger actions fill these in; the base has no command.

#include "map/grid_point.hpp"

class TestMarvadiAnim;

enum class CharacterCommandType : int {
    Move = 0,
    Animation = 1,
    AICommand = 2,
    DropBrainBox = 3,
};

struct CharacterCommand {
    CharacterCommandType type = CharacterCommandType::Move;
    GridPoint target;
};

class CharacterAction {
  public:
    virtual ~CharacterAction() = default;
    // The unit's current command, or null.
    virtual CharacterCommand* GetCurrentCommand(TestMarvadiAnim*) { return nullptr; }
    // Ends the unit's current command and moves on to the next.
    virtual void CompleteCurrentCommand(TestMarvadiAnim*) {}
};
