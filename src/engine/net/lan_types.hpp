#pragma once
// The values the local-network service speaks in: IPv4 endpoints, the machine's
// interfaces, what a peer reports when it is polled, and how a peer is set up.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

// A failure of the network itself: a port that cannot be bound, a send the
// system refused.
class NetworkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct IPv4 {
    std::array<std::uint8_t, 4> bytes{};

    static IPv4 Any() { return {}; }
    static IPv4 Broadcast() { return IPv4{{255, 255, 255, 255}}; }
    static IPv4 Loopback() { return IPv4{{127, 0, 0, 1}}; }
    // Dotted decimal only ("192.168.1.20"); none for anything else.
    static std::optional<IPv4> Parse(std::string_view text);
    std::uint32_t AsUint() const;  // the first byte highest
    static IPv4 FromUint(std::uint32_t v);
    std::string ToString() const;
    bool IsLoopback() const { return bytes[0] == 127; }
    bool IsLinkLocal() const { return bytes[0] == 169 && bytes[1] == 254; }
    bool operator==(const IPv4&) const = default;
    auto operator<=>(const IPv4&) const = default;
};

struct Endpoint {
    IPv4 address;
    std::uint16_t port = 0;
    std::string ToString() const { return address.ToString() + ":" + std::to_string(port); }
    bool operator==(const Endpoint&) const = default;
    auto operator<=>(const Endpoint&) const = default;
};

// One IPv4 address of a network interface of this machine.
struct InterfaceAddress {
    IPv4 address;
    IPv4 mask;
    bool up = true;
    bool loopback = false;
};

// A connection of a peer; ids are never reused while the peer lives.
using ConnectionId = std::uint32_t;

enum class LinkStatus { Connecting, Connected, Disconnected };

struct PeerEvent {
    enum class Kind {
        Connected,     // a connection came up (either way)
        Disconnected,  // a connection went down, timed out, or never came up
        Data,          // a message on a connection
        Unconnected,   // a datagram from a peer of the same application
    };
    Kind kind = Kind::Data;
    ConnectionId connection = 0;
    Endpoint from;  // the remote end
    int channel = 0;
    std::vector<std::uint8_t> bytes;
};

struct PeerConfig {
    // Peers talk only to peers of the same application id, connected or not.
    std::string applicationId;
    std::uint16_t port = 0;  // 0: any free port
    std::size_t maxConnections = 4;
    bool acceptIncoming = true;
    int channels = 2;
    // A connection that hears nothing for this long is dropped.
    std::uint32_t timeoutMs = 10000;
};

}  // namespace engine::net
