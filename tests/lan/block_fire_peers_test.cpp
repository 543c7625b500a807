// Fire on a block burns in steps of the engine's fixed step (0.02 s). Each
// engine's own fixed steps fall on the frames its clock puts them on, and the
// clocks begin at each peer's own moment: in network play a block's fire
// counts its steps from the moment it caught, so that every peer's fire on a
// block, caught on one frame, burns on the same frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ai/decision_time.hpp"
#include "engine/time/time.hpp"
#include "hash_log_parts.hpp"
#include "loading_peers.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "terrain/block.hpp"

namespace {

// A lone wooden crate, and a row of three with earth under them.
const std::vector<std::string> kCrates = {
    "................................",
    "................................",
    "..X.X.....W.........WWW.........",
    "################################",
};
const std::vector<std::pair<int, int>> kCrateCells = {{10, 1}, {20, 1}, {21, 1}, {22, 1}};

class BlockFirePeers : public lan_test::LoadingPeers {
  protected:
    void Play() {
        PlayWithFixedStepsApart(kCrates);
        for (std::size_t i = 1; i < 3; ++i) {
            ASSERT_NEAR(LevelTime(i), LevelTime(0), 1e-4) << "peer " << 6 + i;
        }
    }
    // Sets the block at (c, r) alight on every peer on this frame, as a cause
    // every peer runs alike would.
    void SetAlight(int c, int r) {
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                Map::GetBlock(c, r)->ForceBurn();
                return 0;
            });
    }
    float FireLeft(std::size_t i, int c, int r) {
        return On(i, [&] { return Map::GetBlock(c, r)->extras().burnTime; });
    }
    std::vector<std::string> Blocks(std::size_t i) {
        return On(i, [] {
            for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
                if (p.name == "blocks") return p.items;
            return std::vector<std::string>{};
        });
    }
};

// The lone crate caught on one frame everywhere. Each frame after that passes
// a sixtieth of a second of its fire, so after f frames it has burnt
// floor(5f / 6) steps of 0.02 s on every peer. Counted on the engines' fixed
// steps, the joiners' fire stood a step apart from the host's on most frames.
TEST_F(BlockFirePeers, AFireCountsItsStepsFromItsCatchOnEveryPeer) {
    Play();
    SetAlight(10, 1);
    float caught[3];
    for (std::size_t i = 0; i < 3; ++i) caught[i] = FireLeft(i, 10, 1);
    ASSERT_GE(caught[0], 6.0f) << "a fire set with a force lasts six to ten seconds";
    for (std::size_t i = 1; i < 3; ++i) ASSERT_EQ(caught[i], caught[0]) << "the same draw";
    int apart[3] = {};
    const int frames = 5 * 60;  // well within the fire's six seconds
    for (int f = 1; f <= frames; ++f) {
        peers.Step();
        const float burnt = 0.02f * static_cast<float>(5 * f / 6);
        for (std::size_t i = 0; i < 3; ++i)
            if (std::fabs(FireLeft(i, 10, 1) - (caught[i] - burnt)) > 1e-3f) ++apart[i];
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its fire stood off its steps";
}

// A hit that sets the crate alight is held to its moment on the level's
// clock; the second joiner takes it ten frames after the others (its call
// came late), so it lands there four frames past its moment. That fire burns the frames it
// missed on its next frame, and from then on its time left stands as the
// others' on every frame; counted from the frame it landed on, it stood four
// steps behind them.
TEST_F(BlockFirePeers, AFireAHitSetsLateCatchesUpWithItsMoment) {
    Play();
    const double at = On(0, [] { return decision_time::FromNow(); });
    auto hold = [&](std::size_t i) {
        On(i, [&] {
            MapController::HoldForwardedGroundHit(at, [] { Map::GetBlock(10, 1)->ForceBurn(); });
            return 0;
        });
    };
    hold(0);
    hold(1);
    int landed[3] = {-1, -1, -1};
    int apart = 0, compared = 0;
    for (int f = 1; f <= 3 * 60; ++f) {
        if (f == 10) hold(2);
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (landed[i] < 0 && FireLeft(i, 10, 1) > 0.0f) landed[i] = f;
        if (landed[2] < 0 || f <= landed[2]) continue;
        ++compared;
        for (std::size_t i = 1; i < 3; ++i)
            if (std::fabs(FireLeft(i, 10, 1) - FireLeft(0, 10, 1)) > 1e-4f) ++apart;
    }
    EXPECT_EQ(landed[1], landed[0]) << "the first joiner lands the hit with the host";
    EXPECT_EQ(landed[2], 10) << "the second lands it as it takes it";
    EXPECT_EQ(landed[2] - landed[0], 4) << "four frames past its moment";
    EXPECT_GT(compared, 120);
    EXPECT_EQ(apart, 0) << "frames a joiner's fire stood apart from the host's";
}

// The middle crate of the row caught on one frame everywhere and set its
// neighbours alight; the blocks the hash reads (each
// block's health and the hundredths of its fire left) stand alike on every
// peer on every frame.
TEST_F(BlockFirePeers, AFireAndWhatItSetsAlightBurnOnTheSameFramesOnEveryPeer) {
    Play();
    SetAlight(21, 1);
    int apart[3] = {};
    bool spread = false;
    for (int f = 1; f <= 20 * 60; ++f) {
        peers.Step();
        const std::vector<std::string> host = Blocks(0);
        const auto row = lan_test::ItemsAtCells(host, kCrateCells);
        if (row[1] != "20,1 WoodenBlock hp 3 fire 0/0") spread = true;
        for (std::size_t i = 1; i < 3; ++i)
            if (Blocks(i) != host) ++apart[i];
    }
    EXPECT_TRUE(spread) << "the fire reached the neighbour";
    EXPECT_EQ(lan_test::ItemsAtCells(Blocks(0), kCrateCells)[0], "10,1 WoodenBlock hp 3 fire 0/0")
        << "the lone crate never caught";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(apart[i], 0) << "peer " << 6 + i << ": frames its blocks stood apart";
}

}  // namespace
