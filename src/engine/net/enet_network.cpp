// The local-network service over ENet. Connections and channels are ENet's;
// unconnected datagrams share the peer's own UDP socket: they start with the
// application id, and the host's receive hook takes them before ENet reads the
// datagram, so one port serves finding a room and playing in it.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <enet/time.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include "engine/net/local_network.hpp"

namespace engine::net {

namespace {

std::mutex g_initMutex;
int g_initCount = 0;

void AcquireEnet() {
    std::lock_guard lock(g_initMutex);
    if (g_initCount++ == 0 && enet_initialize() != 0) {
        --g_initCount;
        throw NetworkError("the network library did not start");
    }
}
void ReleaseEnet() {
    std::lock_guard lock(g_initMutex);
    if (--g_initCount == 0) enet_deinitialize();
}

// FNV-1a of the application id: what a connection request carries.
std::uint32_t AppHash(const std::string& id) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    return h;
}

ENetAddress ToEnet(const Endpoint& e) {
    ENetAddress a{};
    std::memcpy(&a.host, e.address.bytes.data(), 4);  // ENet keeps network order
    a.port = e.port;
    return a;
}
Endpoint FromEnet(const ENetAddress& a) {
    Endpoint e;
    std::memcpy(e.address.bytes.data(), &a.host, 4);
    e.port = a.port;
    return e;
}
IPv4 FromSockaddr(const sockaddr* sa) {
    IPv4 ip;
    std::memcpy(ip.bytes.data(), &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, 4);
    return ip;
}

class EnetPeer;
thread_local EnetPeer* g_polling = nullptr;

class EnetPeer final : public DatagramPeer {
  public:
    explicit EnetPeer(const PeerConfig& config)
        : config_(config), hash_(AppHash(config.applicationId)) {
        AcquireEnet();
        ENetAddress a{};
        a.host = ENET_HOST_ANY;
        a.port = config.port;
        host_ =
            enet_host_create(&a, config.maxConnections, static_cast<size_t>(config.channels), 0, 0);
        if (!host_) {
            ReleaseEnet();
            throw NetworkError("cannot bind UDP port " + std::to_string(config.port));
        }
        host_->intercept = &EnetPeer::Intercept;
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port_ = bound.port;
    }

    ~EnetPeer() override {
        for (auto& [id, peer] : connections_) {
            peer->data = nullptr;
            if (peer->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(peer, 0);
        }
        enet_host_flush(host_);
        enet_host_destroy(host_);
        ReleaseEnet();
    }

    std::uint16_t BoundPort() const override { return port_; }

    ConnectionId Connect(const Endpoint& to) override {
        ENetAddress a = ToEnet(to);
        ENetPeer* peer = enet_host_connect(host_, &a, static_cast<size_t>(config_.channels), hash_);
        if (!peer) throw NetworkError("no free connection to reach " + to.ToString());
        ConnectionId id = nextId_++;
        Adopt(peer, id);
        return id;
    }

    void Disconnect(ConnectionId connection) override {
        if (ENetPeer* p = Find(connection)) enet_peer_disconnect(p, 0);
    }

    bool Send(ConnectionId connection, int channel, std::span<const std::uint8_t> bytes,
              bool reliable) override {
        ENetPeer* p = Find(connection);
        if (!p || p->state != ENET_PEER_STATE_CONNECTED) return false;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!packet) return false;
        if (enet_peer_send(p, static_cast<enet_uint8>(channel), packet) < 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    void SendUnconnected(const Endpoint& to, std::span<const std::uint8_t> bytes) override {
        std::vector<std::uint8_t> datagram(config_.applicationId.begin(),
                                           config_.applicationId.end());
        datagram.insert(datagram.end(), bytes.begin(), bytes.end());
        ENetAddress a = ToEnet(to);
        ENetBuffer buffer;
        buffer.data = datagram.data();
        buffer.dataLength = datagram.size();
        if (enet_socket_send(host_->socket, &a, &buffer, 1) < 0)
            throw NetworkError("cannot send to " + to.ToString());
    }

    bool Poll(PeerEvent& event) override {
        if (pending_.empty()) Service();
        if (pending_.empty()) return false;
        event = std::move(pending_.front());
        pending_.pop_front();
        return true;
    }

    LinkStatus Status(ConnectionId connection) const override {
        ENetPeer* p = Find(connection);
        if (!p) return LinkStatus::Disconnected;
        switch (p->state) {
            case ENET_PEER_STATE_CONNECTED:
                return LinkStatus::Connected;
            case ENET_PEER_STATE_DISCONNECTED:
            case ENET_PEER_STATE_ZOMBIE:
            case ENET_PEER_STATE_DISCONNECTING:
            case ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT:
            case ENET_PEER_STATE_DISCONNECT_LATER:
                return LinkStatus::Disconnected;
            default:
                return LinkStatus::Connecting;
        }
    }

    std::optional<Endpoint> RemoteEndpoint(ConnectionId connection) const override {
        ENetPeer* p = Find(connection);
        if (!p) return std::nullopt;
        return FromEnet(p->address);
    }

    void Flush() override { enet_host_flush(host_); }

  private:
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
        EnetPeer* self = g_polling;
        if (!self || self->host_ != host) return 0;
        const std::string& prefix = self->config_.applicationId;
        if (prefix.empty() || host->receivedDataLength < prefix.size() ||
            std::memcmp(host->receivedData, prefix.data(), prefix.size()) != 0)
            return 0;
        PeerEvent e;
        e.kind = PeerEvent::Kind::Unconnected;
        e.from = FromEnet(host->receivedAddress);
        e.bytes.assign(host->receivedData + prefix.size(),
                       host->receivedData + host->receivedDataLength);
        self->pending_.push_back(std::move(e));
        return 1;
    }

    void Adopt(ENetPeer* peer, ConnectionId id) {
        peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        // ENet's own time-out counts from the oldest unanswered message and its
        // resends, so peers that lost the same peer at one moment noticed it
        // seconds apart; it is set past ours (DropSilent) and never decides.
        enet_peer_timeout(peer, 0, 2 * config_.timeoutMs, 2 * config_.timeoutMs);
        // A quiet connection is pinged twenty times a time-out, so that the
        // moment a peer was last heard is known within a twentieth of it.
        enet_peer_ping_interval(peer, std::max<std::uint32_t>(config_.timeoutMs / 20, 1));
        connections_[id] = peer;
        heard_[id] = enet_time_get();
    }

    // A connection that has heard nothing from its peer for the time-out is
    // dropped: no message, nothing acknowledged and no connection made since
    // then. A live peer acknowledges what this one sends, and a quiet one is
    // pinged, so only a peer that is gone (or stalled as long) stays silent.
    void DropSilent() {
        const enet_uint32 now = enet_time_get();
        std::vector<ConnectionId> silent;
        for (auto& [id, peer] : connections_) {
            if (peer->state == ENET_PEER_STATE_DISCONNECTED ||
                peer->state == ENET_PEER_STATE_ZOMBIE)
                continue;
            enet_uint32 heard = heard_[id];
            if (peer->lastReceiveTime != 0 && ENET_TIME_GREATER(peer->lastReceiveTime, heard))
                heard = peer->lastReceiveTime;
            if (ENET_TIME_DIFFERENCE(now, heard) >= config_.timeoutMs) silent.push_back(id);
        }
        for (ConnectionId id : silent) {
            ENetPeer* peer = connections_.at(id);
            PeerEvent e;
            e.kind = PeerEvent::Kind::Disconnected;
            e.connection = id;
            e.from = FromEnet(peer->address);
            peer->data = nullptr;
            enet_peer_reset(peer);
            connections_.erase(id);
            heard_.erase(id);
            pending_.push_back(std::move(e));
        }
    }

    ENetPeer* Find(ConnectionId id) const {
        auto it = connections_.find(id);
        return it == connections_.end() ? nullptr : it->second;
    }

    static ConnectionId IdOf(const ENetPeer* peer) {
        return static_cast<ConnectionId>(reinterpret_cast<std::uintptr_t>(peer->data));
    }

    void Service() {
        g_polling = this;
        ENetEvent ev;
        int r = 0;
        while ((r = enet_host_service(host_, &ev, 0)) > 0) Translate(ev);
        g_polling = nullptr;
        DropSilent();
    }

    void Translate(ENetEvent& ev) {
        PeerEvent e;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                ConnectionId id = IdOf(ev.peer);
                if (id == 0) {
                    // Someone connected to us: only peers of this application, and
                    // only when this peer takes incoming connections.
                    if (!config_.acceptIncoming || ev.data != hash_) {
                        enet_peer_disconnect_now(ev.peer, 0);
                        return;
                    }
                    id = nextId_++;
                    Adopt(ev.peer, id);
                }
                // ENet throttles unreliable messages away as the round trip
                // swings (a loaded machine, a jittery road), down to none; the
                // state a connection sends is small and must keep flowing, so the
                // throttle stays open. (Set once connected: the handshake checks
                // that both ends still hold the values it began with.)
                ev.peer->packetThrottleDeceleration = 0;
                ev.peer->packetThrottle = ev.peer->packetThrottleLimit;
                heard_[id] = enet_time_get();
                e.kind = PeerEvent::Kind::Connected;
                e.connection = id;
                e.from = FromEnet(ev.peer->address);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                ConnectionId id = IdOf(ev.peer);
                if (id == 0) return;
                ev.peer->data = nullptr;
                connections_.erase(id);
                heard_.erase(id);
                e.kind = PeerEvent::Kind::Disconnected;
                e.connection = id;
                e.from = FromEnet(ev.peer->address);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                ConnectionId id = IdOf(ev.peer);
                e.kind = PeerEvent::Kind::Data;
                e.connection = id;
                e.from = FromEnet(ev.peer->address);
                e.channel = ev.channelID;
                e.bytes.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                enet_packet_destroy(ev.packet);
                if (id == 0) return;
                heard_[id] = host_->serviceTime;
                break;
            }
            default:
                return;
        }
        pending_.push_back(std::move(e));
    }

    PeerConfig config_;
    std::uint32_t hash_;
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    ConnectionId nextId_ = 1;
    std::map<ConnectionId, ENetPeer*> connections_;
    // When each connection last took a message from its peer (or was made).
    std::map<ConnectionId, enet_uint32> heard_;
    std::deque<PeerEvent> pending_;
};

class EnetNetwork final : public LocalNetwork {
  public:
    std::unique_ptr<DatagramPeer> StartPeer(const PeerConfig& config) override {
        return std::make_unique<EnetPeer>(config);
    }

    std::vector<InterfaceAddress> Interfaces() const override {
        std::vector<InterfaceAddress> out;
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return out;
        for (ifaddrs* i = list; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            InterfaceAddress a;
            a.address = FromSockaddr(i->ifa_addr);
            if (i->ifa_netmask) a.mask = FromSockaddr(i->ifa_netmask);
            a.up = (i->ifa_flags & IFF_UP) != 0;
            a.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
            out.push_back(a);
        }
        freeifaddrs(list);
        return out;
    }

    std::vector<IPv4> HostAddresses() const override {
        std::vector<IPv4> out;
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) != 0) return out;
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* res = nullptr;
        if (getaddrinfo(name, nullptr, &hints, &res) != 0) return out;
        for (addrinfo* r = res; r; r = r->ai_next) {
            IPv4 ip = FromSockaddr(r->ai_addr);
            if (std::find(out.begin(), out.end(), ip) == out.end()) out.push_back(ip);
        }
        freeaddrinfo(res);
        return out;
    }
};

}  // namespace

std::unique_ptr<LocalNetwork> CreateEnetNetwork() {
    return std::make_unique<EnetNetwork>();
}

}  // namespace engine::net
