/*
 * Gives an ActionObject its wire form and its readable text. The field list registers the record's
 * three members by name for the network code, next to the two enums, and ToString builds on the
 * action names for its output.
 */
#include "ai/action_object.hpp"

#include <sstream>

#include "ai/mental_state.hpp"
#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

// Self is a template parameter, so one field list can serve both a const action and one being
// filled in.
template <class Self, class F>
void WireTraits<ActionObject>::Fields(Self& a, F& f) {
    f.Record("gridPoint", a.gridPoint);
    f.Record("type", a.type);
    f.Payload("duration", a.duration);
}
KAVOX_WIRE_RECORD_CODE(ActionObject);
KAVOX_WIRE_ENUM(EnemyActionType, "EnemyActionType");
KAVOX_WIRE_ENUM(MentalState, "MentalState");

const char* EnemyActionTypeName(EnemyActionType type) {
    // Looked up by the enum's number, so the order here must follow EnemyActionType; a new action
    // needs its name at the same position and the bound below raised.
    static const char* const names[] = {"Wait",
                                        "Fire",
                                        "Move",
                                        "LookForEnemy",
                                        "GreetPlayer",
                                        "QuestionMark",
                                        "FacePoint",
                                        "BecomeIdle",
                                        "UseSpecial",
                                        "UseSpecial2",
                                        "UseSpecial3",
                                        "UseSpecial4",
                                        "PlaySpecialSound",
                                        "FollowPath",
                                        "BecomeAlert",
                                        "BecomePanicked",
                                        "Hover",
                                        "Stomp",
                                        "Jump",
                                        "Reassess",
                                        "Laugh"};
    const auto i = static_cast<int>(type);
    // The 21 names cover 0 to 20; -1 or 21 gives "?" instead of reading outside the table.
    return i >= 0 && i <= 20 ? names[i] : "?";
}

std::string ActionObject::ToString() const {
    std::ostringstream s;
    // The duration uses the stream's default format, so 2.0 prints as "2".
    s << EnemyActionTypeName(type) << ", "
      << (gridPoint ? gridPoint->ToString() : std::string("no gridpoint")) << ", " << duration;
    return s.str();
}
