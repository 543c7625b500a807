#pragma once
// What the network object model needs of the connection layer: send one batch to
// one peer, the peers of the session with their join-sync flags, who hosts, and
// the queue of call records received, and the player handshake by which the
// host gives every peer its id and tells every peer of every other. The
// local-network layer and the loopback that tests run peers over both stand
// behind this interface.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"
#include "net/rpc_objects.hpp"

// One received or sent call record, either form.
using CallRecord = std::variant<NonStaticRPCObject, StaticRPCObject>;

const RPCObject& BaseOf(const CallRecord& r);
RPCObject& BaseOf(CallRecord& r);

// Reads one call record of a batch straight into its form. Raises WireError for
// bytes that do not decode and std::runtime_error for a record that is not a call.
CallRecord ReadCallRecord(WireReader& r);

// The layer's record of one peer of the session: its id on the transport (the
// underlying id), the peer id the host gave it, whether the transport reaches it
// now, the join-sync flags of the current scene, and the batches that wait for
// its connection to come up. Records are equal when their underlying ids are.
class IDWrapper {
  public:
    // Batches kept for a peer whose connection is not up yet; past it the oldest go.
    static constexpr std::size_t kMaxQueued = 256;

    IDWrapper() = default;
    IDWrapper(std::string underlying, PID pid_, bool connected)
        : underlyingID(std::move(underlying)), pid(std::move(pid_)), connected_(connected) {}

    std::string underlyingID = "not set";
    PID pid = PID::NoID();
    // This peer has begun sending its join sync to that peer (or the record is
    // this peer's own). Until then only administrative calls go to that peer.
    bool haveSentSyncStateToPlayer = false;
    // This peer has finished answering that peer's join request.
    bool haveRequestedSyncStateFromPlayer = false;
    // The requests for its join sync this peer has sent that peer and not yet
    // had the completion call of (that peer answers every request once, in the
    // order they came): only while one is awaited are that peer's join-sync
    // batches taken. Counting them keeps the answer to a later request open when
    // an earlier one's completion comes first (a request that crossed a scene's
    // first frame is answered again for the new scene). It grows only with this
    // peer's own requests.
    std::uint8_t syncAnswersAwaited = 0;
    bool ReceivingSyncStateFromPlayer() const { return syncAnswersAwaited > 0; }
    // One more request sent (at most 255 are counted).
    void AwaitSyncAnswer() {
        if (syncAnswersAwaited < 255) ++syncAnswersAwaited;
    }

    const std::string& UnderlyingID() const { return underlyingID; }
    bool Connected() const { return connected_; }
    bool HaveSentSyncStateToPlayer() const { return haveSentSyncStateToPlayer || pid.IsMine(); }
    bool HaveRequestedSyncStateFromPlayer() const {
        return haveRequestedSyncStateFromPlayer || pid.IsMine();
    }
    std::string PlayerName() const { return underlyingID; }

    // Asks the peer for its level state when this peer has already asked every
    // other for theirs and has not asked this one yet. True when it asked.
    bool InitiateHandshakeWithLocalMachine();
    void QueueData(std::vector<std::uint8_t> bytes);
    // The connection came up: the queued batches go, in order, then the level
    // handshake is tried.
    void ProcessConnected();
    // The connection went down: queued batches are lost.
    void ProcessDisconnected();

    bool operator==(const IDWrapper& o) const { return underlyingID == o.underlyingID; }
    std::string ToString() const;

  private:
    bool connected_ = true;
    std::vector<std::vector<std::uint8_t>> queuedData_;
};

// What a connection shows of its online room: the names on the online player
// list. The view's list answers while it lives (installed per engine); until
// then nothing is visible and nothing is shown.
class OnlinePlayerListView {
  public:
    virtual ~OnlinePlayerListView() = default;
    virtual bool IsVisible() const { return false; }
    // The non-empty names show, one a row; the other rows hide.
    virtual void UpdateNames(const std::vector<std::string>& /*playerNames*/) {}

    // The view installed on the running engine, or the default one.
    static OnlinePlayerListView& Get();
    static void Install(OnlinePlayerListView* view);
    // Takes the view out again, if it is still the one installed.
    static void Uninstall(OnlinePlayerListView* view);
};

class ConnectionLayer {
    KAVOX_TYPE(ConnectionLayer, void)

  public:
    // Which transport a layer is.
    enum class LayerType : std::int32_t {
        Null = 0,
        Badumna = 1,
        Steam = 2,
        DravoTest = 3,
        PS4 = 4,
        Switch = 5,
        Xbox = 6,
    };

    // The largest batch, in bytes and in call records. The batcher splits its
    // sends to keep within them; a received batch past the byte bound is dropped
    // whole, and records past the record bound are dropped, with a warning.
    static constexpr std::size_t kMaxBatchBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxRecordsPerBatch = 4096;

    virtual ~ConnectionLayer() = default;

    // Sends one batch to one peer. Reliable batches arrive in order; the
    // unreliable channel may drop them.
    virtual void SendData(const PID& peer, std::vector<std::uint8_t> bytes,
                          bool reliable = true) = 0;
    virtual bool IsReadyToRecieveRPCs(const PID& /*peer*/) const { return true; }
    // Whether this peer plays alone: each kind of layer keeps it up to date as
    // its state changes, so that it is read without a call (it is asked many
    // times a frame).
    bool IsOffline() const { return offline_; }
    // Where it is kept: the session hub reads it there.
    const bool* OfflineFlag() const { return &offline_; }
    // The peer the connection layer knows to be the host. Host-only calls are
    // accepted from this peer alone.
    virtual PID HostID() const = 0;
    // A layer that plays alone is its own host (the hub reads that in place).
    bool IsHost() const { return offline_ || HostID() == PID::MyID(); }
    virtual LayerType ConnectionType() const { return LayerType::Null; }
    // Whether this peer is in a room (a layer with rooms says).
    virtual bool IsOnlineRoomReady() const { return false; }
    // The names of the room's players, in the layer's order; none here.
    virtual std::optional<std::vector<std::string>> GetAllOnlinePlayerNames() const {
        return std::nullopt;
    }
    // While the online player list is visible, it is handed the room's names
    // (none while the room is not ready). Layers run it first in their frame.
    void UpdateOnlinePlayerList();
    // This peer's own record on the transport, or null.
    virtual const IDWrapper* MyNetworkLayerID() const { return nullptr; }
    // Whether the peer of `pid` can no longer be reached.
    virtual bool IsPlayerDisconnected(const PID& /*pid*/) const { return false; }
    virtual void RemovePlayer(const PID& pid) { RemovePeer(pid); }
    // Once a frame, before received calls run: the transport is read.
    virtual void Update() {}
    // At the end of the frame, after the batches went: the transport sends.
    virtual void Flush() {}
    virtual void LeaveMatch(int /*userId*/) {}
    // Back to the start of the level handshake.
    virtual void ShutDown();
    // The hosted room's information is refreshed (and published) when set.
    virtual void UpdateRoomInfo(bool /*refresh*/, bool /*machineSpecificsOnly*/) {}
    virtual void OnConnectionDown() {}
    IDWrapper* GetPIDWrapper(const PID& pid) { return FindPeer(pid); }

    // ---- the player handshake: the host names every peer ----
    // The host learns of a peer: unless it is known already, it gets a peer id
    // and every peer hears of every other.
    static void PlayerHasJoinedMatch(const IDWrapper& playerID);
    // The host's id for this peer: the one it has when a record of the same
    // underlying id is paired already, else a fresh one. NoID elsewhere.
    PID GeneratePlayerID(const IDWrapper& requestee);
    void BroadcastPlayerID(const PID& newID, const IDWrapper& requestee);
    // Sent by the host (only): peer `allocatedIDByte` is the peer of this
    // underlying id; the host's id counter stands at `allocatedPlayerIDs`.
    static void RegisterPlayerID(std::uint8_t allocatedIDByte, std::uint8_t allocatedPlayerIDs,
                                 std::string memIDasString);
    virtual void RegisterNewPlayer(const std::string& underlyingId, const PID& allocatedID);
    // Pairs a record with a peer id (a record of the same peer keeps its flags).
    void SetPIDPair(const PID& pid, IDWrapper machine);
    bool ContainsID(const IDWrapper& id) const;
    // The peer whose record carries this underlying id, or none.
    std::optional<PID> PIDOf(const std::string& underlyingId) const;
    bool InitialHandshakesRequested() const { return initialHandshakesRequested_; }

    // The peers of the session (this peer included), by id value.
    std::map<std::uint8_t, IDWrapper>& PlayerIDPairs() { return peers_; }
    IDWrapper* FindPeer(const PID& id);
    // Adds a peer (or finds it). A sync request that waited for it is answered.
    IDWrapper& AddPeer(const PID& id);
    void RemovePeer(const PID& id);
    // The host's next peer id for a joining peer, skipping every id still in the
    // peer table (the counter wraps after 254). Throws when none is free.
    PID AllocatePID();

    // Decodes one batch received from `from`. The sender each record names is
    // replaced by `from`: a peer cannot speak for another. A batch that does not
    // decode is dropped whole, with a warning; records already read from it are
    // dropped too.
    void RecieveBytes(const PID& from, const std::vector<std::uint8_t>& bytes);
    // The next received record, or none.
    std::optional<CallRecord> RecieveNext();

    // Asks `target` (a peer, or every other peer) for its join sync, and from then
    // on takes its join-sync batches until its completion call.
    virtual bool InitiateHandshakeForConnection(const PID& target);
    // Remembers a sync request from a peer not known yet (up to
    // kMaxDelayedSyncsPerPeer of each); each is answered in AddPeer.
    virtual void RegisterDelayedLocalPIDSync(const PID& peer);
    static constexpr std::size_t kMaxDelayedSyncsPerPeer = 4;

    std::size_t MalformedBatches() const { return malformed_; }
    // Call records sent and received over this layer (traffic counts).
    void NoteCallsSent(std::size_t n) { callsSent_ += n; }
    std::size_t CallsSent() const { return callsSent_; }
    std::size_t CallsReceived() const { return callsReceived_; }
    std::size_t ForgedSenders() const { return forged_; }

  protected:
    void SetOffline(bool offline) { offline_ = offline; }

  private:
    bool offline_ = true;
    std::map<std::uint8_t, IDWrapper> peers_;
    std::deque<CallRecord> received_;
    bool initialHandshakesRequested_ = false;
    std::vector<std::uint8_t> delayedSyncs_;
    // Answers the requests of `peer` that waited for its record.
    void AnswerDelayedSyncs(std::uint8_t peer);
    std::size_t malformed_ = 0;
    std::size_t callsSent_ = 0, callsReceived_ = 0;
    std::size_t forged_ = 0;
};
