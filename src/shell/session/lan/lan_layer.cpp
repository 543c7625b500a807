/*
 * Runs one datagram peer and turns its events into room membership and into call batches for the
 * session layer. Update drives it: it drains the peer's events first, then works through the
 * timers for browsing, joining, adverts and idle connections. An event passes from HandleEvent to
 * the connection handlers or to HandleData, which either advances the handshake or hands a batch
 * to RecieveBytes. Three tables must agree before a batch counts: conns_ by connection id,
 * connByGuid_ from peer id to connection, and the session layer's table that gives a peer its PID.
 * Handshake and registration may finish in either order, so batches wait on the connection or on
 * the peer's record until both are done. EnsurePeer has to run before anything connects, and
 * StopPeer empties the connection tables along with the peer.
 */
#include "session/lan/lan_layer.hpp"

#include <cctype>

#include "core/random/fresh_random.hpp"
#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "session/session_versions.hpp"

using engine::net::ConnectionId;
using engine::net::Endpoint;
using engine::net::IPv4;
using engine::net::LinkStatus;
using engine::net::PeerEvent;

namespace {
engine::EngineLocal<LanLayer*> instance;

// Control messages share this channel with the calls, so a welcome or an expect keeps its place
// ahead of batches sent after it on the same connection.
constexpr int kCallsChannel = 0;
constexpr int kStateChannel = 1;

void Log(const std::string& line) {
    engine::Console::Log("[LAN] " + line);
}
void Warn(const std::string& line) {
    engine::Console::LogWarning("[LAN] " + line);
}

// A member takes a peer that comes to meet it by the id it names, once the host
// has registered that id: ids must not be guessable, so each is drawn whole from
// the system's random source rather than from a generator one seed predicts.
std::string FreshGuid() {
    return FreshRandom::Hex(12);
}

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

LanLayer::LanLayer(engine::net::LocalNetwork& network, LanSettings settings)
    : network_(network), settings_(std::move(settings)) {
    instance.get() = this;
}

LanLayer::~LanLayer() {
    StopPeer();
    // A newer layer may hold the slot by now, so it is emptied only when it still points here. The
    // engine is tested first because the slot belongs to it.
    if (engine::Engine::CurrentOrNull() && instance.get() == this) instance.get() = nullptr;
}

LanLayer* LanLayer::Instance() {
    return instance.get();
}

float LanLayer::Now() const {
    return Connect::Timef();
}

// Null both when there is no room and when the room is of another kind; callers treat the two
// alike.
CFRoom* LanLayer::RoomAsCF() const {
    return dynamic_cast<CFRoom*>(Room().get());
}

// ---- the peer ----

void LanLayer::EnsurePeer(bool acceptIncoming) {
    // A peer already running in the wanted role is kept, along with its id. A change of role tears
    // down the connections and draws a new id below.
    if (peer_ && peerAcceptsIncoming_ == acceptIncoming) return;
    if (peer_) {
        Log("rebuilding peer (role changed)");
        StopPeer();
    }
    peerAcceptsIncoming_ = acceptIncoming;
    myGuid_ = FreshGuid();
    // The wrapper carries the id just drawn, so the two must change together. It has no PID until
    // the host registers this peer.
    myWrapper_ = IDWrapper(myGuid_, PID::NoID(), true);
    engine::net::PeerConfig config;
    config.applicationId = ApplicationId;
    config.maxConnections = MaxConnections;
    // Every member takes connections: members of a room talk to each other
    // directly. A connection that does not introduce itself is closed.
    config.acceptIncoming = true;
    config.port = acceptIncoming ? settings_.gamePort : settings_.clientPort;
    config.timeoutMs = settings_.timeoutMs;
    try {
        peer_ = network_.StartPeer(config);
        Log("peer up on port " + std::to_string(peer_->BoundPort()) + " guid=" + myGuid_ +
            " host=" + (acceptIncoming ? "True" : "False"));
    } catch (const std::exception& e) {
        Warn("peer start failed on " + std::to_string(config.port) + ": " + e.what() +
             " - retrying on an ephemeral port");
        // Port 0 lets the system choose a free port, which helps when another program holds the
        // configured one. If this fails too, peer_ stays null, and callers test for that after
        // EnsurePeer.
        config.port = 0;
        try {
            peer_ = network_.StartPeer(config);
            Log("peer up on ephemeral port " + std::to_string(peer_->BoundPort()) +
                " guid=" + myGuid_);
        } catch (const std::exception& e2) {
            Warn(std::string("peer start failed: ") + e2.what());
            peer_.reset();
        }
    }
}

// The connection ids in these tables belong to the peer being closed, so they are cleared with it.
// The addresses in hostAddrByGuid_ stay. An exception from the flush is swallowed because the
// destructor comes through here, and one escaping it would end the program.
void LanLayer::StopPeer() {
    conns_.clear();
    expectedKeys_.clear();
    connByGuid_.clear();
    pendingPids_.clear();
    if (peer_) {
        try {
            peer_->Flush();
        } catch (const std::exception&) {
        }
        peer_.reset();
    }
    if (engine::Engine::CurrentOrNull()) Log("peer down");
}

// ---- matches ----

void LanLayer::CreateMatch() {
    SessionLayer::CreateMatch();
    EnsurePeer(true);
    // The peer has to be up before the room is built, since the room takes its id and its first
    // member from myGuid_.
    if (!peer_) {
        SetConnectionState(ConnectionState::Disconnected);
        OnFailedToJoinGame("no port to host on");
        return;
    }
    hosting_ = true;
    hostPid_.reset();
    auto room = std::make_shared<CFRoom>();
    room->roomId = myGuid_;
    room->members = {myGuid_};
    SetRoom(room);
    room->RefreshNow();
    OnCreatedLobby(room, *myWrapper_);
}

void LanLayer::JoinLobby(std::shared_ptr<RoomInfo> lobby, int userID, std::string password) {
    SessionLayer::JoinLobby(lobby, userID, password);
    // The base call above has to read the password before this move takes it.
    joinPassword_ = std::move(password);
    hosting_ = false;
    hostPid_.reset();
    lastRefusal_.clear();
    EnsurePeer(false);
    auto room = std::dynamic_pointer_cast<CFRoom>(lobby);
    // Starts the clock that Update holds against JoinTimeout. The room waits in pendingJoinRoom_
    // until the host's welcome lets CompleteJoin enter it.
    joinStartTime_ = Now();
    if (room && !room->members.empty() && peer_) {
        pendingJoinRoom_ = room;
        TryConnectToHost(room->members.front());
        return;
    }
    HandleJoinFailed("the room has no host to connect to");
}

void LanLayer::JoinAddress(const Endpoint& host, std::string password) {
    EnsurePeer(false);
    if (!peer_) {
        HandleJoinFailed("no port to join from");
        return;
    }
    // Nothing is sent here. The address is recorded, and Update sends a discover to it on its next
    // pass, then about twice a second until addressJoin_ is cleared or JoinTimeout runs out.
    joinPassword_ = std::move(password);
    addressJoin_ = host;
    addressJoinStart_ = Now();
    nextAddressDiscover_ = 0.0f;
    Log("asking " + host.ToString() + " for its room");
}

void LanLayer::TryConnectToHost(const std::string& hostGuid) {
    if (!peer_ || hostGuid.empty()) return;
    auto addr = hostAddrByGuid_.find(hostGuid);
    std::optional<Endpoint> to;
    if (addr != hostAddrByGuid_.end()) {
        auto port = hostPortsByGuid_.find(hostGuid);
        // The port stays an int until its range is checked, because narrowing first would wrap:
        // 70000 would turn into 4464. With no port on record the configured game port is used. A
        // port out of range or an address that does not parse leaves the endpoint empty and leads
        // to rediscovery.
        int p = port == hostPortsByGuid_.end() ? settings_.gamePort : port->second;
        if (auto ip = IPv4::Parse(addr->second); ip && p >= 1 && p <= 65535)
            to = Endpoint{*ip, static_cast<std::uint16_t>(p)};
    }
    if (!to) {
        Warn("no address known for host " + hostGuid + " - rediscovery");
        SendDiscover();
        return;
    }
    ConnectionId id = peer_->Connect(*to);
    // The entry is filled before the link is up, because OnConnectionUp reads outgoing and toHost
    // from it to decide whether to send a hello and what to put in it.
    Conn& c = conns_[id];
    c.guid = hostGuid;
    c.outgoing = true;
    c.toHost = true;
    c.since = Now();
    Log("connecting to host " + to->ToString());
}

// Clears the marks of both kinds of join before reporting. That stops the time-outs in Update, and
// a later disconnect event for the same connection finds no pending room and so reports no second
// failure.
void LanLayer::HandleJoinFailed(const std::string& reason) {
    joinStartTime_ = -1.0f;
    pendingJoinRoom_.reset();
    addressJoin_.reset();
    SetConnectionState(ConnectionState::Disconnected);
    OnFailedToJoinGame(reason);
}

void LanLayer::CompleteJoin() {
    // The pending room is taken out before the callbacks run, so code they reach no longer sees a
    // join in progress.
    std::shared_ptr<CFRoom> room = std::move(pendingJoinRoom_);
    pendingJoinRoom_.reset();
    joinStartTime_ = -1.0f;
    if (!room) return;
    if (!room->HasMember(myGuid_)) room->members.push_back(myGuid_);
    SetRoom(room);
    OnJoinedLobby(room, *myWrapper_);
    // This peer is in the room but has no PID yet. A stamp of 0 makes the first retry due as soon
    // as the clock has passed one second.
    pendingPids_[myGuid_] = 0.0f;
}

void LanLayer::LeaveMatch(int userId) {
    if (peer_) {
        // What is queued goes first: a disconnect drops what it has not sent.
        peer_->Flush();
        if (RoomAsCF())
            for (auto& [id, c] : conns_) peer_->Disconnect(id);
        peer_->Flush();
    }
    // The role is read before the teardown, because HostID answers from the room and from
    // hostPid_, and the latter is reset below.
    const bool wasHost = IsHost();
    SessionLayer::LeaveMatch(userId);
    StopPeer();
    joinStartTime_ = -1.0f;
    hosting_ = false;
    pendingJoinRoom_.reset();
    hostPid_.reset();
    addressJoin_.reset();
    GameDestroyed()();
    if (!wasHost) LobbyList().clear();
}

void LanLayer::ShutDown() {
    SessionLayer::ShutDown();
    StopPeer();
}

// ---- who is who ----

PID LanLayer::HostID() const {
    // Offline, in a room that is no member-list room or in one with no members
    // this peer counts as the host, as it does when it is the first member:
    // IsHost (this id against its own) is true there.
    CFRoom* room = RoomAsCF();
    if (!room || room->members.empty() || room->members.front() == myGuid_) return PID::MyID();
    // The table entry comes first. The number from the welcome fills the gap between being
    // welcomed and having the host registered in the table.
    if (auto pid = PIDOf(room->members.front())) return *pid;
    if (hostPid_) return *hostPid_;
    // Joining: no peer speaks for the host until it has welcomed this one.
    return PID::NoID();
}

// The host is whoever stands first in the member list: CreateMatch starts the list with itself,
// and ElectNewHost moves the successor to the front. The order of members therefore carries
// meaning. Empty when there is no such room or it has no members.
std::string LanLayer::Host() const {
    CFRoom* room = RoomAsCF();
    return room && !room->members.empty() ? room->members.front() : std::string();
}

std::string LanLayer::HostName() const {
    // The room this peer hosts carries its player's name; a joined room the
    // name its host advertised.
    if (hosting_ && IsHost()) return Connect::PlayerName();
    CFRoom* room = RoomAsCF();
    return room ? room->HostName : std::string();
}

// A link that is up is not enough: the peer must also be introduced. A parked meeting peer is not
// in connByGuid_ yet, so it does not count as live.
bool LanLayer::IsLive(const std::string& guid) const {
    auto it = connByGuid_.find(guid);
    if (it == connByGuid_.end() || !peer_) return false;
    auto c = conns_.find(it->second);
    return c != conns_.end() && c->second.introduced &&
           peer_->Status(it->second) == LinkStatus::Connected;
}

bool LanLayer::IsPlayerDisconnected(const PID& pid) const {
    if (pid == PID::MatchMakingServer()) return false;
    auto& pairs = const_cast<LanLayer*>(this)->PlayerIDPairs();
    // An absent PID is sent to the end of the table instead of being read as a byte, and so counts
    // as disconnected, like a PID the table does not hold.
    auto it = pid.present() ? pairs.find(pid.AsByte()) : pairs.end();
    if (it == pairs.end()) return true;
    const std::string& guid = it->second.underlyingID;
    if (guid == myGuid_) return false;
    if (IsLive(guid)) return false;
    // A member still on its way counts as there until the join time-out.
    auto c = connByGuid_.find(guid);
    // With a JoinTimeout of 12 s, a connection begun at 100.0 counts as present until 112.0. One
    // that went down has left connByGuid_ and gets no such grace.
    if (c != connByGuid_.end()) {
        auto conn = conns_.find(c->second);
        if (conn != conns_.end() && Now() - conn->second.since < JoinTimeout) return false;
    }
    return true;
}

void LanLayer::RegisterNewPlayer(const std::string& underlyingId, const PID& allocatedID) {
    SessionLayer::RegisterNewPlayer(underlyingId, allocatedID);
    if (CFRoom* room = RoomAsCF(); room && !room->HasMember(underlyingId))
        room->members.push_back(underlyingId);
    // The arrival of this peer's own registration ends the wait CompleteJoin began. There is no
    // connection to itself to look after.
    if (underlyingId == myGuid_) {
        pendingPids_.erase(myGuid_);
        return;
    }
    IDWrapper* rec = FindPeer(allocatedID);
    if (!rec) return;
    // The connection was up first and the name came second, so batches that arrived unnamed can
    // run now.
    if (IsLive(underlyingId)) {
        ReleaseHeld(underlyingId);
    } else if (rec->Connected()) {
        // Batches for it wait on its record until its connection is up.
        rec->ProcessDisconnected();
    }
}

void LanLayer::RemovePlayer(const PID& pid) {
    IDWrapper* rec = FindPeer(pid);
    if (!rec) return;
    // The id is copied and the host question settled before the base call: both depend on the
    // record that call is about to remove.
    const std::string guid = rec->underlyingID;
    const bool wasHost = pid == HostID() && !(pid == PID::MyID());
    SessionLayer::RemovePlayer(pid);
    if (guid != myGuid_) {
        if (auto it = connByGuid_.find(guid); it != connByGuid_.end() && peer_) {
            peer_->Disconnect(it->second);
            conns_.erase(it->second);
            connByGuid_.erase(it);
        }
        pendingPids_.erase(guid);
    }
    // When the host goes, its id leaves the member list before the election puts a successor in
    // front. While this side is itself disconnecting no successor is chosen.
    if (wasHost && !Connect::IsDisconnecting() && Room()) {
        if (CFRoom* room = RoomAsCF()) std::erase(room->members, guid);
        ElectNewHost();
    } else if (CFRoom* room = RoomAsCF(); room && guid != myGuid_) {
        std::erase(room->members, guid);
    }
}

void LanLayer::ElectNewHost() {
    CFRoom* room = RoomAsCF();
    if (!room || PlayerIDPairs().empty()) return;
    // Every remaining peer holds the same peer table: each elects the same one.
    const auto& [byte, rec] = *PlayerIDPairs().begin();
    PID newHost(byte);
    // Taken out and put back in front, so the new host leads the list without appearing twice.
    std::erase(room->members, rec.underlyingID);
    room->members.insert(room->members.begin(), rec.underlyingID);
    hostPid_ = newHost;
    Log("the host left; peer " + std::to_string(byte) + " takes over");
    if (newHost == PID::MyID()) {
        hosting_ = true;
        // Makes the next advert due at once, so Update announces the room under its new id without
        // waiting out an interval.
        nextAdvertiseTime_ = 0.0f;
        room->roomId = myGuid_;
    }
    Connect::OnHostMigration(newHost, true);
    // What the members sent while the host fell silent is judged under the new
    // host: the one that took over may have done so a little before this peer.
    ReleaseWaitingForHost();
}

// ---- data ----

void LanLayer::SendData(const PID& pid, std::vector<std::uint8_t> bytes, bool reliable) {
    if (bytes.empty() || pid == PID::MatchMakingServer() || !peer_) return;
    IDWrapper* rec = FindPeer(pid);
    if (!rec) {
        Log("drop rpc: no PID for " + std::to_string(pid.AsByte()) +
            " (myId=" + std::to_string(PID::MyID().AsByte()) +
            " server=" + std::to_string(PID::ServerID().AsByte()) + ")");
        return;
    }
    const std::string& guid = rec->underlyingID;
    if (IsLive(guid)) {
        auto message = lan::EncodeCalls(bytes);
        // The lookup cannot throw here, since IsLive has just found this entry.
        ConnectionId id = connByGuid_.at(guid);
        if (peer_->Send(id, reliable ? kCallsChannel : kStateChannel, message, reliable)) {
            // Counts the encoded message, kind byte included, as the receiving side does.
            bytesSent_ += message.size();
        } else {
            Log("send failed: the connection to " + guid + " is not up");
        }
        return;
    }
    if (!reliable) return;  // state that cannot go now is stale by the next send
    if (!rec->Connected()) {
        // Waits on the peer's record until ReleaseHeld finds its connection live and marks the
        // record connected.
        rec->QueueData(std::move(bytes));
        return;
    }
    Log("drop rpc: no connection for " + guid);
}

// Does not ask whether the peer is introduced, because the introduction itself travels this way.
// These bytes stay out of the traffic count.
void LanLayer::SendControl(ConnectionId id, const std::vector<std::uint8_t>& message) {
    if (peer_) peer_->Send(id, kCallsChannel, message, true);
}

void LanLayer::Flush() {
    if (peer_) peer_->Flush();
}

void LanLayer::PumpMessages() {
    PeerEvent e;
    // The peer is tested again on each turn, as a handler may lead to StopPeer. An exception costs
    // the event that raised it, not the rest of the queue.
    while (peer_ && peer_->Poll(e)) {
        try {
            HandleEvent(e);
        } catch (const std::exception& ex) {
            Log(std::string("message error: ") + ex.what());
        }
    }
}

void LanLayer::HandleEvent(const PeerEvent& e) {
    switch (e.kind) {
        case PeerEvent::Kind::Connected:
            OnConnectionUp(e.connection, e.from);
            break;
        case PeerEvent::Kind::Disconnected:
            OnConnectionDown(e.connection);
            break;
        case PeerEvent::Kind::Data:
            HandleData(e.connection, e.bytes);
            break;
        case PeerEvent::Kind::Unconnected:
            HandleUnconnected(e);
            break;
    }
}

void LanLayer::OnConnectionUp(ConnectionId id, const Endpoint& from) {
    // An outgoing connection has its entry already. For an incoming one this creates it, and the
    // time set below starts its limit for introducing itself.
    Conn& c = conns_[id];
    if (!c.outgoing) c.since = Now();
    c.heard = Now();
    Log("up " + (c.guid.empty() ? std::string("?") : c.guid) + " from " + from.ToString());
    if (!c.outgoing) return;  // it introduces itself
    connByGuid_[c.guid] = id;
    hostAddrByGuid_[c.guid] = from.address.ToString();
    const session::Versions v = session::CurrentVersions();
    // One field serves two purposes: towards the host it carries the room password, towards
    // another member the key from the welcome. The receiver tells them apart by the last field,
    // joinsRoom.
    lan::Hello hello{myGuid_, v.version, v.networkVersion, c.toHost ? joinPassword_ : c.key,
                     c.toHost};
    SendControl(id, lan::Encode(hello));
    // A member this peer meets is known to the room already; the host answers
    // with a welcome first.
    if (!c.toHost) Introduced(id);
}

void LanLayer::OnConnectionDown(ConnectionId id) {
    auto it = conns_.find(id);
    if (it == conns_.end()) return;
    // The entry is moved out before the callbacks below, so code they reach no longer finds this
    // connection.
    Conn c = std::move(it->second);
    conns_.erase(it);
    if (!c.guid.empty()) {
        auto byGuid = connByGuid_.find(c.guid);
        // The id may by now belong to another connection: a meeting peer refused in TryMeet as
        // already connected carries the same id. Its closing must not unhook the live one.
        if (byGuid != connByGuid_.end() && byGuid->second == id) connByGuid_.erase(byGuid);
    }
    Log("down " + (c.guid.empty() ? std::string("?") : c.guid));
    if (auto pid = PIDOf(c.guid))
        if (IDWrapper* rec = FindPeer(*pid)) rec->ProcessDisconnected();
    Connect::ClearDCPlayers();
    if (IsHost() && Room()) {
        ConnectionClosed()();
        Connect::OnConnectionClosed();
    } else if (pendingJoinRoom_ && c.toHost) {
        HandleJoinFailed(lastRefusal_.empty() ? "the host closed the connection" : lastRefusal_);
    }
}

void LanLayer::HandleData(ConnectionId id, const std::vector<std::uint8_t>& bytes) {
    auto it = conns_.find(id);
    if (it == conns_.end() || bytes.empty()) return;
    Conn& c = it->second;
    c.heard = Now();
    auto kind = lan::KindOf(bytes);
    if (!kind) {
        Warn("dropped a message of unknown kind from " + c.guid);
        return;
    }
    // The control kinds are dealt with inside the switch and return. Calls alone leave it and go
    // on to the checks below.
    switch (*kind) {
        case lan::MessageKind::Hello: {
            auto hello = lan::DecodeHello(bytes);
            if (!hello) {
                Refuse(id, "the hello did not parse");
                return;
            }
            HandleHello(id, *hello);
            return;
        }
        case lan::MessageKind::Welcome: {
            auto welcome = lan::DecodeWelcome(bytes);
            if (!c.toHost || !welcome) {
                Warn("dropped a welcome that was not asked for");
                return;
            }
            HandleWelcome(id, *welcome);
            return;
        }
        case lan::MessageKind::Refused: {
            auto refused = lan::DecodeRefused(bytes);
            if (!c.toHost) return;
            lastRefusal_ = refused ? refused->reason : "the host refused the join";
            Warn("the host refused the join: " + lastRefusal_);
            // Closing falls to this side, because the host leaves the connection open after a
            // refusal so that the reason can be read.
            if (peer_) peer_->Disconnect(id);
            HandleJoinFailed(lastRefusal_);
            return;
        }
        case lan::MessageKind::Expect: {
            auto expect = lan::DecodeExpect(bytes);
            // Only the host says who comes to meet this peer.
            if (!expect || !c.introduced || c.guid.empty() || c.guid != Host() || IsHost()) {
                Warn("dropped an expect that did not come from the host");
                return;
            }
            HandleExpect(*expect);
            return;
        }
        case lan::MessageKind::Calls:
            break;
    }
    if (!c.introduced || c.refused) {
        Warn("dropped calls from a connection that has not introduced itself");
        return;
    }
    // The first byte is the message kind and is not part of the batch: a message of 30 bytes
    // yields a batch of 29, while the traffic count takes 30.
    std::vector<std::uint8_t> batch(bytes.begin() + 1, bytes.end());
    bytesReceived_ += bytes.size();
    if (c.guid == NextHost() && HostFallingSilent()) {
        if (c.waitingForHost.size() >= kMaxWaitingForHost) {
            Warn("too many batches from " + c.guid + " wait for a silent host; dropped one");
            // The oldest batch makes room for the newest, so the queue holds at most
            // kMaxWaitingForHost batches and what remains keeps its order.
            c.waitingForHost.pop_front();
        }
        c.waitingForHost.push_back(std::move(batch));
        return;
    }
    // The host spoke again, or has gone and another took over: what waited
    // runs first.
    ReleaseWaitingForHost();
    std::optional<PID> from = PIDOf(c.guid);
    // Calls from the host can arrive before the table names it. The number from its welcome stands
    // in, so they run instead of being held.
    if (!from && c.toHost && hostPid_) from = hostPid_;
    if (!from) {
        // Its registration by the host has not come yet: the batches wait.
        if (c.held.size() >= kMaxHeldBatches) {
            Warn("too many batches from " + c.guid + " before it was named; dropped one");
            c.held.pop_front();
        }
        c.held.push_back(std::move(batch));
        return;
    }
    RecieveBytes(*from, batch);
}

// Both numbers must match exactly. An empty result means the joiner fits; otherwise the text is
// what it is told.
std::optional<std::string> LanLayer::VersionProblem(std::int32_t version,
                                                    std::int32_t network) const {
    const session::Versions mine = session::CurrentVersions();
    if (version == mine.version && network == mine.networkVersion) return std::nullopt;
    return "Version mismatch: this room plays version " + std::to_string(mine.version) +
           " (network " + std::to_string(mine.networkVersion) + "), the joiner has version " +
           std::to_string(version) + " (network " + std::to_string(network) + ")";
}

void LanLayer::Refuse(ConnectionId id, const std::string& reason) {
    Warn("refused a joiner: " + reason);
    SendControl(id, lan::Encode(lan::Refused{reason}));
    // The joiner closes the connection once it has read why; a close from here
    // could overtake the refusal. One that stays open goes at the time-out.
    auto it = conns_.find(id);
    if (it != conns_.end()) {
        it->second.refused = true;
        // Restarts the clock for kRefusedGrace: a joiner refused at 50.0 that stays connected is
        // closed by Update once 52.0 has passed.
        it->second.since = Now();
    }
}

void LanLayer::HandleHello(ConnectionId id, const lan::Hello& hello) {
    Conn& c = conns_.at(id);
    // A connection gets one hello, and it comes from the side that opened it. On an outgoing
    // connection this peer has already sent its own.
    if (c.outgoing || c.introduced || c.refused || c.parked) {
        Warn("dropped a second hello from " + c.guid);
        return;
    }
    // Ids key connByGuid_, so a second peer under the same id would take over the first one's
    // entry.
    if (hello.guid == myGuid_ || connByGuid_.count(hello.guid)) {
        Refuse(id, "a peer with this id is in the room already");
        return;
    }
    if (auto problem = VersionProblem(hello.version, hello.networkVersion)) {
        Refuse(id, *problem);
        return;
    }
    CFRoom* room = RoomAsCF();
    if (hello.joinsRoom) {
        if (!room || !hosting_ || !IsHost()) {
            Refuse(id, "this peer hosts no room");
            return;
        }
        const std::string& password = Room()->Password;
        // Case is ignored, so "Fish" opens a room set to "fISH". A room with an empty password
        // takes any.
        if (!password.empty() && Lower(hello.password) != Lower(password)) {
            Refuse(id, "Wrong password");
            return;
        }
        // The member list includes the host: with a limit of 4, three joiners fill the room and
        // the next one is refused.
        if (static_cast<int>(room->members.size()) >= Connect::PlayerLimit()) {
            Refuse(id, "The room is full");
            return;
        }
    } else if (!room) {
        Refuse(id, "this peer is in no room");
        return;
    }
    c.guid = hello.guid;
    if (!hello.joinsRoom) {
        // A joiner the host sent here: it is taken once the host's word that it
        // comes, with the key it carries, is here (the host's connection may
        // bring that a little after this hello).
        c.key = hello.password;
        // The id is noted but not entered in connByGuid_, so nothing is sent to this peer as a
        // member until TryMeet accepts it.
        c.parked = true;
        TryMeet(id);
        return;
    }
    connByGuid_[c.guid] = id;
    if (auto from = peer_->RemoteEndpoint(id)) hostAddrByGuid_[c.guid] = from->address.ToString();
    // The joiner hears who hosts and where the others are, each member with a
    // key of its own that only it and the joiner learn (so no member can meet
    // another as this joiner), then every peer hears of it (the player
    // handshake).
    lan::Welcome welcome{myGuid_, PID::MyID().AsByte(), {}};
    for (const std::string& member : room->members) {
        if (member == myGuid_) continue;
        auto conn = connByGuid_.find(member);
        // A member without a connection to the host is left out of the welcome, as there is no
        // endpoint to give.
        if (conn == connByGuid_.end()) continue;
        if (auto ep = peer_->RemoteEndpoint(conn->second)) {
            lan::MemberAddress address{member, *ep, FreshRandom::Hex(16)};
            // The member is told before the joiner's welcome is sent, which gives the key a head
            // start. The key must also be read here, before the address is moved into the welcome.
            SendControl(conn->second, lan::Encode(lan::Expect{c.guid, address.key}));
            welcome.members.push_back(std::move(address));
        }
    }
    SendControl(id, lan::Encode(welcome));
    // Added after the loop, or the joiner, whose connection is already in connByGuid_, would be
    // listed in its own welcome.
    room->members.push_back(c.guid);
    // Must precede PlayerHasJoinedMatch: until it is set IsLive is false, and calls to the joiner
    // would not be sent directly.
    c.introduced = true;
    Log("took in " + c.guid);
    PlayerHasJoinedMatch(IDWrapper(c.guid, PID::NoID(), true));
    room->PushUpdatedInfo(true, false);
}

void LanLayer::HandleWelcome(ConnectionId id, const lan::Welcome& welcome) {
    Conn& c = conns_.at(id);
    if (c.introduced) return;
    if (welcome.hostGuid != c.guid) {
        Warn("the host named itself " + welcome.hostGuid + ", not " + c.guid);
        // The id used so far came from the room being joined. The table and the pending member
        // list are keyed anew, so that Host and IsLive find the host under the id it gave itself.
        connByGuid_.erase(c.guid);
        c.guid = welcome.hostGuid;
        connByGuid_[c.guid] = id;
        if (pendingJoinRoom_) {
            pendingJoinRoom_->members.clear();
            pendingJoinRoom_->members.push_back(c.guid);
        }
    }
    // Set before CompleteJoin, whose callbacks may ask HostID while the host has no table entry
    // yet.
    hostPid_ = PID(welcome.hostPid);
    c.introduced = true;
    Log("welcomed by host " + c.guid + " (peer " + std::to_string(welcome.hostPid) + ")");
    // The start time is negative once an attempt has failed, so a late welcome does not enter the
    // room.
    if (pendingJoinRoom_ && joinStartTime_ >= 0.0f) CompleteJoin();
    for (const lan::MemberAddress& m : welcome.members) ConnectToMember(m);
}

void LanLayer::HandleExpect(const lan::Expect& expect) {
    // Keeps the table within kMaxExpected. A new key for an id already listed replaces the old one
    // and pushes nothing out. What goes is the first entry in id order, not the oldest.
    if (expectedKeys_.size() >= kMaxExpected && !expectedKeys_.count(expect.guid))
        expectedKeys_.erase(expectedKeys_.begin());
    expectedKeys_[expect.guid] = expect.key;
    // The ids are collected first because TryMeet can run held batches, and their calls might
    // change conns_ during the loop.
    std::vector<ConnectionId> waiting;
    for (auto& [id, c] : conns_)
        if (c.parked && c.guid == expect.guid) waiting.push_back(id);
    for (ConnectionId id : waiting) TryMeet(id);
}

// Called from both ends of the race between the peer's hello and the host's expect. Whichever
// comes first leaves its half, the parked connection or the stored key, and the second call
// completes the meeting.
void LanLayer::TryMeet(ConnectionId id) {
    Conn& c = conns_.at(id);
    auto expected = expectedKeys_.find(c.guid);
    if (expected == expectedKeys_.end()) return;  // the host's word is not here yet
    if (expected->second != c.key || connByGuid_.count(c.guid)) {
        c.parked = false;
        Refuse(id, "the host sent no such peer");
        return;
    }
    // A key admits one meeting; another would need a new word from the host.
    expectedKeys_.erase(expected);
    c.parked = false;
    connByGuid_[c.guid] = id;
    if (auto from = peer_->RemoteEndpoint(id)) hostAddrByGuid_[c.guid] = from->address.ToString();
    // A member the host registered (or will): its batches wait for that.
    Log("met member " + c.guid);
    Introduced(id);
}

bool LanLayer::HostFallingSilent() const {
    if (IsHost() || !Room() || !hostPid_) return false;
    auto byGuid = connByGuid_.find(Host());
    if (byGuid == connByGuid_.end()) return false;
    auto conn = conns_.find(byGuid->second);
    if (conn == conns_.end() || !conn->second.introduced) return false;
    // With a timeoutMs of 10000 and a margin of 0.5 the limit is 9.5 s: a host last heard at 100.0
    // counts as falling silent from 109.5 on.
    const float timeout = static_cast<float>(settings_.timeoutMs) / 1000.0f;
    return Now() - conn->second.heard >= timeout - kHandOverMargin;
}

std::string LanLayer::NextHost() const {
    // The one ElectNewHost would choose: the lowest peer after the host.
    const PID host = HostID();
    for (auto& [byte, rec] : const_cast<LanLayer*>(this)->PlayerIDPairs())
        if (!(PID(byte) == host)) return rec.underlyingID;
    return {};
}

void LanLayer::ReleaseWaitingForHost() {
    std::vector<std::pair<std::string, std::deque<std::vector<std::uint8_t>>>> waiting;
    // All queues are emptied into a local list before any batch runs. The calls may change conns_
    // or lead back here, and then find nothing left to run twice.
    for (auto& [id, c] : conns_)
        if (!c.waitingForHost.empty()) {
            waiting.emplace_back(c.guid, std::move(c.waitingForHost));
            c.waitingForHost.clear();
        }
    for (auto& [guid, batches] : waiting) {
        std::optional<PID> from = PIDOf(guid);
        // Without a table entry there is no PID to run the batches under, so they are let go.
        if (!from) continue;
        for (auto& batch : batches) RecieveBytes(*from, batch);
    }
}

void LanLayer::ConnectToMember(const lan::MemberAddress& member) {
    if (!peer_ || member.guid == myGuid_ || connByGuid_.count(member.guid)) return;
    ConnectionId id = peer_->Connect(member.endpoint);
    Conn& c = conns_[id];
    c.guid = member.guid;
    c.key = member.key;
    c.outgoing = true;
    c.since = Now();
    // Entered while the connection is still being made, so a second mention of the same member
    // opens no second one. toHost stays false, which makes the hello carry the key.
    connByGuid_[member.guid] = id;
    hostAddrByGuid_[member.guid] = member.endpoint.address.ToString();
    Log("meeting member " + member.guid + " at " + member.endpoint.ToString());
}

void LanLayer::Introduced(ConnectionId id) {
    Conn& c = conns_.at(id);
    c.introduced = true;
    ReleaseHeld(c.guid);
}

// Reached both when a connection is introduced and when its peer is registered. The earlier of the
// two calls returns at one of the checks; the later one finds both conditions met and does the
// work.
void LanLayer::ReleaseHeld(const std::string& guid) {
    auto byGuid = connByGuid_.find(guid);
    if (byGuid == connByGuid_.end()) return;
    auto conn = conns_.find(byGuid->second);
    if (conn == conns_.end() || !conn->second.introduced) return;
    std::optional<PID> pid = PIDOf(guid);
    if (!pid) return;
    // Moved out before running, so calls that lead back here do not run a batch again.
    auto held = std::move(conn->second.held);
    conn->second.held.clear();
    for (auto& batch : held) RecieveBytes(*pid, batch);
    // The record is looked up after the batches, since one of them may have removed the peer.
    // Marking it connected lets out what SendData queued.
    if (IDWrapper* rec = FindPeer(*pid); rec && !rec->Connected() && IsLive(guid))
        rec->ProcessConnected();
}

std::optional<std::vector<std::string>> LanLayer::GetAllOnlinePlayerNames() const {
    std::vector<std::string> names;
    for (const auto& [byte, record] : const_cast<LanLayer*>(this)->PlayerIDPairs())
        names.push_back(PID(byte).PlayerName());
    return names;
}

// ---- the frame ----

void LanLayer::Update() {
    UpdateOnlinePlayerList();
    if (peer_) PumpMessages();
    // Read after the events are handled, so a welcome that has just arrived stops the join
    // time-out before it is tested.
    const float now = Now();
    if (browseStartTime_ >= 0.0f) {
        if (now - browseStartTime_ >= BrowseDuration) {
            FinishBrowse();
        } else if (now >= nextDiscoverTime_) {
            nextDiscoverTime_ = now + DiscoverInterval;
            SendDiscover();
            PumpSubnetScan();
        }
    }
    if (addressJoin_) {
        if (now - addressJoinStart_ > JoinTimeout) {
            Warn("no room answered at " + addressJoin_->ToString());
            HandleJoinFailed("no room answered at " + addressJoin_->ToString());
        } else if (now >= nextAddressDiscover_) {
            // At this pace some 24 discovers go out before JoinTimeout gives up on the address.
            nextAddressDiscover_ = now + 0.5f;
            SendDiscoverTo(*addressJoin_);
        }
    }
    if (hosting_ && IsHost() && now >= nextAdvertiseTime_) {
        nextAdvertiseTime_ = now + AdvertiseInterval;
        SendAdvert();
    }
    if (joinStartTime_ >= 0.0f && now - joinStartTime_ > JoinTimeout) {
        HandleJoinFailed(lastRefusal_.empty() ? "the host did not answer" : lastRefusal_);
    }
    // Connections that never introduced themselves, and refused ones, are closed.
    std::vector<ConnectionId> silent;
    // An incoming connection has 12 s to introduce itself, parked ones included, and a refused one
    // 2 s. The ids are gathered first because erasing inside the loop would invalidate its
    // iterator.
    for (auto& [id, c] : conns_)
        if ((!c.introduced && !c.outgoing && now - c.since > JoinTimeout) ||
            (c.refused && now - c.since > kRefusedGrace))
            silent.push_back(id);
    for (ConnectionId id : silent) {
        if (peer_) peer_->Disconnect(id);
        // With the entry gone, a disconnect event that follows for this id is ignored by
        // OnConnectionDown.
        conns_.erase(id);
    }
    RetryMissingPids();
    ExpireBrowsedRooms();
}

void LanLayer::RetryMissingPids() {
    if (!peer_ || pendingPids_.empty()) return;
    const float now = Now();
    std::vector<std::string> known;
    for (auto& [guid, stamp] : pendingPids_) {
        if (KnowsPeerPid(guid)) {
            known.push_back(guid);
        } else if (now - stamp >= 1.0f) {
            stamp = now;
            ForceReintroduceSelf();
        }
    }
    // Erased after the loop, which still holds iterators into the map.
    for (const std::string& g : known) pendingPids_.erase(g);
}

bool LanLayer::KnowsPeerPid(const std::string& guid) const {
    return PIDOf(guid).has_value();
}

void LanLayer::ForceReintroduceSelf() {
    const float now = Now();
    // Limits re-introduction to once a second, however many pending ids ask for it. A negative
    // stamp means it has not happened yet.
    if (lastSelfReintroduce_ >= 0.0f && now - lastSelfReintroduce_ < 1.0f) return;
    lastSelfReintroduce_ = now;
    // The host keeps the id it gave this record: re-introducing hands out none.
    if (IsHost() && myWrapper_) GeneratePlayerID(*myWrapper_);
}
