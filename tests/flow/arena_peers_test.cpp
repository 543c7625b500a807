// The shrinking arena and the doodads' shared collapse on two peers: only the
// host starts a collapse, and then both peers drop the same three rows; a
// joiner's forged start changes nothing on the host. A doodad broken on any
// peer (its damage runs on every peer, so any may be first) falls on every peer
// once, however often the call comes.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "map/map_data.hpp"
#include "net/registry.hpp"
#include "objects/doodad_destroyable.hpp"
#include "rules/arena_pressure.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string> kArena = {
    "................................", "................................",
    "................................", "..X.X...........................",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
    "################################", "################################",
};

class ArenaPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kArena, 2);
        HostAndJoinerPlay(30);
        for (std::size_t i : {0u, 1u})
            On(i, [] {
                MapData* data = Map::GetMapData();
                data->useStandardDeathmatchCollapse = true;
                data->collapseInterval = 1000.0f;  // never by itself here
                GameModeController::SetGameMode(GameMode::DeathMatch);
                engine::Engine::Current()
                    .CreateObject("arena")
                    .AddComponent<CollapsingDeathmatchLevel>();
                return 0;
            });
        peers.Step(2);
    }
    void TearDown() override {
        for (std::size_t i : {0u, 1u})
            On(i, [] {
                GameModeController::SetGameMode(GameMode::Campaign);
                return 0;
            });
    }
    int Top(std::size_t i) {
        return On(i, [] { return Map::State().highestSolidBlock; });
    }
    void Send(std::size_t from) {
        On(from, [] {
            Networking::RPC(PID::TargetAll(),
                            RpcSignature::Static<CollapsingDeathmatchLevel>("SetCollapsing"), true);
            return 0;
        });
    }
};

TEST_F(ArenaPeers, OnlyTheHostStartsACollapseAndEveryPeerDropsTheSameRows) {
    // The ground's top is row 15; the arena never falls below row 12.
    ASSERT_EQ(Top(0), 15);
    ASSERT_EQ(Top(1), 15);
    auto blockAt = [&](std::size_t i, int r) {
        return On(i, [&] { return Map::IsBlockSolid(5, r); });
    };
    engine::ConsoleCapture console(peers.engines[0]->console());
    Send(1);
    peers.Step(60);
    EXPECT_TRUE(console.Contains("Refused CollapsingDeathmatchLevel.SetCollapsing from peer 7"));
    EXPECT_EQ(Top(0), 15) << "the joiner's start changes nothing on the host";
    EXPECT_TRUE(blockAt(0, 15));

    Send(0);
    peers.Step(60);  // three rows, 0.2 s apart
    EXPECT_EQ(Top(0), 12);
    EXPECT_FALSE(On(0, [] { return CollapsingDeathmatchLevel::IsCollapsing(); }));
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        for (int r : {13, 14, 15}) EXPECT_FALSE(blockAt(i, r)) << r;
        EXPECT_TRUE(blockAt(i, 12));
    }
}

TEST_F(ArenaPeers, ADoodadBrokenOnAnyPeerFallsOnceOnEveryPeer) {
    // The same fence on both peers under the same fixed-order id.
    std::vector<DoodadDestroyable*> fences;
    for (std::size_t i : {0u, 1u})
        fences.push_back(On(i, [&] {
            engine::Engine& e = engine::Engine::Current();
            const float x = HeroOn(i, 0)->x + 160.0f, y = HeroOn(i, 0)->y;
            auto& go = e.Instantiate(e.Template("Jungle Fence"), {x, y, 0.0f},
                                     engine::Quaternion::identity());
            Registry::RegisterDeterminsiticGameObject(go);
            return go.GetComponent<DoodadDestroyable>();
        }));
    ASSERT_TRUE(fences[0] && fences[1]);
    peers.Step(30);  // past its first 0.33 s
    // Broken on the joiner: every peer is told to let it fall, the joiner too.
    On(1, [&] {
        fences[1]->Collapse();
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fences[i]->collapsed);
        EXPECT_EQ(On(i, [] { return Registry::CollapsedDoodads().size(); }), 1u);
    }
    // Sent again, by anyone: no more happens.
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*fences[1], "StartFalling"), false, true);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*fences[1], "Collapse"), false);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(On(0, [] { return Registry::CollapsedDoodads().size(); }), 1u);
}

}  // namespace
