/*
 * Keeps the requests this peer has made until their replies come back. RememberRequest adds to a
 * table, CheckForAcknowledgement removes the entry a reply answers, and ResendServerRequests
 * routes again what is left after stale entries are dropped.
 */
#include "net/ack.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"

namespace {
struct Waiting {
    NID id;
    CallRecord record;
    double madeAt = 0.0;  // unscaled time
};
struct AckState {
    std::vector<Waiting> waiting;  // in the order the requests were made
    bool warned = false;
};
engine::EngineLocal<AckState> state;

double Now() {
    return engine::Engine::Current().time().unscaledTime;
}
}  // namespace

void Ack::RememberRequest(const NID& id, const CallRecord& record) {
    auto& waiting = state->waiting;
    // The table is in order of making, so its first entry is the oldest. Dropping it before the
    // push keeps the size at kMaxWaiting or below; the warning is logged only the first time.
    if (waiting.size() >= Ack::kMaxWaiting) {
        waiting.erase(waiting.begin());
        if (!state->warned)
            engine::Console::LogWarning(std::to_string(Ack::kMaxWaiting) +
                                        " requests wait for their reply; the oldest is dropped.");
        state->warned = true;
    }
    waiting.push_back(Waiting{id, record, Now()});
}

Ack::Ack(std::string method)
    : AckID(Registry::AllocatePlayerUniqueID()), IsResponse(false), methodName(std::move(method)) {}

void Ack::ResendServerRequests() {
    ClearStale();
    // The loop walks a copy, so a change to the table while a record is being routed cannot
    // invalidate it.
    std::vector<Waiting> copy = state->waiting;
    for (const Waiting& w : copy) RPCController::RouteRPCObject(w.record, true);
}

void Ack::Clear() {
    state->waiting.clear();
}

std::size_t Ack::WaitingCount() {
    return state->waiting.size();
}

bool Ack::IsWaiting(const NID& id) {
    return std::any_of(state->waiting.begin(), state->waiting.end(),
                       [&](const Waiting& w) { return w.id == id; });
}

void Ack::ClearStale() {
    double now = Now();
    const SID& session = Connect::SessionID();
    std::erase_if(state->waiting, [&](const Waiting& w) {
        const SID& s = BaseOf(w.record).sessionID;
        // A record marked with the ignore id belongs to no particular session, so only its age can
        // remove it.
        bool otherSession = !(s == session) && !(s == SID::IgnoreID());
        return otherSession || now - w.madeAt > kStaleSeconds;
    });
}

std::string Ack::ToString() const {
    std::string waitingFor;
    for (const Waiting& w : state->waiting)
        if (w.id == AckID) waitingFor = BaseOf(w.record).methodName;
    return "Ack: " + AckID.ToString() + " : " + (IsResponse ? "True" : "False") + "(" + waitingFor +
           ")";
}

// Tells whether the call may go on, judged by the first Ack among its arguments; a call without
// one passes. A request's Ack is turned into a response in place, ready for the reply to carry.
bool RPCController::CheckForAcknowledgement(std::vector<engine::Value>& args) {
    Ack* ack = nullptr;
    for (engine::Value& a : args)
        if ((ack = a.get_if<Ack>())) break;
    if (!ack) return true;
    if (!ack->IsResponse) {
        ack->IsResponse = true;
        return true;
    }
    auto& waiting = state->waiting;
    auto it = std::find_if(waiting.begin(), waiting.end(),
                           [&](const Waiting& w) { return w.id == ack->AckID; });
    // The first reply removes its entry. A repeated reply finds none and is refused if this peer
    // owns the id; a reply to another peer's request passes.
    if (it != waiting.end()) {
        waiting.erase(it);
        return true;
    }
    return !(ack->AckID.OwnerID() == PID::MyID());
}
