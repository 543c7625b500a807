#pragma once
// One command of the level's triggers to the helicopter boss: teleport it (or
// make it, when the level has none yet), send it along cells, set its speed,
// switch its guns and bombs, or lock the camera to it and free it again.
// Every peer runs the action on its own boss, so the peers' bosses fly alike
// and no call passes between them.

#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/trigger_action.hpp"

class MammothKopterCommandAction : public TriggerActionOf<MammothKopterCommandActionInfo> {
  public:
    void Start() override;
};
