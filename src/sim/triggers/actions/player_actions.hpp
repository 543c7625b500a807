#pragma once
// The actions on game state: a trigger variable, a system message or the start
// countdown, the players' lives and specials, the level's hero pool, and a named
// handler called on tagged objects or on the heroes. Every peer runs them on its
// own state.

#include <optional>
#include <string>

#include "triggers/actions/player_action_infos.hpp"
#include "triggers/trigger_action.hpp"

class VariableAction : public TriggerActionOf<VariableActionInfo> {
  public:
    void Start() override;
    void Update() override;
};

class SystemAction : public TriggerActionOf<SystemActionInfo> {
  public:
    void Start() override;
};

class VekChangeAction : public TriggerActionOf<VekChangeActionInfo> {
  public:
    void Start() override;
};

class ChangeAvailableVeksAction : public TriggerActionOf<ChangeAvailableVeksActionInfo> {
  public:
    void Start() override;
};

// Level data names the handler as text. Only the handlers of the allow-list run,
// each on the component kind it belongs to and with the argument kind it takes.
class ExecuteFunctionAction : public TriggerActionOf<ExecuteFunctionActionInfo> {
  public:
    enum class Argument { None, Number, Text };

    // Set when the record names no allowed handler: the action then does nothing.
    bool refused = false;

    void Start() override;
    // The argument kind the record passes.
    Argument ArgumentKind() const;
    // Whether the allow-list holds a handler of that name taking that argument.
    static bool IsAllowed(const std::string& function, Argument argument);
};

// An action kind the game does not run yet (creatures, vehicles, weather): it
// ends at once.
class UnplayedAction : public TriggerAction {
  public:
    std::shared_ptr<TriggerActionInfo> info;
    TriggerActionInfo& Info() override { return *info; }
    void SetInfo(std::shared_ptr<TriggerActionInfo> record) override { info = std::move(record); }
    void Start() override { state = TriggerActionState::Done; }
};
