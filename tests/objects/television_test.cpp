// The city's television: its channels step along the screen cells at x 227,
// 259, ... a tenth of a second each, and its picture, after a wait of one or
// two whole seconds, rolls in 42 steps of 0.05 s (12 speeding up from 1 by
// 0.05, 12 steady, 12 slowing by 0.1, 6 speeding up by 0.05): 50.25 pixels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/props.hpp"

namespace {

class TelevisionSet : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    Television& Make() {
        auto& go = engine_.CreateObject("television");
        go.transform().SetPosition({160.0f, 48.0f, 0.0f});
        auto& screen = go.AddComponent<engine::SpriteSM>();
        screen.Setup(26.0f, 20.0f, {227.0f, 24.0f}, {26.0f, 20.0f}, nullptr);
        auto& tv = go.AddComponent<Television>();
        tv.sprite = &screen;
        tv.Start();
        return tv;
    }
};

TEST_F(TelevisionSet, ItsChannelsStepATenthApartAndItsPictureRollsFiftyPixelsInFortyTwoSteps) {
    Television& tv = Make();
    EXPECT_TRUE(tv.rollWait == 1.0f || tv.rollWait == 2.0f) << tv.rollWait;
    EXPECT_EQ(tv.CellX(), 227.0f);
    for (int i = 1; i <= 7; ++i) {
        tv.Step(0.1f);
        EXPECT_EQ(tv.CellX(), 227.0f + 32.0f * static_cast<float>(i)) << i;
    }
    // After the eighth: back to the first, or (one time in five) the flicker's
    // static cell.
    tv.Step(0.1f);
    EXPECT_TRUE(tv.CellX() == 227.0f || tv.CellX() == 3.0f) << tv.CellX();

    // The roll, from the end of its wait.
    tv.rollWait = 0.01f;
    tv.Step(0.01f);
    ASSERT_EQ(tv.rollStep, 0);
    for (int i = 0; i < 41; ++i) tv.Step(0.05f);
    EXPECT_EQ(tv.rollStep, 41) << "one step a twentieth";
    tv.Step(0.05f);
    EXPECT_EQ(tv.rollStep, -1) << "done after 42";
    EXPECT_NEAR(tv.rollY, 50.25f, 1e-3f);
    EXPECT_TRUE(tv.rollWait == 1.0f || tv.rollWait == 2.0f) << "then waits again";
    // The pictures repeat every 32 pixels down the sheet.
    EXPECT_NEAR(tv.sprite->lowerLeftPixel().y, 24.0f + std::fmod(50.25f, 32.0f), 1e-3f);
}

}  // namespace
