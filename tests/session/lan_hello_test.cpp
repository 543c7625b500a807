// What a host asks of a connection before it takes it into its room, over real
// sockets on 127.0.0.1: a hello whose game version or network version is not
// the host's is refused with the reason, and a connection that never says hello
// is closed once the join time has passed.

#include <gtest/gtest.h>

#include "session/lan/lan_messages.hpp"
#include "session/session_versions.hpp"
#include "session_fixture.hpp"

namespace {

// A bare peer of the layer's application that connects to the host and speaks
// the layer's messages by hand.
struct Impostor {
    std::unique_ptr<engine::net::LocalNetwork> network = engine::net::CreateEnetNetwork();
    std::unique_ptr<engine::net::DatagramPeer> peer;
    engine::net::ConnectionId link = 0;
    bool up = false, down = false;
    std::optional<lan::Refused> refused;
    std::optional<lan::Welcome> welcome;

    explicit Impostor(std::uint16_t hostPort) {
        engine::net::PeerConfig config;
        config.applicationId = LanLayer::ApplicationId;
        peer = network->StartPeer(config);
        link = peer->Connect({Ip("127.0.0.1"), hostPort});
    }
    void Pump() {
        engine::net::PeerEvent e;
        while (peer->Poll(e)) {
            if (e.kind == engine::net::PeerEvent::Kind::Connected) up = true;
            if (e.kind == engine::net::PeerEvent::Kind::Disconnected) down = true;
            if (e.kind == engine::net::PeerEvent::Kind::Data) {
                if (auto r = lan::DecodeRefused(e.bytes)) refused = r;
                if (auto w = lan::DecodeWelcome(e.bytes)) welcome = w;
            }
        }
    }
};

constexpr session::Versions kHostVersions{5, 1000};

std::size_t Members(LanPeers& p) {
    return p.On(0, [] { return Connect::Layer()->PlayerIDPairs().size(); });
}

}  // namespace

TEST(LanHello, AHelloIsTakenOnlyWhenBothItsGameAndNetworkVersionsAreTheHosts) {
    struct Case {
        const char* what;
        std::int32_t version, networkVersion;
        bool taken;
    };
    const Case cases[] = {
        {"another game version", 6, 1000, false},
        {"another network version", 5, 1001, false},
        {"both the host's", 5, 1000, true},
    };
    LanPeers p;
    p.Add("host");
    p.On(0, [] { session::OverrideVersions(kHostVersions); });
    p.Host(0);
    const std::uint16_t port = p.Lan(0).BoundPort();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Impostor joiner(port);
        ASSERT_TRUE(p.StepUntil([&] {
            joiner.Pump();
            return joiner.up;
        }));
        const lan::Hello hello{"00000000000" + std::to_string(n++), c.version, c.networkVersion, "",
                               true};
        ASSERT_TRUE(joiner.peer->Send(joiner.link, 0, lan::Encode(hello), true));
        ASSERT_TRUE(p.StepUntil([&] {
            joiner.Pump();
            return joiner.refused || joiner.welcome;
        }));
        if (c.taken) {
            EXPECT_FALSE(joiner.refused.has_value());
            ASSERT_TRUE(joiner.welcome.has_value());
            EXPECT_TRUE(p.StepUntil([&] { return Members(p) == 2; }));
        } else {
            ASSERT_TRUE(joiner.refused.has_value());
            EXPECT_NE(joiner.refused->reason.find("Version mismatch"), std::string::npos)
                << joiner.refused->reason;
            EXPECT_NE(
                joiner.refused->reason.find("the joiner has version " + std::to_string(c.version) +
                                            " (network " + std::to_string(c.networkVersion) + ")"),
                std::string::npos)
                << joiner.refused->reason;
            EXPECT_EQ(Members(p), 1u) << "nobody was taken in";
        }
        joiner.peer->Disconnect(joiner.link);
        joiner.peer->Flush();
    }
}

TEST(LanHello, AConnectionThatNeverSaysHelloIsClosedOnceTheJoinTimeHasPassed) {
    LanPeers p;
    p.Add("host");
    p.Host(0);
    Impostor silent(p.Lan(0).BoundPort());
    ASSERT_TRUE(p.StepUntil([&] {
        silent.Pump();
        return silent.up;
    }));
    // The host's frames run at 60 a second: ten seconds on, the connection is
    // still open; past the twelve of the join time it is closed.
    for (int f = 0; f < 600; ++f) {
        p.Step();
        silent.Pump();
    }
    EXPECT_FALSE(silent.down) << "not before the join time";
    EXPECT_EQ(silent.peer->Status(silent.link), engine::net::LinkStatus::Connected);
    EXPECT_TRUE(p.StepUntil(
        [&] {
            silent.Pump();
            return silent.down;
        },
        4 * 60));
    EXPECT_EQ(Members(p), 1u);
}
