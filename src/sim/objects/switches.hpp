#pragma once
// Switches: doodads a unit presses. The plain switch of the level data is bound
// to a level trigger (its trigger record is named after its cell and listed
// with the level's entity triggers): a press makes that trigger fire on the
// next frame, and the switch re-arms half a second later; the block under it
// turns to steel rather than vanish. The pressing unit's own peer (the host's
// for a press without a unit) asks the switch's owner, which decides, holds the
// press the decision delay and tells the others its moment, so every peer's
// switch counts the same presses on one frame; the owner's trigger fires, and
// every peer's trigger runtime runs it. A simple switch is
// a lever that sends a named operation to a target object, at once or after a
// delay.
// The operation names come from level and template data, so only the
// switchable operations listed here are ever sent.
//
// A mobile switch rides on a unit or an object (the pilot switch over an
// armoured suit, the up and down switches of a lift): the peer whose unit
// presses it sends the operation, with that unit, and takes it out of every
// peer's switch list when it is used once. The alternating one sends two
// operations in turn. The switch with details is a shop switch that shows its
// price and description when a hero comes near and is used once. The switches
// controller makes mobile switches from its templates.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "objects/doodad.hpp"
#include "units/told_word.hpp"

class Trigger;
class TriggerInfo;
class Unit;
class Mook;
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
    // not re-armed, or whose press waits for its moment, takes no press. The
    // owner holds the press it takes the decision delay and tells the others
    // its moment.
    void PressRequestRPC(Unit* activatingUnit);
    // The owner's word, on the others: the press is made at the moment `at` on
    // the owner's clock, the frame the owner makes it (a copy that has not
    // re-armed yet re-arms first, so every peer counts the same presses). A
    // moment that is not a number, or a second word while one waits, is
    // refused; a moment far ahead is held a second at most.
    void PressedRPC(Unit* activatingUnit, double at);
    // Whether a press waits for its moment here.
    bool pressWaits = false;
    // On the owner while its press waits: the pressing unit, the moment and
    // the peers its word went to.
    owners_word::Told pressTold;
    engine::Ref<Unit> pressingUnit;
    // The join state, once it has been pressed (nothing while it stands as
    // built): whether it is pressed, the time left until it re-arms and the
    // presses it counted, so a late copy of a switch that may be pressed once
    // stays pressed, and one that re-arms does so when the owner's does. With
    // them, for a peer that connected after the owner's word went (it heard
    // none of it), the press the owner holds, which the joiner's copy holds to
    // the owner's moment too. A re-arm time outside 0 to half a second, a count
    // past kMostJoinedPresses, or a press by no unit or at no moment the owner
    // holds one refuses the whole state.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // The time a press takes to re-arm.
    static constexpr float kReArmTime = 0.5f;
    static constexpr std::int32_t kMostJoinedPresses = 1000000;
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
    // Whether the remote call being run came from this peer or from the owner
    // of `unit`; for a call without a unit, from the host (or from anyone, when
    // `anyoneWithoutUnit`). A refusal is logged with `what`.
    static bool SentForOwnUnit(const engine::GameObject& receiver, const Unit* unit,
                               bool anyoneWithoutUnit, const char* what);
    // Sends a switchable operation to `target` (with the unit, when there is
    // one); a refused name or a target without it is logged.
    static void SendOperation(engine::GameObject& target, const std::string& name, Unit* unit,
                              bool withUnit);

  protected:
    // What a kind of switch adds to the join state: whether it has changed
    // from the switch as built, its own fields, and reading them back, which
    // refuses what is out of bounds and gives what applies them.
    virtual bool ChangedSinceBuilt() const;
    virtual void PackOwnJoinState(VantorStream& /*stream*/) {}
    virtual std::function<void()> ReadOwnJoinState(VantorStream& /*stream*/) {
        return [] {};
    }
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

  protected:
    // Its join state adds the time the lever shows pulled and the time left
    // before a delayed operation goes (each within its own setting).
    bool ChangedSinceBuilt() const override;
    void PackOwnJoinState(VantorStream& stream) override;
    std::function<void()> ReadOwnJoinState(VantorStream& stream) override;

  private:
    void Send();
};

class MobileSwitch : public Switch {
    KAVOX_COMPONENT(MobileSwitch, Switch)

  public:
    // The sign over the switch (a reaction bubble), or none.
    engine::Ref<engine::Component> bubble;
    float switchXRange = 20.0f, switchYRange = 20.0f;
    engine::Ref<engine::GameObject> affectedGameObject;
    std::string methodName;
    float delay = 0.0f, activationDelay = 0.0f;
    bool useOnce = true, used = false;
    // The sound set ("hit") played when a delayed operation goes; empty: none.
    std::string activateDelayedSoundEffect;
    float volume = 0.4f;
    engine::Ref<Unit> activatingUnit;
    bool shiftLowerLeftOnActivate = false;
    engine::Vector2 shiftLowerLeftAmount;

    // Pressed on the pressing unit's own peer, which sends the operation.
    void Press(Unit* unit) override { Activate(unit); }
    void Activate(Unit* unit) override;
    virtual void CallMethod();
    // Out of the switch list on every peer: sent by the peer whose unit used
    // it (that unit's owner; anyone else's is refused).
    void RemoveSwitchRPC(Unit* usedBy);
    void Start() override;
    void Update() override;
    void Collapse() override;

  protected:
    void ShiftSprite(float sign);
    // Its join state adds whether it has been used: a late copy of one used
    // once leaves the switch list as the owner's did.
    bool ChangedSinceBuilt() const override;
    void PackOwnJoinState(VantorStream& stream) override;
    std::function<void()> ReadOwnJoinState(VantorStream& stream) override;
};

class MobileSwitchAlternate : public MobileSwitch {
    KAVOX_COMPONENT(MobileSwitchAlternate, MobileSwitch)

  public:
    std::string alternateMethodName;
    bool alternate = false;
    bool mooksCanActivateAlternate = false;

    bool CanMooksActivate() override {
        return alternate ? mooksCanActivateAlternate : mooksCanActivate;
    }
    void Activate(Unit* unit) override;
    void CallMethod() override;
    // Flips the toggle and its look without sending anything (an alarm going
    // off does this).
    void Switch();

  protected:
    // Its join state adds which of its two operations comes next.
    bool ChangedSinceBuilt() const override;
    void PackOwnJoinState(VantorStream& stream) override;
    std::function<void()> ReadOwnJoinState(VantorStream& stream) override;
};

class SwitchWithDetails : public Switch {
    KAVOX_COMPONENT(SwitchWithDetails, Switch)

  public:
    engine::Ref<engine::GameObject> perkSprite;
    // The price sign (a reaction bubble), or none.
    engine::Ref<engine::Component> bubble;
    bool hidden = true;
    float reactRange = 48.0f, showDetailRange = 16.0f;
    bool canShowAroundEnemies = false;
    engine::Ref<engine::GameObject> descriptionObject;

    bool Used() const { return used_; }
    // What a press buys, for a shop that sells something.
    virtual void BuyThing(int /*playerNum*/) {}
    virtual void ShowCosts();
    virtual void HideCosts();
    virtual void ShowDescription();
    virtual void HideDescription();
    // Details hidden and used up.
    virtual void Deactivate();
    void ChangeSpriteFrame() override {}
    void Activate(Unit* unit) override;
    void Start() override;
    void Update() override;

  protected:
    // Its join state adds whether it has been used: a late copy of a used one
    // shows nothing and sells nothing more.
    bool ChangedSinceBuilt() const override;
    void PackOwnJoinState(VantorStream& stream) override;
    std::function<void()> ReadOwnJoinState(VantorStream& stream) override;

  private:
    bool used_ = false;
};

// Makes the mobile switches units and lifts carry.
class SwitchesController : public engine::Behaviour {
    KAVOX_COMPONENT(SwitchesController, engine::Behaviour)

  public:
    std::string pilotMookSwitchPrefab, goUpSwitchPrefab, goDownSwitchPrefab;

    static SwitchesController* Instance();
    // A switch at the mook plus the offset, wired to and carried by the mook.
    static MobileSwitch* CreatePilotMookSwitch(Mook& mook, engine::Vector3 offset);
    // Up and down switches wired to and carried by the object.
    static MobileSwitch* CreateGoUpSwitch(engine::GameObject& object, engine::Vector3 offset);
    static MobileSwitch* CreateGoDownSwitch(engine::GameObject& object, engine::Vector3 offset);

    void Awake() override;
    void OnDestroy() override;

  private:
    static MobileSwitch* Create(const std::string& prefab, engine::GameObject& target,
                                engine::Vector3 offset);
};
