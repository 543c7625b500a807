/*
 * Runs LAN sessions inside a test in two ways. RecordedLan gives one engine a network whose peers
 * append outgoing datagrams and connection attempts to lists the test reads, and take incoming
 * events from a queue the test fills through Deliver. LanPeers builds a group of engines over real
 * sockets, where Host opens a match in one engine and Join points another at the port the first
 * has bound. The session layer is looked up in the current engine, so RecordedLan holds a scope
 * for its whole life while LanPeers enters one for each call.
 */
#pragma once
// Peers of the local-network layer in one test: a recording network for the
// discovery rules (no packet leaves the process), and real sockets on the
// loopback address for joins, refusals and a host that leaves.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/net/local_network.hpp"
#include "net/connect.hpp"
#include "net/network_service.hpp"
#include "peer_group.hpp"
#include "session/lan/lan_layer.hpp"
#include "session/session_setup.hpp"

// A network that sends nothing: it records the datagrams peers send and lets a
// test hand datagrams to them.
class RecordingNetwork final : public engine::net::LocalNetwork {
  public:
    struct Sent {
        engine::net::Endpoint to;
        std::vector<std::uint8_t> bytes;
    };
    class Peer final : public engine::net::DatagramPeer {
      public:
        // Keeps a reference to the network, so the network must outlive every peer it starts. The
        // port is handed back as bound exactly as configured, even when it is 0.
        Peer(RecordingNetwork& net, std::uint16_t port) : net_(net), port_(port) {}
        std::uint16_t BoundPort() const override { return port_; }
        // Notes the target and hands out ids from 1 upwards, counted per peer: the first call
        // returns 1, the second 2. No link comes of it, since Status answers Connecting for any
        // id.
        engine::net::ConnectionId Connect(const engine::net::Endpoint& to) override {
            net_.connects.push_back(to);
            return ++next_;
        }
        void Disconnect(engine::net::ConnectionId) override {}
        bool Send(engine::net::ConnectionId, int, std::span<const std::uint8_t>, bool) override {
            return false;
        }
        void SendUnconnected(const engine::net::Endpoint& to,
                             std::span<const std::uint8_t> bytes) override {
            // The span is copied into the record, so a test can read the bytes after the sender's
            // buffer is gone.
            net_.sent.push_back(Sent{to, {bytes.begin(), bytes.end()}});
        }
        // The queue belongs to the network, not to the peer: with two peers started, whichever
        // polls first takes the event and the other does not see it.
        bool Poll(engine::net::PeerEvent& e) override {
            if (net_.incoming.empty()) return false;
            e = std::move(net_.incoming.front());
            net_.incoming.pop_front();
            return true;
        }
        engine::net::LinkStatus Status(engine::net::ConnectionId) const override {
            return engine::net::LinkStatus::Connecting;
        }
        std::optional<engine::net::Endpoint> RemoteEndpoint(
            engine::net::ConnectionId) const override {
            return std::nullopt;
        }
        void Flush() override {}

      private:
        RecordingNetwork& net_;
        std::uint16_t port_;
        engine::net::ConnectionId next_ = 0;
    };

    std::unique_ptr<engine::net::DatagramPeer> StartPeer(
        const engine::net::PeerConfig& config) override {
        return std::make_unique<Peer>(*this, config.port);
    }
    std::vector<engine::net::InterfaceAddress> Interfaces() const override { return interfaces; }
    std::vector<engine::net::IPv4> HostAddresses() const override { return {}; }

    // Queues the datagram as an unconnected event; it is seen once a peer polls, so step the
    // engine before checking its effect.
    void Deliver(engine::net::Endpoint from, std::vector<std::uint8_t> bytes) {
        engine::net::PeerEvent e;
        e.kind = engine::net::PeerEvent::Kind::Unconnected;
        e.from = from;
        e.bytes = std::move(bytes);
        incoming.push_back(std::move(e));
    }

    std::vector<engine::net::InterfaceAddress> interfaces;
    std::vector<Sent> sent;
    std::vector<engine::net::Endpoint> connects;
    std::deque<engine::net::PeerEvent> incoming;
};

// One engine with a local-network layer over a recording network.
struct RecordedLan {
    engine::Engine engine{engine::EngineConfig{"lan", 1.0f / 60.0f}};
    // Declared after the engine, so it is made once the engine exists and ends before the engine
    // does.
    engine::Engine::Scope scope{engine};
    RecordingNetwork* net = nullptr;
    LanLayer* lan = nullptr;

    explicit RecordedLan(LanSettings settings = {}) {
        auto n = std::make_unique<RecordingNetwork>();
        // The pointer is taken before ownership moves to the engine, and is for use while the
        // engine lives.
        net = n.get();
        engine.AddService(std::move(n));
        engine.AddService(std::make_unique<NetworkService>());
        session::SessionSetup setup;
        setup.lan = std::move(settings);
        session::InstallLanSession(std::move(setup));
        // Null when the installed layer is of another type.
        lan = dynamic_cast<LanLayer*>(Connect::Layer());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }
};

// The text must be a valid address, because the parse result is dereferenced unchecked.
inline engine::net::IPv4 Ip(const char* text) {
    return *engine::net::IPv4::Parse(text);
}

// Peers over real sockets on 127.0.0.1, each its own engine stepping in turn.
// Every peer binds a free port; discovery goes to 127.0.0.1 only. A little real
// time passes after every frame for the sockets.
struct LanPeers : PeerGroup {
    LanPeers() { pause = std::chrono::milliseconds(1); }

    engine::Engine& Add(const std::string& name) {
        return AddBare(name, [name](engine::Engine& e) {
            e.AddService(engine::net::CreateEnetNetwork());
            e.AddService(std::make_unique<NetworkService>());
            session::SessionSetup setup;
            setup.lan.gamePort = 0;
            setup.lan.clientPort = 0;
            setup.lan.discoveryTargets =
                std::vector<engine::net::IPv4>{engine::net::IPv4::Loopback()};
            // Holds its own copy of the name, as the callback can be called after Add has
            // returned.
            setup.loadPlayerName = [name] { return name; };
            session::InstallLanSession(std::move(setup));
        });
    }
    LanLayer& Lan(std::size_t i) {
        // On returns by value, so the layer leaves it as a pointer and is dereferenced here.
        return *On(i, [] { return dynamic_cast<LanLayer*>(::Connect::Layer()); });
    }
    // The password is set before the match is created, so it is already in place when the match
    // opens.
    void Host(std::size_t i, const std::string& password = "") {
        On(i, [&] {
            ::Connect::SetPassword(password);
            static_cast<LanLayer*>(::Connect::Layer())->CreateMatch();
        });
    }
    void Join(std::size_t i, std::size_t host, const std::string& password = "") {
        // Read in the host's engine before entering the joining one. The settings ask for port 0,
        // so the real number has to come from the host's layer.
        const std::uint16_t port = Lan(host).BoundPort();
        On(i, [&] {
            static_cast<LanLayer*>(::Connect::Layer())
                ->JoinAddress({engine::net::IPv4::Loopback(), port}, password);
        });
    }
};
