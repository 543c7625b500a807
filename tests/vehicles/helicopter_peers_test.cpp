// Two peers fly their own copies of the extraction helicopter: called down
// by the host, it comes down alike on both; a crash sent by the host brings
// both down, and both make the same one replacement (same id), which comes in
// 4 s later to the same pickup point.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "map/map.hpp"
#include "open_sky.hpp"
#include "peer_group.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

TEST(HelicopterPeers, ACrashFromTheHostBringsBothDownAndBothMakeTheSameReplacement) {
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    std::vector<Helicopter*> helis;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        helis.push_back(peers.On(i, [&] {
            LevelSelectionController::LoadFromMapData(vehicles_test::OpenSky());
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return Map::State().newestHelicopter.get();
        }));
        ASSERT_NE(helis.back(), nullptr);
    }
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    auto send = [&](std::size_t from, const char* call, auto... args) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(*helis[from], call), false, args...);
            return 0;
        });
    };
    // The host's checkpoint calls it down.
    send(0, "Enter", engine::Vector2{320.0f, 16.0f}, 0.0f);
    peers.Step(240);
    for (Helicopter* h : helis) {
        EXPECT_TRUE(h->hasBeenCalledDown);
        EXPECT_NEAR(h->x, 320.0f, 5.0f);
    }
    EXPECT_NEAR(helis[0]->x, helis[1]->x, 0.5f);

    send(0, "StartCrashAnim");
    // Long enough for the call to reach the client and wait out its delay.
    peers.Step(30);
    std::vector<Helicopter*> next;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(helis[i]->state, Helicopter::State::Crashing) << i;
        next.push_back(peers.On(i, [] { return Map::State().newestHelicopter.get(); }));
        ASSERT_NE(next[i], nullptr);
        ASSERT_NE(next[i], helis[i]) << "a replacement on peer " << i;
        EXPECT_GT(next[i]->arriveDelay, 3.4f) << "holds 4 s";
        EXPECT_EQ(next[i]->targetX, 320.0f) << "toward the same pickup point";
    }
    const NID first = peers.On(0, [&] { return Registry::GetNID(next[0]->gameObject()); });
    const NID second = peers.On(1, [&] { return Registry::GetNID(next[1]->gameObject()); });
    EXPECT_EQ(first, second) << "the same replacement under the same id";

    // The wrecks are gone, one replacement each, come in over the pickup point.
    peers.Step(60 * 8);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t count =
            peers.On(i, [&] { return peers.engines[i]->FindObjectsOfType<Helicopter>().size(); });
        EXPECT_EQ(count, 1u) << i;
        EXPECT_NEAR(next[i]->x, 320.0f, 5.0f) << i;
    }
}

}  // namespace
