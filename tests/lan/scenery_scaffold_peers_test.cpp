// A scaffold post of a hut with nothing solid beside it is scenery from the
// level's first frame: no box, its health below one, yet not destroyed. A
// joiner whose load ends after the host's level began takes the join sync
// before its own first frame.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "hash_log_parts.hpp"
#include "loading_peers.hpp"
#include "map/map.hpp"
#include "net/level_zero.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"

namespace {

// A post alone on the floor (scenery) and one against a wall (a block).
const std::vector<std::string> kPosts = {
    "................................",
    "................................",
    "..X.....h.........#h............",
    "################################",
};

class SceneryScaffoldPeers : public lan_test::LoadingPeers {
  protected:
    std::vector<std::string> Blocks(std::size_t i) {
        return On(i, [] {
            for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
                if (p.name == "blocks") return p.items;
            return std::vector<std::string>{};
        });
    }
};

// The host's level begins at once; the joiners' loads end 12 and 17 frames
// after its zero. Each joiner's post takes the host's health from the join
// sync before its first frame, and its first frame, seeing a block with no
// health, broke it for good: the scenery post stood destroyed on the joiners
// and whole on the host from the first second to the end.
TEST_F(SceneryScaffoldPeers, ASceneryScaffoldStandsAsOnTheHostOnJoinersWhoseLoadEndedLate) {
    const int loaded[3] = {0, 12, 17};
    BeginLoad(0);
    peers.Step();
    LoadRows(0, kPosts);
    for (int f = 1; f <= 2 * 60; ++f) {
        for (std::size_t i = 1; i < 3; ++i) {
            if (f == 3) BeginLoad(i);
            if (f == loaded[i]) LoadRows(i, kPosts);
        }
        peers.Step();
    }
    const std::vector<std::string> host = Blocks(0);
    const auto lone = lan_test::ItemsAtCells(host, {{8, 1}, {19, 1}});
    EXPECT_EQ(lone[0], "8,1 HutScaffolding hp -1 fire 0/0") << "the lone post is scenery";
    EXPECT_EQ(lone[1].rfind("19,1 HutScaffolding hp ", 0), 0u) << lone[1];
    EXPECT_NE(lone[1], "19,1 HutScaffolding hp -1 fire 0/0") << "the post by the wall is a block";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_GT(On(i, [] { return StatisticsController::LevelTimeTaken().count; }), 0)
            << "it took the host's time";
        EXPECT_EQ(lan_test::ItemsAtCells(Blocks(i), {{8, 1}, {19, 1}}), lone);
        EXPECT_EQ(Blocks(i), host);
    }
}

}  // namespace
