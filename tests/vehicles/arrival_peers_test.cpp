// Three peers in one process bring their heroes in by the level's drop-off
// helicopter: the host alone calls it in, at the start it found, so every
// peer's helicopter comes down once and over the same point, in a level that
// flies its heroes in and in a deathmatch (where each ask for the start
// alternates the side of the view it gives); a joiner's own call-in is
// refused (a truck level here).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using players_test::PlayerPeers;

// A floor with three spawn points near its left end, open sky above.
const std::vector<std::string> kArena = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "..X.X.X.........................................",
    "################################################",
    "################################################",
};

// The same field with one spawn point, at column 2 of the row above the floor.
const std::vector<std::string> kLandingField = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "..X.............................................",
    "################################################",
    "################################################",
};

class ArrivalPeers : public PlayerPeers {
  protected:
    void TearDown() override {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [] {
                GameModeController::SetGameMode(GameMode::Campaign);
                return 0;
            });
    }
    // Counts, for each receiving peer id, the call-ins that reach it over the
    // network and from whom ("6>7" for one from the host to peer 7).
    void CountCallIns() {
        peers.net.inspect = [this](LoopbackNetwork::Packet& p) {
            const std::string bytes(p.bytes.begin(), p.bytes.end());
            const std::string name = "CallInTransport_RPC";
            for (auto at = bytes.find(name); at != std::string::npos;
                 at = bytes.find(name, at + name.size()))
                ++callIns[std::to_string(p.from) + ">" + std::to_string(p.to)];
        };
    }
    Helicopter* HeliOn(std::size_t i) {
        return On(i, [] { return Helicopter::DropOffHeliInstance(); });
    }
    // The owner `i` of slot `slot`'s hero loads it, as its spawn does.
    void Load(std::size_t i, int slot) {
        On(i, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddVekToHeroTransport"),
                            false, static_cast<engine::Object*>(HeroOn(i, slot)));
            return 0;
        });
    }
    // The three peers' players join, one each: slot 0 the host's, 1 peer 7's,
    // 2 peer 8's.
    void EveryPeerJoins(int frames) {
        HostAndJoinerPlay(6);
        On(2, [] {
            HeroController::AddLocalPlayer(-1, 0);
            return 0;
        });
        peers.Step(frames);
    }
    std::map<std::string, int> callIns;
};

// Every peer's helicopter was called down once, for `at`; the call-in
// travelled once from the host to each joiner and from no one else.
void ExpectOneEntryAt(const std::vector<Helicopter*>& helis,
                      const std::map<std::string, int>& callIns, engine::Vector2 at) {
    for (std::size_t i = 0; i < helis.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(helis[i], nullptr);
        EXPECT_EQ(helis[i]->pickupTarget.x, at.x);
        EXPECT_EQ(helis[i]->pickupTarget.y, at.y);
    }
    const std::map<std::string, int> once = {{"6>7", 1}, {"6>8", 1}};
    EXPECT_EQ(callIns, once);
}

TEST_F(ArrivalPeers, AFlownInLevelsHelicopterEntersOnceOverTheFirstSpawnPointOnEveryPeer) {
    spawnMode = HeroSpawnMode::Helicopter;
    StartLevel(kLandingField, 3);
    CountCallIns();
    EveryPeerJoins(120);
    // All three heroes spawned, each loaded by its owner on every peer.
    for (std::size_t i = 0; i < 3; ++i)
        for (int slot = 0; slot < 3; ++slot) ASSERT_NE(HeroOn(i, slot), nullptr) << i << slot;
    // The spawn point stands on the floor's top, above column 2.
    ExpectOneEntryAt({HeliOn(0), HeliOn(1), HeliOn(2)}, callIns, {32.0f, 32.0f});
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(On(i, [] { return Map::State().helicopterCallCount; }), 1) << i;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_FALSE(HeroOn(i, slot)->isOnHelicopter) << "let out on peer " << i;
    }
}

TEST_F(ArrivalPeers, ADeathmatchHelicopterEntersOnceAtTheHostsStartOnEveryPeer) {
    StartLevel(kArena, 3);
    EveryPeerJoins(60);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(HeroOn(i, 1), nullptr) << i;
        On(i, [] {
            GameModeController::SetGameMode(GameMode::DeathMatch);
            return 0;
        });
    }
    // The host asks for the start once more than the others (as its camera
    // does on a frame with no hero out), so its next answer takes the other
    // side of the view from theirs.
    On(0, [] { return Map::FindStartLocation(); });
    CountCallIns();
    // Peer 7's hero comes back by helicopter: its owner loads it.
    Load(1, 1);
    peers.Step(30);
    ExpectOneEntryAt({HeliOn(0), HeliOn(1), HeliOn(2)}, callIns, HeliOn(0)->pickupTarget);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Helicopter* heli = HeliOn(i);
        ASSERT_EQ(heli->containedVeks.size(), 1u);
        EXPECT_EQ(heli->containedVeks[0].get(), HeroOn(i, 1));
    }
}

TEST_F(ArrivalPeers, AJoinersOwnCallInIsRefusedOnTheOtherPeers) {
    spawnMode = HeroSpawnMode::Truck;
    StartLevel(kLandingField, 3);
    engine::ConsoleCapture host(peers.engines[0]->console());
    engine::ConsoleCapture other(peers.engines[1]->console());
    // Peer 8 calls the level's truck in for everyone, far off to the right.
    On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Map::Instance(), "CallInTransport_RPC"),
                        false, engine::Vector3{600.0f, 32.0f, 0.0f}, false, false);
        return 0;
    });
    peers.Step(30);
    for (auto* log : {&host, &other})
        EXPECT_TRUE(log->Contains("Refused Map.CallInTransport_RPC from peer 8"));
    for (std::size_t i : {0u, 1u}) {
        HeroTransport* truck = On(i, [] { return HeroTransport::instance(); });
        ASSERT_NE(truck, nullptr) << i;
        EXPECT_FALSE(truck->gameObject().activeSelf()) << "still hidden on peer " << i;
    }
}

}  // namespace
