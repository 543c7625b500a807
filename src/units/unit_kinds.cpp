// The registration tables of the unit bases: their synced properties and the
// remote calls other peers may make on them.

#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "units/kavox_object.hpp"
#include "units/networked_unit.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(KavoxObject) {
    t.Property("X", &KavoxObject::X, &KavoxObject::SetX);
    t.Property("Y", &KavoxObject::Y, &KavoxObject::SetY);
    AllowedRPC(t, "Disturb", &KavoxObject::Disturb);
}

KAVOX_REGISTER(NetworkedUnit) {
    t.Property("XY", &NetworkedUnit::XY, &NetworkedUnit::SetXYProperty, {"Syncronize"});
    t.Property("DirectionSynced", &NetworkedUnit::DirectionSynced,
               &NetworkedUnit::SetDirectionSynced, {"Syncronize:step"});
}

KAVOX_REGISTER(Unit) {
    AllowedRPC(t, "HeadShot", &Unit::HeadShot);
    AllowedRPC(t, "Damage", &Unit::Damage);
    AllowedRPC(t, "Knock", &Unit::Knock);
    AllowedRPC(t, "SetPositionAndVelocity", &Unit::SetPositionAndVelocity);
    AllowedRPC(t, "DeathRPC", &Unit::DeathRPC);
    AllowedRPC(t, "QuietDeathRPC", &Unit::QuietDeathRPC);
    AllowedRPC(t, "PilotUnitRPC", &Unit::PilotUnitRPC);
    AllowedRPC(t, "SetTargetPlayerNum", &Unit::SetTargetPlayerNum);
}

KAVOX_REGISTER(TestMarvadiAnim) {
    t.Property("InputBits", &TestMarvadiAnim::InputBits, &TestMarvadiAnim::SetInputBits,
               {"Syncronize:step"});
    t.Property("invulnerableTime", &TestMarvadiAnim::invulnerableTime,
               &TestMarvadiAnim::SetInvulnerableTime);
    AllowedRPC(t, "SetSpecialAmmoRPC", &TestMarvadiAnim::SetSpecialAmmoRPC);
    AllowedRPC(t, "SetGestureAnimation", &TestMarvadiAnim::SetGestureAnimation);
    AllowedRPC(t, "ShowCharacterInternal", &TestMarvadiAnim::ShowCharacterInternal);
}
