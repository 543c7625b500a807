#include "net/rpc_batcher.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/serialize.hpp"
#include "net/traffic_counts.hpp"

namespace {
// One call record on its way out: its bytes, written once however many peers it
// goes to, and what the queues need to know of it.
struct Encoded {
    std::vector<std::uint8_t> bytes;
    std::string methodName;
};
struct Outgoing {
    std::shared_ptr<const Encoded> record;
    bool isAdminRPC = false;
    bool resendable = false;
};

// The batcher hears the engine's scene loads from the moment it is first used
// until its engine goes.
class SceneLoadHook {
  public:
    SceneLoadHook() : engine_(engine::Engine::Current()) {
        engine_.sceneLoaded.Add(
            this, 0, [](engine::SceneInfo, engine::LoadSceneMode) { RPCBatcher::OnSceneLoaded(); });
    }
    ~SceneLoadHook() { engine_.sceneLoaded.RemoveAll(this); }
    SceneLoadHook(const SceneLoadHook&) = delete;
    SceneLoadHook& operator=(const SceneLoadHook&) = delete;

  private:
    engine::Engine& engine_;
};

struct BatcherState {
    SceneLoadHook sceneLoads;
    float timer = 0.0f;
    std::map<std::uint8_t, std::vector<Outgoing>> batches;     // by peer id
    std::map<std::uint8_t, std::vector<Outgoing>> unreliable;  // by peer id
    std::map<std::uint8_t, std::vector<Outgoing>> held;        // waiting for the join sync
    std::vector<std::pair<std::uint8_t, Outgoing>> toResend;
    // The writer each record is written with, kept so that its room is reused.
    WireWriter writer;
    int maxBatched = 0;
};
engine::EngineLocal<BatcherState> state;

constexpr std::string_view kResendable[] = {"RequestNetworkObjectSync", "RequestSyncedServerData"};

// The record's bytes as a batch carries them; none (with a warning) for a call too
// large for any batch, which the receiver would drop.
std::optional<Outgoing> Encode(const CallRecord& r) {
    WireWriter& one = state->writer;
    one.Clear();
    std::visit([&](const auto& rec) { wire::Serialize(rec, one); }, r);
    const std::span<const std::uint8_t> bytes = one.view();
    if (bytes.size() > ConnectionLayer::kMaxBatchBytes) {
        engine::Console::LogWarning("A call to " + BaseOf(r).methodName + " of " +
                                    std::to_string(bytes.size()) +
                                    " bytes is too large to send; dropped.");
        return std::nullopt;
    }
    const RPCObject& base = BaseOf(r);
    return Outgoing{
        std::make_shared<const Encoded>(Encoded{{bytes.begin(), bytes.end()}, base.methodName}),
        base.isAdminRPC, RPCBatcher::CanRPCBeResent(base)};
}

// Sends the records in order, as few batches as the receiver's bounds allow.
void SendInBounds(ConnectionLayer& layer, const PID& peer, const std::vector<Outgoing>& list,
                  bool reliable) {
    std::vector<std::uint8_t> batch;
    std::size_t records = 0;
    // Room for the records that go in the next batch, at once.
    auto reserve = [&](std::size_t from) {
        std::size_t total = 0, n = 0;
        for (std::size_t i = from; i < list.size() && n < ConnectionLayer::kMaxRecordsPerBatch;
             ++i, ++n) {
            if (total + list[i].record->bytes.size() > ConnectionLayer::kMaxBatchBytes) break;
            total += list[i].record->bytes.size();
        }
        batch.reserve(total);
    };
    auto send = [&] {
        if (records == 0) return;
        layer.NoteCallsSent(records);
        traffic::NoteSent(batch.size());
        layer.SendData(peer, std::move(batch), reliable);
        batch.clear();
        records = 0;
    };
    reserve(0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::vector<std::uint8_t>& bytes = list[i].record->bytes;
        if (batch.size() + bytes.size() > ConnectionLayer::kMaxBatchBytes ||
            records == ConnectionLayer::kMaxRecordsPerBatch) {
            send();
            batch = {};
            reserve(i);
        }
        batch.insert(batch.end(), bytes.begin(), bytes.end());
        ++records;
    }
    send();
}

void Queue(const PID& peer, const Outgoing& out) {
    if (!out.isAdminRPC) {
        ConnectionLayer* layer = Connect::Layer();
        IDWrapper* rec = layer ? layer->FindPeer(peer) : nullptr;
        if (rec && !rec->HaveSentSyncStateToPlayer()) {
            auto& held = state->held[peer.AsByte()];
            if (held.size() >= RPCBatcher::kMaxHeldPerPeer) {
                engine::Console::LogWarning("Too many calls wait for peer " + peer.ToString() +
                                            " to be synced; dropped " + out.record->methodName +
                                            ".");
                return;
            }
            held.push_back(out);
            return;
        }
    }
    state->batches[peer.AsByte()].push_back(out);
}
}  // namespace

void RPCBatcher::Send(const CallRecord& record) {
    const PID& dest = BaseOf(record).messageInfo.destination;
    ConnectionLayer* layer = Connect::Layer();
    if (dest == PID::TargetAll() || dest == PID::TargetOthers()) {
        if (!layer) return;
        std::optional<Outgoing> out;
        const PID me = PID::MyID();
        for (auto& [id, rec] : layer->PlayerIDPairs()) {
            if (rec.pid == me) continue;
            if (!out && !(out = Encode(record))) return;
            Queue(PID(id), *out);
        }
    } else if (dest == PID::TargetServer()) {
        if (!PID::IamServer()) QueueSend(PID::ServerID(), record);
    } else if (!(dest == PID::MyID())) {
        QueueSend(dest, record);
    }
}

void RPCBatcher::QueueSend(const PID& peer, const CallRecord& record) {
    if (std::optional<Outgoing> out = Encode(record)) Queue(peer, *out);
}

void RPCBatcher::SendUnreliable(const CallRecord& record) {
    const PID& dest = BaseOf(record).messageInfo.destination;
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) return;
    std::vector<PID> peers;
    if (dest == PID::TargetAll() || dest == PID::TargetOthers()) {
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!(rec.pid == PID::MyID())) peers.emplace_back(id);
    } else if (dest == PID::TargetServer()) {
        if (!PID::IamServer()) peers.push_back(PID::ServerID());
    } else if (!(dest == PID::MyID())) {
        peers.push_back(dest);
    }
    std::optional<Outgoing> out;
    for (const PID& peer : peers) {
        if (!out && !(out = Encode(record))) return;
        // A peer whose join sync has not begun takes them with its held calls,
        // as before: it shows the others' heroes from the sync's first moment.
        IDWrapper* rec = layer->FindPeer(peer);
        if (rec && !rec->HaveSentSyncStateToPlayer())
            Queue(peer, *out);
        else
            state->unreliable[peer.AsByte()].push_back(*out);
    }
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

namespace {
void FlushUnreliable(ConnectionLayer* layer, std::uint8_t id) {
    auto it = state->unreliable.find(id);
    if (it == state->unreliable.end()) return;
    if (layer && !it->second.empty()) SendInBounds(*layer, PID(id), it->second, false);
    it->second.clear();
}

void Flush(ConnectionLayer* layer, std::uint8_t id, std::vector<Outgoing>& list) {
    state->maxBatched = std::max(state->maxBatched, static_cast<int>(list.size()));
    if (list.empty()) return;
    PID peer(id);
    if (layer) {
        SendInBounds(*layer, peer, list, true);
        // Only the requests that must get through go again, and only to this peer.
        if (!layer->IsReadyToRecieveRPCs(peer)) {
            for (const Outgoing& r : list)
                if (r.resendable) state->toResend.emplace_back(id, r);
        }
    }
    list.clear();
}
}  // namespace

void RPCBatcher::FlushQueue() {
    ConnectionLayer* layer = Connect::Layer();
    for (auto& [id, list] : state->batches) Flush(layer, id, list);
    for (auto& [id, list] : state->unreliable) FlushUnreliable(layer, id);
}

void RPCBatcher::FlushPeer(const PID& peer) {
    if (!peer.present()) return;
    auto it = state->batches.find(peer.AsByte());
    if (it != state->batches.end()) Flush(Connect::Layer(), it->first, it->second);
    FlushUnreliable(Connect::Layer(), peer.AsByte());
}

void RPCBatcher::Reset() {
    state->batches.clear();
    state->unreliable.clear();
    state->held.clear();
    state->toResend.clear();
}

void RPCBatcher::Update() {
    if (!state->toResend.empty()) {
        auto resend = std::move(state->toResend);
        state->toResend.clear();
        for (auto& [id, r] : resend) Queue(PID(id), r);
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
