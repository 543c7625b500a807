// The game's tint darkens on the join screen only; a zoom-in camera opens at
// twice its size for three frames, then eases in.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "presentation/camera/fade_and_zoom.hpp"
#include "session/rooms/join_screen.hpp"

namespace {

TEST(FadeTint, DarkerOnTheJoinScreenOnly) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    for (const char* name : {"newJoin", "MainMenu"}) e.RegisterScene(name, [](engine::Engine&) {});
    FadeController& fade = FadeController::AddPersistent(e, JoinScreen::kSceneName);
    e.Step();
    ASSERT_TRUE(fade.Fade);
    EXPECT_FLOAT_EQ(fade.Fade->color().a, 0.0f);
    e.LoadScene("newJoin");
    e.StepFrames(2);
    EXPECT_FLOAT_EQ(fade.Fade->color().a, 0.35f) << "the tint survives the load and darkens";
    e.LoadScene("MainMenu");
    e.StepFrames(2);
    EXPECT_FLOAT_EQ(fade.Fade->color().a, 0.0f);
}

TEST(ZoomIn, HoldsTwiceTheSizeForThreeFramesThenEasesIn) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Camera");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(100);
    go.AddComponent<ZoomInCamera>();
    for (int f = 0; f < 3; ++f) {
        e.Step(1.0f / 30.0f);
        EXPECT_FLOAT_EQ(cam.orthographicSize(), 200) << f;
    }
    e.Step(1.0f / 30.0f);
    // A 30th of a second closes 25 / 30 of the gap.
    EXPECT_NEAR(cam.orthographicSize(), 200 - 100 * 25.0f / 30.0f, 0.05f);
    e.StepFrames(120);
    EXPECT_NEAR(cam.orthographicSize(), 100, 0.01f);
}

}  // namespace
