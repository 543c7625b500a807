#pragma once
// The local-network service: peers of reliable ordered UDP with connections and
// channels, and unconnected datagrams on the same port for finding each other.
// The game speaks only these types; the library underneath (ENet) stays inside
// the backend.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/net/lan_types.hpp"

namespace engine::net {

// One peer bound to one UDP port.
class DatagramPeer {
  public:
    virtual ~DatagramPeer() = default;
    virtual std::uint16_t BoundPort() const = 0;
    // Starts connecting; the outcome arrives as a Connected or Disconnected event.
    virtual ConnectionId Connect(const Endpoint& to) = 0;
    // Closes a connection; a Disconnected event follows.
    virtual void Disconnect(ConnectionId connection) = 0;
    // Queues a message. Reliable messages arrive in order on their channel;
    // unreliable ones may be lost, and a late one is dropped. False when the
    // connection is not up.
    virtual bool Send(ConnectionId connection, int channel, std::span<const std::uint8_t> bytes,
                      bool reliable) = 0;
    // Sends one datagram now (broadcast addresses included). Raises NetworkError
    // when the system refuses it.
    virtual void SendUnconnected(const Endpoint& to, std::span<const std::uint8_t> bytes) = 0;
    // The next event, sending what was queued first; false when there is none.
    virtual bool Poll(PeerEvent& event) = 0;
    virtual LinkStatus Status(ConnectionId connection) const = 0;
    virtual std::optional<Endpoint> RemoteEndpoint(ConnectionId connection) const = 0;
    // Sends what is queued without waiting for the next poll.
    virtual void Flush() = 0;
};

class LocalNetwork : public EngineService {
  public:
    std::string_view ServiceName() const override { return "local network"; }
    // Binds a peer. Raises NetworkError when the port is taken or the network is
    // not available.
    virtual std::unique_ptr<DatagramPeer> StartPeer(const PeerConfig& config) = 0;
    // The machine's IPv4 interface addresses.
    virtual std::vector<InterfaceAddress> Interfaces() const = 0;
    // The IPv4 addresses the system resolves for its own host name.
    virtual std::vector<IPv4> HostAddresses() const = 0;
};

// The network over real sockets (ENet).
std::unique_ptr<LocalNetwork> CreateEnetNetwork();

}  // namespace engine::net
