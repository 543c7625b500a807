// The registration tables of the unit bases: their synced properties and the
// remote calls other peers may make on them.

#include "net/rpc_security.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "units/character_controller.hpp"
#include "units/kavox_object.hpp"
#include "units/networked_unit.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(KavoxObject) {
    t.Property("X", &KavoxObject::X, &KavoxObject::SetX);
    t.Property("Y", &KavoxObject::Y, &KavoxObject::SetY);
    // Whoever saw what shook the object tells the others: its owner, or a peer
    // with a unit near enough to have stepped on it or shot it (checked in the
    // call).
    AllowedRPC(t, "Disturb", &KavoxObject::DisturbFromPeer, RpcRule::Anyone);
}

KAVOX_REGISTER(NetworkedUnit) {
    t.Property("XY", &NetworkedUnit::XY, &NetworkedUnit::SetXYProperty, {"Syncronize"});
    t.Property("DirectionSynced", &NetworkedUnit::DirectionSynced,
               &NetworkedUnit::SetDirectionSynced, {"Syncronize:step"});
}

KAVOX_REGISTER(Unit) {
    // The hit's decider tells the others, whoever owns the unit: a forwarded hit
    // runs only when its sender is that decider, the game mode lets the shooter
    // hurt the unit and the unit is within the shooter's reach; a knock and the
    // place it left come from the owner or a peer that could have decided a hit
    // on the unit there (checked in the calls, ForwardedHits).
    AllowedRPC(t, "HeadShot", &Unit::HeadShotFromPeer, RpcRule::Anyone);
    AllowedRPC(t, "Damage", &Unit::DamageFromPeer, RpcRule::Anyone);
    AllowedRPC(t, "Knock", &Unit::KnockFromPeer, RpcRule::Anyone);
    AllowedRPC(t, "SetPositionAndVelocity", &Unit::SetPositionAndVelocityFromPeer, RpcRule::Anyone);
    // The unit's owner tells of its death, or a peer that could have decided a
    // hit on it there; a hero's end only its owner (checked in the call,
    // ForwardedHits).
    AllowedRPC(t, "DeathRPC", &Unit::DeathRPC, RpcRule::Anyone);
    AllowedRPC(t, "QuietDeathRPC", &Unit::QuietDeathRPC, RpcRule::Anyone);
    // The reviver's owner (the host without a reviver), checked in the call.
    AllowedRPC(t, "ReviveRPC", &Unit::ReviveRPC, RpcRule::Anyone);
    // Sent by the owner of the pilot, not of the unit piloted (checked in the
    // call against the pilot).
    AllowedRPC(t, "PilotUnitRPC", &Unit::PilotUnitFromPeer, RpcRule::Anyone);
    AllowedRPC(t, "SetTargetPlayerNum", &Unit::SetTargetPlayerNum, RpcRule::OwnerOrHost);
}

KAVOX_REGISTER(TestMarvadiAnim) {
    t.Property("InputBits", &TestMarvadiAnim::InputBits, &TestMarvadiAnim::SetInputBits,
               {"Syncronize:step"});
    // What the unit rides, and its place relative to it (after XY, so that a
    // riding unit's place on its parent wins).
    t.Property("SyncParent", &TestMarvadiAnim::SyncParent, &TestMarvadiAnim::SetSyncParent,
               {"Syncronize"});
    t.Property("SyncParentedPosition", &TestMarvadiAnim::SyncParentedPosition,
               &TestMarvadiAnim::SetSyncParentedPosition, {"Syncronize"});
    t.Property("ZiplineRide", &TestMarvadiAnim::SyncZiplineRide,
               &TestMarvadiAnim::SetSyncZiplineRide, {"Syncronize:step"});
    t.Property("SyncedHealth", &TestMarvadiAnim::SyncedHealth, &TestMarvadiAnim::SetSyncedHealth,
               {"Syncronize:step"});
    // The map's spawn set-up, from the host that made the unit.
    AllowedRPC(t, "SetSpawnState", &TestMarvadiAnim::SetSpawnState, RpcRule::OwnerOnly);
    // A late joiner's copy asks the owner for its join state again (any peer;
    // each is answered once, and only itself); the state comes from the owner.
    AllowedRPC(t, "FreshJoinStateRequest", &TestMarvadiAnim::FreshJoinStateRequest,
               RpcRule::Anyone);
    AllowedRPC(t, "FreshJoinState", &TestMarvadiAnim::FreshJoinState, RpcRule::OwnerOnly);
    // The unit's owner throws what it holds.
    AllowedRPC(t, "ReleaseGrenadeRPC", &TestMarvadiAnim::ReleaseGrenadeRPC, RpcRule::OwnerOnly);
    t.Property("invulnerableTime", &TestMarvadiAnim::invulnerableTime,
               &TestMarvadiAnim::SetInvulnerableTime);
    AllowedRPC(t, "SetSpecialAmmoRPC", &TestMarvadiAnim::SetSpecialAmmoRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetGestureAnimation", &TestMarvadiAnim::SetGestureAnimation, RpcRule::OwnerOnly);
    AllowedRPC(t, "ShowCharacterInternal", &TestMarvadiAnim::ShowCharacterInternal,
               RpcRule::OwnerOnly);
    // The owner tears its hero apart; anyone an enemy (checked in the call).
    AllowedRPC(t, "GibRPC", &TestMarvadiAnim::GibRPC, RpcRule::Anyone);
    // The hero's owner saw it step into the exit portal.
    AllowedRPC(t, "SuckIntoPortal", &TestMarvadiAnim::SuckIntoPortal, RpcRule::OwnerOnly);
    // Acid and face huggers: anyone for an enemy (the peer that hurt it), only the
    // owner for a hero (checked in the calls).
    AllowedRPC(t, "CoverInAcidRPC", &TestMarvadiAnim::CoverInAcidRPC, RpcRule::Anyone);
    AllowedRPC(t, "RemoveAcidRPC", &TestMarvadiAnim::RemoveAcidRPC, RpcRule::Anyone);
    AllowedRPC(t, "InseminateRPC", &TestMarvadiAnim::InseminateRPC, RpcRule::Anyone);
    AllowedRPC(t, "RecoverFromInseminatioRPC", &TestMarvadiAnim::RecoverFromInseminatioRPC,
               RpcRule::Anyone);
    // The chest burst is decided by the host, which makes the alien.
    AllowedRPC(t, "ReleaseAlien", &TestMarvadiAnim::ReleaseAlien, RpcRule::HostOnly);
    // The owner of the unit that connected a high five.
    AllowedRPC(t, "HighFiveBoost", &TestMarvadiAnim::HighFiveBoost, RpcRule::OwnerOnly);
    // A vote against an idle hero goes to the host, which takes it from a peer
    // whose hero stands beside it and does not own it; only the host starts the
    // kick on every peer.
    AllowedRPC(t, "VoteKickRPC", &TestMarvadiAnim::VoteKickRPC, RpcRule::Self);
    AllowedRPC(t, "KickRPC", &TestMarvadiAnim::KickRPC, RpcRule::HostOnly);
}
