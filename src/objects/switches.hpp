#pragma once
// Switches: doodads a unit presses. The plain switch of the level data is bound
// to a level trigger (its trigger record is named after its cell and listed
// with the level's entity triggers): a press makes that trigger fire on the next
// frame, and the switch re-arms half a second later; the block under it turns to
// steel rather than vanish. A press is made on the pressing unit's own peer (the
// host's for a press without a unit) goes to the switch's owner, which decides
// and tells every peer, so every peer's switch counts the same presses; the
// owner's trigger fires, which every peer's trigger runtime then runs. A simple switch is a lever
// that sends a named operation to a target object, at once or after a delay.
// The operation names come from level and template data, so only the
// switchable operations listed here are ever sent.

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "objects/doodad.hpp"

class Trigger;
class TriggerInfo;
class Unit;
namespace engine {
class SpriteSM;
}

class Switch : public Doodad {
    KAVOX_COMPONENT(Switch, Doodad)

  public:
    // What pulling the switch sets off (the record's trigger).
    std::shared_ptr<TriggerInfo> triggerInfo;
    // The live trigger the level's trigger runtime keeps for it.
    std::shared_ptr<Trigger> trigger;
    // The sound set played on a press ("hit"); empty: silent.
    std::string soundEffect;
    bool hasBeenActivated = false;
    bool repeatable = true;
    // Whether enemy soldiers may pull it too.
    bool mooksCanActivate = false;
    float resetDelay = 0.0f;
    // Presses that set its trigger off.
    int timesTriggered = 0;

    virtual bool CanMooksActivate() { return mooksCanActivate; }
    // A unit presses it. The pressing unit's own peer (the host's for a press
    // without a unit) asks the switch's owner, which decides and tells every
    // peer; offline the press is made at once.
    virtual void Press(Unit* activatingUnit);
    // The ask, on the owner: from the pressing unit's owner, or from the host
    // for a press without a unit; anyone else's is refused. A switch that has
    // not re-armed takes no press.
    void PressRequestRPC(Unit* activatingUnit);
    // The owner's word, on every peer: the press is made (a copy that has not
    // re-armed yet re-arms first, so every peer counts the same presses).
    void PressedRPC(Unit* activatingUnit);
    // The press itself, on this peer only.
    virtual void Activate(Unit* activatingUnit);
    // Registers a new live trigger from the record.
    void ResetTrigger();
    // Ready for the next press: the lever back up, the trigger re-armed.
    void ReArm();
    virtual void ChangeSpriteFrame();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A switch stays where it is put and never collapses.
    void AttachDoodadToGround() override {}
    void Collapse() override {}

    // Whether `name` is one of the operations a switch may send.
    static bool IsSwitchableOperation(std::string_view name);
};

class SimpleSwitch : public Switch {
    KAVOX_COMPONENT(SimpleSwitch, Switch)

  public:
    engine::SpriteSM* sprite = nullptr;
    engine::Vector2 deactivatedLowerLeft, activatedLowerLeft;
    engine::Ref<engine::GameObject> affectedGameObject;
    std::string methodName;
    float activateTime = 1.0f, activateCounter = 0.0f;
    float delay = 0.0f, activationDelay = 0.0f;

    void Activate(Unit* activatingUnit) override;
    void Start() override;
    void Update() override;

  private:
    void Send();
};
