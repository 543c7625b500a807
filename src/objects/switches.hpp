#pragma once
// Switches: doodads a unit presses. The plain switch of the level data is bound
// to a level trigger (its trigger record is named after its cell and listed
// with the level's entity triggers) and re-arms half a second after a press; the
// block under it turns to steel rather than vanish. A simple switch is a lever
// that sends a named operation to a target object, at once or after a delay.
// The operation names come from level and template data, so only the
// switchable operations listed here are ever sent.

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "objects/doodad.hpp"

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
    // The sound set played on a press ("hit"); empty: silent.
    std::string soundEffect;
    bool hasBeenActivated = false;
    bool repeatable = true;
    // Whether enemy soldiers may pull it too.
    bool mooksCanActivate = false;
    float resetDelay = 0.0f;
    // Presses that reached its trigger (the level's trigger runtime reads them).
    int timesTriggered = 0;

    virtual bool CanMooksActivate() { return mooksCanActivate; }
    virtual void Activate(Unit* activatingUnit);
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
