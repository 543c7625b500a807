/*
 * Sends the synced state of this peer's own objects to the others at a fixed interval, and applies
 * the states that arrive. A send packs one record per object into a single byte batch; a receiver
 * unpacks the batch and hands each state to its object after checking who sent it. The last batch
 * is kept so that it can go out once more through a second call, whose receiver skips what it
 * already holds. Timer, batch, flags and observer live in one engine-local record.
 */
#include "net/sync_controller.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/receive_drops.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/vantor_stream.hpp"

namespace {
struct SyncState {
    float sendTimer = 0.0f;
    SyncController::StateObserver observer;
    // The last batch sent, until the next is; whether it went again.
    std::vector<std::uint8_t> lastBatch;
    // Limits a batch to one repeat; the flag below is set only while a repeated batch is being
    // dispatched.
    bool lastSentAgain = false;
    bool takingAgain = false;
};
engine::EngineLocal<SyncState> state;
}  // namespace

KAVOX_REGISTER(SyncController) {
    // Any peer sends its states; each state moves only an object that peer owns.
    AllowedRPC(t, "RecieveStatesRPC", &SyncController::RecieveStatesRPC, RpcRule::Anyone);
    AllowedRPC(t, "RecieveStatesAgainRPC", &SyncController::RecieveStatesAgainRPC, RpcRule::Anyone);
}

// The timer is held at zero, so a long frame costs one send and no catch-up burst: with 0.02 left
// and a frame of 0.05 it becomes 0, one batch goes out, and a full interval is added.
void SyncController::Update() {
    if (Connect::IsOffline()) return;
    float& timer = state->sendTimer;
    timer -= engine::Engine::Current().time().unscaledDeltaTime;
    if (timer < 0.0f) timer = 0.0f;
    if (timer > 0.0f) return;
    std::vector<std::uint8_t> bytes = SerializeAllOwnedObjects();
    if (!bytes.empty())
        Networking::UnreliableRPC(PID::TargetOthers(), true, false,
                                  RpcSignature::Static<SyncController>("RecieveStatesRPC"), bytes);
    // An empty batch replaces the old one too, so a repeat can never bring back states older than
    // the latest send.
    state->lastBatch = std::move(bytes);
    state->lastSentAgain = false;
    timer += SendInterval;
}

std::vector<std::uint8_t> SyncController::SerializeAllOwnedObjects() {
    VantorStream stream(Registry::Resolver());
    auto& sync = Registry::ComponentsToSync();
    // Keys of vanished objects are collected first, because erasing inside the loop would
    // invalidate its iterator.
    std::vector<std::uint64_t> gone;
    for (auto& [key, entry] : sync) {
        NetworkObject* obj = entry.second.get();
        if (!obj) {
            gone.push_back(key);
            continue;
        }
        if (obj->Syncronize() && obj->IsMine() && obj->ReadyTobeSynced()) {
            State s = CaptureState(entry.first, *obj);
            if (state->observer) state->observer(s, true);
            stream.Serialize(s);
        }
    }
    for (std::uint64_t k : gone) sync.erase(k);
    return stream.ByteArray();
}

void SyncController::RecieveStatesRPC(std::vector<std::uint8_t> bytes) {
    std::vector<State> states = DeserializeAllProperties(bytes);
    DispatchStates(states);
}

void SyncController::SendLastBatchAgain() {
    SyncState& s = *state;
    if (Connect::IsOffline() || s.lastBatch.empty() || s.lastSentAgain) return;
    s.lastSentAgain = true;
    Networking::RPC(PID::TargetOthers(),
                    RpcSignature::Static<SyncController>("RecieveStatesAgainRPC"), true,
                    s.lastBatch);
}

void SyncController::RecieveStatesAgainRPC(std::vector<std::uint8_t> bytes) {
    std::vector<State> states = DeserializeAllProperties(bytes);
    // What this peer holds already is not held twice; each state is told to
    // the observer all the same, as one that came again.
    state->takingAgain = true;
    // The flag has to fall on every way out; left set, later ordinary batches would be filtered as
    // repeats.
    try {
        DispatchStates(states);
    } catch (...) {
        state->takingAgain = false;
        throw;
    }
    state->takingAgain = false;
}

bool SyncController::TakingStatesAgain() {
    return state->takingAgain;
}

// Records of other types are skipped. An exception ends the reading, since the position of the
// next record is then unknown.
std::vector<State> SyncController::DeserializeAllProperties(
    const std::vector<std::uint8_t>& bytes) {
    std::vector<State> out;
    VantorStream stream(bytes, Registry::Resolver());
    ReceiveDrops drops("SyncController.RecieveStatesRPC");
    try {
        while (!stream.Finished()) {
            WireValue v = stream.DeserializeNext();
            if (auto* s = std::any_cast<State>(&v)) out.push_back(std::move(*s));
        }
    } catch (const std::exception& e) {
        // The states read so far still count.
        drops.Add(e);
    }
    return out;
}

void SyncController::DispatchStates(std::vector<State>& states) {
    PID sender = RPCController::LastSender();
    ReceiveDrops drops("SyncController.RecieveStatesRPC");
    for (State& s : states) {
        try {
            auto* net = dynamic_cast<NetworkObject*>(Registry::GetObject(s.key));
            // An object held by the server target is compared with the host's real id, as a sender
            // is a concrete peer.
            if (!net) continue;
            // Only the owner's word moves an object.
            PID owner = net->Owner() == PID::TargetServer() ? Connect::HostID() : net->Owner();
            if (sender.present() && !(sender == owner)) continue;
            if (state->observer) state->observer(s, false);
            // Exact comparison of the times works because a repeat carries the same bytes: a held
            // state stamped 12.5 matches its copy stamped 12.5. The observer is called before this
            // test, and before the state is moved away below.
            if (state->takingAgain &&
                std::any_of(net->States().begin(), net->States().end(),
                            [&](const State& held) { return held.timeStamp == s.timeStamp; }))
                continue;
            net->AddState(std::move(s));
        } catch (const std::exception& e) {
            // Caught per state, so one failing object does not cost the rest of the batch.
            drops.Add(e);
        }
    }
}

// Appends to both lists in step, so index i of one belongs to index i of the other; neither is
// cleared first.
void SyncController::GetSyncedPropertyInfos(const engine::TypeInfo& type,
                                            std::vector<const engine::PropertyInfo*>& propsOut,
                                            std::vector<bool>& propsToInterpolate) {
    for (const engine::PropertyInfo* p : type.Properties()) {
        if (p->HasMarker("Syncronize")) {
            propsOut.push_back(p);
            propsToInterpolate.push_back(true);
        } else if (p->HasMarker("Syncronize:step")) {
            propsOut.push_back(p);
            propsToInterpolate.push_back(false);
        }
    }
}

// A zero timer makes the next online update send at once. The observer stays set.
void SyncController::Reset() {
    state->sendTimer = 0.0f;
    state->lastBatch.clear();
    state->lastSentAgain = false;
}

void SyncController::SetStateObserver(StateObserver observer) {
    state->observer = std::move(observer);
}
