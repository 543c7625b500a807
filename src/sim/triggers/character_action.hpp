#pragma once
// A trigger action that drives units through one shared list of commands: walk
// to a cell, wait, let the unit's AI run one action, drop a brain box. The units
// are the level objects with a tag, or the heroes of every playing player. A
// commanded unit stops its own input and thinking, asks for its current command
// each frame and reports each one done; the action is done when every unit has
// worked through the list. Every peer runs it on its own copies of the units.

#include <memory>
#include <vector>

#include "engine/object/ref.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/trigger_action.hpp"

class TestMarvadiAnim;
class Unit;

class CharacterAction : public TriggerActionOf<CharacterActionInfo>,
                        public std::enable_shared_from_this<CharacterAction> {
  public:
    std::vector<engine::Ref<Unit>> characters;
    float timeOnCurrentCommand = 0;
    std::vector<int> currentCommandIndices;

    void Start() override;
    void Update() override;

    // The unit's current command, or null when it is not commanded or done.
    CharacterCommand* GetCurrentCommand(int characterIndex);
    virtual CharacterCommand* GetCurrentCommand(TestMarvadiAnim* unit);
    // The unit finished its current command: it moves on to the next.
    virtual void CompleteCurrentCommand(TestMarvadiAnim* unit);
    void AddAICommand(int characterIndex);

  private:
    int IndexOf(const Unit* unit) const;
    void Mark(Unit& unit);
    void Release(Unit& unit);
    void BeginCommand(int characterIndex);
};
