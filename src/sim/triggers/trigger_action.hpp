#pragma once
// A live action of a fired trigger. The runtime counts its time offset down,
// then calls Start; an action that goes on over time is Busy and gets Update
// every frame until it sets itself Done (or is ended from outside), and a Done
// action is dropped at the end of that frame. Start and Update never change the
// runtime's list of actions: actions end only by their state.

#include <memory>
#include <string>

#include "net/ids.hpp"
#include "triggers/trigger_info.hpp"

enum class TriggerActionState : int { Waiting = 0, Busy = 1, Done = 2 };

class TriggerAction {
  public:
    virtual ~TriggerAction() = default;

    float timeOffsetLeft = 0.0f;
    // Every action of an enemy-death trigger: its countdown runs whatever its state.
    bool repeat = false;
    TriggerActionState state = TriggerActionState::Waiting;
    // Set once Start or Update has thrown: the action is retired for the level.
    bool failed = false;

    virtual TriggerActionInfo& Info() = 0;
    virtual void SetInfo(std::shared_ptr<TriggerActionInfo> info) = 0;
    virtual void Update() {}
    virtual void Start() {}
    // Back to Waiting with the full time offset.
    virtual void Reset() {
        state = TriggerActionState::Waiting;
        timeOffsetLeft = Info().timeOffset;
    }
    // Actions that remote calls address, or that make networked things, take
    // their ids here, as they are built: every peer builds them in one order.
    virtual void AssignDeterministicIDs() {}

    // "Trigger Action: Explosion ".
    std::string ToString() { return "Trigger Action: " + Info().ToString() + " "; }
};

// An action with its own kind of record.
template <class Record>
class TriggerActionOf : public TriggerAction {
  public:
    std::shared_ptr<Record> info = std::make_shared<Record>();

    TriggerActionInfo& Info() override { return *info; }
    void SetInfo(std::shared_ptr<TriggerActionInfo> record) override {
        if (auto typed = std::dynamic_pointer_cast<Record>(record)) info = std::move(typed);
    }
};
