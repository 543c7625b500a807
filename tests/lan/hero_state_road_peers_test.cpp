// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does, over a road that loses or holds
// what the joiner sends. The joiner's hero is hashed on every peer from the
// state its owner sent for the second: the last one stamped at or before it.
//
// A state travels unreliably, twelve a second. One lost on its way to a peer
// left that peer hashing the one before it, while the others hashed the lost
// one; so the owner sends the batch that stands for each of its whole seconds
// once more, reliably, and a line waits for it. A hero's health is its
// owner's: it travels in the states, so every copy shows it and every peer
// hashes it from the same state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "net/loopback_transport.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/state.hpp"
#include "net/sync_controller.hpp"
#include "net/vantor_stream.hpp"
#include "rules/statistics_controller.hpp"
#include "units/damage_type.hpp"
#include "units/unit_input_source.hpp"

namespace {

class HeroStateRoadPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(players_test::kTwoSpawnFloor);
        SetClocks();
        PlayTheJoinersHeroEverywhere();
    }
    void TearDown() override { peers.net.inspect = nullptr; }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::GetTime(); });
    }
    // The joiner's hero runs right and left by turns, a second each way.
    void RunTheJoinersHero() {
        run = std::make_shared<ScriptedUnitInput>();
        On(1, [&] {
            HeroOn(1, 1)->player = run;
            return 0;
        });
    }
    void SteerRun(int frame) {
        UnitButtons b;
        (frame / 60 % 2 == 0 ? b.right : b.left) = true;
        run->Set(b);
    }
    // Each peer's items of the joiner's hero (player 1), by second.
    std::vector<std::map<long, std::vector<std::string>>> JoinersHeroItems() {
        std::vector<std::map<long, std::vector<std::string>>> out;
        for (const std::string& t : text) {
            std::map<long, std::vector<std::string>> hero;
            for (const auto& [second, items] : lan_test::PartBySecond(t, "units"))
                for (const std::string& item : items)
                    if (item.find(" p1") != std::string::npos) hero[second].push_back(item);
            out.push_back(std::move(hero));
        }
        return out;
    }
    // The seconds every peer printed (the first left out: the logs began
    // within it) with the joiner's hero read from a state, compared with the
    // host's; how many were compared.
    int CompareWithTheHost() {
        const auto hero = JoinersHeroItems();
        int compared = 0;
        for (const auto& [second, items] : hero[0]) {
            if (second == hero[0].begin()->first) continue;
            EXPECT_EQ(items.size(), 1u) << "second " << second << "\n" << text[0];
            if (items.empty() || items[0].find(" state 0x") == std::string::npos) continue;
            for (std::size_t i = 1; i < 3; ++i) {
                if (!hero[i].contains(second)) continue;
                EXPECT_EQ(hero[i].at(second), items) << "peer " << 6 + i << " at second " << second;
                ++compared;
            }
        }
        return compared;
    }
    std::shared_ptr<ScriptedUnitInput> run;
};

// Every unreliable batch from the joiner to the second joiner in the last
// quarter of each of the joiner's seconds is lost: the states that stand for
// its seconds never reach that peer that way, the ones after them do. The
// batch sent again brings each: the three print the joiner's hero from one
// state every second. Before, the second joiner hashed the state a quarter of
// a second older than the others' in every second.
TEST_F(HeroStateRoadPeers, AStateLostBeforeASecondIsHashedFromTheSameStateOnEveryPeer) {
    RunTheJoinersHero();
    bool losing = false;
    int lost = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (!losing || p.from != 7 || p.to != 8 || p.reliable || p.bytes.empty()) return;
        p.bytes.clear();
        ++lost;
    };
    for (int f = 0; f < 5 * 60; ++f) {
        SteerRun(f);
        const float t = LevelTime(1);
        losing = t - std::floor(t) >= 0.75f;
        Step(1);
    }
    peers.net.inspect = nullptr;
    logs.clear();  // the seconds still waiting print what is known
    EXPECT_GE(lost, 12) << "three batches a second lost";
    EXPECT_GE(CompareWithTheHost(), 6);  // two peers, three seconds at least
}

// Only a state's owner moves its object, sent again or not: the host sends,
// as a batch sent again, a state of the joiner's hero with a stamp of its own,
// and the second joiner holds no such state; the same from the joiner is held.
TEST_F(HeroStateRoadPeers, AStateSentAgainIsTakenOnlyFromTheObjectsOwner) {
    RunTheJoinersHero();
    SteerRun(0);
    Step(30);
    struct Case {
        const char* name;
        std::size_t sender;
        bool taken;
    };
    const Case cases[] = {{"the host, which does not own the hero", 0, false},
                          {"the joiner, its owner", 1, true}};
    float stamp = On(1, [] { return Connect::Timef(); }) + 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stamp += 0.25f;
        On(c.sender, [&] {
            TestMarvadiAnim* hero = HeroOn(c.sender, 1);
            State s(hero->Nid(), stamp, GetPropertyValues(hero->Props(), *hero));
            VantorStream stream(Registry::Resolver());
            stream.Serialize(s);
            Networking::RPC(PID(8), RpcSignature::Static<SyncController>("RecieveStatesAgainRPC"),
                            true, stream.ByteArray());
            return 0;
        });
        Step(20);  // past the reliable batch's way
        const bool held = On(2, [&] {
            const auto& states = HeroOn(2, 1)->States();
            return std::any_of(states.begin(), states.end(),
                               [&](const State& s) { return s.timeStamp == stamp; });
        });
        EXPECT_EQ(held, c.taken);
    }
}

// Every batch from the joiner takes a tenth of a second on its way, and its
// hero takes a hit a few hundredths of a second before one of its seconds.
// Every copy shows the health the hero has on its owner, and the three print
// the hero alike in every second. Before, the copies showed the hero's health
// as they met it to the end, and the hashes of the second of the hit and
// every one after it differed.
TEST_F(HeroStateRoadPeers, EveryPeerHasTheHealthTheJoinersHeroHasOnItsOwner) {
    RunTheJoinersHero();
    struct Held {
        int due;
        LoopbackNetwork::Packet packet;
    };
    std::vector<Held> held;
    std::vector<std::vector<std::uint8_t>> passing;
    int f = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 7 || p.bytes.empty()) return;
        const auto again = std::find(passing.begin(), passing.end(), p.bytes);
        if (again != passing.end()) {
            passing.erase(again);
            return;
        }
        held.push_back(Held{f + 6, p});
        p.bytes.clear();
    };
    const int before = On(1, [&] { return HeroOn(1, 1)->health; });
    ASSERT_GE(before, 2);
    bool hit = false;
    for (f = 0; f < 5 * 60; ++f) {
        SteerRun(f);
        for (auto h = held.begin(); h != held.end();) {
            if (h->due > f) {
                ++h;
                continue;
            }
            passing.push_back(h->packet.bytes);
            peers.net.Layer(7)->SendData(PID(h->packet.to), std::move(h->packet.bytes),
                                         h->packet.reliable);
            h = held.erase(h);
        }
        const float t = LevelTime(1);
        if (!hit && t >= 2.0f && t - std::floor(t) >= 0.93f) {
            hit = true;
            On(1, [&] {
                TestMarvadiAnim* hero = HeroOn(1, 1);
                hero->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 0, nullptr, hero->x,
                             hero->y + 8.0f);
                return 0;
            });
        }
        Step(1);
    }
    peers.net.inspect = nullptr;
    logs.clear();
    ASSERT_TRUE(hit);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(On(i, [&] { return HeroOn(i, 1)->health; }), before - 1) << "peer " << 6 + i;
    EXPECT_GE(CompareWithTheHost(), 6);
}

}  // namespace
