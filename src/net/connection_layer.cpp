/*
 * Keeps a session's peer records and the queue of calls received from them, and runs the
 * handshakes that introduce peers to each other. Incoming bytes go through RecieveBytes, which
 * decodes, stamps and queues the calls; RecieveNext hands them out in order. A joining peer goes
 * from PlayerHasJoinedMatch through GeneratePlayerID and BroadcastPlayerID on the host to
 * RegisterPlayerID on each peer, which ends in SetPIDPair. Join-sync requests tie in at that
 * point: those that came before the record existed are answered, and this peer's own request goes
 * out. A record must therefore be in the table before anything is answered or sent for it.
 */
#include "net/connection_layer.hpp"

#include <algorithm>
#include <exception>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_security.hpp"
#include "net/serialize.hpp"
#include "net/traffic_counts.hpp"
#include "net/vantor_stream.hpp"

KAVOX_REGISTER(ConnectionLayer) {
    // Only the host names peers: a joiner learns every peer, itself included, from it.
    AllowedRPC(t, "RegisterPlayerID", &ConnectionLayer::RegisterPlayerID, RpcRule::HostOnly);
}

// The lambda spells out its reference return type. With a deduced type each alternative would be
// returned by value, so callers would not reach the record held in the variant.
const RPCObject& BaseOf(const CallRecord& r) {
    return std::visit([](const auto& v) -> const RPCObject& { return v; }, r);
}
RPCObject& BaseOf(CallRecord& r) {
    return std::visit([](auto& v) -> RPCObject& { return v; }, r);
}

// Peeks at the leading key to choose the form, leaving it in place for the typed read. Whichever
// way this fails, it leaves by an exception, which RecieveBytes turns into dropping the whole
// batch.
CallRecord ReadCallRecord(WireReader& r) {
    switch (r.Peek()) {
        case WireTraits<NonStaticRPCObject>::Key:
            return wire::Read<NonStaticRPCObject>(r);
        case WireTraits<StaticRPCObject>::Key:
            return wire::Read<StaticRPCObject>(r);
        default:
            break;
    }
    // Anything else must still decode: a malformed record is a decode error.
    TypeSerializer::Instance().Deserialize(r);
    throw std::runtime_error("a batch holds something that is not a call");
}

// The pointer stays good while other peers come and go, since std::map does not move its entries;
// it dies with the peer's own entry.
IDWrapper* ConnectionLayer::FindPeer(const PID& id) {
    if (!id.present()) return nullptr;
    auto it = peers_.find(id.AsByte());
    return it == peers_.end() ? nullptr : &it->second;
}

// An existing record is left untouched. A new one holds the default underlying id "not set" until
// SetPIDPair replaces it with the peer's real record.
IDWrapper& ConnectionLayer::AddPeer(const PID& id) {
    auto [it, added] = peers_.try_emplace(id.AsByte());
    if (added) it->second.pid = id;
    AnswerDelayedSyncs(id.AsByte());
    // Looked up again, not taken from the iterator, because answering runs Registry code in
    // between and the entry must still be there; at() throws if it is not.
    return peers_.at(id.AsByte());
}

void ConnectionLayer::RemovePeer(const PID& id) {
    if (id.present()) peers_.erase(id.AsByte());
}

PID ConnectionLayer::AllocatePID() {
    return PID::Allocate([this](std::uint8_t id) { return peers_.count(id) > 0; });
}

// Works in two passes: all calls are decoded first, then the new ones are stamped with the real
// sender. With 10 calls queued and a batch of 3, `before` is 10, entries 10 to 12 are stamped, and
// callsReceived_ grows by 3.
void ConnectionLayer::RecieveBytes(const PID& from, const std::vector<std::uint8_t>& bytes) {
    traffic::NoteReceived(bytes.size());
    if (bytes.size() > kMaxBatchBytes) {
        ++malformed_;
        engine::Console::LogWarning("Dropped a batch of " + std::to_string(bytes.size()) +
                                    " bytes from peer " + from.ToString() + ": too large.");
        return;
    }
    // The batch's calls are read straight onto the end of the queue, and taken
    // off it again when the batch turns out not to decode.
    const std::size_t before = received_.size();
    try {
        WireReader reader(bytes);
        while (!reader.AtEnd()) {
            // Tested before the read, so record 4097 is not even decoded. Leaving the loop here is
            // no error: the first 4096 calls stay queued, and the bytes after them are not
            // checked.
            if (received_.size() - before == kMaxRecordsPerBatch) {
                engine::Console::LogWarning(
                    "A batch from peer " + from.ToString() + " holds more than " +
                    std::to_string(kMaxRecordsPerBatch) + " calls; the rest are dropped.");
                break;
            }
            received_.push_back(ReadCallRecord(reader));
        }
    } catch (const std::exception& e) {
        // The start is kept as an index because push_back on a deque invalidates its iterators.
        received_.erase(received_.begin() + static_cast<std::ptrdiff_t>(before), received_.end());
        ++malformed_;
        engine::Console::LogWarning("Dropped a malformed batch from peer " + from.ToString() +
                                    ": " + e.what());
        return;
    }
    callsReceived_ += received_.size() - before;
    for (auto it = received_.begin() + static_cast<std::ptrdiff_t>(before); it != received_.end();
         ++it) {
        RPCObject& base = BaseOf(*it);
        // A wrong sender is counted and logged, but the call itself stays in the queue.
        if (!(base.messageInfo.sender == from)) {
            ++forged_;
            engine::Console::LogWarning("Peer " + from.ToString() + " sent a call to " +
                                        base.methodName + " in the name of peer " +
                                        (base.messageInfo.sender.present()
                                             ? base.messageInfo.sender.ToString()
                                             : std::string("none")) +
                                        "; it counts as its own.");
        }
        base.messageInfo.sender = from;
        // Overwritten whatever the bytes said, so a peer cannot mark its own call as
        // administrative.
        base.isAdminRPC = false;
    }
}

std::optional<CallRecord> ConnectionLayer::RecieveNext() {
    if (received_.empty()) return std::nullopt;
    std::optional<CallRecord> r(std::in_place, std::move(received_.front()));
    received_.pop_front();
    return r;
}

bool ConnectionLayer::InitiateHandshakeForConnection(const PID& target) {
    if (target == PID::TargetOthers()) initialHandshakesRequested_ = true;
    // The awaited answers are counted before the request goes out, so that an answer cannot come
    // in while its sender's batches are still refused.
    for (auto& [id, rec] : peers_)
        if (!rec.pid.IsMine() && (target == PID::TargetOthers() || rec.pid == target))
            rec.AwaitSyncAnswer();
    Networking::AdminRPC(target, false, RpcSignature::Static<Registry>("RequestNetworkObjectSync"),
                         PID::MyID());
    return true;
}

// Holds one entry per request, not per peer: a peer that asks five times before it is known has
// four entries, and the fifth request is ignored.
void ConnectionLayer::RegisterDelayedLocalPIDSync(const PID& peer) {
    if (static_cast<std::size_t>(std::count(delayedSyncs_.begin(), delayedSyncs_.end(),
                                            peer.AsByte())) < kMaxDelayedSyncsPerPeer)
        delayedSyncs_.push_back(peer.AsByte());
}

void ConnectionLayer::AnswerDelayedSyncs(std::uint8_t peer) {
    // Each request is answered once (the first in full, the others with the
    // completion call alone), so the asker's count of awaited answers comes out.
    const auto waiting = std::count(delayedSyncs_.begin(), delayedSyncs_.end(), peer);
    if (waiting == 0) return;
    // Taken out before answering. A request that is registered again while the answers run then
    // stays in the list for the next time, and is not erased unanswered.
    delayedSyncs_.erase(std::remove(delayedSyncs_.begin(), delayedSyncs_.end(), peer),
                        delayedSyncs_.end());
    for (std::ptrdiff_t i = 0; i < waiting; ++i) Registry::RequestNetworkObjectSync(PID(peer));
}

// ---- peer records ----

bool IDWrapper::InitiateHandshakeWithLocalMachine() {
    ConnectionLayer* layer = Connect::Layer();
    // A peer's own record stops here too, as HaveRequestedSyncStateFromPlayer() is true for it.
    // Before the request to all others has gone out, a single peer is not asked early.
    if (!layer || !layer->InitialHandshakesRequested() || pid == PID::NoID() ||
        HaveRequestedSyncStateFromPlayer())
        return false;
    // The awaited answer must be counted on the table's record, and this object may be a copy
    // outside the table.
    IDWrapper* paired = layer->FindPeer(pid);
    if (!paired || !connected_) return false;
    // From now on this peer takes the other's join-sync calls, until it is done.
    paired->AwaitSyncAnswer();
    Networking::AdminRPC(pid, false, RpcSignature::Static<Registry>("RequestNetworkObjectSync"),
                         PID::MyID());
    return true;
}

void IDWrapper::QueueData(std::vector<std::uint8_t> bytes) {
    if (queuedData_.size() >= kMaxQueued) {
        engine::Console::LogWarning("Too many batches wait for the connection to " + underlyingID +
                                    "; the oldest is dropped.");
        queuedData_.erase(queuedData_.begin());
    }
    queuedData_.push_back(std::move(bytes));
}

// The flag is set first because the handshake at the end refuses a record that is not connected.
void IDWrapper::ProcessConnected() {
    connected_ = true;
    // Moved to a local first, so that a batch queued again during the sends does not change the
    // list being walked. Without a layer the batches are discarded.
    auto queued = std::move(queuedData_);
    queuedData_.clear();
    if (ConnectionLayer* layer = Connect::Layer())
        for (auto& bytes : queued) layer->SendData(pid, std::move(bytes), true);
    InitiateHandshakeWithLocalMachine();
}

void IDWrapper::ProcessDisconnected() {
    connected_ = false;
    queuedData_.clear();
}

// Prints the stored flag, not the accessor's answer, so this peer's own record can read False
// here.
std::string IDWrapper::ToString() const {
    return underlyingID + " syncState: " + (haveRequestedSyncStateFromPlayer ? "True" : "False");
}

// ---- the player handshake ----

namespace {
engine::EngineLocal<OnlinePlayerListView*> g_playerListView;
}  // namespace

OnlinePlayerListView& OnlinePlayerListView::Get() {
    if (OnlinePlayerListView* view = g_playerListView.get()) return *view;
    static OnlinePlayerListView none;  // shows nothing, has no state
    return none;
}

void OnlinePlayerListView::Install(OnlinePlayerListView* view) {
    g_playerListView.get() = view;
}

// The comparison lets an old view be torn down after its successor was installed without taking
// the successor out.
void OnlinePlayerListView::Uninstall(OnlinePlayerListView* view) {
    if (g_playerListView.get() == view) g_playerListView.get() = nullptr;
}

// A hidden list returns before any names are gathered. A room that is not ready, or a layer
// without names, yields an empty list, which clears the rows.
void ConnectionLayer::UpdateOnlinePlayerList() {
    OnlinePlayerListView& view = OnlinePlayerListView::Get();
    if (!view.IsVisible()) return;
    std::optional<std::vector<std::string>> names;
    if (IsOnlineRoomReady()) names = GetAllOnlinePlayerNames();
    view.UpdateNames(names.value_or(std::vector<std::string>{}));
}

// Peer records and queued calls stay. Until the next request to all others, newly paired peers are
// not asked for their sync.
void ConnectionLayer::ShutDown() {
    initialHandshakesRequested_ = false;
    delayedSyncs_.clear();
}

// Compares underlying ids alone, so a record that has no peer id yet can still be found.
bool ConnectionLayer::ContainsID(const IDWrapper& id) const {
    for (const auto& [pid, rec] : peers_)
        if (rec == id) return true;
    return false;
}

std::optional<PID> ConnectionLayer::PIDOf(const std::string& underlyingId) const {
    for (const auto& [pid, rec] : peers_)
        if (rec.underlyingID == underlyingId) return PID(pid);
    return std::nullopt;
}

void ConnectionLayer::PlayerHasJoinedMatch(const IDWrapper& playerID) {
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) return;
    const bool host = Connect::IsHost();
    const bool known = layer->ContainsID(playerID);
    engine::Console::Log(std::string("Player ") + playerID.underlyingID + " joined the match" +
                         (host ? " (this peer hosts)" : "") + (known ? ", already known" : ""));
    if (host && !known) layer->GeneratePlayerID(playerID);
}

PID ConnectionLayer::GeneratePlayerID(const IDWrapper& requestee) {
    if (!Connect::IsHost()) return PID::NoID();
    // A peer that introduces itself again keeps its id: ids are handed out once
    // per underlying id, not once per introduction.
    PID newID = PIDOf(requestee.underlyingID).value_or(PID::NoID());
    if (newID == PID::NoID()) newID = AllocatePID();
    BroadcastPlayerID(newID, requestee);
    Networking::AdminRPC(newID, true, RpcSignature::Static<PID>("SetServerID"), PID::ServerID());
    return newID;
}

// The local registration comes first, so the newcomer has a record before calls are sent to it. If
// the host is 5, peer 6 is present and 7 joins, the others hear of 7, then 7 hears of 5 and 6.
void ConnectionLayer::BroadcastPlayerID(const PID& newID, const IDWrapper& requestee) {
    const std::uint8_t id = newID.AsByte();
    RegisterPlayerID(id, PID::AllocatedIDs(), requestee.underlyingID);
    Networking::AdminRPC(PID::TargetOthers(), true,
                         RpcSignature::Static<ConnectionLayer>("RegisterPlayerID"), id,
                         PID::AllocatedIDs(), requestee.underlyingID);
    // Copied out so that no call is sent while the peer table is being iterated.
    std::vector<std::pair<std::uint8_t, std::string>> others;
    for (const auto& [pid, rec] : peers_)
        if (!(rec == requestee)) others.emplace_back(pid, rec.underlyingID);
    for (const auto& [pid, underlying] : others)
        Networking::AdminRPC(newID, true, RpcSignature::Static<ConnectionLayer>("RegisterPlayerID"),
                             pid, PID::AllocatedIDs(), underlying);
}

// Runs directly on the host and as a call on the other peers. Ids 5 to 254 pass the check below.
void ConnectionLayer::RegisterPlayerID(std::uint8_t allocatedIDByte,
                                       std::uint8_t allocatedPlayerIDs, std::string memIDasString) {
    ConnectionLayer* layer = Connect::Layer();
    if (!layer) return;
    if (allocatedIDByte <= 4 || allocatedIDByte == 255) {
        engine::Console::LogWarning("A registration named the reserved peer id " +
                                    std::to_string(allocatedIDByte) + "; ignored.");
        return;
    }
    PID pid(allocatedIDByte);
    PID::RaiseAllocatedIDs(allocatedPlayerIDs);
    // Must precede the sends: when the record is this peer's own and it is online, this sets the
    // id that PID::MyID() puts into them.
    layer->RegisterNewPlayer(memIDasString, pid);
    // In a level, the others read in the chat who came in.
    if (const SessionHooks& h = Connect::Hooks(); h.inCampaignScene && h.inCampaignScene())
        Connect::Chat(pid, Connect::Localised("CHAT_HAS_JOINED", "HAS JOINED"));
    Networking::AdminRPC(pid, true, RpcSignature::Static<PingController>("SetApproximateTime"),
                         PID::MyID(), Connect::Timef());
    // At once, not with the next batch (its wait would put the newcomer's
    // estimate of this clock behind).
    RPCBatcher::FlushPeer(pid);
    Networking::AdminRPC(pid, true, RpcSignature::Static<Connect>("SetPlayerName"), PID::MyID(),
                         Connect::PlayerName());
}

// The own id is set before pairing, because SetPIDPair may start a handshake, and a record must
// already count as its own for this peer not to ask itself.
void ConnectionLayer::RegisterNewPlayer(const std::string& underlyingId, const PID& allocatedID) {
    IDWrapper record(underlyingId, allocatedID, true);
    const IDWrapper* own = MyNetworkLayerID();
    if (own && *own == record && !Connect::IsOffline()) PID::SetMyID(allocatedID.AsByte());
    SetPIDPair(allocatedID, std::move(record));
}

// A record with the same underlying id stays as it is, queued batches included, and the one passed
// in is discarded. A different underlying id replaces the whole record, so its sync flags start
// afresh.
void ConnectionLayer::SetPIDPair(const PID& pid, IDWrapper machine) {
    const std::uint8_t key = pid.AsByte();
    auto it = peers_.find(key);
    if (it != peers_.end() && it->second == machine) {
        // The same peer again: it keeps its join-sync state.
    } else {
        machine.pid = PID(key);
        peers_[key] = std::move(machine);
    }
    // Comes after the pairing, so the asker is known by the time its request is answered.
    AnswerDelayedSyncs(key);
    if (IDWrapper* rec = FindPeer(PID(key))) rec->InitiateHandshakeWithLocalMachine();
}

namespace traffic {
namespace {
struct Counts {
    std::size_t sent = 0, received = 0;
};
engine::EngineLocal<Counts> g_counts;
}  // namespace
void NoteSent(std::size_t bytes) {
    g_counts->sent += bytes;
}
// RecieveBytes calls this ahead of its size check, so the total includes batches that are then
// dropped.
void NoteReceived(std::size_t bytes) {
    g_counts->received += bytes;
}
std::size_t BytesSent() {
    return g_counts->sent;
}
std::size_t BytesReceived() {
    return g_counts->received;
}
}  // namespace traffic
