#pragma once
// The stored records of the actions on game state: a trigger variable, a system
// message or countdown, the players' heroes, lives and specials, the level's
// hero pool, and a named handler called on tagged objects or on the heroes.

#include <cstdint>
#include <string>
#include <vector>

#include "heroes/hero_type.hpp"
#include "triggers/trigger_info.hpp"

class VariableActionInfo : public TriggerActionInfo {
  public:
    enum class VariableManipulation : std::int32_t {
        Increment = 0,
        Decrement = 1,
        Set = 2,
        IncrementOverTime = 3,
        DecrementOverTime = 4,
    };

    VariableActionInfo() { type = TriggerActionType::Variable; }

    std::optional<std::string> variableName = std::string("Variable1");
    VariableManipulation manipulation = VariableManipulation::Increment;
    float alterByValue = 1.0f;

    // "Variable (Increment)".
    std::string ToString() const override;
    TRIGGER_ACTION_RECORD(VariableActionInfo)
};

enum class SystemActionType : std::int32_t {
    InfoBarText = 0,
    HighlightPlayer = 1,
    StartCountdown = 2
};

class SystemActionInfo : public TriggerActionInfo {
  public:
    SystemActionInfo() { type = TriggerActionType::System; }

    SystemActionType systemType = SystemActionType::InfoBarText;
    std::optional<std::string> text;
    std::int32_t playernum = 0;

    TRIGGER_ACTION_RECORD(SystemActionInfo)
};

class VekChangeActionInfo : public TriggerActionInfo {
  public:
    VekChangeActionInfo() { type = TriggerActionType::VekChange; }

    // The most lives and specials a stored record gives.
    static constexpr std::int32_t kMaxLives = 99;
    static constexpr std::int32_t kMaxSpecials = 99;

    std::int32_t playerNumAffected = 1;  // 1 to 4, or 5 for every player
    std::int32_t specialsCount = -1;     // negative: no change
    HeroType heroType = HeroType::None;  // None: no change
    std::int32_t changeLives = -1;       // 0 or less: no change

    // Lives and specials clamped to their most; a hero number must name a hero.
    void CheckRead() override;
    TRIGGER_ACTION_RECORD(VekChangeActionInfo)
};

class ChangeAvailableVeksActionInfo : public TriggerActionInfo {
  public:
    ChangeAvailableVeksActionInfo() { type = TriggerActionType::ChangeAvailableVeks; }

    std::vector<HeroType> allowableHeros;

    // Every hero number must name a hero.
    void CheckRead() override;
    TRIGGER_ACTION_RECORD(ChangeAvailableVeksActionInfo)
};

class ExecuteFunctionActionInfo : public TriggerActionInfo {
  public:
    ExecuteFunctionActionInfo() { type = TriggerActionType::ExecuteFunction; }

    std::optional<std::string> entity;
    std::optional<std::string> function;
    std::optional<std::string> variableName;
    std::optional<std::string> parameter;
    bool useScriptedVariable = false;
    bool callFunctionOnVeks = false;

    TRIGGER_ACTION_RECORD(ExecuteFunctionActionInfo)
};
