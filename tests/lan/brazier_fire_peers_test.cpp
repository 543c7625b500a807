// A brazier breaks on one frame on every peer (the shared block simulation
// breaks it everywhere) and spills its fire on the ground under it on the
// host's word. Run as its call came, the word lit the host's ground at once
// and the joiners' by their delayed reading of the host's clock, a tenth of a
// second or more later, so the ground's fire stood that far apart. Held to the
// decision delay after the host's word on the level's clock, it lights every
// peer's ground on one frame, and the blocks stand alike on every frame. A
// joiner's word lights no one's ground. A peer that joins while the ground
// burns takes the fire from the join sync and burns it on the host's frames.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/console/console.hpp"
#include "hash_log_parts.hpp"
#include "loading_peers.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "terrain/block.hpp"
#include "terrain/brazier_block.hpp"

namespace {

// Earth two cells deep with a brazier standing on it at (12, 2).
const std::vector<std::string> kGround = {
    "................................", "................................",
    "..X.X...........................", "################################",
    "################################",
};
constexpr int kBrazierColumn = 12;
constexpr int kBrazierRow = 2;

class BrazierFirePeers : public lan_test::LoadingPeers {
  protected:
    // Every peer plays the ground with the brazier on it, the joiners' engine
    // steps apart from the host's as their clocks began apart.
    void Play() {
        for (std::size_t i = 0; i < 3; ++i) BeginLoad(i);
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            LoadRows(i, kGround, [](MapData& record) {
                record.DoodadList().push_back(std::make_shared<DoodadInfo>(
                    GridPoint::New(kBrazierColumn, kBrazierRow), DoodadType::OutdoorDoodad, 1));
            });
        ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(0) > 0.5f; }, 120));
        for (std::size_t i = 1; i < 3; ++i)
            On(i, [&] {
                engine::Engine::Current().time().fixedTime -= i == 1 ? 0.01 : 0.005;
                return 0;
            });
        peers.Step(30);
    }
    BrazierBlock* Brazier(std::size_t i) {
        return On(i, [] {
            for (BrazierBlock* b : engine::Engine::Current().FindObjectsOfType<BrazierBlock>())
                if (!b->gameObject().isTemplate()) return b;
            return static_cast<BrazierBlock*>(nullptr);
        });
    }
    // Whether the ground cell under the brazier burns on peer i.
    bool GroundBurns(std::size_t i) {
        return On(i, [] {
            Block* b = Map::GetBlock(kBrazierColumn, kBrazierRow - 1);
            return b != nullptr && b->extras().burnTime > 0.0f;
        });
    }
    // Peer i's blocks as its world hash lists them (kind, health, fire).
    std::vector<std::string> Blocks(std::size_t i) {
        return On(i, [] {
            for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
                if (p.name == "blocks") return p.items;
            return std::vector<std::string>{};
        });
    }
};

// The brazier broken on frame 0 everywhere: the ground under it catches on
// every peer on frame 6, the decision delay (0.1 s) after the host's word at
// sixty frames a second, and over the next four seconds no peer's blocks stand
// apart from the host's on any frame. Run as it came, the word lit the host's
// ground on frame 0 and the joiners' on frame 11, and the blocks stood
// apart on every frame of the fire.
TEST_F(BrazierFirePeers, ABrokenBraziersGroundCatchesOnOneFrameOnEveryPeer) {
    Play();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(Brazier(i), nullptr) << "peer " << 6 + i;
        ASSERT_FALSE(GroundBurns(i)) << "peer " << 6 + i;
    }
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            BrazierBlock* b = Brazier(i);
            b->Damage(DamageObject(20, DamageType::Explosion, 0, 0, b->x, b->y, nullptr));
            EXPECT_TRUE(b->destroyed) << "peer " << 6 + i;
            return 0;
        });
    int caught[3] = {GroundBurns(0) ? 0 : -1, GroundBurns(1) ? 0 : -1, GroundBurns(2) ? 0 : -1};
    int apart[3] = {};
    for (int f = 1; f <= 4 * 60; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (caught[i] < 0 && GroundBurns(i)) caught[i] = f;
        const std::vector<std::string> host = Blocks(0);
        for (std::size_t i = 1; i < 3; ++i)
            if (Blocks(i) != host) ++apart[i];
    }
    EXPECT_EQ(caught[0], 6) << "the host's ground catches the decision delay after its word";
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(caught[i], caught[0]) << "peer " << 6 + i;
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its blocks stood apart";
    }
}

// A joiner's word that the ground burns lights nothing on the host or on the
// other joiner, and the host names the joiner it refused.
TEST_F(BrazierFirePeers, AJoinersWordLightsNoOnesGround) {
    Play();
    engine::ConsoleCapture host(peers.engines[0]->console());
    On(1, [] {
        const double at = Connect::Timef();
        const float x = 16.0f * kBrazierColumn, y = 16.0f * kBrazierRow;
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MapController>("BurnGroundRPC"),
                        true, 40.0f, x, y, Map::State().groundLayer, at);
        return 0;
    });
    peers.Step(30);
    EXPECT_FALSE(GroundBurns(0)) << "the joiner's word lit the host's ground";
    EXPECT_FALSE(GroundBurns(2)) << "the joiner's word lit the other joiner's ground";
    EXPECT_TRUE(host.Contains("BurnGroundRPC from peer 7"));
}

}  // namespace

namespace {

class LateGroundFirePeers : public players_test::PlayerPeers {
  protected:
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // The ground cells the host's burn at the brazier's place reaches, as
    // peer i's world hash lists them.
    std::vector<std::string> Ground(std::size_t i) {
        std::vector<std::pair<int, int>> cells;
        for (int c = kBrazierColumn - 3; c <= kBrazierColumn + 3; ++c) cells.push_back({c, 1});
        return lan_test::ItemsAtCells(
            On(i,
               [] {
                   for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
                       if (p.name == "blocks") return p.items;
                   return std::vector<std::string>{};
               }),
            cells);
    }
};

// The host's burn at the brazier's place lights the ground on the host and
// its first joiner; a second later a third peer joins, and its copy of the
// ground takes the fire from the join sync. On each of the 120 frames after
// the sync came, its ground (the time left of every cell's fire, in
// hundredths) stands as the host's. Counted from the sync's frame with none
// of that frame's time, the late copy's fire stood two or three steps of 0.02
// s behind the host's on every frame.
TEST_F(LateGroundFirePeers, AFireBurningAsAPeerJoinsBurnsOnTheHostsFramesThere) {
    StartLevel(kGround, 2);
    peers.Step(30);
    On(0, [] {
        MapController::BurnGroundEverywhere(40.0f, 16.0f * kBrazierColumn, 16.0f * kBrazierRow,
                                            Map::State().groundLayer);
        return 0;
    });
    peers.Step(60);
    ASSERT_EQ(Ground(1), Ground(0));
    ASSERT_EQ(Ground(0)[3].find("fire 0/0"), std::string::npos) << "the ground burns";
    peers.Add(8, [](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        players_test::LoadDrawnLevel(e, kGround);
    });
    lan_test::LearnTheLateCopysClocks(peers);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 90)) << "the sync came";
    int apart = 0;
    for (int f = 0; f < 120; ++f) {
        if (Ground(2) != Ground(0)) ++apart;
        peers.Step();
    }
    EXPECT_EQ(apart, 0) << "frames the late copy's ground fire stood apart from the host's";
    EXPECT_EQ(Ground(1), Ground(0));
}

}  // namespace
