// Three peers on one long level, each camera held on a stretch of its own: the
// cells that simulate are the same on every peer on every frame. The host takes
// the views about every player's hero with its own and tells the others, and
// every peer, the host too, switches on one frame. Each camera alone would
// leave a block far from the host's view but near a joiner's hero falling on
// the joiner and hanging on the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/falling_block.hpp"

namespace {

// 150 columns (2400 units) of floor, two spawn points at the left end, and two
// falling blocks hanging in the air on row 4: at column 120 (x 1920) and column
// 130 (x 2080). Nothing holds them up; once set moving they fall.
std::vector<std::string> LongLevel() {
    std::vector<std::string> rows(7, std::string(150, '.'));
    rows[2][120] = 'F';
    rows[2][130] = 'F';
    rows[5][2] = 'X';
    rows[5][4] = 'X';
    rows[6] = std::string(150, '#');
    return rows;
}

class ActiveCellsPeers : public players_test::PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(LongLevel(), 3);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [] {
                Connect::HubObject().AddComponent<PingController>();
                return 0;
            });
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 1), nullptr) << "peer 7's hero is in";
        ASSERT_NE(HeroOn(2, 1), nullptr);
        for (std::size_t i = 0; i < 3; ++i)
            ASSERT_NE(On(i, [] { return SortOfFollow::GetInstance(); }), nullptr)
                << "peer " << i << " has the level's camera";
        // The host and peer 8 look at the left end; peer 7 at its hero.
        Look(0, 200.0f);
        Look(2, 200.0f);
        Look(1, 1500.0f);
        // Answers in the first two seconds are not counted; then a ping a second.
        peers.Step(60 * 4);
    }
    // Peer i's camera is held at x (a scene's trigger holds it so).
    void Look(std::size_t i, float x) {
        On(i, [x] {
            SortOfFollow::SetControlledByTriggerAction(true);
            SortOfFollow::S().followPos = {x, 64.0f, -10.0f};
            if (SortOfFollow* cam = SortOfFollow::GetInstance())
                cam->transform().SetPosition({x, 64.0f, -10.0f});
            return 0;
        });
    }
    // Peer 7 puts its hero at x on the floor; the others see it by its states.
    void PutJoinersHero(float x) {
        On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            hero->SetXY(x, 16.0f);
            hero->SetPosition();
            return 0;
        });
    }
    FallingBlock* Hanging(std::size_t i, int c) {
        return On(i, [c] { return dynamic_cast<FallingBlock*>(Map::GetBlock(c, 4)); });
    }
    // Every peer sets the block of column c moving on this frame (as a blast
    // every peer agrees on would), then the frame (counted from then) on
    // which each peer's block first moved down, -1 when it did not within
    // `frames`; `during` runs before each frame.
    template <class F>
    std::vector<int> FramesUntilItFalls(int c, int frames, F&& during) {
        std::vector<FallingBlock*> block;
        std::vector<float> startY;
        for (std::size_t i = 0; i < 3; ++i) {
            block.push_back(Hanging(i, c));
            EXPECT_NE(block.back(), nullptr) << "peer " << i;
            if (block.back() == nullptr) return {};
            startY.push_back(block.back()->y);
            On(i, [&] {
                block[i]->invulnerable = false;
                block[i]->SetSpeed(0.0f, 0.0f);
                return 0;
            });
        }
        std::vector<int> fell(3, -1);
        for (int f = 0; f <= frames; ++f) {
            for (std::size_t i = 0; i < 3; ++i)
                if (fell[i] < 0 && block[i]->y < startY[i] - 0.01f) fell[i] = f;
            during(f);
            peers.Step();
        }
        return fell;
    }
    std::vector<bool> Active(int c) {
        return Each<bool>([c] {
            Block* b = Map::GetBlock(c, 4);
            return b != nullptr && b->gameObject().activeSelf();
        });
    }
};

// Peer 7's hero stands at x 1500, 420 from the block of column 120; the host's
// and peer 8's views (227 either side of x 200, and 256 more) reach column 43,
// and what the heroes ask to keep live (48 about each) column 97. The block is
// awake on every peer and, set moving, falls on the same frame everywhere. The
// block of column 130 lies beyond every view (the view about the hero ends at
// column 124): asleep on every peer, peer 7's too.
TEST_F(ActiveCellsPeers, ABlockNearAJoinersHeroFallsOnTheSameFrameOnEveryPeer) {
    PutJoinersHero(1500.0f);
    peers.Step(60);
    EXPECT_EQ(Active(120), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Active(130), (std::vector<bool>{false, false, false}));
    const std::vector<int> fell = FramesUntilItFalls(120, 60, [](int) {});
    ASSERT_EQ(fell.size(), 3u);
    EXPECT_GE(fell[0], 0) << "the host's block falls";
    EXPECT_EQ(fell, std::vector<int>(3, fell[0]));
}

// The block of column 130 sleeps on every peer. Peer 7's hero walks to x 1700
// (the view about him now ends at column 136) and its camera follows: the
// block wakes on one frame on every peer, though the host sees the hero there
// later than his own peer does; set moving then, it falls on one frame too.
TEST_F(ActiveCellsPeers, ASleepingBlockWakesOnTheSameFrameOnEveryPeerAsAJoinersHeroComes) {
    PutJoinersHero(1500.0f);
    peers.Step(60);
    ASSERT_EQ(Active(130), (std::vector<bool>{false, false, false}));
    PutJoinersHero(1700.0f);
    Look(1, 1700.0f);
    std::vector<int> woke(3, -1);
    for (int f = 0; f <= 120; ++f) {
        const std::vector<bool> now = Active(130);
        for (std::size_t i = 0; i < 3; ++i)
            if (woke[i] < 0 && now[i]) woke[i] = f;
        peers.Step();
    }
    EXPECT_GT(woke[0], 0) << "the host's block wakes";
    EXPECT_EQ(woke, std::vector<int>(3, woke[0]));
    const std::vector<int> fell = FramesUntilItFalls(130, 60, [](int) {});
    ASSERT_EQ(fell.size(), 3u);
    EXPECT_GE(fell[0], 0);
    EXPECT_EQ(fell, std::vector<int>(3, fell[0]));
}

// Peer 8 tells the others that only the cells of column 0 are awake: no peer
// takes its word, and the block in the view about peer 7's hero stays awake everywhere.
TEST_F(ActiveCellsPeers, AJoinersWordOnTheActiveCellsIsRefused) {
    PutJoinersHero(1500.0f);
    peers.Step(60);
    engine::ConsoleCapture hostConsole(peers.engines[0]->console());
    engine::ConsoleCapture joinerConsole(peers.engines[1]->console());
    On(2, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Map>("SetActiveCellsRPC"), true,
                        0, 0, 0, 0);
        return 0;
    });
    peers.Step(30);
    EXPECT_TRUE(hostConsole.Contains("SetActiveCellsRPC"));
    EXPECT_TRUE(joinerConsole.Contains("SetActiveCellsRPC"));
    EXPECT_EQ(Active(120), (std::vector<bool>{true, true, true}));
    const auto rects = Each<std::string>([] {
        const MapState& s = Map::State();
        return std::to_string(s.minCollumnActive) + ".." + std::to_string(s.maxCollumnActive);
    });
    EXPECT_EQ(rects[1], rects[0]);
    EXPECT_EQ(rects[2], rects[0]);
}

}  // namespace
