// The local-network service over real sockets, on the loopback address only:
// connections, ordered channels, unconnected datagrams and the application id.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/local_network.hpp"

using namespace engine::net;

namespace {

// Runs several peers in one process and checks the events that each of them polls. Port 0 asks the
// system for a free port, so a test reads the real one from BoundPort, and Local joins it to the
// loopback address. Traffic takes time to arrive, so tests send first and then call PumpUntil,
// which gathers events until a condition holds; Count then tallies them by kind. The application
// id decides which peers may talk to each other.
PeerConfig Config(std::string app = "kavox-test") {
    PeerConfig c;
    c.applicationId = std::move(app);
    c.port = 0;
    return c;
}

// Polls the peers until `done` holds or two seconds pass.
bool PumpUntil(std::vector<DatagramPeer*> peers, std::vector<PeerEvent>& seen,
               const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        for (DatagramPeer* p : peers) {
            // Empties each peer's queue before the condition is tested. Events of all the peers
            // land in one list, which does not say who polled them.
            PeerEvent e;
            while (p->Poll(e)) seen.push_back(e);
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after time runs out, because a condition may poll a peer itself and find what
    // came during the last sleep.
    return done();
}

Endpoint Local(const DatagramPeer& p) {
    return Endpoint{IPv4::Loopback(), p.BoundPort()};
}

std::size_t Count(const std::vector<PeerEvent>& v, PeerEvent::Kind k) {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : v) n += e.kind == k;
    return n;
}

}  // namespace

TEST(LocalNetwork, ConnectsAndDeliversReliableMessagesInOrder) {
    auto net = CreateEnetNetwork();
    auto host = net->StartPeer(Config());
    auto client = net->StartPeer(Config());
    ASSERT_NE(host->BoundPort(), 0);
    std::vector<PeerEvent> hostSeen, clientSeen;
    ConnectionId c = client->Connect(Local(*host));
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, hostSeen,
                          [&] { return client->Status(c) == LinkStatus::Connected; }));
    ASSERT_EQ(Count(hostSeen, PeerEvent::Kind::Connected), 1u);
    EXPECT_EQ(client->RemoteEndpoint(c)->port, host->BoundPort());

    for (std::uint8_t i = 0; i < 50; ++i) {
        // Message i has 1 + 100 * i bytes, all of value i, so sizes run from 1 to 4901 and both
        // length and content tell which message it is.
        std::vector<std::uint8_t> msg(1 + i * 100, i);
        ASSERT_TRUE(client->Send(c, 0, msg, true));
    }
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, hostSeen,
                          [&] { return Count(hostSeen, PeerEvent::Kind::Data) == 50; }));
    std::uint8_t next = 0;
    for (auto& e : hostSeen) {
        if (e.kind != PeerEvent::Kind::Data) continue;
        EXPECT_EQ(e.channel, 0);
        // The counter moves on data events only, so a lost, doubled or swapped message breaks the
        // match at once.
        ASSERT_EQ(e.bytes.size(), 1u + next * 100u);
        EXPECT_EQ(e.bytes.front(), next);
        ++next;
    }

    // A closed connection is reported on the other side.
    client->Disconnect(c);
    // Only the host is pumped into hostSeen. The client is polled inside the condition, into its
    // own list, so that its events cannot be counted as the host's.
    EXPECT_TRUE(PumpUntil({host.get()}, hostSeen, [&] {
        PeerEvent e;
        while (client->Poll(e)) clientSeen.push_back(e);
        return Count(hostSeen, PeerEvent::Kind::Disconnected) == 1;
    }));
}

TEST(LocalNetwork, UnconnectedDatagramsReachPeersOfTheSameApplicationOnly) {
    auto net = CreateEnetNetwork();
    auto a = net->StartPeer(Config());
    auto b = net->StartPeer(Config());
    auto stranger = net->StartPeer(Config("another-game"));
    std::vector<PeerEvent> seen;
    std::vector<std::uint8_t> hello{1, 2, 3};
    a->SendUnconnected(Local(*b), hello);
    stranger->SendUnconnected(Local(*b), hello);
    a->SendUnconnected(Local(*stranger), hello);
    ASSERT_TRUE(
        PumpUntil({b.get()}, seen, [&] { return Count(seen, PeerEvent::Kind::Unconnected) >= 1; }));
    // Give the stranger's datagram time to arrive as well before looking.
    std::vector<PeerEvent> late;
    // The condition never holds, so this waits the full two seconds; that a datagram was dropped
    // can only be shown by giving it time to arrive.
    PumpUntil({b.get(), stranger.get()}, late, [] { return false; });
    seen.insert(seen.end(), late.begin(), late.end());
    std::size_t fromA = 0;
    for (auto& e : seen) {
        ASSERT_EQ(e.kind, PeerEvent::Kind::Unconnected);
        EXPECT_EQ(e.from.port, a->BoundPort());
        EXPECT_EQ(e.bytes, hello);
        ++fromA;
    }
    // One of the three datagrams may get through. If the stranger had received the one from a, it
    // would pass the port and content checks above but raise this count to 2.
    EXPECT_EQ(fromA, 1u);
}

TEST(LocalNetwork, RefusesConnectionsOfAnotherApplicationAndBusyPorts) {
    auto net = CreateEnetNetwork();
    auto host = net->StartPeer(Config());
    auto stranger = net->StartPeer(Config("another-game"));
    std::vector<PeerEvent> hostSeen, strangerSeen;
    // Connect hands back an id even though the link will be refused; the refusal comes later, as a
    // Disconnected event.
    ConnectionId c = stranger->Connect(Local(*host));
    EXPECT_TRUE(PumpUntil({host.get()}, hostSeen, [&] {
        PeerEvent e;
        while (stranger->Poll(e)) strangerSeen.push_back(e);
        return Count(strangerSeen, PeerEvent::Kind::Disconnected) == 1;
    }));
    // The host never takes the stranger in; the stranger's link goes down.
    EXPECT_EQ(Count(hostSeen, PeerEvent::Kind::Connected), 0u);
    EXPECT_EQ(stranger->Status(c), LinkStatus::Disconnected);

    PeerConfig same = Config();
    // The host is still alive and holds this port, so a second peer cannot bind it.
    same.port = host->BoundPort();
    EXPECT_THROW(net->StartPeer(same), NetworkError);
}

TEST(LocalNetwork, ParsesDottedAddressesOnly) {
    EXPECT_EQ(IPv4::Parse("192.168.1.20")->ToString(), "192.168.1.20");
    // The first part of the address becomes the highest byte: 10 is 0x0A at the top and 255 is
    // 0xFF at the bottom.
    EXPECT_EQ(IPv4::Parse("10.0.0.255")->AsUint(), 0x0A0000FFu);
    // Covers too few and too many parts, a part above 255, letters, an empty part, spaces at
    // either end and a minus sign.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1..2.3", " 1.2.3.4",
                            "1.2.3.4 ", "1.2.3.-4"})
        EXPECT_FALSE(IPv4::Parse(bad)) << bad;
}
