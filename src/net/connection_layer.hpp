#pragma once
// What the network object model needs of the connection layer: send one batch to
// one peer, the peers of the session with their join-sync flags, who hosts, and
// the queue of call records received. The local-network layer and the loopback
// that tests run peers over both stand behind this interface.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "net/ids.hpp"
#include "net/rpc_objects.hpp"

// One received or sent call record, either form.
using CallRecord = std::variant<NonStaticRPCObject, StaticRPCObject>;

const RPCObject& BaseOf(const CallRecord& r);
RPCObject& BaseOf(CallRecord& r);

// The layer's record of one peer of the session.
struct IDWrapper {
    PID id;
    // This peer has begun sending its join sync to that peer (or the record is
    // this peer's own). Until then only administrative calls go to that peer.
    bool haveSentSyncStateToPlayer = false;
    // This peer has finished answering that peer's join request.
    bool haveRequestedSyncStateFromPlayer = false;
    // This peer has asked that peer for its join sync and its completion call has
    // not come yet: only then are that peer's join-sync batches taken.
    bool receivingSyncStateFromPlayer = false;

    bool HaveSentSyncStateToPlayer() const { return haveSentSyncStateToPlayer || id.IsMine(); }
};

class ConnectionLayer {
  public:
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
    virtual bool IsOffline() const = 0;
    // The peer the connection layer knows to be the host. Host-only calls are
    // accepted from this peer alone.
    virtual PID HostID() const = 0;
    bool IsHost() const { return HostID() == PID::MyID(); }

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
    // Remembers a sync request from a peer not known yet; answered in AddPeer.
    virtual void RegisterDelayedLocalPIDSync(const PID& peer);

    std::size_t MalformedBatches() const { return malformed_; }
    std::size_t ForgedSenders() const { return forged_; }

  private:
    std::map<std::uint8_t, IDWrapper> peers_;
    std::deque<CallRecord> received_;
    std::vector<std::uint8_t> delayedSyncs_;
    std::size_t malformed_ = 0;
    std::size_t forged_ = 0;
};
