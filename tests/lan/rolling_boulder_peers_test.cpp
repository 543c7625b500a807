// Peers of one process play a level with a rolling boulder at its right end,
// four earth blocks in its way and a steel wall beyond them. The host's view
// and the hit it saw start the boulder, and its word starts every peer's copy
// on one frame, the decision delay after the word, on the host's clock; the
// boulder stands at the same place on every peer on every frame after, and
// breaks the same blocks. The host once started its own as it sent the word
// and each other peer as the word ran there, six frames later here, so the
// copies rolled apart. Only the host's word starts it, and a peer that joins while it
// rolls sees it roll where the host's does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "objects/rolling_boulder.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/block.hpp"

namespace {

using players_test::PlayerPeers;

// The boulder stands in column 28; earth in columns 20 and 21 and a steel
// wall in column 10 lie in its way to the heroes at columns 2 and 4.
const std::vector<std::string> kBoulderLane = {
    "................................", "................................",
    "................................", "..........T.....................",
    "..........T.........##..........", "..X.X.....T.........##..........",
    "################################",
};

// The host's word goes with the frame it saw the hit on; the boulder starts
// the decision delay later, a tenth of a second: six frames at sixty a second.
constexpr int kDelayFrames = 6;

class RollingBoulderPeers : public PlayerPeers {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    static void Load(engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        auto record = level_test::Draw(kBoulderLane);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        // The theme's fifth trap: the boulder that rolls left.
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(28, 1), DoodadType::Trap, 4));
        Networking::SetSeed(77);
        GameModeController::SetGameMode(GameMode::Campaign);
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
    }
    // Peers 6 (the host), 7, ... with both heroes in.
    void Play(int peerCount) {
        for (int i = 0; i < peerCount; ++i) peers.Add(static_cast<std::uint8_t>(6 + i), Load);
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(30);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            ASSERT_NE(BoulderOn(i), nullptr) << "the boulder on peer " << 6 + i;
    }
    RollingBoulder* BoulderOn(std::size_t i) {
        return On(i, []() -> RollingBoulder* {
            for (RollingBoulder* b : engine::Engine::Current().FindObjectsOfType<RollingBoulder>())
                if (!b->gameObject().isTemplate()) return b;
            return nullptr;
        });
    }
    // Peer i's copy of the boulder takes a shot; only the host's hit counts.
    void Shoot(std::size_t i) {
        On(i, [&] {
            RollingBoulder* b = BoulderOn(i);
            b->Damage(DamageObject(1, DamageType::Bullet, 0, 0, b->x, b->y, nullptr));
            return 0;
        });
    }
    // Peer 8 joins the running level; steps until its join sync has come.
    void JoinLate() {
        peers.Add(8, Load);
        // Its clock started as it came: the peers' clocks meet, as a real
        // road's first words make them do.
        const double apart = On(0, [] { return double{Connect::Timef()}; }) -
                             On(2, [] { return double{Connect::Timef()}; });
        On(2, [&] { return Connect::SetPeerClock(PID(6), apart, 0.0), 0; });
        for (std::size_t i : {0u, 1u})
            On(i, [&] { return Connect::SetPeerClock(PID(8), -apart, 0.0), 0; });
        peers.Handshake(2);
    }
    bool Synced() {
        return On(2, [] { return StatisticsController::Stats().elapsedTime > 1.0f; });
    }
    float XOn(std::size_t i) { return BoulderOn(i)->x; }
    bool Rolls(std::size_t i) { return BoulderOn(i)->hasLaunched; }
    // The health of every cell of peer i's grid, -1 for none or broken.
    std::vector<int> Ground(std::size_t i) {
        return On(i, [] {
            std::vector<int> out;
            for (int r = 0; r < Map::Height(); ++r)
                for (int c = 0; c < Map::Width(); ++c) {
                    Block* b = Map::GetBlock(c, r);
                    out.push_back(b && b->NotBroken() ? b->health : -1);
                }
            return out;
        });
    }
    // Steps `frames` frames; the frames on which any peer's boulder stood
    // apart from the host's.
    std::vector<int> FramesApart(int frames) {
        std::vector<int> apart;
        for (int f = 0; f < frames; ++f) {
            peers.Step();
            for (std::size_t i = 1; i < peers.engines.size(); ++i)
                if (XOn(i) != XOn(0) || Rolls(i) != Rolls(0)) {
                    apart.push_back(f);
                    break;
                }
        }
        return apart;
    }
};

// Every peer's copy takes the shot, the second joiner's first; the host's
// view sends its word on the next frame, and every copy starts six frames
// later, then chews into the earth and comes to rest alike.
//
// On one machine too: the joiners read the host's clock for calls that wait for
// their sender's moment as two copies of the game there do (0.1167 s, past the
// decision delay). Sent as such a call, the word started the joiners' boulders
// a frame after the host's.
class RollingBoulderClocks : public RollingBoulderPeers,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(RollingBoulderClocks, EveryPeerStartsTheBoulderOnTheHostsFrameAndItRollsAlike) {
    Play(3);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam())
        for (std::size_t j : {1u, 2u})
            On(j, [] { return Connect::SetPeerClock(PID(6), 0.0, 2.0 / 60.0), 0; });
    const float start = XOn(0);
    const std::vector<int> earth = Ground(0);
    for (std::size_t i : {2u, 1u, 0u}) Shoot(i);
    std::vector<int> started(3, -1);
    for (int f = 0; f <= 20; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && Rolls(i)) started[i] = f;
        if (f < kDelayFrames) EXPECT_TRUE(BoulderOn(0)->LaunchWaits()) << "frame " << f;
    }
    EXPECT_EQ(started, std::vector<int>(3, kDelayFrames));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(XOn(i), start) << "it rolls left on " << 6 + i;

    EXPECT_EQ(FramesApart(300), std::vector<int>{});
    const std::vector<int> ground = Ground(0);
    EXPECT_NE(ground, earth) << "it chewed into the earth";
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(Ground(i), ground) << "peer " << 6 + i;
}

INSTANTIATE_TEST_SUITE_P(OnOneMachine, RollingBoulderClocks, ::testing::Bool());

// The second joiner sends the start to the others, once with the boulder
// still and once again while the host's own start waits: neither peer takes
// it, and the boulder stays still, then starts on the host's frame alone.
TEST_F(RollingBoulderPeers, OnlyTheHostsWordStartsTheBoulder) {
    Play(3);
    ASSERT_FALSE(HasFatalFailure());
    engine::ConsoleCapture hostLog(peers.engines[0]->console());
    engine::ConsoleCapture joinerLog(peers.engines[1]->console());
    const auto lie = [&] {
        On(2, [&] {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*BoulderOn(2), "Launch"), false);
            return 0;
        });
    };
    lie();
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Rolls(i)) << "peer " << 6 + i;
        EXPECT_FALSE(BoulderOn(i)->LaunchWaits()) << "peer " << 6 + i;
    }
    for (const engine::ConsoleCapture* log : {&hostLog, &joinerLog}) {
        EXPECT_TRUE(log->Contains("Refused RollingBoulder.Launch from peer 8"));
        EXPECT_TRUE(log->Contains("only the host may send it."));
    }

    Shoot(0);
    peers.Step();
    ASSERT_TRUE(BoulderOn(0)->LaunchWaits());
    lie();
    std::vector<int> started(3, -1);
    for (int f = 1; f <= 20; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && Rolls(i)) started[i] = f;
    }
    EXPECT_EQ(started, std::vector<int>(3, kDelayFrames));
}

// A peer joins while the boulder rolls: its copy, placed still by its own
// load, rolls from where the host's stands as the join sync comes, and stands
// where the host's does on every frame after.
TEST_F(RollingBoulderPeers, APeerThatJoinsWhileItRollsSeesItRollWhereTheHostsDoes) {
    Play(2);
    ASSERT_FALSE(HasFatalFailure());
    Shoot(0);
    ASSERT_TRUE(peers.StepUntil([&] { return Rolls(0); }, 20));
    peers.Step(20);
    JoinLate();
    ASSERT_TRUE(peers.StepUntil([&] { return Synced(); }, 60)) << "the join sync came";
    EXPECT_TRUE(Rolls(2));
    EXPECT_EQ(FramesApart(200), std::vector<int>{});
    EXPECT_EQ(Ground(2), Ground(0));
}

// A peer joins one or four frames after the host's word, which went to the
// peers it knew then: its copy takes the waiting start from the join state,
// held to the host's moment (joining a frame after the word) or come on the
// moment's own frame (four after), and starts on the host's frame.
class RollingBoulderWaitingJoin : public RollingBoulderPeers,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(RollingBoulderWaitingJoin, APeerThatJoinsWhileTheStartWaitsStartsItOnTheHostsFrame) {
    const int joinsAt = GetParam();
    Play(2);
    ASSERT_FALSE(HasFatalFailure());
    Shoot(0);
    int f = 0;
    for (; f < joinsAt; ++f) peers.Step();
    ASSERT_TRUE(BoulderOn(0)->LaunchWaits());
    JoinLate();
    std::vector<int> started(3, -1);
    bool waitedOnTheJoiner = false;
    for (; f < 20; ++f) {
        peers.Step();
        if (BoulderOn(2)->LaunchWaits()) waitedOnTheJoiner = true;
        for (std::size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && Rolls(i)) started[i] = f;
    }
    EXPECT_EQ(started, std::vector<int>(3, kDelayFrames));
    EXPECT_EQ(waitedOnTheJoiner, joinsAt == 1) << "the joiner held the start";
    EXPECT_EQ(FramesApart(200), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(JoinFrames, RollingBoulderWaitingJoin, ::testing::Values(1, 4));

}  // namespace
