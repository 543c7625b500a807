#pragma once
// The actions on the terrain: an explosion, a collapse, a burn and a
// bombardment (once, or repeating for the rest of the level) at a cell, and the
// protection of a trigger's area from replayed destruction, which acts at level
// start and does nothing when run. Every peer runs them; in network play the
// host's start decides when and where the blast, the collapse, the burn and a
// bombardment's shots go off, and every peer sets off its own on one frame.

#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/trigger_action.hpp"
#include "triggers/trigger_info.hpp"

class ExplosionAction : public TriggerActionOf<ExplosionActionInfo> {
  public:
    void Start() override;
};

class CollapseAction : public TriggerActionOf<CollapseActionInfo> {
  public:
    void Start() override;
};

class BurnAction : public TriggerActionOf<BurnActionInfo> {
  public:
    void Start() override;
};

class BombardmentAction : public TriggerActionOf<BombardmentActionInfo> {
  public:
    // The repeats' spread: drawn from the level's seed and the action's id, so
    // that every peer fires the same pattern.
    int seed = 0;
    void AssignDeterministicIDs() override;
    void Start() override;
};

namespace World::LevelEdit::Triggers {
class ProtectAreaFromReplayedDestructionAction
    : public TriggerActionOf<ProtectAreaFromReplayedDestructionActionInfo> {};
}  // namespace World::LevelEdit::Triggers

// The scripted effects, also for other callers.
namespace scripted_destruction {
void Explosion(engine::Vector3 position, int damage);
void Collapse(engine::Vector3 position);
void Burn(engine::Vector3 position);
}  // namespace scripted_destruction
