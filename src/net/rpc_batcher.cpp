#include "net/rpc_batcher.hpp"

#include <algorithm>
#include <map>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/vantor_stream.hpp"

namespace {
struct BatcherState {
    float timer = 0.0f;
    std::map<std::uint8_t, std::vector<CallRecord>> batches;  // by peer id
    std::map<std::uint8_t, std::vector<CallRecord>> held;     // waiting for the join sync
    std::vector<std::pair<std::uint8_t, CallRecord>> toResend;
    int maxBatched = 0;
};
engine::EngineLocal<BatcherState> state;

constexpr std::string_view kResendable[] = {"RequestNetworkObjectSync", "RequestSyncedServerData"};
}  // namespace

void RPCBatcher::Send(const CallRecord& record) {
    const PID& dest = BaseOf(record).messageInfo.destination;
    ConnectionLayer* layer = Connect::Layer();
    if (dest == PID::TargetAll() || dest == PID::TargetOthers()) {
        if (!layer) return;
        std::vector<std::uint8_t> ids;
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!(rec.id == PID::MyID())) ids.push_back(id);
        for (std::uint8_t id : ids) QueueSend(PID(id), record);
    } else if (dest == PID::TargetServer()) {
        if (!PID::IamServer()) QueueSend(PID::ServerID(), record);
    } else if (!(dest == PID::MyID())) {
        QueueSend(dest, record);
    }
}

void RPCBatcher::QueueSend(const PID& peer, const CallRecord& record) {
    if (!BaseOf(record).isAdminRPC) {
        ConnectionLayer* layer = Connect::Layer();
        IDWrapper* rec = layer ? layer->FindPeer(peer) : nullptr;
        if (rec && !rec->HaveSentSyncStateToPlayer()) {
            auto& held = state->held[peer.AsByte()];
            if (held.size() >= kMaxHeldPerPeer) {
                engine::Console::LogWarning("Too many calls wait for peer " + peer.ToString() +
                                            " to be synced; dropped " + BaseOf(record).methodName +
                                            ".");
                return;
            }
            held.push_back(record);
            return;
        }
    }
    state->batches[peer.AsByte()].push_back(record);
}

void RPCBatcher::ReleaseHeld(const PID& peer) {
    auto it = state->held.find(peer.AsByte());
    if (it == state->held.end()) return;
    auto& batch = state->batches[peer.AsByte()];
    for (auto& r : it->second) batch.push_back(std::move(r));
    state->held.erase(it);
}

bool RPCBatcher::CanRPCBeResent(const RPCObject& r) {
    return std::find(std::begin(kResendable), std::end(kResendable), r.methodName) !=
           std::end(kResendable);
}

void RPCBatcher::FlushQueue() {
    ConnectionLayer* layer = Connect::Layer();
    for (auto& [id, list] : state->batches) {
        state->maxBatched = std::max(state->maxBatched, static_cast<int>(list.size()));
        if (list.empty()) continue;
        PID peer(id);
        if (layer) {
            VantorStream stream;
            for (const CallRecord& r : list)
                std::visit([&](const auto& rec) { stream.Serialize(rec); }, r);
            layer->SendData(peer, stream.ByteArray(), true);
            // Only the requests that must get through go again, and only to this peer.
            if (!layer->IsReadyToRecieveRPCs(peer)) {
                for (const CallRecord& r : list)
                    if (CanRPCBeResent(BaseOf(r))) state->toResend.emplace_back(id, r);
            }
        }
        list.clear();
    }
}

void RPCBatcher::Reset() {
    state->batches.clear();
    state->held.clear();
    state->toResend.clear();
}

void RPCBatcher::Update() {
    if (!state->toResend.empty()) {
        auto resend = std::move(state->toResend);
        state->toResend.clear();
        for (auto& [id, r] : resend) QueueSend(PID(id), r);
    }
    state->timer -= engine::Engine::Current().time().unscaledDeltaTime;
    if (state->timer < 0.0f) state->timer = 0.0f;
    if (state->timer == 0.0f) {
        state->timer = kInterval;
        FlushQueue();
    }
}

void RPCBatcher::OnSceneLoaded() {
    state->maxBatched = 0;
}

std::size_t RPCBatcher::QueuedFor(const PID& peer) {
    auto it = state->batches.find(peer.AsByte());
    return it == state->batches.end() ? 0 : it->second.size();
}
std::size_t RPCBatcher::HeldFor(const PID& peer) {
    auto it = state->held.find(peer.AsByte());
    return it == state->held.end() ? 0 : it->second.size();
}
int RPCBatcher::maxBatched() {
    return state->maxBatched;
}
