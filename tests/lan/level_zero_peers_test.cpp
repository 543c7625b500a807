// Two joiners whose loads of a level end half a second before the host's: their
// copies of the level do not step until the host's first frame has been told
// and their estimate of the host's clock has reached it. Their level's first
// frame then runs with the host's, their timer counts the host's frames from
// its zero, and the dog of the level, whose brain the host runs, steps its
// animation on the same frames as the host's. Before, each joiner's copy ran
// on its own frames from its load, its timer set back when the host's time
// came with the join sync, and the dog's steps stayed apart from the host's.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "choose_later.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_general.hpp"
#include "loading_peers.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "rules/statistics_controller.hpp"
#include "stalled_pace.hpp"

namespace {

// A floor with two spawn points and a soldier doodad at its far end, made a
// dog by its variation.
const std::vector<std::string> kDogFloor = {
    "................................",
    "................................",
    "..X.X.....................M.....",
    "################################",
};

class LevelZeroPeers : public lan_test::LoadingPeers {
  protected:
    // Peer i's load ends. The last soldier of the level is the dog, any
    // before it plain soldiers.
    void Load(std::size_t i, const std::vector<std::string>& rows = kDogFloor) {
        LoadRows(i, rows, [](MapData& record) {
            DoodadInfo* dog = nullptr;
            for (const auto& d : record.DoodadList())
                if (d->type == DoodadType::Mook) dog = d.get();
            if (dog != nullptr) dog->variation = 5;
        });
    }
    MookDog* Dog(std::size_t i) {
        return On(i, []() -> MookDog* {
            for (MookDog* d : engine::Engine::Current().FindObjectsOfType<MookDog>())
                if (!d->gameObject().isTemplate()) return d;
            return nullptr;
        });
    }
    // The host goes to the level first and the joiners follow a frame later;
    // their loads end at once, the host's half a second later.
    void JoinersLoadFirst(const std::vector<std::string>& rows = kDogFloor) {
        BeginLoad(0);
        peers.Step();
        for (std::size_t i = 1; i < 3; ++i) {
            BeginLoad(i);
            Load(i, rows);
        }
        peers.Step(30);
        Load(0, rows);
    }
};

// A soldier standing, the general and the dog at the far end.
const std::vector<std::string> kStandingUnits = {
    "................................",
    "................................",
    "..X.X.......M.......E.......M...",
    "################################",
};

TEST_F(LevelZeroPeers, JoinersThatLoadedFirstBeginAtTheHostsZeroAndStepTheDogWithTheHost) {
    // The host goes to the level first; the joiners follow a frame later and
    // their loads end at once, the host's half a second later.
    BeginLoad(0);
    peers.Step();
    for (std::size_t i = 1; i < 3; ++i) {
        BeginLoad(i);
        Load(i);
    }
    MookDog* dogs[3] = {nullptr, Dog(1), Dog(2)};
    ASSERT_NE(dogs[1], nullptr);
    ASSERT_NE(dogs[2], nullptr);
    const float placed = dogs[1]->x;
    const float counter = dogs[1]->counter;
    // Half a second before the host's load ends, nothing of the joiners'
    // levels steps.
    peers.Step(30);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(Waiting(i)) << "peer " << 6 + i;
        EXPECT_EQ(LevelTime(i), 0.0f) << "peer " << 6 + i;
    }
    EXPECT_EQ(dogs[1]->x, placed);
    EXPECT_EQ(dogs[1]->counter, counter);

    Load(0);
    dogs[0] = Dog(0);
    ASSERT_NE(dogs[0], nullptr);
    // Frame by frame from the host's first: the frame each joiner's level
    // began on, and where its timer and its dog stood against the host's.
    int began[3] = {0, -1, -1};
    int framesApart[3] = {0, 0, 0}, placesApart[3] = {0, 0, 0}, timesApart[3] = {0, 0, 0};
    int compared = 0;
    for (int f = 1; f <= 4 * 60; ++f) {
        peers.Step();
        const float hostTime = LevelTime(0);
        const int hostFrame = On(0, [&] { return dogs[0]->frame(); });
        const float hostX = On(0, [&] { return dogs[0]->x; });
        for (std::size_t i = 1; i < 3; ++i) {
            if (began[i] < 0 && !Waiting(i) && LevelTime(i) > 0.0f) began[i] = f;
            if (began[i] < 0) continue;
            if (std::fabs(LevelTime(i) - hostTime) > 1e-4f) ++timesApart[i];
            if (On(i, [&] { return dogs[i]->frame(); }) != hostFrame) ++framesApart[i];
            if (On(i, [&] { return dogs[i]->x; }) != hostX) ++placesApart[i];
            ++compared;
        }
    }
    for (std::size_t i = 1; i < 3; ++i) {
        // The host's first frame's word leaves with the next batch (every
        // 0.05 s) and arrives a frame later; the level's first frame comes on
        // the frame after it, within a tenth of a second of the host's.
        EXPECT_GE(began[i], 2) << "peer " << 6 + i;
        EXPECT_LE(began[i], 6) << "peer " << 6 + i;
        EXPECT_EQ(timesApart[i], 0) << "peer " << 6 + i << "'s level time";
        EXPECT_EQ(framesApart[i], 0) << "peer " << 6 + i << "'s dog's frame";
        EXPECT_EQ(placesApart[i], 0) << "peer " << 6 + i << "'s dog's place";
    }
    EXPECT_GT(compared, 2 * 230);
    // The dog ran in those seconds (its brain's first walk, on the host's
    // orders).
    EXPECT_LT(On(0, [&] { return dogs[0]->x; }), placed - 8.0f);
}

// The first answers counted in a level move a joiner's estimate of the host's
// clock, which its frames were put on at the zero, by a part of a frame or a
// little more. Its level's frames stay the host's frame for frame: the timer
// and every soldier's frame (the dog on the host's orders, the soldier and the
// general standing) equal the host's on every frame after the moves. Followed
// as it moved, the timer stood that part of a frame off the host's grid, and
// the standing units, whose animation counts it, stepped a frame apart.
TEST_F(LevelZeroPeers, ThePingsMovingAJoinersEstimateByPartOfAFrameLeaveItsFramesTheHosts) {
    JoinersLoadFirst(kStandingUnits);
    peers.Step(6);
    for (std::size_t i = 1; i < 3; ++i) ASSERT_FALSE(Waiting(i)) << "peer " << 6 + i;
    std::vector<Mook*> units[3] = {Soldiers(0), Soldiers(1), Soldiers(2)};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(units[i].size(), 3u) << "peer " << 6 + i;
        EXPECT_NE(dynamic_cast<MookGeneral*>(units[i][1]), nullptr) << "peer " << 6 + i;
        EXPECT_NE(dynamic_cast<MookDog*>(units[i][2]), nullptr) << "peer " << 6 + i;
    }
    // Each joiner's estimate moves twice in the level, by these parts of a
    // frame in all (the first move a second in, the second two seconds in).
    constexpr float kFrame = 1.0f / 60.0f;
    const float moves[3][2] = {{0.0f, 0.0f}, {0.35f, -0.45f}, {-0.3f, 1.9f}};
    int apart[3][4] = {};
    int compared = 0;
    for (int f = 1; f <= 5 * 60; ++f) {
        for (int m = 0; m < 2; ++m)
            if (f == 60 * (m + 1))
                for (std::size_t i = 1; i < 3; ++i)
                    On(i, [&] {
                        ::Connect::SetPeerClock(PID(6), moves[i][m] * kFrame, 0.1);
                        return 0;
                    });
        peers.Step();
        const float hostTime = LevelTime(0);
        for (std::size_t i = 1; i < 3; ++i) {
            if (std::fabs(LevelTime(i) - hostTime) > 1e-4f) ++apart[i][3];
            for (std::size_t u = 0; u < 3; ++u)
                if (On(i, [&] { return units[i][u]->frame(); }) !=
                    On(0, [&] { return units[0][u]->frame(); }))
                    ++apart[i][u];
            ++compared;
        }
    }
    const char* what[4] = {"the soldier's frame", "the general's frame", "the dog's frame",
                           "the level time"};
    for (std::size_t i = 1; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(apart[i][k], 0) << "peer " << 6 + i << ": " << what[k];
    EXPECT_EQ(compared, 2 * 5 * 60);
    // The standing units' animations ran (their frames stepped).
    EXPECT_NE(On(0, [&] { return units[0][0]->frame(); }), 0);

    // An estimate 3.4 frames from where the second joiner's frames were put
    // moves its reading, and its timer with it, by three whole frames.
    On(2, [&] {
        ::Connect::SetPeerClock(PID(6), 3.4f * kFrame, 0.1);
        return 0;
    });
    peers.Step(2);
    EXPECT_NEAR(LevelTime(2) - LevelTime(0), 3.0f * kFrame, 1e-4f);
}

// A joiner's frame takes a little over ten of the host's, as a loaded machine
// makes one: its pace runs four frames back to back and keeps the rest as
// lost time, in whole frames, so its clock, its level timer and the standing
// units' animations stay on the host's frames after it. Kept to the part of a
// frame the stall lasted, the joiner's clock ran that part off the host's
// frames, its timer read six tenths of a frame behind the host's on every
// frame after it, and the standing soldiers stepped a frame apart.
TEST_F(LevelZeroPeers, AJoinersLostTimeIsKeptInWholeFramesAndItsLevelStaysOnTheHostsFrames) {
    JoinersLoadFirst(kStandingUnits);
    peers.Step(60);
    ASSERT_FALSE(Waiting(1));
    std::vector<Mook*> units[2] = {Soldiers(0), Soldiers(1)};
    ASSERT_EQ(units[0].size(), 3u);
    ASSERT_EQ(units[1].size(), 3u);
    ASSERT_NEAR(LevelTime(1), LevelTime(0), 1e-4f);

    using Clock = stalled_pace::Clock;
    constexpr int kStall = 10;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const Clock::time_point t0{};
    // The joiner's frame due at t0 ends 10.4 of the host's frames later.
    const Clock::time_point end = t0 + frame * kStall + frame * 2 / 5;
    app::RealTimePace pace(frame, t0);
    peers.StepOnly({1});
    peers.StepOnly({0, 2});
    for (int f = 0; f < kStall; ++f) peers.StepOnly({0, 2});
    const stalled_pace::CaughtUp caught = stalled_pace::CatchUp(peers, 1, pace, end);
    EXPECT_EQ(caught.lost, frame * (kStall - 4));
    EXPECT_EQ(caught.owed, 4);
    int apart[4] = {};
    for (int f = 0; f < 3 * 60; ++f) {
        peers.Step();
        if (std::fabs(LevelTime(1) - LevelTime(0)) > 1e-4f) ++apart[3];
        for (std::size_t u = 0; u < 3; ++u)
            if (On(1, [&] { return units[1][u]->frame(); }) !=
                On(0, [&] { return units[0][u]->frame(); }))
                ++apart[u];
    }
    const char* what[4] = {"the soldier's frame", "the general's frame", "the dog's frame",
                           "the level time"};
    // (The dog's walk, a frame's run short of the host's over the stall, is
    // not counted here: only what the level timer steps.)
    for (int k : {0, 1, 3}) EXPECT_EQ(apart[k], 0) << what[k];
}

// The host's first orders of a level are due a tenth of a second after its
// zero (its seventh frame). The host's batches to the two joiners are held
// until the frames given (none held: 0); each joiner's level begins when the
// host's word comes and starts those orders on its first frames, some frames
// past their moment. Counts, frame by frame from each joiner's first, where
// its dog's animation frame and place stood apart from the host's.
struct HeldBatches {
    int began[3] = {0, -1, -1};
    int framesApart[3] = {0, 0, 0}, placesApart[3] = {0, 0, 0};
    float placed = 0.0f, hostEnd = 0.0f;
};

class HeldBatchesPeers : public LevelZeroPeers {
  protected:
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // When set, the host's brain of the dog thinks nothing and chooses these
    // orders in its level's first frame (given the brain and the dog's cell).
    std::function<void(PolymorphicAI&, int, int)> firstOrders;
    // Each joiner's frames compared from this many after its level's first.
    int comparedFrom = 0;
    HeldBatches PlayHeld(const int (&release)[3]) {
        HeldBatches out;
        int f = 0;
        std::vector<LoopbackNetwork::Packet> held[3];
        peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
            if (p.from != 6 || p.to < 7 || p.to > 8 || p.bytes.empty()) return;
            const std::size_t i = p.to - 6u;
            if (f >= release[i]) return;
            held[i].push_back(p);
            p.bytes.clear();
        };
        JoinersLoadFirst();
        MookDog* dogs[3] = {Dog(0), Dog(1), Dog(2)};
        for (MookDog* d : dogs) EXPECT_NE(d, nullptr);
        if (dogs[0] == nullptr || dogs[1] == nullptr || dogs[2] == nullptr) return out;
        out.placed = dogs[0]->x;
        if (firstOrders) {
            PolymorphicAI::thinkingEnabled = false;
            On(0, [&] {
                lan_test::ChooseInNextFrame(*dogs[0], firstOrders);
                return 0;
            });
        }
        for (f = 1; f <= 4 * 60; ++f) {
            for (std::size_t i = 1; i < 3; ++i)
                if (f == release[i]) {
                    for (LoopbackNetwork::Packet& p : held[i])
                        peers.net.Layer(6)->SendData(PID(static_cast<std::uint8_t>(6 + i)),
                                                     std::move(p.bytes), p.reliable);
                    held[i].clear();
                }
            peers.Step();
            const int hostFrame = On(0, [&] { return dogs[0]->frame(); });
            const float hostX = On(0, [&] { return dogs[0]->x; });
            for (std::size_t i = 1; i < 3; ++i) {
                if (out.began[i] < 0 && !Waiting(i) && LevelTime(i) > 0.0f) out.began[i] = f;
                if (out.began[i] < 0 || f < out.began[i] + comparedFrom) continue;
                if (On(i, [&] { return dogs[i]->frame(); }) != hostFrame) ++out.framesApart[i];
                if (On(i, [&] { return dogs[i]->x; }) != hostX) ++out.placesApart[i];
            }
        }
        peers.net.inspect = nullptr;
        out.hostEnd = On(0, [&] { return dogs[0]->x; });
        return out;
    }
};

// Joiners whose batches are held for eight and for twelve frames make up the
// frames they missed: the dog, walking on the host's orders, stands on the
// host's frame and place on every frame from each joiner's first. Started
// unshifted, its walk ran those frames behind the host's until the next
// orders.
TEST_F(HeldBatchesPeers, OrdersAJoinerStartsFramesPastTheirMomentCatchUpWithTheHosts) {
    const int release[3] = {0, 8, 12};
    const HeldBatches run = PlayHeld(release);
    for (std::size_t i = 1; i < 3; ++i) {
        // Its level began after the orders' moment (the host's seventh frame)
        // by more than a frame.
        EXPECT_GT(run.began[i], release[i]) << "peer " << 6 + i;
        EXPECT_GE(run.began[i], 9) << "peer " << 6 + i;
        EXPECT_LE(run.began[i], release[i] + 3) << "peer " << 6 + i;
        EXPECT_EQ(run.framesApart[i], 0) << "peer " << 6 + i << "'s dog's frame";
        EXPECT_EQ(run.placesApart[i], 0) << "peer " << 6 + i << "'s dog's place";
    }
    EXPECT_LT(run.hostEnd, run.placed - 8.0f);
}

// Both joiners' batches are held until the host's sixth frame, so each starts
// the host's first orders one frame past their moment; the first joiner reads
// the host's clock two microseconds behind, the second two ahead, as copies'
// estimates differ. A frame late by a hair less is a frame late all the same:
// both make it up and their dogs stand on the host's frame and place on every
// frame. Before, the first took its frame's lateness for a part of a frame,
// shifted its whole walk and animation by it, and its dog stood a frame apart
// from the host's in 39 frames and elsewhere in 17.
TEST_F(HeldBatchesPeers, AQueueAFrameLateByAHairLessCatchesUpLikeOneAFrameLate) {
    const double reading[3] = {0.0, -2e-6, 2e-6};
    for (std::size_t i = 1; i < 3; ++i)
        On(i, [&] {
            ::Connect::SetPeerClock(PID(6), reading[i], 0.1);
            return 0;
        });
    const int release[3] = {0, 6, 6};
    const HeldBatches run = PlayHeld(release);
    for (std::size_t i = 1; i < 3; ++i) {
        // The orders' moment is the host's seventh frame; the level began on
        // the eighth.
        EXPECT_EQ(run.began[i], 8) << "peer " << 6 + i;
        EXPECT_EQ(run.framesApart[i], 0) << "peer " << 6 + i << "'s dog's frame";
        EXPECT_EQ(run.placesApart[i], 0) << "peer " << 6 + i << "'s dog's place";
    }
    EXPECT_LT(run.hostEnd, run.placed - 8.0f);
}

// The host's dog walks two cells from its level's first orders, due a tenth
// of a second after its zero, stands half a second and walks three more. Each
// joiner's level begins after that moment (their batches held eight and
// fourteen frames), with the dog still in the landing on its ground that
// every unit the level places makes in its first frames, where the host's has
// stood since its second. The joiners' walks run from standing once their
// dogs have landed, making up the frames they missed: from its landing on,
// each joiner's dog stands on the host's frame and place on every frame. The
// walk's way held down through the landing gave the landing's run boost:
// the late walk ran off at a third above the dog's full speed, made up its
// missed frames at that speed, and stood pixels ahead of the host's.
TEST_F(HeldBatchesPeers, AWalkAJoinerStartsWhileItsDogStillLandsRunsFromStandingAsTheHosts) {
    firstOrders = [](PolymorphicAI& brain, int column, int row) {
        brain.AddAction(EnemyActionType::Move, GridPoint(column - 2, row), QueueMode::Clear);
        brain.AddAction(EnemyActionType::Wait, 0.5f);
        brain.AddAction(EnemyActionType::Move, GridPoint(column - 5, row));
        brain.AddAction(EnemyActionType::Wait, 0.5f);
    };
    // Its first frame lands it on its ground, the next steps it there.
    comparedFrom = 2;
    const int release[3] = {0, 8, 14};
    const HeldBatches run = PlayHeld(release);
    for (std::size_t i = 1; i < 3; ++i) {
        // Its level began after the orders' moment (the host's seventh frame).
        EXPECT_GE(run.began[i], 9) << "peer " << 6 + i;
        EXPECT_LE(run.began[i], release[i] + 3) << "peer " << 6 + i;
        EXPECT_EQ(run.framesApart[i], 0) << "peer " << 6 + i << "'s dog's frame";
        EXPECT_EQ(run.placesApart[i], 0) << "peer " << 6 + i << "'s dog's place";
    }
    // Five cells, less the reach at the end of each walk.
    EXPECT_LT(run.hostEnd, run.placed - 5.0f * 16.0f + 16.0f);
}

// Only the host says when its level began, and only with a clock its level
// could have begun at: a joiner's word, a clock that is no number and one far
// ahead of the host's are refused, and the held level goes on waiting. With no
// word of the host's it starts on its own after three seconds.
TEST_F(LevelZeroPeers, OnlyTheHostsZeroStartsAHeldLevelAndAnUntoldOneStartsAfterThreeSeconds) {
    BeginLoad(0);
    peers.Step();
    BeginLoad(1);
    Load(1);
    peers.Step(2);
    ASSERT_TRUE(Waiting(1));
    const float now = On(1, [] { return ::Connect::Timef(); });
    struct Word {
        std::size_t from;
        float clock;
        const char* what;
    } words[] = {
        {2, now + 0.05f, "a joiner's word"},
        {0, std::numeric_limits<float>::quiet_NaN(), "a clock that is no number"},
        {0, -1.0f, "a clock below zero"},
        {0, now + 60.0f, "a clock a minute ahead"},
    };
    for (const Word& w : words) {
        On(w.from, [&] {
            Networking::AdminRPC(PID(7), false,
                                 RpcSignature::Static<HostsLevelZero>("TellLevelZero"), w.clock);
            return 0;
        });
        peers.Step(6);
        EXPECT_TRUE(Waiting(1)) << w.what;
        EXPECT_EQ(LevelTime(1), 0.0f) << w.what;
    }
    // Three seconds from the hold, less the frames gone, and the level starts.
    const int gone = 2 + 6 * 4;
    peers.Step(3 * 60 - gone - 2);
    EXPECT_TRUE(Waiting(1));
    peers.Step(4);
    EXPECT_FALSE(Waiting(1));
    peers.Step(2);
    EXPECT_GT(LevelTime(1), 0.0f);
    EXPECT_FALSE(On(1, [] { return HostsLevelZero::BeganAt().has_value(); }));
}

}  // namespace
