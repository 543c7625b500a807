#pragma once
// An owner's word about one of its units that every peer, the owner too,
// carries out on one frame: the decision delay after the owner decided, on the
// owner's clock (a copy hears of it a frame or more later), held as a hit on
// the unit is held. One word waits on a unit at a time; a unit dead by its
// moment does nothing.

#include <cmath>
#include <functional>

#include "engine/object/ref.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "units/forwarded_hits.hpp"

namespace owners_word {

// What runs at the word's moment: the unit's `carryOut`, unless it has gone or
// died meanwhile; the word waits no more.
template <class U>
std::function<void()> WhenDue(U& unit, bool U::*waits, void (U::*carryOut)()) {
    return [u = engine::Ref<U>(&unit), waits, carryOut] {
        U* p = u.get();
        if (p == nullptr) return;
        p->*waits = false;
        if (p->health > 0) (p->*carryOut)();
    };
}

// On the owner: holds the unit's `carryOut` to the decision delay and tells the
// others its moment by `call` (a remote call taking the moment), unless a word
// already waits on the unit.
template <class U>
void Decide(U& unit, bool U::*waits, const char* call, void (U::*carryOut)()) {
    if (unit.*waits) return;
    unit.*waits = true;
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(&unit, PID(), WhenDue(unit, waits, carryOut));
    Networking::RPC(PID::TargetOthers(), RpcSignature(unit, call), m.onArrival, m.at);
}

// On a copy, in the owner's call: holds `carryOut` to the moment `at` (a second
// at most, however far ahead it stands); a moment that is not a number, or a
// word while one waits, is refused and logged as `what`.
template <class U>
void Take(U& unit, bool U::*waits, double at, const char* what, void (U::*carryOut)()) {
    const auto refuse = [what](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), what, why);
    };
    if (!std::isfinite(at)) return refuse("its moment is not a number.");
    if (unit.*waits) return refuse("one already waits on it.");
    unit.*waits = true;
    MapController::HoldForwardedUnitHit(ForwardedHits::ClockOf(unit), at,
                                        WhenDue(unit, waits, carryOut));
}

}  // namespace owners_word
