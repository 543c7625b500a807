// Three peers of one process play a level, each printing the world hash once a
// second of the level as network play does. The host's hero hits a block so
// that the hit's moment (the decision delay after the decision, on the host's
// clock) comes within a frame after a whole second of the level; the second
// joiner reads the host's clock a fraction of a frame ahead, and its level
// timer with it, so it crosses the second, and reaches the moment, on other
// frames than the host and the first joiner. Every peer hashes the second
// without the hit and the next one with it. Hashed on the frame that crossed
// the second, the host and the first joiner showed the hit a second before
// the other joiner did; landed on the frame nearest its moment, half a frame
// early, the hit fell before the second on the second joiner alone.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"

namespace {

using players_test::kTwoSpawnFloor;

constexpr float kFrame = 1.0f / 60.0f;

// The item of a floor block's cell in a blocks part ("" when it has none).
std::string CellItem(const std::vector<std::string>& items, int column) {
    const std::string cell = "    " + std::to_string(column) + ",0 ";
    for (const std::string& item : items)
        if (item.rfind(cell, 0) == 0) return item;
    return "";
}

class SecondEdgeHitPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        AddPeers(kTwoSpawnFloor);
        SetClocks();
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr) << "the host's hero";
        KeepLogs();
    }
    float HostLevelTime() {
        return On(0, [] { return StatisticsController::PeekStats()->elapsedTime; });
    }
    // The host's hero hits the floor's block in `column`.
    void HostHitsTheBlock(int column) {
        On(0, [&] {
            Block* b = (*Map::State().blocks)(column, 0).get();
            MapController::DamageBlock(HeroOn(0, 0), b, 1, DamageType::Bullet, 0.0f, 0.0f);
            return 0;
        });
    }
};

TEST_F(SecondEdgeHitPeers, AHitJustAfterAWholeSecondIsTheNextSecondsOnEveryPeer) {
    // Where the level's timer stands within the frames (moved on from the last
    // case's), how far ahead the second joiner reads the host's clock, and the
    // column hit, in frames. Landed on its nearest frame, the second case's
    // hit fell on the second joiner's frame before the second.
    struct Case {
        const char* name;
        float phase;
        double ahead;
        int column;
    };
    const Case cases[] = {
        {"the second joiner crosses the second before the hit's moment", 0.8f, 1.0 / 3.0, 20},
        {"the second joiner's frame before the second is within half a frame of the hit", 0.3f, 0.7,
         24},
    };
    // The hero's first hits wait half a second; this one starts its hitting.
    HostHitsTheBlock(28);
    Step(90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(On(0, [&] { return (*Map::State().blocks)(c.column, 0).get() != nullptr; }));
        // The level timer stands this far past each peer's frames, so a whole
        // second falls within a frame, not on one.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                StatisticsController::KeepLostTime(c.phase * kFrame);
                return 0;
            });
        SetClocks(0, c.ahead * kFrame);
        Step(10);
        // Six frames before the host's frame that crosses the next second,
        // the decision delay (0.1 s, six frames) before it: the hit's moment
        // is that frame's, past the second on the level's clock.
        for (int f = 0; f < 120; ++f) {
            const float now = HostLevelTime();
            if (std::floor(now + 6.0f * kFrame) > std::floor(now) &&
                std::floor(now + 5.0f * kFrame) == std::floor(now))
                break;
            Step(1);
        }
        const long second = static_cast<long>(std::floor(HostLevelTime())) + 1;
        const int before = On(0, [&] { return (*Map::State().blocks)(c.column, 0)->health; });
        HostHitsTheBlock(c.column);
        Step(3 * 60);
        for (std::size_t i = 0; i < 3; ++i) logs[i]->AfterFrame();

        std::vector<std::map<long, std::vector<std::string>>> blocks;
        for (const std::string& t : text) blocks.push_back(lan_test::PartBySecond(t, "blocks"));
        const auto hp = [&](std::size_t peer, long s) {
            EXPECT_TRUE(blocks[peer].contains(s)) << "peer " << 6 + peer << " second " << s;
            return CellItem(blocks[peer][s], c.column);
        };
        for (long s : {second, second + 1}) {
            SCOPED_TRACE("second " + std::to_string(s));
            for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(hp(i, s), hp(0, s)) << "peer " << 6 + i;
        }
        EXPECT_NE(hp(0, second).find(" hp " + std::to_string(before) + " "), std::string::npos)
            << "the second before the hit's moment shows the block whole";
        EXPECT_NE(hp(0, second + 1).find(" hp " + std::to_string(before - 1) + " "),
                  std::string::npos)
            << "the next one shows the hit";
    }
}

}  // namespace
