// The artillery truck on three peers: a press of fire on the host unfolds its
// gun on every peer and its volley of three shells is the host's, one set under
// the same ids everywhere (no peer makes shells of its own from its own
// draws); a client's fire order fires nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "vehicles/mook_artillery_truck.hpp"

namespace {

std::shared_ptr<MapData> Range() {
    auto record = level_test::Draw({
        "..........................................",
        "..........................................",
        "..........................................",
        "..........................................",
        "..........................................",
        "..X.......................................",
        "##########################################",
        "##########################################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = 5;  // the artillery truck
    d->position = GridPoint::New(30, 2);
    record->DoodadList().push_back(d);
    return record;
}

struct RangePeers : PeerGroup {
    std::vector<MookArtilleryTruck*> trucks;
    void Make(int count) {
        for (int i = 0; i < count; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5705);
                LevelSelectionController::LoadFromMapData(Range());
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        for (std::size_t i = 0; i < engines.size(); ++i)
            trucks.push_back(On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<MookArtilleryTruck>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
        // Each truck waits: no brain presses its buttons but the test's.
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] {
                if (trucks[i] && trucks[i]->enemyAI) {
                    trucks[i]->enemyAI->SetEnabled(false);
                    trucks[i]->enemyAI = nullptr;
                }
                return 0;
            });
        Step(12);
    }
    // The ids of the shells each peer holds.
    std::vector<std::vector<std::uint32_t>> Shells() {
        return Collect([] {
            std::vector<std::uint32_t> out;
            for (HeavyShell* s : engine::Engine::Current().FindObjectsOfType<HeavyShell>())
                out.push_back(Registry::GetNID(s->gameObject()).GameObjectID());
            std::sort(out.begin(), out.end());
            return out;
        });
    }
};

TEST(ArtilleryPeers, TheHostsVolleyIsThreeShellsUnderTheSameIdsOnEveryPeer) {
    RangePeers peers;
    peers.Make(3);
    for (auto* t : peers.trucks) ASSERT_NE(t, nullptr);
    // One press of fire, held for a second, on the host.
    for (int f = 0; f < 60; ++f) {
        peers.On(0, [&] {
            peers.trucks[0]->fire = true;
            return 0;
        });
        peers.Step(1);
    }
    peers.On(0, [&] {
        peers.trucks[0]->fire = false;
        return 0;
    });
    // Unfolding (about sixty steps) and three shells twelve steps apart.
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 6, [&] {
        for (auto* t : peers.trucks)
            if (t->shellsFired < 3) return false;
        return true;
    })) << "every peer plays the volley";
    peers.Step(4);
    EXPECT_EQ(peers.trucks[0]->fireOrdersSent, 1) << "one call for the press, not one a frame";
    const auto shells = peers.Shells();
    EXPECT_EQ(shells[0].size(), 3u) << "a volley of three, the host's";
    EXPECT_EQ(shells[1], shells[0]) << "peer 1 holds the host's shells and no others";
    EXPECT_EQ(shells[2], shells[0]) << "peer 2";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(peers.trucks[i]->shellsFired, 3) << i;
}

TEST(ArtilleryPeers, AClientsFireOrderFiresNothing) {
    RangePeers peers;
    peers.Make(2);
    for (auto* t : peers.trucks) ASSERT_NE(t, nullptr);
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*peers.trucks[1], "FireWeapon"), true);
        return 0;
    });
    peers.Step(60 * 5);
    EXPECT_EQ(peers.trucks[0]->shellsFired, 0) << "the host's truck took no order from a client";
    EXPECT_FALSE(peers.trucks[0]->firing);
    EXPECT_EQ(
        peers.On(0,
                 [] { return engine::Engine::Current().FindObjectsOfType<HeavyShell>().size(); }),
        0u);
}

}  // namespace
