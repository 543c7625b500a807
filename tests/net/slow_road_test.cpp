// Play over a lossy road: the states travel on their own unreliable batches, so
// a lost one holds back neither the calls nor the states after it; and a peer
// that falls silent is let go at the time-out by every peer that knew it, at
// one moment, while a live one that says nothing stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/local_network.hpp"
#include "net/rpc_batcher.hpp"
#include "test_unit.hpp"

namespace {

bool CarriesStates(const LoopbackNetwork::Packet& p) {
    constexpr std::string_view name = "RecieveStatesRPC";
    return std::search(p.bytes.begin(), p.bytes.end(), name.begin(), name.end()) != p.bytes.end();
}

struct Road {
    int stateBatches = 0, reliableStateBatches = 0, mixedBatches = 0;
    int callBatches = 0, unreliableCallBatches = 0;
    bool loseStates = false;
};

// Peers 6 and 7, the unit owned by 7; every batch is looked at (and a state
// batch lost when the road says so) before it arrives.
class StatesOnTheRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7}) peers.Add(id);
        peers.net.inspect = [this](LoopbackNetwork::Packet& p) {
            if (!CarriesStates(p)) {
                ++road.callBatches;
                if (!p.reliable) ++road.unreliableCallBatches;
                return;
            }
            ++road.stateBatches;
            if (p.reliable) ++road.reliableStateBatches;
            if (road.loseStates) p.bytes.clear();
        };
    }
    void Sync(float x) {
        peers.On(1, [&] {
            units[1]->x = x;
            units[1]->EnableSyncing(true, true);
        });
    }

    PeerGroup peers;
    Road road;
    std::vector<TestUnit*> units;
};

TEST_F(StatesOnTheRoad, StatesGoUnreliablyAndALostOneHoldsBackNoCall) {
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(6);
    units = UnitOnEach(peers, PID(std::uint8_t{7}));
    road.loseStates = true;
    Sync(4.0f);
    peers.On(1, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Connect>("SetPlayerName"), false,
                        PID::MyID(), std::string("Road"));
    });
    peers.Step(30);
    // Every state was lost; the call that left among them came all the same.
    EXPECT_GT(road.stateBatches, 0);
    EXPECT_EQ(road.reliableStateBatches, 0);
    EXPECT_GT(road.callBatches, 0);
    EXPECT_EQ(road.unreliableCallBatches, 0);
    EXPECT_EQ(units[0]->x, 0.0f);
    EXPECT_EQ(peers.On(0, [] { return Connect::GetPlayerName(PID(std::uint8_t{7})); }), "Road");
    // The next states that get through move the unit.
    road.loseStates = false;
    Sync(5.0f);
    peers.Step(30);
    EXPECT_EQ(units[0]->x, 5.0f);
}

TEST_F(StatesOnTheRoad, OnceAPeersJoinSyncHasBegunItsStatesGoUnreliably) {
    // No handshake: the states wait for the peer's join sync with its calls.
    units = UnitOnEach(peers, PID(std::uint8_t{7}));
    Sync(4.0f);
    peers.Step(30);
    EXPECT_EQ(road.stateBatches, 0);
    // They go with the held calls when the sync begins, and unreliably after.
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(6);
    EXPECT_EQ(units[0]->x, 4.0f);
    road = Road{};
    Sync(6.0f);
    peers.Step(30);
    EXPECT_GT(road.stateBatches, 0);
    EXPECT_EQ(road.reliableStateBatches, 0);
    EXPECT_EQ(units[0]->x, 6.0f);
}

// ---- the time-out, over real sockets on 127.0.0.1 ----

using Clock = std::chrono::steady_clock;
using engine::net::DatagramPeer;
using engine::net::PeerEvent;

constexpr std::uint32_t kTimeoutMs = 1000;

std::unique_ptr<DatagramPeer> StartPeer(engine::net::LocalNetwork& network) {
    engine::net::PeerConfig config;
    config.applicationId = "slow-road-test";
    config.timeoutMs = kTimeoutMs;
    return network.StartPeer(config);
}

struct Member {
    std::unique_ptr<DatagramPeer> peer;
    engine::net::ConnectionId toHost = 0;
    bool up = false;
    std::optional<Clock::time_point> down;

    void Pump() {
        PeerEvent e;
        while (peer->Poll(e)) {
            if (e.connection != toHost) continue;
            if (e.kind == PeerEvent::Kind::Connected) up = true;
            if (e.kind == PeerEvent::Kind::Disconnected && !down) down = Clock::now();
        }
    }
};

struct Room {
    std::unique_ptr<engine::net::LocalNetwork> network = engine::net::CreateEnetNetwork();
    std::unique_ptr<DatagramPeer> host = StartPeer(*network);
    std::vector<Member> members;

    explicit Room(int count) {
        for (int i = 0; i < count; ++i) {
            Member m{StartPeer(*network)};
            m.toHost = m.peer->Connect({*engine::net::IPv4::Parse("127.0.0.1"), host->BoundPort()});
            members.push_back(std::move(m));
        }
    }
    // Runs everyone until every member's connection is up (5 s at most).
    bool WaitUp() {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            PumpHost();
            for (Member& m : members) m.Pump();
            if (std::all_of(members.begin(), members.end(), [](const Member& m) { return m.up; }))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void PumpHost() {
        PeerEvent e;
        while (host->Poll(e)) {
        }
    }
    // Runs the members (and the host, while it lives) for up to `seconds`,
    // each member sending the host a message every 20 ms when `talking`.
    void Run(double seconds, bool hostLives, bool talking, bool untilAllDown = false) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto nextTalk = Clock::now();
        const std::vector<std::uint8_t> word{1, 2, 3, 4};
        while (Clock::now() < end) {
            if (hostLives) PumpHost();
            const bool talk = talking && Clock::now() >= nextTalk;
            if (talk) nextTalk += std::chrono::milliseconds(20);
            for (Member& m : members) {
                if (talk && m.up && !m.down) m.peer->Send(m.toHost, 0, word, true);
                m.Pump();
            }
            if (untilAllDown && std::all_of(members.begin(), members.end(),
                                            [](const Member& m) { return m.down.has_value(); }))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

double SecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

TEST(SilentPeer, EveryMemberLetsAVanishedHostGoAtTheTimeOutAndAtOneMoment) {
    for (bool talking : {true, false}) {
        SCOPED_TRACE(talking ? "the members keep sending" : "the members say nothing");
        Room room(2);
        ASSERT_TRUE(room.WaitUp());
        room.Run(0.3, true, talking);
        // The host stops without a word: it answers nothing from here on.
        const Clock::time_point gone = Clock::now();
        room.Run(3.0 * kTimeoutMs / 1000.0, false, talking, true);
        std::vector<double> after;
        for (const Member& m : room.members) {
            ASSERT_TRUE(m.down.has_value());
            after.push_back(SecondsBetween(gone, *m.down));
        }
        for (double t : after) {
            // Not before it has heard nothing for the time-out (a quiet member
            // last heard the host's answer to its ping, up to a twentieth of the
            // time-out before it stopped), and soon after.
            EXPECT_GE(t, 0.9 * kTimeoutMs / 1000.0);
            EXPECT_LE(t, kTimeoutMs / 1000.0 + 0.5);
        }
        EXPECT_LE(std::abs(after[0] - after[1]), 0.25);
    }
}

TEST(SilentPeer, ALiveHostThatSaysNothingStaysPastTheTimeOut) {
    Room room(1);
    ASSERT_TRUE(room.WaitUp());
    room.Run(2.5 * kTimeoutMs / 1000.0, true, false);
    EXPECT_FALSE(room.members[0].down.has_value());
    EXPECT_EQ(room.members[0].peer->Status(room.members[0].toHost),
              engine::net::LinkStatus::Connected);
}

}  // namespace
