// Named animations played by name, and sub-animations chosen by weight.
#include <string>
#include <vector>

#include "animator_fixture.hpp"
#include "presentation/animation_players.hpp"

using engine::SpriteSM;

namespace {
// Each frame is a {column, row} offset in 32-pixel cells from the quad's own cell; `loopFrame` is
// the index a looping animation goes back to, and the frames before it play only once.
AnimatedTextureAnimation Anim(std::string name, std::vector<AnimatedTextureSingleFrame> frames,
                              bool loop = false, int loopFrame = 0) {
    AnimatedTextureAnimation a;
    a.name = std::move(name);
    a.frames = std::move(frames);
    a.loop = loop;
    a.loopFrame = loopFrame;
    return a;
}
struct AnimationPlayersTest : AnimatorFixture {
    // Members initialise in declaration order and `ultra` is added to this quad's object, so
    // `quad` must stay above it.
    SpriteSM& quad = Quad({64, 32});
    AnimatedTextureUltra& ultra = quad.gameObject().AddComponent<AnimatedTextureUltra>();
    // One step lasts one 0.0334 s frame, so `n` steps move a playing animation on by `n` frames.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.0334f);
    }
};
}  // namespace

TEST_F(AnimationPlayersTest, NamesMatchIgnoringCaseAndTheLaterOneWins) {
    ultra.animations = {Anim("run", {{1, 0}}), Anim("Jump", {{2, 0}}), Anim("RUN", {{3, 1}})};
    EXPECT_EQ(ultra.GetFrames(), 0);
    EXPECT_FALSE(ultra.IsAnimating("run"));
    ultra.PlayAnimation("Run");
    // Column 3 and row 1 from the base cell (64, 32) give (160, 64); the earlier "run" would have
    // shown (96, 32).
    ExpectCell(quad, 64 + 3 * 32, 32 + 32, "the later 'run' shows column 3, row 1");
    EXPECT_TRUE(ultra.IsAnimating("rUN"));
    EXPECT_EQ(ultra.displayCurrentAnimationName, "RUN");
    ultra.PlayAnimation("swim");  // unknown: nothing changes
    EXPECT_TRUE(ultra.IsAnimating("run"));
}

TEST_F(AnimationPlayersTest, OnceThroughEndsOnItsLastFrame) {
    ultra.animations = {Anim("hit", {{0, 0}, {1, 0}, {2, 0}})};
    ultra.PlayAnimation("hit");
    StepFrames(2);
    EXPECT_TRUE(ultra.IsAnimating());
    StepFrames(1);
    EXPECT_FALSE(ultra.IsAnimating());
    // The counter ends at 3, one past the last index, while the quad keeps the cell of index 2.
    EXPECT_EQ(ultra.GetFrame(), 3);
    ExpectCell(quad, 64 + 2 * 32, 32, "frame 2 stays");
    // A long frame still advances one frame at most.
    ultra.PlayAnimation("hit");
    // Half a second spans about fifteen frame times, yet the counter moves from 0 to 1 only.
    engine.Step(0.5f);
    EXPECT_EQ(ultra.GetFrame(), 1);
}

TEST_F(AnimationPlayersTest, StopAtEndWaitsForTheWrapOnTheLoopFrame) {
    ultra.animations = {Anim("idle", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, 2)};
    ultra.PlayAnimation("idle");
    StepFrames(4);  // 1 2 3, then back to the loop frame
    EXPECT_EQ(ultra.GetFrame(), 2);
    // The first argument puts the stop off until the wrap, the second asks for a return to frame
    // 0. From frame 2, one step reaches 3 and the next wraps to 2 and ends there.
    ultra.Stop(true, false);
    StepFrames(1);
    EXPECT_TRUE(ultra.IsAnimating());
    StepFrames(1);  // wraps: stops there
    EXPECT_FALSE(ultra.IsAnimating());
    ExpectCell(quad, 64 + 2 * 32, 32, "loop frame");
    ultra.Stop(false, true);
    ExpectCell(quad, 64, 32, "back to frame 0");
}

TEST_F(AnimationPlayersTest, WeightedChoiceAfterTheFirstDelay) {
    SpriteSM& q = Quad({0, 32}, "Complicated");
    auto& c = q.gameObject().AddComponent<AnimatedTextureComplicated>();
    AnimatedTextureFrames a, b;
    a.name = "Idle";
    a.chanceToChoose = 1;
    b.name = "Blink";
    b.chanceToChoose = 3;
    b.startFrameRow = 2;
    c.animations = {a, b};
    // No engine step runs in this loop, so all fifty choices fall inside the initial delay and the
    // weights play no part.
    for (int i = 0; i < 50; ++i) {
        c.ChooseNewAnimation();
        EXPECT_EQ(c.animationIndex, 0) << "within the first second";
    }
    c.delayBeforeComplicatedChoices = 0.0f;
    int second = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) second += c.GetAnimationIndex() == 1;
    // Weights 1 and 3 give index 1 a share of 3 / 4. Over 4000 draws the standard deviation is
    // about 0.007, so 0.04 leaves nearly six of them.
    EXPECT_NEAR(static_cast<double>(second) / kDraws, 0.75, 0.04);

    // Started by name, it shows its start cell at once and runs to its end column.
    c.PlayAnimation("blink");
    // Checked without a step in between: row 2 lies 64 pixels beyond the base y of 32.
    ExpectCell(q, 0, 32 + 2 * 32, "start cell");
}

TEST_F(AnimationPlayersTest, SequentialPlayRunsEachOnceWithLoops) {
    SpriteSM& q = Quad({0, 32}, "Sequence");
    auto& c = q.gameObject().AddComponent<AnimatedTextureComplicated>();
    AnimatedTextureFrames a;
    a.startFrameCollumn = 1;
    a.endFrameCollumn = 2;
    a.loops = 1;
    a.frameRate = 0.25f;
    c.animations = {a};
    c.playAnimationsOnceThrough = true;
    c.stopOnLastFrame = true;
    c.delayBeforeComplicatedChoices = 0;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.25f);
        xs.push_back(q.lowerLeftPixel().x);
    }
    // Columns 2 (after the first step), 1 2 (the loop), then the list ends.
    EXPECT_EQ(xs, (std::vector<float>{64, 32, 64, 64, 64}));
    EXPECT_FALSE(c.enabled());
}
