#pragma once
// A level event: the scripted lever by which a trigger ends the level, sends the
// players on to another level, arms and disarms triggers, stops actions, shows
// texts with live variable values, changes the music, calls, sends away and
// places the helicopters, opens the exit portal, teleports the heroes, hurts
// tagged doodads, fades, and moves, zooms, shakes and releases the camera. The
// level's outcome and a change of level are decided by the host alone, which
// tells the other peers; every other event acts on each peer's own copy of the
// level.

#include <string>

#include "triggers/actions/level_event_action_info.hpp"
#include "triggers/trigger_action.hpp"

class LevelEventAction : public TriggerActionOf<LevelEventActionInfo> {
  public:
    void Start() override;
    void Update() override;

    // The first "%name" in a text replaced by the trigger variable's value ("" when
    // it does not exist): "%timer seconds left!" -> "13 seconds left!".
    static std::string FormatString(const std::string& str, bool displayDecimals, bool isLocalised);
    // "12.6" with decimals, else "13"; "" for a variable never set.
    static std::string GetVariableValue(const std::string& variableName, bool displayDecimals);
    // Whether the event decides the level's outcome or changes the level.
    static bool EndsOrChangesLevel(LevelEventActionType type);

  private:
    void CallLaserBeam();
};
