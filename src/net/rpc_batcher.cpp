#include "net/rpc_batcher.hpp"

#include <algorithm>
#include <map>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/serialize.hpp"
#include "net/traffic_counts.hpp"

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

// Sends the calls in order, as few batches as the receiver's bounds allow. A call
// too large for any batch is dropped here, since the receiver would drop it.
void SendInBounds(ConnectionLayer& layer, const PID& peer, const std::vector<CallRecord>& list) {
    std::vector<std::uint8_t> batch;
    std::size_t records = 0;
    auto send = [&] {
        if (records == 0) return;
        layer.NoteCallsSent(records);
        traffic::NoteSent(batch.size());
        layer.SendData(peer, std::move(batch), true);
        batch.clear();
        records = 0;
    };
    // Each record is written into one reused buffer, then appended to its batch.
    WireWriter one;
    for (const CallRecord& r : list) {
        one.Clear();
        std::visit([&](const auto& rec) { wire::Serialize(rec, one); }, r);
        const std::span<const std::uint8_t> bytes = one.view();
        if (bytes.size() > ConnectionLayer::kMaxBatchBytes) {
            engine::Console::LogWarning("A call to " + BaseOf(r).methodName + " of " +
                                        std::to_string(bytes.size()) +
                                        " bytes is too large to send; dropped.");
            continue;
        }
        if (batch.size() + bytes.size() > ConnectionLayer::kMaxBatchBytes ||
            records == ConnectionLayer::kMaxRecordsPerBatch)
            send();
        batch.insert(batch.end(), bytes.begin(), bytes.end());
        ++records;
    }
    send();
}
}  // namespace

void RPCBatcher::Send(const CallRecord& record) {
    const PID& dest = BaseOf(record).messageInfo.destination;
    ConnectionLayer* layer = Connect::Layer();
    if (dest == PID::TargetAll() || dest == PID::TargetOthers()) {
        if (!layer) return;
        std::vector<std::uint8_t> ids;
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!(rec.pid == PID::MyID())) ids.push_back(id);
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
            SendInBounds(*layer, peer, list);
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

std::size_t RPCBatcher::HeldFor(const PID& peer) {
    auto it = state->held.find(peer.AsByte());
    return it == state->held.end() ? 0 : it->second.size();
}
int RPCBatcher::maxBatched() {
    return state->maxBatched;
}
