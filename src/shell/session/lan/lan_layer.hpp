#pragma once
// The connection layer of play over the local network. A hosting peer listens
// on the game port and advertises its room; a browsing peer finds rooms by
// broadcast discovers (and a sweep of its /24 subnets), and joins one by
// connecting to the host. Calls travel as reliable ordered messages on channel
// 0, state as unreliable ones on channel 1 (the local-network service, over
// ENet).
//
// How peers come to agree on ids: every connection opens with a hello that
// carries the connecting peer's id, so both ends name each connection by the
// same id. The host checks a joiner's versions and password there and answers
// with a welcome (its own id and peer number, and where the room's other members
// are) or a refusal that says why. A joiner then connects to every other member
// too: every peer talks to every other directly, so when the host leaves the
// lowest remaining peer takes over and the game goes on.
//
// Discovery and adverts are in lan_discovery.cpp.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/local_network.hpp"
#include "session/lan/cf_room.hpp"
#include "session/lan/lan_messages.hpp"
#include "session/session_layer.hpp"

struct LanSettings {
    std::uint16_t gamePort = 25060;
    std::uint16_t clientPort = 25061;
    // When set, discovers and adverts go to these addresses alone, instead of
    // the broadcast addresses of this machine's interfaces, and no subnet is
    // swept (tests point it at 127.0.0.1).
    std::optional<std::vector<engine::net::IPv4>> discoveryTargets;
    // A connection that hears nothing from its peer for this long lets it go.
    std::uint32_t timeoutMs = 10000;
};

class LanLayer : public SessionLayer {
  public:
    static constexpr std::uint16_t GamePort = 25060;
    static constexpr std::uint16_t ClientPort = 25061;
    static constexpr std::uint8_t MsgDiscover = 1;
    static constexpr std::uint8_t MsgAdvertise = 2;
    static constexpr float AdvertiseInterval = 1.0f;
    static constexpr float JoinTimeout = 12.0f;
    static constexpr int ScanBatch = 4;
    static constexpr float DiscoverInterval = 0.12f;
    static constexpr float BrowseDuration = 4.0f;
    static constexpr float ScanResweep = 1.5f;
    static constexpr float RoomExpiry = 12.0f;
    static constexpr const char* ApplicationId = "bzmvy-gus";
    static constexpr std::size_t MaxConnections = 4;
    // Rooms kept from adverts, and batches held for a peer not named yet.
    static constexpr std::size_t kMaxBrowsedRooms = 64;
    static constexpr std::size_t kMaxHeldBatches = 256;
    // Joiners the host said are coming to meet this peer, not met yet.
    static constexpr std::size_t kMaxExpected = 16;
    // How long a refused joiner has to read why before the host closes on it.
    static constexpr float kRefusedGrace = 2.0f;
    // How long before its time-out a silent host's next one is held back, and
    // how many of its batches may wait.
    static constexpr float kHandOverMargin = 0.5f;
    static constexpr std::size_t kMaxWaitingForHost = 256;

    explicit LanLayer(engine::net::LocalNetwork& network, LanSettings settings = {});
    ~LanLayer() override;
    // The most recently made layer of this engine.
    static LanLayer* Instance();

    // ---- the connection layer ----
    void SendData(const PID& peer, std::vector<std::uint8_t> bytes, bool reliable) override;
    PID HostID() const override;
    LayerType ConnectionType() const override { return LayerType::Badumna; }
    const IDWrapper* MyNetworkLayerID() const override {
        return myWrapper_ ? &*myWrapper_ : nullptr;
    }
    bool IsPlayerDisconnected(const PID& pid) const override;
    void RemovePlayer(const PID& pid) override;
    void RegisterNewPlayer(const std::string& underlyingId, const PID& allocatedID) override;
    void Update() override;
    void Flush() override;
    void LeaveMatch(int userId) override;
    void ShutDown() override;

    // ---- rooms ----
    std::string Host() const override;
    std::string HostName() const override;
    bool CanEditLobbyName() const override { return true; }
    bool IsOnlineRoomReady() const override { return Room() != nullptr; }
    // The room's players for the online player list: the player name of every
    // peer of the pair table, in the table's order.
    std::optional<std::vector<std::string>> GetAllOnlinePlayerNames() const override;
    void CreateMatch() override;
    void FindLobby() override;
    void JoinLobby(std::shared_ptr<RoomInfo> lobby, int userID, std::string password = "") override;
    // Asks one address for its room (a discover sent there), then joins the
    // first room it advertises.
    void JoinAddress(const engine::net::Endpoint& host, std::string password = "");

    // ---- discovery and adverts (lan_discovery.cpp) ----
    void SendDiscover();
    void SendDiscoverTo(const engine::net::Endpoint& to);
    std::vector<engine::net::Endpoint> BroadcastTargets(std::uint16_t port) const;
    std::vector<engine::net::IPv4> DirectedBroadcasts() const;
    std::vector<engine::net::IPv4> LocalIPv4s() const;
    std::vector<engine::net::Endpoint> AdvertTargets() const;
    // The sweep targets of these local addresses: hosts 1 to 254 of each /24,
    // host number first.
    static std::vector<engine::net::Endpoint> SweepTargets(
        const std::vector<engine::net::IPv4>& local, std::uint16_t port);
    std::size_t BuildScanTargets();
    void PumpSubnetScan();
    // Probes per sweep step: enough that one browse reaches every target.
    std::size_t ProbesPerStep() const;
    void SendAdvert();
    void SendAdvertTo(const engine::net::Endpoint& to);
    static std::string PatchCount(const CFRoom& room, const std::string& info);
    std::string BuildAdvertPayload(const std::string& info) const;
    void PushRoomInfo(CFRoom* room);
    void HandleUnconnected(const engine::net::PeerEvent& msg);
    void FinishBrowse();
    void ExpireBrowsedRooms();

    // ---- state for menus and tests ----
    bool PeerRunning() const { return peer_ != nullptr; }
    std::uint16_t BoundPort() const { return peer_ ? peer_->BoundPort() : 0; }
    const std::string& MyGuid() const { return myGuid_; }
    bool Browsing() const { return browseStartTime_ >= 0.0f; }
    bool Joining() const { return joinStartTime_ >= 0.0f; }
    const std::map<std::string, std::shared_ptr<CFRoom>>& BrowsedRooms() const {
        return browsedRooms_;
    }
    std::size_t ScanSent() const { return scanSent_; }
    const std::vector<engine::net::Endpoint>& ScanTargets() const { return scanTargets_; }
    // Bytes of call batches sent and received over connections (for traffic).
    std::size_t BytesSent() const { return bytesSent_; }
    std::size_t BytesReceived() const { return bytesReceived_; }

  private:
    struct Conn {
        std::string guid;  // empty until its hello names it
        bool outgoing = false;
        bool toHost = false;      // the connection this peer joins the room by
        bool introduced = false;  // hellos exchanged: calls may flow
        bool refused = false;     // told why it may not join; closed soon
        // A joiner meeting this member waits for the host's word that it comes.
        bool parked = false;
        // The key a meeting carries: the one this peer was given, or the one
        // the meeting peer sent.
        std::string key;
        float since = 0.0f;
        std::deque<std::vector<std::uint8_t>> held;  // batches before its peer is named
        // When its peer was last heard (a message of any kind).
        float heard = 0.0f;
        // Batches that came while the host was silent (HostFallingSilent).
        std::deque<std::vector<std::uint8_t>> waitingForHost;
    };

    float Now() const;
    void EnsurePeer(bool acceptIncoming);
    void StopPeer();
    void TryConnectToHost(const std::string& hostGuid);
    void SendAdverts(const std::vector<engine::net::Endpoint>& targets, const char* failure);
    void CompleteJoin();
    void HandleJoinFailed(const std::string& reason);
    void PumpMessages();
    void HandleEvent(const engine::net::PeerEvent& e);
    void HandleData(engine::net::ConnectionId id, const std::vector<std::uint8_t>& bytes);
    void HandleHello(engine::net::ConnectionId id, const lan::Hello& hello);
    void HandleWelcome(engine::net::ConnectionId id, const lan::Welcome& welcome);
    void OnConnectionUp(engine::net::ConnectionId id, const engine::net::Endpoint& from);
    void OnConnectionDown(engine::net::ConnectionId id);
    void Refuse(engine::net::ConnectionId id, const std::string& reason);
    void HandleExpect(const lan::Expect& expect);
    // Takes a meeting peer once the host has said it comes, with its key.
    void TryMeet(engine::net::ConnectionId id);
    // The peer of this connection now counts as reachable: queued and held
    // batches go.
    void Introduced(engine::net::ConnectionId id);
    void ReleaseHeld(const std::string& guid);
    // The host has been heard from by no message for the time-out less the
    // margin: it may have gone, and the peer that takes over may have noticed
    // first. What that peer sends meanwhile waits until this one has noticed too
    // (so that it is judged under the new host) or hears the host again.
    bool HostFallingSilent() const;
    // The id of the peer that takes over when the host goes (empty: none).
    std::string NextHost() const;
    void ReleaseWaitingForHost();
    void ConnectToMember(const lan::MemberAddress& member);
    void ElectNewHost();
    void RetryMissingPids();
    bool KnowsPeerPid(const std::string& guid) const;
    void ForceReintroduceSelf();
    bool IsLive(const std::string& guid) const;
    std::optional<std::string> VersionProblem(std::int32_t version, std::int32_t network) const;
    CFRoom* RoomAsCF() const;
    void SendControl(engine::net::ConnectionId id, const std::vector<std::uint8_t>& message);

    engine::net::LocalNetwork& network_;
    LanSettings settings_;
    std::unique_ptr<engine::net::DatagramPeer> peer_;
    std::string myGuid_;
    std::optional<IDWrapper> myWrapper_;
    bool peerAcceptsIncoming_ = false;
    bool hosting_ = false;
    float nextAdvertiseTime_ = 0.0f;
    float browseStartTime_ = -1.0f;
    float joinStartTime_ = -1.0f;
    std::shared_ptr<CFRoom> pendingJoinRoom_;
    std::string joinPassword_;
    std::optional<PID> hostPid_;
    std::map<std::string, std::shared_ptr<CFRoom>> browsedRooms_;
    std::map<std::string, float> browsedSeen_;
    std::map<engine::net::ConnectionId, Conn> conns_;
    std::map<std::string, engine::net::ConnectionId> connByGuid_;
    std::map<std::string, std::string> expectedKeys_;  // peer id -> key
    std::map<std::string, float> pendingPids_;
    std::vector<engine::net::Endpoint> scanTargets_;
    std::size_t scanCursor_ = 0;
    float nextScanTime_ = 0.0f;
    float nextDiscoverTime_ = 0.0f;
    std::string scanAddressList_;
    std::size_t scanSent_ = 0;
    bool discoverLogged_ = false;
    std::map<std::string, std::string> hostAddrByGuid_;
    std::map<std::string, int> hostPortsByGuid_;
    float lastSelfReintroduce_ = -1.0f;
    // A join by address: where the discovers go, until a room answers.
    std::optional<engine::net::Endpoint> addressJoin_;
    float addressJoinStart_ = -1.0f;
    float nextAddressDiscover_ = 0.0f;
    std::string lastRefusal_;
    std::size_t bytesSent_ = 0, bytesReceived_ = 0;
};
