// Reaction bubbles: the animated kind's frames, rest and leave; holding and
// stopping; the tweened kind's fade and pulse; mirrored owners; localised sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"
#include "hud/reaction_bubble.hpp"

namespace {

// Steps a bubble on a child of an owner object and reads back its frame, height, alpha and scale.
// A restart shows it; the animated kind then plays frames 0 to 8, rests, plays 9 to 14 and hides,
// about one second in all, while the other kind fades its sprite. Make builds either kind hidden,
// and FrameTimes turns a whole run into a table of times.
class Bubbles : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    // 512 pixels hold 16 frames of 32, in a single row 50 high.
    engine::Texture sheet_{1, "bubbles", 512, 50};
    engine::GameObject& owner_ = engine_.CreateObject("Owner");

    ReactionBubble& Make(bool animated) {
        auto& go = owner_.CreateChild("Bubble");
        // This height is what the bubble takes as its rest, yStart, so it is set before the
        // component is added.
        go.transform().SetLocalPosition({0, 20, 0});
        auto& s = go.AddComponent<engine::SpriteSM>();
        auto mat = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "bubbles");
        mat->SetMainTexture(&sheet_);
        s.Setup(16, 25, {0, 50}, {32, 50}, mat);
        go.SetActive(false);  // set up before it wakes, as a template is
        auto& b = go.AddComponent<ReactionBubble>();
        b.animatedBubble = animated;
        go.SetActive(true);
        return b;
    }
    // The time each frame first shows, stepping `dt` until the bubble hides.
    std::vector<float> FrameTimes(ReactionBubble& b, float dt) {
        // A slot left at -1 means that frame was never seen; the last slot is kept for the time of
        // hiding.
        std::vector<float> first(20, -1.0f);
        float time = 0;
        // The cap ends the loop for a bubble that never hides, after 10 s at a step of 0.01.
        for (int i = 0; i < 1000 && !b.IsHidden(); ++i) {
            engine_.Step(dt);
            time += dt;
            if (!b.IsHidden() && first[static_cast<std::size_t>(b.frame)] < 0)
                first[static_cast<std::size_t>(b.frame)] = time;
        }
        first.back() = time;  // when it hid
        return first;
    }
};

TEST_F(Bubbles, OnlyARestartShowsABubble) {
    ReactionBubble& b = Make(true);
    EXPECT_TRUE(b.IsHidden());
    EXPECT_FLOAT_EQ(b.yStart, 20);
    b.RestartBubble();
    EXPECT_FALSE(b.IsHidden());
    EXPECT_FLOAT_EQ(b.transform().localPosition().y, 15);  // 5 below its rest
}

TEST_F(Bubbles, AnimatedFramesRiseRestLeaveAndHide) {
    ReactionBubble& b = Make(true);
    b.RestartBubble();
    const std::vector<float> at = FrameTimes(b, 0.01f);
    constexpr float kFrame = 0.0334f;
    // A frame is only seen at the end of a step: 0.0334 s shows up at 0.04, hence a tolerance of
    // just over one step.
    EXPECT_NEAR(at[1], kFrame, 0.011f);
    EXPECT_NEAR(at[8], 8 * kFrame, 0.03f);
    // Half a second at rest, then the leave frames.
    EXPECT_NEAR(at[9] - at[8], 0.5f + kFrame, 0.03f);
    EXPECT_NEAR(at[14] - at[9], 5 * kFrame, 0.03f);
    EXPECT_LT(at[15], 0) << "frame 15 never shows";
    EXPECT_NEAR(at.back() - at[14], kFrame, 0.012f);
    EXPECT_FLOAT_EQ(b.FramePixel(14).x, 14 * 32.0f);
}

TEST_F(Bubbles, ShowingAgainHoldsTheRestAndStayHoldsUntilStopped) {
    ReactionBubble& b = Make(true);
    b.RestartBubble();
    for (int i = 0; i < 40 && !b.IsAtRest(); ++i) engine_.Step(0.01f);
    ASSERT_TRUE(b.IsAtRest());
    // 60 steps make 0.6 s, longer than the rest, so only the repeated calls keep the bubble from
    // leaving.
    for (int i = 0; i < 60; ++i) {  // well past the half second, shown again and again
        b.ShowBubble();
        engine_.Step(0.01f);
    }
    EXPECT_TRUE(b.IsAtRest());
    // A leaving bubble is restarted instead.
    b.GoAway();
    // Frame 9 is the first leave frame; from there ShowBubble goes back to 0 instead of prolonging
    // the rest.
    EXPECT_EQ(b.frame, 9);
    b.ShowBubble();
    EXPECT_EQ(b.frame, 0);

    b.RestartBubbleWithBoolParam(true);
    for (int i = 0; i < 300; ++i) engine_.Step(0.01f);
    EXPECT_TRUE(b.IsAtRest()) << "stays up";
    b.StopBubble();
    EXPECT_FALSE(b.stay);
    // 0.3 s covers the six leave frames, about 0.2 s, but not another half second of rest.
    for (int i = 0; i < 30; ++i) engine_.Step(0.01f);
    EXPECT_TRUE(b.IsHidden());
}

TEST_F(Bubbles, TweenedBubbleFadesInHoldsAndPulses) {
    ReactionBubble& b = Make(false);
    b.RestartBubble();
    auto* s = b.GetComponent<engine::SpriteSM>();
    // Both start outside the range of alpha, so the first sample replaces them and a run without
    // samples fails.
    float minHeld = 2, maxHeld = -1;
    float time = 0;
    while (!b.IsHidden() && time < 3) {
        engine_.Step(0.01f);
        time += 0.01f;
        // The window leaves out 0.19 s at each end of the 1.5 s run, where the bubble fades in and
        // out.
        if (time > 0.19f && time < 1.31f) {
            minHeld = std::min(minHeld, s->color().a);
            maxHeld = std::max(maxHeld, s->color().a);
            EXPECT_FLOAT_EQ(b.transform().localPosition().y, 20);
        }
    }
    EXPECT_FLOAT_EQ(minHeld, 1);
    EXPECT_FLOAT_EQ(maxHeld, 1);
    EXPECT_NEAR(time, 1.5f, 0.02f);

    b.flash = true;
    b.RestartBubble();
    minHeld = 2, maxHeld = -1, time = 0;
    while (!b.IsHidden() && time < 3) {
        engine_.Step(0.01f);
        time += 0.01f;
        if (time > 0.19f && time < 1.31f) {
            minHeld = std::min(minHeld, s->color().a);
            maxHeld = std::max(maxHeld, s->color().a);
        }
    }
    // The samples fall at steps of 0.01 s and can miss the exact ends of the pulse, hence the
    // tolerance.
    EXPECT_NEAR(minHeld, 0.4f, 0.02f);
    EXPECT_NEAR(maxHeld, 1.0f, 0.02f);
}

TEST_F(Bubbles, AMirroredOwnerStillReadsTheRightWayRound) {
    ReactionBubble& b = Make(false);
    owner_.transform().SetLocalScale({-1, 1, 1});
    b.RestartBubble();
    engine_.Step(0.01f);
    // The owner's -1 multiplies into the child's scale, so a positive result means the bubble has
    // mirrored itself as well: -1 x -1 = 1.
    EXPECT_GT(b.transform().lossyScale().x, 0);
}

TEST_F(Bubbles, ALocalisedSheetWrapsItsFramesInRows) {
    ReactionBubble& b = Make(true);
    b.isLocalised = true;
    b.columns = 4;
    // Frame 9 in rows of 4 is column 1 of row 2: x = 1 x 32, and y = 3 x 50, the lower edge of
    // that row.
    EXPECT_FLOAT_EQ(b.FramePixel(9).x, 32);
    EXPECT_FLOAT_EQ(b.FramePixel(9).y, 150);
    // Zero columns must give a usable result and not a division by zero.
    b.columns = 0;
    EXPECT_FLOAT_EQ(b.FramePixel(9).x, 0);
    // Reading the sheet: one row of 50 pixels is a strip.
    b.SetAnimationPixelSizes();
    EXPECT_EQ(b.columns, 1);
    // With more than one row the columns come from the width: 512 / 32 = 16.
    sheet_.height = 200;
    b.SetAnimationPixelSizes();
    EXPECT_EQ(b.columns, 16);
}

}  // namespace
