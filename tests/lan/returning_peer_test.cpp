// A peer that leaves a running level frees its peer id, and the next peer to
// join takes the lowest free one and counts its run-time ids from the start of
// that id's range again: its hero comes under the very ids the hero of the peer
// that left had, on every peer. The others destroyed the old hero in play and
// listed its ids as destroyed, and a listed id found nothing, so they took
// none of the new hero's states and calls: it stood still on their screens
// where it had come in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/registry.hpp"

namespace {

using players_test::kTwoSpawnFloor;
using players_test::PlayerPeers;

class ReturningPeer : public PlayerPeers {
  protected:
    // Peer `id` on the running level, past its handshake.
    void AddPeer(std::uint8_t id) {
        peers.Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kTwoSpawnFloor);
        });
        peers.Handshake(peers.engines.size() - 1);
        peers.Step(4);
    }
    // Peer i adds a player of its own and plays until slot 2's hero is on
    // the host, the first joiner and peer i.
    bool ThirdPlayerJoinsFrom(std::size_t i) {
        On(i, [] {
            HeroController::AddLocalPlayer(-1, 0);
            return 0;
        });
        return peers.StepUntil([&] { return HeroOn(0, 2) && HeroOn(1, 2) && HeroOn(i, 2); }, 300);
    }
    // The network id of slot 2's hero on peer i.
    NID HeroId(std::size_t i) {
        return On(i, [&] { return HeroOn(i, 2)->Nid(); });
    }
};

TEST_F(ReturningPeer, AHeroUnderTheIdsOfAHeroThatLeftIsTakenOnEveryPeer) {
    StartLevel(kTwoSpawnFloor, 3);
    HostAndJoinerPlay(60);
    ASSERT_TRUE(ThirdPlayerJoinsFrom(2));
    const NID leaver = HeroId(2);
    ASSERT_TRUE(Registry::IsInRangeOf(leaver, PID(std::uint8_t{8})));

    // Peer 8 leaves; its hero goes on the others as it goes in play.
    peers.net.Leave(8);
    peers.Step(30);
    for (std::size_t i : {0u, 1u})
        ASSERT_EQ(On(i, [&] { return Registry::GetObject(leaver); }), nullptr) << "peer " << 6 + i;

    // A new peer joins under the freed id 8, and its hero comes in under the
    // old hero's ids.
    AddPeer(8);
    ASSERT_EQ(peers.ids.back(), 8u);
    const std::size_t back = peers.engines.size() - 1;
    engine::ConsoleCapture hostLog(peers.engines[0]->console());
    engine::ConsoleCapture joinerLog(peers.engines[1]->console());
    ASSERT_TRUE(ThirdPlayerJoinsFrom(back))
        << "the new player's hero is on every peer (its player takes the new hero's word)";
    const NID returner = HeroId(back);
    ASSERT_TRUE(returner == leaver) << returner.ToString() << " against " << leaver.ToString();

    // Every peer finds its copy of the new hero under the id.
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, back})
        EXPECT_EQ(On(i, [&] { return Registry::GetObject(returner); }), HeroOn(i, 2))
            << "peer " << 6 + i;
    // The hero moves on its owner's peer, and the others' copies follow its
    // states there.
    TestMarvadiAnim* owned = HeroOn(back, 2);
    const float goal = owned->x + 96.0f;
    const bool followed = peers.StepUntil(
        [&] {
            On(back, [&] {
                owned->SetXY(goal, owned->y);
                owned->SetPosition();
                return 0;
            });
            for (std::size_t i : {0u, 1u})
                if (std::abs(HeroOn(i, 2)->x - goal) > 4.0f) return false;
            return true;
        },
        120);
    EXPECT_TRUE(followed) << "the host's copy stands at " << HeroOn(0, 2)->x << ", the joiner's at "
                          << HeroOn(1, 2)->x << ", the owner's at " << goal;
    for (const auto* log : {&hostLog, &joinerLog})
        EXPECT_FALSE(log->Contains("from peer 8")) << "a call of the new peer was refused";
}

}  // namespace
