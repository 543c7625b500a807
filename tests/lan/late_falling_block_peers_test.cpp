// A peer that joins a running level places the falling blocks with its own
// load, whole and still in their cells. The host's may be shaking loose at
// that moment, or long past the safety from shaking a block has at its start:
// the late joiner's copy shakes on and falls with the host's, and takes a
// shake the host's takes after the join.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/real_time_pace.hpp"
#include "hash_log_parts.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "net/sync_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"

namespace {

using players_test::PlayerPeers;

constexpr double kFrame = 1.0 / 60.0;

// Two falling blocks, each on a pillar two cells high, and a wooden crate on
// the floor.
const std::vector<std::string> kBlocksOnPillars = {
    "................................", "..........F.......F.............",
    "..........#.......#.............", "..X.X.....#.......#.....W.......",
    "################################",
};

class LateFallingBlockPeers : public PlayerPeers {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // The host (6) and a joiner (7) play slots 0 and 1.
    void Play() {
        StartLevel(kBlocksOnPillars, 2);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }
    // Peer 8 joins the running level; steps until the join sync has come (its
    // timer takes the host's time), calling `each` after every frame.
    template <class F>
    void JoinLate(F&& each) {
        peers.Add(8, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kBlocksOnPillars);
        });
        peers.Handshake(2);
        ASSERT_TRUE(peers.StepUntil(
            [&] {
                each();
                return LevelTime(2) > 1.0f;
            },
            60));
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // Breaks the pillar under the block in column `c` on the host and its
    // first joiner, as a blast every peer runs alike would; `spread` runs the
    // collapse on from there.
    void BreakPillar(int c, bool spread) {
        for (std::size_t i = 0; i < 2; ++i)
            On(i, [&] {
                for (int r : {2, 1}) Map::GetBlock(c, r)->DestroyBlockInternal(spread);
                return 0;
            });
    }
    FallingBlock* BlockOf(int c, int r) { return dynamic_cast<FallingBlock*>(Map::GetBlock(c, r)); }
    // The falling block placed in column `c` on peer i: "in its cell",
    // "shaking" there, or "gone" (it left its cell).
    std::string StateOf(std::size_t i, int c) {
        return On(i, [&] {
            FallingBlock* b = BlockOf(c, 3);
            if (!b) return std::string("gone");
            return std::string(b->disturbed ? "shaking" : "in its cell");
        });
    }
    // The blocks of peer i's grid at the cells given, as the hash has them
    // ("none" for an empty cell).
    std::vector<std::string> BlocksAt(std::size_t i, std::vector<std::pair<int, int>> cells) {
        return lan_test::ItemsAtCells(PartOn(i, "blocks"), cells);
    }
    static std::vector<std::string> Part(const std::string& name) {
        for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
            if (p.name == name) return p.items;
        return {};
    }
    std::vector<std::string> PartOn(std::size_t i, const std::string& name) {
        return On(i, [&] { return Part(name); });
    }
};

// The left block's pillar broke on the host and its first joiner; the block
// shook loose, and a peer joined while it shook in its cell. The host's fell
// two cells and rests on the floor; the late joiner's, placed still by its
// load and never shaken (the pillar came broken in the join sync, which runs
// no collapse), hung in its cell over the gap for good.
TEST_F(LateFallingBlockPeers, ABlockShakingLooseAtTheJoinFallsOnTheLateJoinerToo) {
    Play();
    BreakPillar(10, true);
    // The collapse shakes the block 0.2 s after the pillar broke.
    ASSERT_TRUE(peers.StepUntil([&] { return StateOf(0, 10) == "shaking"; }, 30));
    std::string hostAtTheJoin;
    JoinLate([&] { hostAtTheJoin = StateOf(0, 10); });
    ASSERT_EQ(hostAtTheJoin, "shaking") << "the host's block still shook as the join sync came";
    peers.Step(120);

    const std::vector<std::pair<int, int>> cells = {{10, 3}, {10, 2}, {10, 1}};
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none") << "the block left its cell";
    EXPECT_EQ(host[1], "10,2 Earth destroyed");
    EXPECT_EQ(host[2].rfind("10,1 FallingBlock hp ", 0), 0u) << "and rests on the floor";
    EXPECT_EQ(BlocksAt(1, cells), host);
    EXPECT_EQ(BlocksAt(2, cells), host) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
}

// The left block's pillar broke on the host and its first joiner, and a peer
// joined before the collapse came (a fifth of a second after the break): the
// host's block shook loose then and fell. The late joiner's pillar, broken by
// the join sync, which starts no collapse, shook nothing, and its block hung
// in its cell for good.
TEST_F(LateFallingBlockPeers, ACollapseStillToComeAtTheJoinComesOnTheLateJoinerToo) {
    Play();
    BreakPillar(10, true);
    peers.Step(1);
    std::string hostAtTheJoin;
    JoinLate([&] { hostAtTheJoin = StateOf(0, 10); });
    ASSERT_EQ(hostAtTheJoin, "in its cell") << "the join sync came before the collapse";
    peers.Step(120);

    const std::vector<std::pair<int, int>> cells = {{10, 3}, {10, 1}};
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none") << "the block left its cell";
    EXPECT_EQ(host[1].rfind("10,1 FallingBlock hp ", 0), 0u) << "and rests on the floor";
    EXPECT_EQ(BlocksAt(2, cells), host) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
}

// The right block's pillar broke without a collapse, so the block stands
// unshaken over the gap everywhere. Just after a peer joins, a cause every
// peer meets alike shakes it loose on each (a collapse far from every unit,
// a step every peer runs). A block is safe from shaking for half a second
// from its start, which the late joiner's copy counted from its own load: it
// refused the shake and hung there while the others' fell.
TEST_F(LateFallingBlockPeers, ALateJoinersBlockTakesAShakeTheOthersTakeJustAfterTheJoin) {
    Play();
    BreakPillar(18, false);
    peers.Step(30);
    ASSERT_EQ(StateOf(0, 18), "in its cell");
    JoinLate([] {});
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            BlockOf(18, 3)->Disturb();
            return 0;
        });
    peers.Step(120);

    const std::vector<std::pair<int, int>> cells = {{18, 3}, {18, 1}};
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none");
    EXPECT_EQ(host[1].rfind("18,1 FallingBlock hp ", 0), 0u) << host[1];
    EXPECT_EQ(BlocksAt(1, cells), host);
    EXPECT_EQ(BlocksAt(2, cells), host) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
}

// The right block stands unshaken over the gap everywhere, and a peer has
// joined. The host's word shakes it loose on every peer, while the late
// joiner's frame comes late: it stands as the others play on, and its clock
// keeps that time, as the game's pace does on a loaded machine. The host steps
// on until `breakNow` says, then breaks its block, and the late joiner meets
// the shake and the break in one frame.
class LateFallingBlockBreakPeers : public LateFallingBlockPeers {
  protected:
    template <class F>
    void ShakeAndBreakWhileTheLateJoinerStalls(F&& breakNow) {
        Play();
        BreakPillar(18, false);
        peers.Step(30);
        JoinLate([] {});
        peers.Step(120);
        // The late joiner reads the host's clock as it stands, held back as
        // the first joiner holds it.
        const double hostsClock = On(0, [] { return double{Connect::Timef()}; });
        const float heldBack = On(1, [] { return PingController::GetInterpolationOffset(PID(6)); });
        On(2, [&] {
            Connect::SetPeerClock(PID(6), hostsClock - double{Connect::Timef()},
                                  heldBack - SyncController::SendInterval);
            return 0;
        });
        ASSERT_EQ(StateOf(2, 18), "in its cell");
        hosts = On(0, [&] { return BlockOf(18, 3); });
        On(0, [&] {
            hosts->DisturbNetworked();
            return 0;
        });
        int stalled = 0;
        for (; stalled < 60 && !breakNow(); ++stalled) peers.StepOnly({0, 1});
        ASSERT_LT(stalled, 60);
        On(0, [&] {
            hosts->DamageInternal(100, 0.0f, 0.0f);
            return 0;
        });
        ASSERT_TRUE(hosts->destroyed);
        app::KeepLostTime(*peers.engines[2], stalled * kFrame);
        peers.Step(120);
    }
    FallingBlock* hosts = nullptr;
    const std::vector<std::pair<int, int>> cells = {{18, 3}, {18, 1}};
};

// The host broke its block on the frame it fell out of its cell. The late
// joiner's shook in its cell when the break came, and stood there destroyed
// for good while the host's cell was empty (the first joiner's too: its
// held-back reading of the host's clock ran the break a frame sooner after the
// shake than the host's frames had). A shake met late has shaken as long, and
// a break whose cause came after the shake's end finds the block fallen.
TEST_F(LateFallingBlockBreakPeers,
       ABlockBrokenAsItFellWhileTheLateJoinersFrameCameLateIsGoneThereToo) {
    ShakeAndBreakWhileTheLateJoinerStalls([&] { return StateOf(0, 18) == "gone"; });
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none");
    EXPECT_EQ(host[1], "18,1 Earth destroyed") << "it broke before it came to rest there";
    EXPECT_EQ(BlocksAt(1, cells), host);
    EXPECT_EQ(BlocksAt(2, cells), host) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
}

// The host broke its block on the last frame of its shake, still in its cell:
// it lies destroyed there on every peer, the late joiner's too, which met the
// shake and the break at once (a shake that ended by the host's clock before
// the host's later words ran on the joiners let the block fall there first).
TEST_F(LateFallingBlockBreakPeers,
       ABlockBrokenJustBeforeItFellStaysBrokenInItsCellOnTheLateJoinerToo) {
    ShakeAndBreakWhileTheLateJoinerStalls([&] { return hosts->shakeTime <= kFrame; });
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "18,3 FallingBlock destroyed");
    EXPECT_EQ(BlocksAt(1, cells), host);
    EXPECT_EQ(BlocksAt(2, cells), host) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
}

// The crate was set alight on the host and its first joiner alike, and burnt
// a second and a half before a peer joined. The late joiner's copy burns on
// from the host's fire as the join sync left the host (the frames the sync
// took on its way behind), its flames drawing on from where the host's had,
// and its fire ends in the same hit and after as many flames. Before, its copy
// held no fire and stood whole while the host's burnt out.
TEST_F(LateFallingBlockPeers, ACrateBurningAtTheJoinBurnsOnTheLateJoinerAsOnTheHost) {
    Play();
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            Map::GetBlock(24, 1)->ForceBurn();
            return 0;
        });
    peers.Step(90);
    JoinLate([] {});
    const std::string host = BlocksAt(0, {{24, 1}})[0], late = BlocksAt(2, {{24, 1}})[0];
    EXPECT_EQ(host.rfind("24,1 WoodenBlock hp 3 fire ", 0), 0u) << host;
    EXPECT_NE(host, "24,1 WoodenBlock hp 3 fire 0/0") << "it burns";
    EXPECT_EQ(late.rfind("24,1 WoodenBlock hp 3 fire ", 0), 0u) << late;
    EXPECT_EQ(late.substr(late.size() - 2), "/1") << "the late joiner's fire holds the one damage";
    EXPECT_NE(late, "24,1 WoodenBlock hp 3 fire 0/0") << "and burns";

    // A fire set with a force lasts six to ten seconds; its end deals the
    // one damage it holds.
    peers.Step(600);
    const std::vector<std::string> out = BlocksAt(0, {{24, 1}});
    EXPECT_EQ(out[0].rfind("24,1 WoodenBlock hp 2 fire ", 0), 0u) << out[0];
    EXPECT_EQ(BlocksAt(1, {{24, 1}}), out);
    EXPECT_EQ(BlocksAt(2, {{24, 1}}), out) << "the late joiner's";
    EXPECT_EQ(PartOn(2, "blocks"), PartOn(0, "blocks"));
    auto draws = [&](std::size_t i) {
        return On(i, [] {
            Block* b = Map::GetBlock(24, 1);
            return std::pair{b->BlockRandom().NoOfCalls(), b->BurnRandom().NoOfCalls()};
        });
    };
    EXPECT_EQ(draws(2), draws(0)) << "the late joiner's streams stand where the host's do";
}

}  // namespace
