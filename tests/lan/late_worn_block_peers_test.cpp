// A block the host's hero hits just as a peer joins the running level. The
// hit lands on every peer a tenth of a second after the host decided it; its
// word goes to the peers the host knows then, and a peer that connects later
// is left out of it. The join sync that the host packs before the moment
// carries the block's health as it still stands: without the hit, the late
// joiner's copy stayed whole for good (5 against the others' 2).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "hash_log_parts.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string> kFloor = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

class LateWornBlockPeers : public PlayerPeers, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    static std::vector<std::string> Blocks() {
        for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
            if (p.name == "blocks") return p.items;
        return {};
    }
    // The top floor block of column `c` on peer i, as the hash has it.
    std::string At(std::size_t i, int c) {
        return lan_test::ItemsAtCells(On(i, [] { return Blocks(); }), {{c, 0}})[0];
    }
    // The host's hero shoots the top floor block of column `c` for 3 of its 5.
    void Hit(int c) {
        On(0, [&] {
            MapController::DamageBlock(HeroOn(0, 0), Map::GetBlock(c, 0), 3, DamageType::Bullet,
                                       0.0f, 0.0f);
            return 0;
        });
    }
};

// The host's hero has been shooting for more than a second, so its hit lands
// the decision delay (six frames) after it; the hit comes `GetParam()` frames
// from the moment peer 8 connects and asks for its join sync (before it when
// negative: the host does not know the peer yet).
TEST_P(LateWornBlockPeers, AHitHeldAsAPeerJoinsLandsOnTheLateJoinerToo) {
    const int offset = GetParam();
    StartLevel(kFloor, 2);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    Hit(20);
    peers.Step(90);
    ASSERT_EQ(At(0, 20), "20,0 EarthTop hp 2 fire 0/0") << "the first hit landed";
    int frame = std::min(offset, 0);
    for (; frame < 0; ++frame) {
        if (frame == offset) Hit(12);
        peers.Step();
    }
    peers.Add(8, [](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        players_test::LoadDrawnLevel(e, kFloor);
    });
    peers.Handshake(2);
    for (; frame < 60 && LevelTime(2) < 1.0f; ++frame) {
        if (frame == offset) Hit(12);
        peers.Step();
    }
    ASSERT_GT(LevelTime(2), 1.0f) << "the join sync came";
    if (frame <= offset) Hit(12);
    // A hit the late joiner holds lands within a second of its reading of
    // the host's clock.
    peers.Step(120);
    EXPECT_EQ(At(0, 12), "12,0 EarthTop hp 2 fire 0/0");
    EXPECT_EQ(At(1, 12), "12,0 EarthTop hp 2 fire 0/0");
    EXPECT_EQ(At(2, 12), "12,0 EarthTop hp 2 fire 0/0") << "the late joiner's";
    EXPECT_EQ(At(2, 20), "20,0 EarthTop hp 2 fire 0/0") << "the earlier hit, in the join sync";
}

INSTANTIATE_TEST_SUITE_P(FramesFromTheJoin, LateWornBlockPeers,
                         ::testing::Values(-4, -2, -1, 0, 3));

}  // namespace
