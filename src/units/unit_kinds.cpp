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
    AllowedRPC(t, "Disturb", &KavoxObject::Disturb, RpcRule::Anyone);
}

KAVOX_REGISTER(NetworkedUnit) {
    t.Property("XY", &NetworkedUnit::XY, &NetworkedUnit::SetXYProperty, {"Syncronize"});
    t.Property("DirectionSynced", &NetworkedUnit::DirectionSynced,
               &NetworkedUnit::SetDirectionSynced, {"Syncronize:step"});
}

KAVOX_REGISTER(Unit) {
    // Whoever hits a unit tells the others, whoever owns it.
    AllowedRPC(t, "HeadShot", &Unit::HeadShot, RpcRule::Anyone);
    AllowedRPC(t, "Damage", &Unit::Damage, RpcRule::Anyone);
    AllowedRPC(t, "Knock", &Unit::Knock, RpcRule::Anyone);
    AllowedRPC(t, "SetPositionAndVelocity", &Unit::SetPositionAndVelocity, RpcRule::Anyone);
    AllowedRPC(t, "DeathRPC", &Unit::DeathRPC, RpcRule::Anyone);
    AllowedRPC(t, "QuietDeathRPC", &Unit::QuietDeathRPC, RpcRule::Anyone);
    // Sent by the owner of the pilot, not of the unit piloted.
    AllowedRPC(t, "PilotUnitRPC", &Unit::PilotUnitRPC, RpcRule::Anyone);
    AllowedRPC(t, "SetTargetPlayerNum", &Unit::SetTargetPlayerNum, RpcRule::OwnerOrHost);
}

KAVOX_REGISTER(TestMarvadiAnim) {
    t.Property("InputBits", &TestMarvadiAnim::InputBits, &TestMarvadiAnim::SetInputBits,
               {"Syncronize:step"});
    t.Property("invulnerableTime", &TestMarvadiAnim::invulnerableTime,
               &TestMarvadiAnim::SetInvulnerableTime);
    AllowedRPC(t, "SetSpecialAmmoRPC", &TestMarvadiAnim::SetSpecialAmmoRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetGestureAnimation", &TestMarvadiAnim::SetGestureAnimation, RpcRule::OwnerOnly);
    AllowedRPC(t, "ShowCharacterInternal", &TestMarvadiAnim::ShowCharacterInternal,
               RpcRule::OwnerOnly);
}
