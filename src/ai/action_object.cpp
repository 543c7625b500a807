/*
 * Hands an action's cell, kind and duration, in that fixed order, to whichever field visitor it is
 * given.
 */
#include "ai/action_object.hpp"

#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

template <class Self, class F>
void WireTraits<ActionObject>::Fields(Self& a, F& f) {
    f.Record("gridPoint", a.gridPoint);
    f.Record("type", a.type);
    f.Payload("duration", a.duration);
}
KAVOX_WIRE_RECORD_CODE(ActionObject);
KAVOX_WIRE_ENUM(EnemyActionType, "EnemyActionType");
