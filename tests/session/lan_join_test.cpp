// Joining a room over real sockets on 127.0.0.1: every peer learns its own id
// and every other's, members talk to each other directly, the host refuses
// wrong passwords, other versions and a full room with a message, and when the
// host leaves the lowest remaining peer takes over; a member meets only the
// joiners the host sent it.

#include <gtest/gtest.h>

#include <set>

#include "net/connection_layer.hpp"
#include "net/ids.hpp"
#include "session/lan/lan_messages.hpp"
#include "session/session_versions.hpp"
#include "session_fixture.hpp"

namespace {

bool Joined(LanPeers& p, std::size_t i, std::size_t peersExpected) {
    return p.On(i, [&] {
        return PID::AreIDsSet() && Connect::Layer()->PlayerIDPairs().size() == peersExpected;
    });
}

// Peer id -> underlying id, as one peer sees the session.
std::map<std::uint8_t, std::string> Table(LanPeers& p, std::size_t i) {
    return p.On(i, [] {
        std::map<std::uint8_t, std::string> t;
        for (auto& [id, rec] : Connect::Layer()->PlayerIDPairs()) t[id] = rec.underlyingID;
        return t;
    });
}

std::uint8_t MyId(LanPeers& p, std::size_t i) {
    return p.On(i, [] { return PID::MyID().AsByte(); });
}

// Captures the reasons joins fail on one peer.
struct FailureLog {
    std::vector<std::string> reasons;
    void Watch(LanPeers& p, std::size_t i) {
        p.On(i, [&] {
            SessionLayer::FailedToJoinGame().Add(
                this, 1, [this](const std::string& r) { reasons.push_back(r); });
        });
    }
};

// A host and two joiners, the second joining once the first is in.
void HostAndTwoJoiners(LanPeers& p) {
    p.Add("host");
    p.Add("ann");
    p.Add("bo");
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 1, 2); }));
    p.Join(2, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 2, 3) && Joined(p, 1, 3) && Joined(p, 0, 3); }));
}

}  // namespace

TEST(LanJoin, EveryPeerLearnsItsOwnIdAndTheSameTableAsTheHost) {
    LanPeers p;
    HostAndTwoJoiners(p);

    const auto hostTable = Table(p, 0);
    EXPECT_EQ(Table(p, 1), hostTable);
    EXPECT_EQ(Table(p, 2), hostTable);
    // Each joiner holds the id the host gave its own peer id.
    for (std::size_t i = 1; i < 3; ++i) {
        const std::string guid = p.Lan(i).MyGuid();
        EXPECT_EQ(hostTable.at(MyId(p, i)), guid) << "peer " << i;
        EXPECT_EQ(p.On(i, [] { return PID::ServerID().AsByte(); }), MyId(p, 0));
    }
    std::set<std::uint8_t> ids{MyId(p, 0), MyId(p, 1), MyId(p, 2)};
    EXPECT_EQ(ids.size(), 3u);

    // The joiners reach each other directly: each has the other's name, which
    // only the other sends (a call from the host would be refused for it).
    ASSERT_TRUE(p.StepUntil([&] {
        return p.On(2, [&] { return Connect::GetPlayerName(PID(MyId(p, 1))); }) == "ann" &&
               p.On(1, [&] { return Connect::GetPlayerName(PID(MyId(p, 2))); }) == "bo";
    }));
}

TEST(LanJoin, AHostGivesAPeerThatIntroducesItselfAgainTheSameId) {
    LanPeers p;
    p.Add("host");
    p.Add("ann");
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 1, 2); }));
    const std::uint8_t ann = MyId(p, 1);
    const std::string guid = p.Lan(1).MyGuid();
    p.On(0, [&] {
        const std::uint8_t counter = PID::AllocatedIDs();
        for (int again = 0; again < 3; ++again)
            EXPECT_EQ(
                Connect::Layer()->GeneratePlayerID(IDWrapper(guid, PID::NoID(), true)).AsByte(),
                ann);
        EXPECT_EQ(PID::AllocatedIDs(), counter);
        EXPECT_EQ(Connect::Layer()->PlayerIDPairs().size(), 2u);
    });
}

TEST(LanJoin, TheHostRefusesWrongPasswordsOtherVersionsAndAFullRoomWithAMessage) {
    LanPeers p;
    p.Add("host");
    p.Add("wrong");
    p.Add("old");
    p.Add("right");
    FailureLog wrong, old;
    wrong.Watch(p, 1);
    old.Watch(p, 2);
    auto hostLog = p.On(0, [] { return std::make_unique<engine::ConsoleCapture>(); });
    p.Host(0, "Secret");
    p.On(0, [] { Connect::SetPlayerLimit(2); });
    p.On(2, [] { session::OverrideVersions(session::Versions{7, 999}); });

    p.Join(1, 0, "nope");
    p.Join(2, 0, "Secret");
    ASSERT_TRUE(p.StepUntil([&] { return !wrong.reasons.empty() && !old.reasons.empty(); }));
    EXPECT_EQ(wrong.reasons.front(), "Wrong password");
    EXPECT_NE(old.reasons.front().find("Version mismatch"), std::string::npos)
        << old.reasons.front();
    EXPECT_NE(old.reasons.front().find("network 999"), std::string::npos);
    EXPECT_TRUE(hostLog->Contains("refused a joiner: Wrong password"));
    EXPECT_TRUE(hostLog->Contains("refused a joiner: Version mismatch"));
    EXPECT_EQ(p.On(0, [] { return Connect::Layer()->PlayerIDPairs().size(); }), 1u);

    // Letter case does not matter; then the room of two is full.
    p.Join(3, 0, "SECRET");
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 3, 2); }));
    p.Join(1, 0, "secret");
    wrong.reasons.clear();
    ASSERT_TRUE(p.StepUntil([&] { return !wrong.reasons.empty(); }));
    EXPECT_EQ(wrong.reasons.front(), "The room is full");
}

TEST(LanJoin, WhenTheHostLeavesTheLowestRemainingPeerTakesOver) {
    LanPeers p;
    HostAndTwoJoiners(p);
    const std::uint8_t lowest = std::min(MyId(p, 1), MyId(p, 2));
    const std::uint8_t other = std::max(MyId(p, 1), MyId(p, 2));

    p.On(0, [] { Connect::Disconnect(); });
    ASSERT_TRUE(p.StepUntil([&] {
        return p.On(1, [] { return Connect::Layer()->PlayerIDPairs().size(); }) == 2 &&
               p.On(2, [] { return Connect::Layer()->PlayerIDPairs().size(); }) == 2;
    }));
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(p.On(i, [] { return Connect::HostID().AsByte(); }), lowest) << "peer " << i;
        EXPECT_EQ(p.On(i, [] { return PID::ServerID().AsByte(); }), lowest);
        EXPECT_FALSE(p.On(i, [] { return Connect::IsOffline(); }));
    }
    const std::size_t newHost = MyId(p, 1) == lowest ? 1 : 2;
    EXPECT_TRUE(p.On(newHost, [] { return Connect::IsHost(); }));
    EXPECT_FALSE(p.On(3 - newHost, [] { return Connect::IsHost(); }));
    // The old host is gone from both tables; the two still reach each other.
    for (std::size_t i = 1; i < 3; ++i) {
        auto t = Table(p, i);
        EXPECT_TRUE(t.count(lowest) && t.count(other)) << "peer " << i;
    }
}

// A peer that comes to meet a member as a joiner, ahead of that joiner, is
// refused: a member takes only the joiner the host sent, with the key the host
// gave that joiner for that member.
TEST(LanJoin, AMemberTakesOnlyTheJoinerTheHostSentWithItsKey) {
    LanPeers p;
    p.Add("host");
    p.Add("ann");
    p.Add("bo");
    p.Host(0);
    p.Join(1, 0);
    ASSERT_TRUE(p.StepUntil([&] { return Joined(p, 1, 2); }));
    // bo finds the room and starts its connection to the host (its peer, and
    // so its id, are the ones it joins with from then on).
    p.Join(2, 0);
    for (int f = 0; f < 600 && !p.Lan(2).Joining(); ++f) p.StepOnly({0, 2});
    ASSERT_TRUE(p.Lan(2).Joining());
    const std::string bo = p.Lan(2).MyGuid();
    const session::Versions versions = p.On(2, [] { return session::CurrentVersions(); });

    auto network = engine::net::CreateEnetNetwork();
    engine::net::PeerConfig config;
    config.applicationId = LanLayer::ApplicationId;
    auto impostor = network->StartPeer(config);
    const auto link = impostor->Connect({Ip("127.0.0.1"), p.Lan(1).BoundPort()});
    bool sent = false;
    std::optional<lan::Refused> refused;
    auto pump = [&] {
        engine::net::PeerEvent e;
        while (impostor->Poll(e)) {
            if (e.kind == engine::net::PeerEvent::Kind::Connected && !sent) {
                lan::Hello hello{bo, versions.version, versions.networkVersion, "guessed", false};
                sent = impostor->Send(link, 0, lan::Encode(hello), true);
            } else if (e.kind == engine::net::PeerEvent::Kind::Data) {
                refused = lan::DecodeRefused(e.bytes);
            }
        }
    };
    // Only ann runs until the impostor's hello is there, ahead of bo's.
    for (int f = 0; f < 600 && !sent; ++f) {
        pump();
        p.StepOnly({1});
    }
    ASSERT_TRUE(sent);
    for (int f = 0; f < 20; ++f) p.StepOnly({1});

    ASSERT_TRUE(p.StepUntil([&] {
        pump();
        return refused.has_value() && Joined(p, 2, 3) &&
               p.On(1, [&] { return Connect::GetPlayerName(PID(MyId(p, 2))); }) == "bo" &&
               p.On(2, [&] { return Connect::GetPlayerName(PID(MyId(p, 1))); }) == "ann";
    }));
    EXPECT_EQ(refused->reason, "the host sent no such peer");
}
