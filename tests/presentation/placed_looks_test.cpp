// The small behaviours and image looks as a loaded level carries them: the
// lamps stand deeper the higher they are, face either way, bring their pools
// of light along, and a failing lamp's moth circles faster; the foreground
// grass of the woods hides while a hero is near; the wisps grow in only at
// night; the sun grows with the camera's zoom; a night level's picture comes
// up out of a dim grading; the rift rolls scan lines and the woods' night
// goes grey, neither below post-effects level 1.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/anim/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "kept_post_fx_level.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/image/image_effects.hpp"
#include "presentation/motion/small_motion.hpp"
#include "presentation/weather/sun_controller.hpp"
#include "units/character_controller.hpp"

namespace {

// Forty columns of open ground under a hero's spawn.
const std::vector<std::string> kOpenGround = {
    "........................................",
    "..X.....................................",
    "########################################",
};

// The fixture adds its renderer to the inherited engine before any level is loaded. A test then
// calls Play to load the open ground, steps further with Seconds or StepFrames, and finds the
// objects by name to check their components. The two tests that compare several loads build an
// engine of their own for each case and leave engine_ alone.
class PlacedLooks : public level_test::LevelFixture {
  protected:
    presentation_test::KeptPostFXLevel postFx;

    PlacedLooks() {
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    }
    // The order matters here: hero templates and players are registered before the load, and the
    // weather is written into the record before the record is handed over. Without the hero flag
    // no player is set up. Only one frame has run on return, so a test can still look at the very
    // start of a level.
    void Play(LevelTheme theme, WeatherType weather = WeatherType::NoChange, bool hero = false) {
        if (hero) {
            app::RegisterHeroTemplates(engine_);
            app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        }
        auto record = level_test::Draw(kOpenGround, theme);
        record->weatherType = weather;
        Load(record);
        engine_.Step();
    }
    // Time is counted in frames of a sixtieth of a second. Rounding to the nearest frame keeps a
    // float product that lands just under a whole number from losing a frame: 0.75 gives 45 frames
    // and 0.6 gives 36.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(std::lround(s * 60.0f))); }
    // Matches the whole name and gives an empty list when nothing has it, so callers check the
    // count before they use front() or back().
    std::vector<engine::GameObject*> Named(const char* name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* go : engine_.AllObjects())
            if (go->name() == name) found.push_back(go);
        return found;
    }
    // Whether an object and all above it are active.
    static bool Shown(const engine::GameObject& go) { return go.activeInHierarchy(); }
};

TEST_F(PlacedLooks, LampsStandDeeperTheHigherTheyAreFaceEitherWayAndBringTheirLight) {
    Play(LevelTheme::Jungle, WeatherType::Night);
    Seconds(1.0f);
    const auto lamps = Named("Lamp");
    // The count hangs on the width of kOpenGround: forty columns have room for lamps at 4, 14, 24
    // and 34, and the next, at 44, would be past the edge.
    ASSERT_EQ(lamps.size(), 4u) << "a lamp every ten columns from the fourth";
    for (engine::GameObject* lamp : lamps) {
        const engine::Vector3 p = lamp->transform().position();
        // Set at 1 deep, then a thousandth of its height further back.
        EXPECT_NEAR(p.z, 1.0f + 0.001f * p.y, 1e-5f);
        // Facing shows only in the sign of the x scale, and either sign is right. Dropping the
        // sign checks that the flip leaves the size at 1.
        EXPECT_EQ(std::fabs(lamp->transform().localScale().x), 1.0f);
    }
    // A lamp's pool of light is drawn apart from it and follows its head.
    const auto lights = Named("Lamp light");
    ASSERT_EQ(lights.size(), lamps.size());
    engine::GameObject* lamp = lamps.front();
    engine::GameObject* light = nullptr;
    // Lamps stand ten columns of 16 units apart, so a light within 1 unit across can belong to
    // this lamp alone.
    for (engine::GameObject* l : lights)
        if (std::fabs(l->transform().position().x - lamp->transform().position().x) < 1.0f)
            light = l;
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->GetComponent<FollowPos>(), nullptr);
    EXPECT_TRUE(Shown(*light)) << "lit at night";
    // The lamp is moved by hand and given a single frame, so the light has to catch up within that
    // frame. Its height comes out as 40 + 22 = 62.
    lamp->transform().SetPosition({100, 40, 1});
    engine_.Step();
    EXPECT_NEAR(light->transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(light->transform().position().y, 62.0f, 1e-4f) << "22 over the lamp's foot";
}

TEST_F(PlacedLooks, AFailingLampsMothCirclesHalfAsFastAgainAndItsBlinkIsWrittenThrough) {
    Play(LevelTheme::Jungle, WeatherType::Night);
    // Of the lamps at columns 4, 14, 24 and 34, the one at 24 is failing.
    int frantic = 0;
    for (engine::GameObject* moth : Named("Lamp moth")) {
        auto* anim = moth->GetComponent<engine::Animation>();
        ASSERT_NE(anim, nullptr);
        const bool hurried = moth->GetComponent<PlayAnimSpeed>() != nullptr;
        // The flag adds 0 or 1, which makes this a count of the hurried moths.
        frantic += hurried;
        if (hurried) {
            EXPECT_FLOAT_EQ((*anim)["mothCircle"]->speed, 1.5f);
        }
    }
    EXPECT_EQ(frantic, 1);
    ForceVertexColourUpdate* written = nullptr;
    for (engine::GameObject* glow : Named("Lamp glow"))
        if (auto* w = glow->GetComponent<ForceVertexColourUpdate>()) written = w;
    ASSERT_NE(written, nullptr);
    ASSERT_NE(written->gameObject().GetComponent<AlphaFlicker>(), nullptr);
    auto* quad = written->gameObject().GetComponent<engine::SpriteSM>();
    ASSERT_NE(quad, nullptr);
    for (int f = 0; f < 30; ++f) {
        engine_.Step();
        // Exact equality after each frame means the colour is written after the blink has changed
        // it. Were the two the other way round, the written alpha would trail by a frame whenever
        // the blink moved.
        EXPECT_EQ(written->prevColor.a, quad->color().a) << "it keeps up with the blink";
    }
}

TEST_F(PlacedLooks, TheForegroundGrassHidesWhileAHeroIsWithinItsRange) {
    Play(LevelTheme::Forest, WeatherType::NoChange, true);
    engine_.StepFrames(90);  // the hero has dropped in
    const auto clumps = Named("Foreground Grass");
    ASSERT_EQ(clumps.size(), 2u) << "at columns 12 and 36";
    engine::GameObject& clump = *clumps.back();
    EXPECT_FLOAT_EQ(clump.transform().position().z, -5.0f);
    auto* hider = clump.GetComponent<HideChildrenWhenVekNearby>();
    ASSERT_NE(hider, nullptr);
    ASSERT_EQ(hider->children.size(), 3u);
    for (const auto& tuft : hider->children) {
        ASSERT_TRUE(tuft);
        EXPECT_NE(tuft->GetComponent<FlipRandomXScale>(), nullptr);
        EXPECT_EQ(std::fabs(tuft->transform().localScale().x), 1.0f);
    }
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    const engine::Vector3 at = clump.transform().position();
    // Near is within 128 of the point 16 to the right and 16 up, both ways.
    const auto standFor = [&](float dx, float seconds) {
        // The hero is put back and his speed cleared before each frame, or his own movement would
        // carry him off the spot. His height matches the point's, so the distance across alone
        // decides. A stand of 0.4 seconds is 24 frames.
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            hero->x = at.x + dx;
            hero->y = at.y + 16.0f;
            hero->xI = hero->yI = 0.0f;
            engine_.Step();
        }
    };
    standFor(-130.0f, 0.4f);  // 146 to the left of its point
    for (const auto& tuft : hider->children) EXPECT_TRUE(tuft->activeSelf());
    standFor(-110.0f, 0.4f);  // 126 to the left
    for (const auto& tuft : hider->children) EXPECT_FALSE(tuft->activeSelf());
    standFor(-129.0f, 0.4f);  // 145 away again
    // Stepping out again shows that the hiding is undone and is not a one-time switch.
    for (const auto& tuft : hider->children) EXPECT_TRUE(tuft->activeSelf());
}

TEST_F(PlacedLooks, AWispGrowsInOnlyAtNight) {
    for (const WeatherType weather : {WeatherType::Day, WeatherType::Night}) {
        SCOPED_TRACE(static_cast<int>(weather));
        // Each weather gets a fresh engine, so nothing grown or lit in one run can reach the
        // other. The scope, the renderer and the level setup come before the record is loaded, and
        // the record before the scene.
        engine::Engine e;
        engine::Engine::Scope scope(e);
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        auto record = level_test::Draw(kOpenGround, LevelTheme::Jungle);
        record->weatherType = weather;
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
        e.StepFrames(120);
        engine::GameObject* wisp = e.Find("Wisp");
        ASSERT_NE(wisp, nullptr);
        auto* grow = wisp->GetComponent<GrowOnVisible>();
        ASSERT_NE(grow, nullptr);
        ASSERT_TRUE(grow->BackgroundGlow && grow->BackgroundSpiral && grow->lightning);
        // This guards the daytime half of the test: a wisp out of view would also stay ungrown,
        // and the checks below would then pass without the weather having played a part.
        ASSERT_TRUE(small_motion::OnScreen(wisp->transform().position(), 96, 96))
            << "the camera sees it";
        if (weather == WeatherType::Night) {
            EXPECT_TRUE(grow->hasBeenSeen);
            EXPECT_FALSE(grow->enabled()) << "grown, it rests";
            EXPECT_FLOAT_EQ(grow->currentOpacity, 1.0f);
            // The glow does not take the opacity as it is: at a full opacity of 1 it stands at
            // 0.35, while the spiral reaches 1.
            EXPECT_FLOAT_EQ(grow->BackgroundGlow->color().a, 0.35f);
            EXPECT_FLOAT_EQ(grow->BackgroundSpiral->color().a, 1.0f);
            EXPECT_TRUE(grow->BackgroundSpiral->enabled());
            EXPECT_TRUE(grow->lightning->activeSelf()) << "its sparks are lit";
        } else {
            EXPECT_FALSE(grow->hasBeenSeen);
            EXPECT_FLOAT_EQ(grow->BackgroundGlow->color().a, 0.0f);
            EXPECT_FALSE(grow->BackgroundSpiral->enabled());
            EXPECT_FALSE(grow->lightning->activeSelf());
        }
        // Its spiral turns 90 degrees a second about z either way.
        auto* turn = grow->BackgroundSpiral->gameObject().GetComponent<ObjectRotate>();
        ASSERT_NE(turn, nullptr);
        EXPECT_FLOAT_EQ(turn->speed, 90.0f);
    }
}

TEST_F(PlacedLooks, TheSunGrowsWithTheZoomAndMovesThreeQuartersOfTheWay) {
    Play(LevelTheme::Jungle);
    ASSERT_NE(SunController::Instance(), nullptr);
    engine::GameObject& sun = SunController::Instance()->gameObject();
    ASSERT_NE(sun.GetComponent<ScaleWithZoom>(), nullptr);
    SortOfFollow::LockCameraZoom(2.0f);
    engine_.Step();
    EXPECT_FLOAT_EQ(sun.transform().localScale().x, 2.0f);
    // Set at (-180, 100): times 1 - 0.75 + 0.75 x 2.
    EXPECT_NEAR(sun.transform().localPosition().x, -315.0f, 1e-3f);
    EXPECT_NEAR(sun.transform().localPosition().y, 175.0f, 1e-3f);
    // The zoom is set through static calls, so it is put back for whatever runs next. The checks
    // after the lock are EXPECTs for this reason: a failed ASSERT would return early and skip
    // these two lines.
    SortOfFollow::UnlockZoomLevel();
    SortOfFollow::SetZoomLevel(1.0f);
}

TEST_F(PlacedLooks, ANightLevelComesUpOutOfADimGradingOverASecond) {
    Play(LevelTheme::Jungle, WeatherType::Night);
    engine::GameObject* start = engine_.Find("Level Start Grading");
    ASSERT_NE(start, nullptr);
    auto* grading = start->GetComponent<engine::ColorGrading>();
    auto* fade = start->GetComponent<ColorBlender>();
    ASSERT_NE(grading, nullptr);
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(grading->lookupTexture, nullptr);
    EXPECT_FLOAT_EQ(grading->blend, 1.0f) << "still in its delay";
    // A quarter second's wait, then one a second from full.
    Seconds(0.25f + 0.5f);
    // Play has already run one frame, so the blend is nearer 0.483 than 0.5; the tolerance of 0.04
    // covers a little over two frames.
    EXPECT_NEAR(grading->blend, 0.5f, 0.04f);
    Seconds(0.6f);
    // About 1.37 seconds have passed by now, more than the 1.25 the wait and the fade take
    // together, so the blend must have stopped at 0 and not run below it.
    EXPECT_FLOAT_EQ(grading->blend, 0.0f);
}

TEST_F(PlacedLooks, ADayLevelStartsWithoutTheDimGradingAndTheJunglesGrassStaysBehind) {
    Play(LevelTheme::Jungle, WeatherType::Day);
    // The theme is the same as in the night test, so the weather alone accounts for the missing
    // grading.
    EXPECT_EQ(engine_.Find("Level Start Grading"), nullptr);
    EXPECT_TRUE(Named("Foreground Grass").empty()) << "only the woods' grass stands in front";
}

// One case of the look test: the theme and weather to load, and the exact name of the object that
// carries the look.
struct ImageLook {
    LevelTheme theme;
    WeatherType weather;
    const char* object;
};

TEST_F(PlacedLooks, EachThemesImageLookIsOnItsCameraAndLeftOutBelowLevelOne) {
    // One level on each side of the threshold: 2 has the looks on, 0 has them off.
    for (const int level : {2, 0}) {
        for (const ImageLook& c :
             {ImageLook{LevelTheme::Hell, WeatherType::NoChange, "Rift Interference"},
              ImageLook{LevelTheme::Forest, WeatherType::Night, "Night Far Grey"}}) {
            SCOPED_TRACE(std::string(c.object) + " at level " + std::to_string(level));
            // The level is set before the engine is made, and installed once that engine is in
            // scope but before its level is loaded.
            postFx.Set(level);
            engine::Engine e;
            engine::Engine::Scope scope(e);
            postFx.Install();
            e.AddService(
                std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
            level_test::SetUpLevelEngine(e);
            auto record = level_test::Draw(kOpenGround, c.theme);
            record->weatherType = c.weather;
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
            // One frame more than a second. The lines move half a unit a frame, so the tolerance
            // of 1 below allows for two frames either way.
            e.StepFrames(61);
            engine::GameObject* go = nullptr;
            for (engine::GameObject* o : e.AllObjects())
                if (o->name() == c.object) go = o;
            // This holds at both levels: below level 1 the object is still made and is only
            // switched off.
            ASSERT_NE(go, nullptr);
            EXPECT_EQ(go->activeSelf(), level >= 1);
            if (level < 1) continue;
            // The component picks the branch: the rift's object carries the scan lines, and the
            // woods' object, which has none, goes on to the grey checks.
            if (auto* lines = go->GetComponent<InterferenceEffect>()) {
                ASSERT_NE(go->GetComponent<engine::Camera>(), nullptr);
                // From 100,000 down 30 a second, for a second.
                EXPECT_NEAR(lines->offset, 100000.0f - 30.0f, 1.0f);
            } else {
                engine::GameObject* pass = e.Find("Night Far Grey Pass");
                ASSERT_NE(pass, nullptr);
                EXPECT_TRUE(pass->activeInHierarchy()) << "on at night";
                auto* grey = pass->GetComponent<PostProcessDepthGrayscale>();
                ASSERT_NE(grey, nullptr);
                ASSERT_NE(grey->mat, nullptr);
                EXPECT_EQ(grey->mat->shader(), engine::ImageShader::Grayscale);
            }
        }
    }
}

}  // namespace
