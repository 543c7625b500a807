#pragma once
// An owner's word about one of its units that every peer, the owner too,
// carries out on one frame: the decision delay after the owner decided, on the
// owner's clock (a copy hears of it a frame or more later), held as a hit on
// the unit is held. One word waits on a unit at a time; a unit dead by its
// moment does nothing.
//
// The same holds for a word about any other networked object of the level (a
// pickup): the `...On` forms take what to do at the moment as a callable on
// the object, and the word's call may carry arguments before its moment. A
// word that another peer's unit decides about the object (a hero's peer
// starting a ride on its hero's back) is held as that unit's hit on it would be.

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/object/ref.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/peers_now.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "units/forwarded_hits.hpp"
#include "units/told_word.hpp"
#include "units/unit.hpp"

namespace owners_word {

// The clock a word about `object` is read on: its owner's (the host's for the
// level's objects), as this peer reads it; none when this peer owns it or has
// no reading of the owner's clock yet (its own then).
template <class T>
PID ClockOf(const T& object) {
    if constexpr (std::is_base_of_v<Unit, T>) {
        return ForwardedHits::ClockOf(object);
    } else {
        if (object.IsMine()) return PID();
        return PingController::ClockToRead(object.Owner() == PID::TargetServer() ? Connect::HostID()
                                                                                 : object.Owner());
    }
}

// What runs at the word's moment: `run` on the object, unless it has gone
// meanwhile; the word waits no more.
template <class T, class Run>
std::function<void()> WhenDueOn(T& object, bool T::*waits, Run run) {
    return [o = engine::Ref<T>(&object), waits, run = std::move(run)] {
        T* p = o.get();
        if (p == nullptr) return;
        p->*waits = false;
        run(*p);
    };
}

// A unit's `carryOut`, unless it died meanwhile.
template <class U>
auto WhileAlive(void (U::*carryOut)()) {
    return [carryOut](U& u) {
        if (u.health > 0) (u.*carryOut)();
    };
}

// The unit's `carryOut`, unless it has gone or died meanwhile.
template <class U>
std::function<void()> WhenDue(U& unit, bool U::*waits, void (U::*carryOut)()) {
    return WhenDueOn(unit, waits, WhileAlive(carryOut));
}

// On the peer of `decider` (this peer's own unit, a hero whose touch or
// press it is): holds `run` on `object` as a hit of the decider's on it is
// held, read on the clock of the object's owner, and tells the others its
// moment by `call` (a remote call taking `args`, then the moment), unless a
// word already waits on the object. False when one waited.
template <class T, class Run, class... Args>
bool DecideOnFor(T& object, engine::Behaviour& decider, bool T::*waits, const char* call, Run run,
                 const Args&... args) {
    if (object.*waits) return false;
    object.*waits = true;
    // The owner deciding reads its own clock.
    const PID clock = &decider == &object ? PID() : ClockOf(object);
    const MapController::UnitHitMoment m = MapController::HoldDecidedUnitHit(
        &decider, clock, WhenDueOn(object, waits, std::move(run)));
    Networking::RPC(PID::TargetOthers(), RpcSignature(object, call), m.onArrival, args..., m.at);
    return true;
}

// On the owner: holds `run` to the decision delay and tells the others its
// moment by `call` (a remote call taking `args`, then the moment), unless a
// word already waits on the object. False when one waited.
template <class T, class Run, class... Args>
bool DecideOn(T& object, bool T::*waits, const char* call, Run run, const Args&... args) {
    return DecideOnFor(object, object, waits, call, std::move(run), args...);
}

// `DecideOn`, keeping in `told` the word's moment and the peers it went to
// while it waits, for the object's join state to give a peer that connects
// meanwhile.
template <class T, class Run, class... Args>
bool DecideOnTelling(T& object, bool T::*waits, Told T::*told, const char* call, Run run,
                     const Args&... args) {
    if (object.*waits) return false;
    object.*waits = true;
    Told& word = object.*told;
    word.holds = true;
    word.peers = net_peers::OthersNow();
    const MapController::UnitHitMoment m = MapController::HoldDecidedUnitHit(
        &object, PID(), WhenDueOn(object, waits, [told, run = std::move(run)](T& o) {
            (o.*told).holds = false;
            run(o);
        }));
    word.at = m.at;
    Networking::RPC(PID::TargetOthers(), RpcSignature(object, call), m.onArrival, args..., m.at);
    return true;
}

// Whether a word's moment that an owner's join sync carries is one the owner
// can hold: a number, and no further than a second past the sync's stamp on
// the owner's clock (a word waits its decision delay).
inline bool JoinedMomentStands(double at) {
    const double sent = RPCController::LastSender().present()
                            ? RPCController::LastTimeStamp()
                            : static_cast<double>(Connect::Timef());
    return std::isfinite(at) && at <= sent + 1.0;
}

// On a copy, inside the join sync from the object's owner: holds `run` to the
// moment `at` on the owner's clock (at once when it has passed), unless a word
// already waits here (the joiner heard it after all). False when one waited.
template <class T, class Run>
bool TakeJoinedOn(T& object, bool T::*waits, double at, Run run) {
    if (object.*waits) return false;
    object.*waits = true;
    const PID sender = RPCController::LastSender();
    MapController::HoldForwardedUnitHit(sender.present() ? sender : ClockOf(object), at,
                                        WhenDueOn(object, waits, std::move(run)));
    return true;
}

template <class U>
void Decide(U& unit, bool U::*waits, const char* call, void (U::*carryOut)()) {
    DecideOn(unit, waits, call, WhileAlive(carryOut));
}

// Whether a copy takes a word with the moment `at` on the object: a moment
// that is not a number, or a word while one waits, is refused and logged as
// `what`; a word taken waits on it.
template <class T>
bool Admits(T& object, bool T::*waits, double at, const char* what) {
    const auto refuse = [what](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), what, why);
        return false;
    };
    if (!std::isfinite(at)) return refuse("its moment is not a number.");
    if (object.*waits) return refuse("one already waits on it.");
    object.*waits = true;
    return true;
}

// On a copy, in the owner's call: holds `run` to the moment `at` (a second at
// most, however far ahead it stands); a moment that is not a number, or a
// word while one waits, is refused and logged as `what`. False when refused.
template <class T, class Run>
bool TakeOn(T& object, bool T::*waits, double at, const char* what, Run run) {
    if (!Admits(object, waits, at, what)) return false;
    MapController::HoldForwardedUnitHit(ClockOf(object), at,
                                        WhenDueOn(object, waits, std::move(run)));
    return true;
}

// A word about one of the level's blocks that the peer of `decider` (its own
// hero, pressing it) decides: held as the decider's hit on a block is, on
// the level's clock, and told to the others by `call` (taking `args`, then
// the moment), unless a word already waits on the block. False when one waited.
template <class T, class Run, class... Args>
bool DecideOnBlock(T& block, engine::Behaviour& decider, bool T::*waits, const char* call, Run run,
                   const Args&... args) {
    if (block.*waits) return false;
    block.*waits = true;
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedGroundHit(&decider, WhenDueOn(block, waits, std::move(run)));
    Networking::RPC(PID::TargetOthers(), RpcSignature(block, call), m.onArrival, args..., m.at);
    return true;
}

// On a copy, in the decider's call: holds `run` to the moment `at` on the
// level's clock (a second at most ahead), refused as `TakeOn` refuses.
template <class T, class Run>
bool TakeOnBlock(T& block, bool T::*waits, double at, const char* what, Run run) {
    if (!Admits(block, waits, at, what)) return false;
    MapController::HoldForwardedGroundHit(at, WhenDueOn(block, waits, std::move(run)));
    return true;
}

template <class U>
void Take(U& unit, bool U::*waits, double at, const char* what, void (U::*carryOut)()) {
    TakeOn(unit, waits, at, what, WhileAlive(carryOut));
}

}  // namespace owners_word
