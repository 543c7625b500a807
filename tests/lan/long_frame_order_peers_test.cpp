// Three peers of one process on a level with one soldier the host owns. The
// host walks him seven cells from standing; his orders start the decision
// delay later on every peer. The second joiner's frame about that moment is
// long (a loaded machine): its pace keeps the time the frame lost, so its
// level timer moves by that whole lump in one frame, and his animation counts
// it as he stood, where the host's ran from the moment on. The brain plays the
// run's animation steps of the frames the walk missed from where he stood at
// the moment, but played them only for the frames whose way it made up within
// a cell: the rest of the way, made up once he ran at his full speed, stepped
// none, and he stepped his run and then stood frames behind the host's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "ai/decision_delay.hpp"
#include "app/real_time_pace.hpp"
#include "choose_later.hpp"
#include "soldier_peers.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A lump of lost time on the second joiner: it starts `before` frames before
// the frame on which the orders are due on the host and lasts `frames` of the
// host's frames.
struct Lump {
    const char* what;
    int before;
    int frames;
};

class LongFrameOrderPeers : public lan_test::SoldierPeers,
                            public ::testing::WithParamInterface<Lump> {
  protected:
    // Compared frame by frame, every peer reads the host's clock as it is: a
    // copy that reads it a part of a frame ahead shows him that part ahead.
    void SetUp() override {
        PlayBesideTheSoldier();
        SetClocks();
    }
    int Frame(std::size_t i) {
        return On(i, [&] { return soldier[i]->frame(); });
    }
    float X(std::size_t i) {
        return On(i, [&] { return soldier[i]->x; });
    }
};

// From the second frame after the lump on (the first runs the late orders'
// first buttons), walking and standing, the second joiner's soldier shows the
// host's frame and place on every frame, as the first joiner's does.
TEST_P(LongFrameOrderPeers, AWalkThatStartsLateOverALongFrameStepsItsAnimationAsTheHosts) {
    const Lump& c = GetParam();
    Step(20);
    const int delay =
        static_cast<int>(std::lround(On(0, [] { return decision_time::Delay(); }) / kFrame));
    ASSERT_GT(delay, c.before + 1);
    const float from = X(0);
    On(0, [&] {
        lan_test::ChooseInNextFrame(*soldier[0], [](PolymorphicAI& brain, int column, int row) {
            brain.AddAction(EnemyActionType::Move, GridPoint(column - 7, row), QueueMode::Clear);
        });
        return 0;
    });
    // The host chooses on the next frame; the orders are due `delay` frames
    // after it.
    Step(1 + delay - c.before);
    ASSERT_EQ(Frame(2), Frame(0));
    for (int f = 0; f < c.frames; ++f) {
        peers.StepOnly({0, 1});
        for (std::size_t i = 0; i < 2; ++i) logs[i]->AfterFrame();
    }
    app::KeepLostTime(*peers.engines[2], c.frames * kFrame);
    Step(2);
    int framesApart[3] = {0, 0, 0}, placesApart[3] = {0, 0, 0};
    std::string seen;
    for (int f = 0; f < 150; ++f) {
        Step(1);
        for (std::size_t i = 1; i < 3; ++i) {
            if (Frame(i) != Frame(0)) ++framesApart[i];
            if (std::abs(X(i) - X(0)) > 1e-3f) ++placesApart[i];
        }
        if (f % 10 == 0)
            seen += " " + std::to_string(Frame(0)) + "/" + std::to_string(Frame(1)) + "/" +
                    std::to_string(Frame(2));
    }
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(framesApart[i], 0) << "peer " << 6 + i << ", frames host/joiners:" << seen;
        EXPECT_EQ(placesApart[i], 0) << "peer " << 6 + i;
    }
    // He walked the seven cells.
    EXPECT_NEAR(from - X(0), 112.0f, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Lumps, LongFrameOrderPeers,
                         ::testing::Values(Lump{"OverTheMomentElevenFramesLong", 2, 11},
                                           Lump{"OverTheMomentTwentyOneFramesLong", 3, 21},
                                           Lump{"OnTheFrameTheOrdersStart", 0, 21},
                                           Lump{"AFrameAfterTheOrdersStart", -1, 21}),
                         [](const ::testing::TestParamInfo<Lump>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
