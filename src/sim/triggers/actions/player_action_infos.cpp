/*
 * Lists the stored fields of each game-state record, pairing a text name with the member that
 * holds the value. Each Fields template passes the record to the base class first and then hands
 * its own members to the visitor f. Because both the record type and the visitor are template
 * parameters, one list can serve different passes over the same fields. CheckRead then bounds
 * values where a record needs it.
 */
#include "triggers/actions/player_action_infos.hpp"

#include <algorithm>

#include "map/record_fields.hpp"
#include "triggers/actions/action_fields.hpp"

// The quoted string is the only name the visitor gets, so a member can be renamed freely, but the
// string must stay as stored levels have it.
template <class Self, class F>
void VariableActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("alterByValue", a.alterByValue);
    f.Field("variableName", a.variableName);
    f.Field("manipulation", a.manipulation);
}

TRIGGER_ACTION_RECORD_IO(VariableActionInfo)

std::string VariableActionInfo::ToString() const {
    // The manipulation's number is used directly as the index, so the order here must follow the
    // enum: Set is 2 and reads names[2].
    static const char* const names[] = {"Increment", "Decrement", "Set", "IncrementOverTime",
                                        "DecrementOverTime"};
    const auto i = static_cast<std::int32_t>(manipulation);
    // The range test keeps a number the enum does not have from reading past the table; 7 gives
    // "Variable (Unknown)".
    return std::string("Variable (") + (i >= 0 && i < 5 ? names[i] : "Unknown") + ")";
}

template <class Self, class F>
void SystemActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("playernum", a.playernum);
    f.Field("text", a.text);
    f.Field("systemType", a.systemType);
}

TRIGGER_ACTION_RECORD_IO(SystemActionInfo)

template <class Self, class F>
void VekChangeActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("playerNumAffected", a.playerNumAffected);
    f.Field("specialsCount", a.specialsCount);
    f.Field("changeLives", a.changeLives);
    f.Field("heroType", a.heroType);
}

TRIGGER_ACTION_RECORD_IO(VekChangeActionInfo)

void VekChangeActionInfo::CheckRead() {
    // Only the upper end is bounded: 150 becomes 99, while -1 passes through and still means no
    // change.
    changeLives = std::min(changeLives, kMaxLives);
    specialsCount = std::min(specialsCount, kMaxSpecials);
}

template <class Self, class F>
void ChangeAvailableVeksActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("allowableHeros", a.allowableHeros, level::IntList{});
}

TRIGGER_ACTION_RECORD_IO(ChangeAvailableVeksActionInfo)

void ChangeAvailableVeksActionInfo::CheckRead() {}

template <class Self, class F>
void ExecuteFunctionActionInfo::Fields(Self& a, F& f) {
    TriggerActionInfo::Fields(a, f);
    f.Field("useScriptedVariable", a.useScriptedVariable);
    f.Field("callFunctionOnVeks", a.callFunctionOnVeks);
    f.Field("entity", a.entity);
    f.Field("function", a.function);
    f.Field("variableName", a.variableName);
    f.Field("parameter", a.parameter);
}

TRIGGER_ACTION_RECORD_IO(ExecuteFunctionActionInfo)
