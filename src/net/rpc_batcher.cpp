#include "net/rpc_batcher.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/engine.hpp"
#include "net/byte_io.hpp"
#include "net/connect.hpp"
#include "net/serialize.hpp"
#include "net/traffic_counts.hpp"

namespace {
constexpr std::string_view kResendable[] = {"RequestNetworkObjectSync", "RequestSyncedServerData"};

// Which of the requests that may go again a call is, or -1.
int ResendableIndex(std::string_view methodName) {
    for (std::size_t i = 0; i < std::size(kResendable); ++i)
        if (kResendable[i] == methodName) return static_cast<int>(i);
    return -1;
}

// One call record on its own (held for a peer not synced yet, or to go again):
// its bytes, shared however many peers it goes to, and what the queues need to
// know of it.
struct Encoded {
    std::vector<std::uint8_t> bytes;
    std::string methodName;
};
struct Outgoing {
    std::shared_ptr<const Encoded> record;
    bool isAdminRPC = false;
    bool resendable = false;
};

// A peer's calls of this interval, each written once at the end of its batch's
// bytes: where each record ends, and what the queues need to know of it.
struct Record {
    std::size_t end = 0;
    int resendable = -1;  // index into kResendable
    bool isAdminRPC = false;
};
struct PeerBatch {
    WireWriter bytes;
    std::vector<Record> records;
};
// The room a peer's batch keeps for the next interval; a larger one is let go.
constexpr std::size_t kKeptRoom = std::size_t{64} << 10;

// Empties a peer's batch after it is sent.
void Empty(PeerBatch& list) {
    list.bytes.Clear();
    list.records.clear();
    if (static_cast<std::size_t>(list.bytes.RoomEnd() - list.bytes.Cursor()) > kKeptRoom) {
        list.bytes = WireWriter();
        list.records.shrink_to_fit();
    }
}

// Where one of a call's peers takes it.
enum class Into : std::uint8_t { Held, Batch, Unreliable };

// The call being written in place, between BeginCall and EndCall: where it goes,
// the peers it goes to and the batch (or the spare writer) it is written into.
struct OpenCall {
    bool open = false;
    PID destination;
    bool reliable = true;
    bool isAdminRPC = false;
    std::vector<std::pair<std::uint8_t, Into>> peers;
    PeerBatch* batch = nullptr;
    std::size_t start = 0;
    // What was asked of the batcher while the call was written (no call does
    // that, but nothing rules it out), done in order when it ends and before it
    // is queued, as it was asked before the call was sent.
    std::vector<std::function<void()>> deferred;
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
    std::map<std::uint8_t, PeerBatch> batches;           // by peer id
    std::map<std::uint8_t, PeerBatch> unreliable;        // by peer id
    std::map<std::uint8_t, std::vector<Outgoing>> held;  // waiting for the join sync
    std::vector<std::pair<std::uint8_t, Outgoing>> toResend;
    // A record sent as a whole is written here; a call in place whose every
    // peer holds it, there. Both are kept so that their room is reused.
    WireWriter recordWriter;
    WireWriter spare;
    OpenCall call;
    int maxBatched = 0;
};
engine::EngineLocal<BatcherState> state;

PeerBatch& BatchOf(std::uint8_t peer, Into into) {
    return into == Into::Unreliable ? state->unreliable[peer] : state->batches[peer];
}

// Whether a record this size can go in a batch; a call too large for any batch,
// which the receiver would drop, is dropped here with a warning.
bool FitsABatch(std::size_t bytes, const std::string& methodName) {
    if (bytes <= ConnectionLayer::kMaxBatchBytes) return true;
    engine::Console::LogWarning("A call to " + methodName + " of " + std::to_string(bytes) +
                                " bytes is too large to send; dropped.");
    return false;
}

// Whether `op` waits for the call being written in place to end.
bool Deferred(std::function<void()> op) {
    if (!state->call.open) return false;
    state->call.deferred.push_back(std::move(op));
    return true;
}

// Adds a record's bytes at the end of a peer's batch.
void Append(PeerBatch& to, std::span<const std::uint8_t> bytes, Record r) {
    to.bytes.Raw(bytes);
    r.end = to.bytes.size();
    to.records.push_back(r);
}

// Where a peer takes an ordinary call: held while the join sync to it has not
// begun (an administrative call passes).
Into OrdinaryInto(const PID& peer, bool isAdminRPC) {
    if (!isAdminRPC) {
        ConnectionLayer* layer = Connect::Layer();
        IDWrapper* rec = layer ? layer->FindPeer(peer) : nullptr;
        if (rec && !rec->HaveSentSyncStateToPlayer()) return Into::Held;
    }
    return Into::Batch;
}

void Hold(const PID& peer, const Outgoing& out) {
    auto& held = state->held[peer.AsByte()];
    if (held.size() >= RPCBatcher::kMaxHeldPerPeer) {
        engine::Console::LogWarning("Too many calls wait for peer " + peer.ToString() +
                                    " to be synced; dropped " + out.record->methodName + ".");
        return;
    }
    held.push_back(out);
}

void Queue(const PID& peer, const Outgoing& out) {
    if (OrdinaryInto(peer, out.isAdminRPC) == Into::Held) return Hold(peer, out);
    Append(state->batches[peer.AsByte()], out.record->bytes,
           Record{0, ResendableIndex(out.record->methodName), out.isAdminRPC});
}

// The peers a call to `dest` goes to and where each takes it, in the order they
// are queued.
void PeersOf(const PID& dest, bool reliable, bool isAdminRPC,
             std::vector<std::pair<std::uint8_t, Into>>& peers) {
    peers.clear();
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) {
        // Without a layer only a call to one named peer is queued (and never leaves).
        if (!reliable || dest == PID::TargetAll() || dest == PID::TargetOthers()) return;
    }
    auto add = [&](const PID& peer) {
        Into into = OrdinaryInto(peer, isAdminRPC);
        if (!reliable) {
            // A peer whose join sync has not begun takes them with its held calls,
            // as before: it shows the others' heroes from the sync's first moment.
            IDWrapper* rec = layer->FindPeer(peer);
            into = rec && !rec->HaveSentSyncStateToPlayer() ? into : Into::Unreliable;
        }
        peers.emplace_back(peer.AsByte(), into);
    };
    if (dest == PID::TargetAll() || dest == PID::TargetOthers()) {
        const PID me = PID::MyID();
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!(rec.pid == me)) add(PID(id));
    } else if (dest == PID::TargetServer()) {
        if (!PID::IamServer()) add(PID::ServerID());
    } else if (!(dest == PID::MyID())) {
        add(dest);
    }
}

// Queues a record written whole at the end of the record writer for the peers
// of `call`-like list.
void QueueWritten(const std::vector<std::pair<std::uint8_t, Into>>& peers,
                  std::span<const std::uint8_t> bytes, const std::string& methodName,
                  bool isAdminRPC) {
    if (!FitsABatch(bytes.size(), methodName)) return;
    const Record r{0, ResendableIndex(methodName), isAdminRPC};
    std::shared_ptr<const Encoded> own;
    for (const auto& [peer, into] : peers) {
        if (into == Into::Held) {
            if (!own)
                own = std::make_shared<const Encoded>(
                    Encoded{{bytes.begin(), bytes.end()}, methodName});
            Hold(PID(peer), Outgoing{own, isAdminRPC, r.resendable >= 0});
        } else {
            Append(BatchOf(peer, into), bytes, r);
        }
    }
}

// Sends a whole record to the peers a call to its destination goes to.
void SendWhole(const CallRecord& record, bool reliable) {
    const RPCObject& base = BaseOf(record);
    std::vector<std::pair<std::uint8_t, Into>> peers;
    PeersOf(base.messageInfo.destination, reliable, base.isAdminRPC, peers);
    if (peers.empty()) return;
    WireWriter& one = state->recordWriter;
    one.Clear();
    std::visit([&](const auto& rec) { wire::Serialize(rec, one); }, record);
    QueueWritten(peers, one.view(), base.methodName, base.isAdminRPC);
}

// Sends a peer's records in order, as few batches as the receiver's bounds allow.
void SendInBounds(ConnectionLayer& layer, const PID& peer, const PeerBatch& list, bool reliable) {
    const std::uint8_t* data = list.bytes.view().data();
    std::size_t from = 0, to = 0, records = 0;
    auto send = [&] {
        if (records == 0) return;
        layer.NoteCallsSent(records);
        traffic::NoteSent(to - from);
        layer.SendData(peer, std::vector<std::uint8_t>(data + from, data + to), reliable);
        from = to;
        records = 0;
    };
    for (const Record& r : list.records) {
        if (r.end - from > ConnectionLayer::kMaxBatchBytes ||
            records == ConnectionLayer::kMaxRecordsPerBatch)
            send();
        to = r.end;
        ++records;
    }
    send();
}
}  // namespace

void RPCBatcher::Send(const CallRecord& record) {
    if (Deferred([record] { Send(record); })) return;
    SendWhole(record, true);
}

void RPCBatcher::QueueSend(const PID& peer, const CallRecord& record) {
    if (Deferred([peer, record] { QueueSend(peer, record); })) return;
    const RPCObject& base = BaseOf(record);
    const std::vector<std::pair<std::uint8_t, Into>> peers{
        {peer.AsByte(), OrdinaryInto(peer, base.isAdminRPC)}};
    WireWriter& one = state->recordWriter;
    one.Clear();
    std::visit([&](const auto& rec) { wire::Serialize(rec, one); }, record);
    QueueWritten(peers, one.view(), base.methodName, base.isAdminRPC);
}

void RPCBatcher::SendUnreliable(const CallRecord& record) {
    if (Deferred([record] { SendUnreliable(record); })) return;
    SendWhole(record, false);
}

RPCBatcher::Route RPCBatcher::RouteOf(const PID& dest) {
    Route r;
    if (dest == PID::TargetServer()) {
        const bool server = PID::MyID() == PID::ServerID();
        r.send = !server;
        r.runHere = server;
    } else if (dest == PID::TargetAll()) {
        r.send = r.runHere = true;
    } else if (dest == PID::TargetOthers()) {
        r.send = true;
    } else if (dest == PID::MyID()) {
        r.runHere = true;
    } else {
        r.send = true;
    }
    return r;
}

WireWriter* RPCBatcher::BeginCall(const PID& destination, bool reliable, bool isAdminRPC) {
    OpenCall& call = state->call;
    if (call.open) return nullptr;
    PeersOf(destination, reliable, isAdminRPC, call.peers);
    if (call.peers.empty()) return nullptr;
    call.destination = destination;
    call.reliable = reliable;
    call.isAdminRPC = isAdminRPC;
    call.batch = nullptr;
    for (const auto& [peer, into] : call.peers) {
        if (into != Into::Held) {
            call.batch = &BatchOf(peer, into);
            break;
        }
    }
    WireWriter& w = call.batch ? call.batch->bytes : state->spare;
    if (!call.batch) w.Clear();
    call.start = w.size();
    call.open = true;
    return &w;
}

namespace {
// Takes the call written in place back out of its writer and does what waited
// for it; its bytes, when `keep`.
std::vector<std::uint8_t> CloseDisturbed(bool keep) {
    OpenCall& call = state->call;
    WireWriter& w = call.batch ? call.batch->bytes : state->spare;
    const std::span<const std::uint8_t> own = w.view().subspan(call.start);
    std::vector<std::uint8_t> bytes;
    if (keep) bytes.assign(own.begin(), own.end());
    w.Advance(w.Cursor() - own.size());
    call.open = false;
    std::vector<std::function<void()>> ops = std::move(call.deferred);
    call.deferred.clear();
    for (auto& op : ops) op();
    return bytes;
}
}  // namespace

void RPCBatcher::EndCall(const std::string& methodName) {
    OpenCall& call = state->call;
    if (!call.open) return;
    if (!call.deferred.empty()) {
        // Queued after what waited for it, to the peers it goes to now.
        const PID destination = call.destination;
        const bool reliable = call.reliable, isAdminRPC = call.isAdminRPC;
        const std::vector<std::uint8_t> bytes = CloseDisturbed(true);
        std::vector<std::pair<std::uint8_t, Into>> peers;
        PeersOf(destination, reliable, isAdminRPC, peers);
        QueueWritten(peers, bytes, methodName, isAdminRPC);
        return;
    }
    call.open = false;
    WireWriter& w = call.batch ? call.batch->bytes : state->spare;
    const std::span<const std::uint8_t> bytes = w.view().subspan(call.start);
    if (!FitsABatch(bytes.size(), methodName)) {
        w.Advance(w.Cursor() - bytes.size());
        return;
    }
    const Record r{w.size(), ResendableIndex(methodName), call.isAdminRPC};
    if (call.batch) call.batch->records.push_back(r);
    // The other peers take a copy of the record: into their own batches, or
    // held on its own.
    std::shared_ptr<const Encoded> own;
    for (const auto& [peer, into] : call.peers) {
        if (into == Into::Held) {
            if (!own)
                own = std::make_shared<const Encoded>(
                    Encoded{{bytes.begin(), bytes.end()}, methodName});
            Hold(PID(peer), Outgoing{own, call.isAdminRPC, r.resendable >= 0});
            continue;
        }
        PeerBatch& to = BatchOf(peer, into);
        if (&to != call.batch) Append(to, bytes, r);
    }
}

void RPCBatcher::AbandonCall() {
    if (state->call.open) CloseDisturbed(false);
}

void RPCBatcher::ReleaseHeld(const PID& peer) {
    if (Deferred([peer] { ReleaseHeld(peer); })) return;
    auto it = state->held.find(peer.AsByte());
    if (it == state->held.end()) return;
    PeerBatch& batch = state->batches[peer.AsByte()];
    for (const Outgoing& r : it->second)
        Append(batch, r.record->bytes,
               Record{0, ResendableIndex(r.record->methodName), r.isAdminRPC});
    state->held.erase(it);
}

bool RPCBatcher::CanRPCBeResent(const RPCObject& r) {
    return ResendableIndex(r.methodName) >= 0;
}

namespace {
void FlushUnreliable(ConnectionLayer* layer, std::uint8_t id) {
    auto it = state->unreliable.find(id);
    if (it == state->unreliable.end()) return;
    PeerBatch& list = it->second;
    if (layer && !list.records.empty()) SendInBounds(*layer, PID(id), list, false);
    Empty(list);
}

void Flush(ConnectionLayer* layer, std::uint8_t id, PeerBatch& list) {
    state->maxBatched = std::max(state->maxBatched, static_cast<int>(list.records.size()));
    if (list.records.empty()) return;
    PID peer(id);
    if (layer) {
        SendInBounds(*layer, peer, list, true);
        // Only the requests that must get through go again, and only to this peer.
        if (!layer->IsReadyToRecieveRPCs(peer)) {
            const std::uint8_t* data = list.bytes.view().data();
            std::size_t from = 0;
            for (const Record& r : list.records) {
                if (r.resendable >= 0) {
                    auto again = std::make_shared<const Encoded>(Encoded{
                        {data + from, data + r.end}, std::string(kResendable[r.resendable])});
                    state->toResend.emplace_back(id,
                                                 Outgoing{std::move(again), r.isAdminRPC, true});
                }
                from = r.end;
            }
        }
    }
    Empty(list);
}
}  // namespace

void RPCBatcher::FlushQueue() {
    if (Deferred([] { FlushQueue(); })) return;
    ConnectionLayer* layer = Connect::Layer();
    for (auto& [id, list] : state->batches) Flush(layer, id, list);
    for (auto& [id, list] : state->unreliable) FlushUnreliable(layer, id);
}

void RPCBatcher::FlushPeer(const PID& peer) {
    if (!peer.present() || Deferred([peer] { FlushPeer(peer); })) return;
    auto it = state->batches.find(peer.AsByte());
    if (it != state->batches.end()) Flush(Connect::Layer(), it->first, it->second);
    FlushUnreliable(Connect::Layer(), peer.AsByte());
}

void RPCBatcher::Reset() {
    if (Deferred([] { Reset(); })) return;
    state->batches.clear();
    state->unreliable.clear();
    state->held.clear();
    state->toResend.clear();
}

void RPCBatcher::Update() {
    if (Deferred([] { Update(); })) return;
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
    if (Deferred([] { OnSceneLoaded(); })) return;
    state->maxBatched = 0;
}

std::size_t RPCBatcher::HeldFor(const PID& peer) {
    auto it = state->held.find(peer.AsByte());
    return it == state->held.end() ? 0 : it->second.size();
}
int RPCBatcher::maxBatched() {
    return state->maxBatched;
}
