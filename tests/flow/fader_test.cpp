// The screen cover's fades and the count of scene loads under way.

#include <gtest/gtest.h>

#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "flow/level_flow.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"

namespace {

class FaderTest : public ::testing::Test {
  protected:
    engine::Engine engine_{engine::EngineConfig{"fader", 1.0f / 60.0f}};
    engine::Engine::Scope scope_{engine_};
    int loadsOfA_ = 0, loadsOfB_ = 0, loadsOfSecond_ = 0;

    void SetUp() override {
        engine_.RegisterScene("A", [](engine::Engine& e) { Fader::AddToScene(e); });
        engine_.RegisterScene("B", [](engine::Engine&) {});
        engine_.RegisterScene("Second", [](engine::Engine&) {});
        engine_.sceneLoaded.Add(this, 1, [this](engine::SceneInfo s, engine::LoadSceneMode) {
            if (s.name == "A") ++loadsOfA_;
            if (s.name == "B") ++loadsOfB_;
            if (s.name == "Second") ++loadsOfSecond_;
        });
        engine_.LoadScene("A");
        engine_.Step();
    }
    Fader& F() { return *Fader::Instance(); }
};

// A new scene starts covered and is uncovered in a third of a second.
TEST_F(FaderTest, ANewSceneIsUncoveredInAThirdOfASecond) {
    EXPECT_TRUE(F().gameObject().activeSelf());
    engine_.StepFrames(10);
    EXPECT_NEAR(F().alpha, 1.0f - 11.0f * 3.0f / 60.0f, 0.01f);
    engine_.StepFrames(12);
    EXPECT_FALSE(F().gameObject().activeSelf()) << "hidden once uncovered";
}

// A solid fade at speed 2 is black after half a second and loads the next
// scene once.
TEST_F(FaderTest, ASolidFadeReachesBlackInHalfASecondAndLoadsOnce) {
    engine_.StepFrames(30);
    Fader::NextScene() = "B";
    ASSERT_TRUE(Fader::FadeSolid(2.0f));
    engine_.StepFrames(29);
    EXPECT_LT(F().alpha, 1.0f);
    EXPECT_EQ(loadsOfB_, 0);
    engine_.StepFrames(3);
    EXPECT_EQ(loadsOfB_, 1);
    EXPECT_EQ(engine_.ActiveScene().name, "B");
    EXPECT_TRUE(Fader::IsDoneFading()) << "no fader in the new scene";
}

// A fade whose scene cannot open stays black and asks for it once, not every
// frame; "Quit" ends the game.
TEST_F(FaderTest, AFinishedFadeAsksForItsSceneOnceAndQuitEndsTheGame) {
    engine::ConsoleCapture console(engine_.console());
    Fader::NextScene() = "Nowhere";
    Fader::FadeSolid(2.0f);
    engine_.StepFrames(90);
    EXPECT_EQ(console.Texts(engine::LogChannel::Error).size(), 1u);
    EXPECT_FLOAT_EQ(F().alpha, 1.0f);
    Fader::NextScene() = "Quit";
    Fader::FadeSolid(2.0f);
    engine_.StepFrames(40);
    EXPECT_TRUE(engine_.QuitRequested());
}

// Fades to and from black over no time end on the next frame; the instant
// black holds half a second, then uncovers, and loads nothing.
TEST_F(FaderTest, ZeroLengthFadesAndTheInstantBlack) {
    Fader::FadeToBlack(0.0f);
    engine_.Step();
    EXPECT_FLOAT_EQ(F().alpha, 1.0f);
    Fader::FadeFromBlack(0.0f);
    engine_.Step();
    EXPECT_FALSE(F().gameObject().activeSelf());
    Fader::FadeToBlackInstant();
    engine_.StepFrames(29);
    EXPECT_FLOAT_EQ(F().alpha, 1.0f) << "held black";
    engine_.StepFrames(22);
    EXPECT_FALSE(F().gameObject().activeSelf());
    EXPECT_EQ(loadsOfB_, 0);
    EXPECT_EQ(engine_.ActiveScene().name, "A");
}

// The circle fade at speed 2 closes at full black: the counter gains
// dt x 2 x 1.5 a frame and the scale moves towards 1 by dt x counter of the
// way, from 100 to about 48.9 in 41 frames, 1.21 after 119 and below 1.2 on
// the 120th; the frame after, the next scene loads, once, and the one queued
// after it takes its place.
TEST_F(FaderTest, TheCircleFadeClosesWithoutFadingAndThenLoadsTheNextScene) {
    engine_.StepFrames(30);
    Fader::NextScene() = "Second";
    Fader::NextNextScene() = "A";
    Map::State().blocks.emplace(4, 4);
    Fader::Fade(2.0f);
    engine_.StepFrames(41);
    EXPECT_NEAR(F().scale, 48.90f, 0.05f);
    EXPECT_FLOAT_EQ(F().alpha, 1.0f) << "the cover keeps its colour while it closes";
    engine_.StepFrames(78);
    EXPECT_NEAR(F().scale, 1.2095f, 0.001f);
    EXPECT_FLOAT_EQ(F().alpha, 1.0f);
    engine_.StepFrames(1);
    EXPECT_LT(F().scale, 1.2f);
    EXPECT_EQ(loadsOfSecond_, 0) << "the frame it closes loads nothing yet";
    EXPECT_TRUE(Map::State().blocks.has_value()) << "the level is left only once it has closed";
    engine_.StepFrames(10);
    EXPECT_EQ(loadsOfSecond_, 1);
    EXPECT_FALSE(Map::State().blocks.has_value()) << "the map was told the level is left";
    EXPECT_EQ(engine_.ActiveScene().name, "Second");
    EXPECT_EQ(Fader::NextScene(), "A");
    EXPECT_TRUE(Fader::NextNextScene().empty());
}

// A circle fade with no scene to go to, or a one-letter name, opens the scene
// it closed on again.
TEST_F(FaderTest, ACircleFadeWithoutASceneNameReloadsTheSceneItClosedOn) {
    for (const char* next : {"", "x"}) {
        SCOPED_TRACE(std::string("next scene \"") + next + "\"");
        engine_.StepFrames(30);
        const int before = loadsOfA_;
        Fader::NextScene() = next;
        Fader::Fade(2.0f);
        engine_.StepFrames(130);
        EXPECT_EQ(loadsOfA_, before + 1);
        EXPECT_EQ(engine_.ActiveScene().name, "A");
        EXPECT_EQ(loadsOfB_, 0);
    }
}

// A load the loader did not start lowers the count too, but never below zero:
// the next load it starts is over when its scene is there.
TEST_F(FaderTest, TheSceneLoadCountNeverSticksBelowZero) {
    SceneLoader::LoadScene("A");
    engine_.Step();
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    engine_.LoadScene("B");  // not through the loader
    engine_.Step();
    EXPECT_EQ(SceneLoader::NumScenesLoading(), 0);
    SceneLoader::LoadScene("A");
    engine_.Step();
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    EXPECT_EQ(SceneLoader::NumScenesLoading(), 0);
}

}  // namespace

// With everyone down, a player brought back stops the fade of a lost level at
// once, but only while its timer is short of its full time (0.5 s, which it is
// raised to); with a hero still standing nothing changes.
TEST(LossFade, ARescueWithEveryoneDownStopsTheFadeOnlyWhileItsTimerIsShort) {
    engine::Engine engine{engine::EngineConfig{"loss fade", 1.0f / 60.0f}};
    engine::Engine::Scope scope{engine};
    engine.RegisterScene("Level", [](engine::Engine& e) { Fader::AddToScene(e); });
    engine.LoadScene("Level");
    engine.Step();
    LevelFlow flow;
    LevelFlowFeedback::Install(&flow);
    auto& heroes = engine.CreateObject("heroes").AddComponent<HeroController>();
    const struct {
        float lossTimer;
        bool allDead;
        bool stops;
    } cases[] = {{0.2f, true, true}, {0.5f, true, false}, {0.2f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lossTimer << " " << c.allDead);
        Fader::FadeToBlack(1.0f);
        engine.StepFrames(10);
        ASSERT_GT(Fader::Instance()->alpha, 0.0f);
        heroes.lossTimer = c.lossTimer;
        heroes.allDead = c.allDead;
        HeroController::ResetLossCounter();
        EXPECT_EQ(Fader::Instance()->gameObject().activeSelf(), !c.stops);
        EXPECT_EQ(Fader::Instance()->alpha == 0.0f, c.stops);
        EXPECT_FLOAT_EQ(heroes.lossTimer, c.stops ? 0.5f : c.lossTimer);
    }
    LevelFlowFeedback::Uninstall(&flow);
}
