// Lightning flashes: only a forest whose level starts at night flashes ("The
// night woods", not the valley, whose night comes with its storm); the first
// flash comes after 2 s, each later one 0.4 to 1.4 s or 2 to 8 s after the one
// before, and every lightning object (the far treeline) shows its lightning
// texture for 1/14 s, a second flash within it starting the 1/14 s again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/weather/lightning.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "test_support.hpp"

namespace {

struct ShippedNight : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    void Load(const std::string& file) {
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + file));
        e.LoadScene(LevelSceneLayout::kName);
        e.Step();
    }
};

TEST_F(ShippedNight, OnlyAForestThatStartsAtNightFlashes) {
    struct Case {
        const char* file;
        bool flashes;
    };
    for (const Case& c : {Case{"49_the_night_woods.bytes", true}, Case{"05_valley.bytes", false},
                          Case{"03_tower.bytes", false}}) {
        SCOPED_TRACE(c.file);
        engine::Engine other;
        engine::Engine::Scope s(other);
        other.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(other);
        LevelSelectionController::LoadFromMapData(
            LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + c.file));
        other.LoadScene(LevelSceneLayout::kName);
        other.StepFrames(60 * 10);
        auto* flashes = other.FindObjectOfType<LightningFlashController>();
        ASSERT_NE(flashes, nullptr);
        EXPECT_EQ(flashes->lightningOn, c.flashes);
        EXPECT_EQ(LightningFlashController::Flashes() > 0, c.flashes);
    }
}

TEST_F(ShippedNight, TheNightWoodsFlashEveryFewSecondsAndLightTheFarTreeline) {
    Load("49_the_night_woods.bytes");
    EXPECT_EQ(WeatherController::GetCurrentWeather(), WeatherType::Night);
    engine::GameObject* forest = e.Find("Far Forest");
    ASSERT_NE(forest, nullptr);
    auto* object = forest->GetComponent<LightningObject>();
    auto* sprite = forest->GetComponent<engine::SpriteSM>();
    ASSERT_NE(object, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(object->lighntingTexture, nullptr) << "the treeline as the flash lights it";
    engine::Texture* normal = sprite->material().mainTexture();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(normal, object->lighntingTexture);

    // Frame by frame for two minutes: when each flash comes, and how many
    // frames the treeline shows its lightning look.
    std::vector<int> flashFrames, litRuns;
    int last = LightningFlashController::Flashes(), lit = 0;
    for (int f = 1; f <= 60 * 120; ++f) {
        e.Step();
        if (LightningFlashController::Flashes() != last) {
            last = LightningFlashController::Flashes();
            flashFrames.push_back(f);
        }
        if (sprite->material().mainTexture() == object->lighntingTexture) {
            ++lit;
        } else {
            EXPECT_EQ(sprite->material().mainTexture(), normal);
            if (lit) litRuns.push_back(lit);
            lit = 0;
        }
    }
    if (lit) litRuns.push_back(lit);  // a flash in the last frames
    ASSERT_GE(flashFrames.size(), 10u);
    // The first after 2 s (the controller counts from the level's first
    // frame, one before the loop).
    EXPECT_NEAR(flashFrames.front() + 1, 121, 1);
    int soon = 0, late = 0;
    for (std::size_t i = 1; i < flashFrames.size(); ++i) {
        const float gap = static_cast<float>(flashFrames[i] - flashFrames[i - 1]) / 60.0f;
        const bool isSoon = gap >= 0.4f - 0.02f && gap <= 1.4f + 0.02f;
        const bool isLate = gap >= 2.0f - 0.02f && gap <= 8.0f + 0.02f;
        EXPECT_TRUE(isSoon || isLate) << "gap " << gap << " s";
        soon += isSoon;
        late += isLate;
    }
    EXPECT_GT(soon, 0);
    EXPECT_GT(late, soon) << "four times in five the next flash comes late";
    // 1/14 s is four frames and a bit: lit for four frames, or five when the
    // flash came after the object's own step of that frame.
    ASSERT_EQ(litRuns.size(), flashFrames.size());
    for (std::size_t i = 0; i + 1 < litRuns.size(); ++i) {
        EXPECT_GE(litRuns[i], 4);
        EXPECT_LE(litRuns[i], 5);
    }
}

// The night sky of the woods strikes with the contrast effect on the following
// camera's object: off but for each 0.04 s strike, which at steps of 0.015 s
// is the step it strikes in and the two after it (0.015, 0.03), the third
// (0.045) ending it.
TEST_F(ShippedNight, TheSkyStrikesWithTheFollowingCamerasContrastFor4HundredthsOfASecond) {
    Load("49_the_night_woods.bytes");
    auto* sky = e.FindObjectOfType<LightningController>();
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->contrastEnhance);
    SortOfFollow* follow = SortOfFollow::GetInstance();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(sky->contrastEnhance->gameObject().GetComponent<SortOfFollow>(), follow)
        << "on the following camera's object";
    EXPECT_FALSE(sky->contrastEnhance->enabled()) << "off until a strike";

    std::vector<int> runs;
    int run = 0, strikes = sky->Strikes();
    for (int step = 0; step < 1200; ++step) {  // 18 s
        e.Step(0.015f);
        const bool on = sky->contrastEnhance->enabled();
        ASSERT_EQ(on, sky->lightningOn) << "step " << step;
        if (on) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    EXPECT_GE(sky->Strikes() - strikes, 3);
    ASSERT_FALSE(runs.empty());
    for (int r : runs) EXPECT_EQ(r, 3);
}

// A flash within a flash starts the 1/14 s again.
TEST(LightningObject, AFlashBeforeTheLastEndsStartsItsTimeAgain) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    engine::GameObject& controller = e.CreateObject("Flashes");
    controller.AddComponent<LightningFlashController>();
    engine::GameObject& go = e.CreateObject("Lit");
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    engine::Texture normal, flash;
    sprite.material().SetMainTexture(&normal);
    auto& object = go.AddComponent<LightningObject>();
    object.lighntingTexture = &flash;
    e.Step(0.01f);  // both start: the object registers
    ASSERT_EQ(object.normalTexture, &normal);

    LightningFlashController::FlashLightning();
    EXPECT_EQ(sprite.material().mainTexture(), &flash);
    e.Step(0.05f);  // 0.05 of the 1/14 s (0.0714) gone
    EXPECT_EQ(sprite.material().mainTexture(), &flash);
    LightningFlashController::FlashLightning();
    e.Step(0.05f);  // 0.1 s since the first, 0.05 since the second
    EXPECT_EQ(sprite.material().mainTexture(), &flash);
    e.Step(0.025f);  // 0.075 s since the second
    EXPECT_EQ(sprite.material().mainTexture(), &normal);
    EXPECT_NEAR(object.flashCounter, 1.0f - 14.0f * 0.075f, 1e-5f);
}

// The sky lightning on its own, at steps of 1/64 s (exact in binary): the
// first strike comes once more than 2 s have passed, each strike shows the
// bright sky for 0.04 s (the strike's step and the two after it: 1/64, 2/64,
// the third, 3/64 = 0.047, ends it), and the quiet between the end of one and
// the next strike is 0.1 to 0.6 s half of the time and 2.1 to 6 s otherwise.
TEST(SkyLightning, StrikesLastFourHundredthsAndComeBackSoonHalfTheTimeLateOtherwise) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    EffectsRandom::Reset(8611);
    engine::GameObject& skyObject = e.CreateObject("Sky");
    auto& sky = skyObject.AddComponent<engine::SpriteSM>();
    const engine::Color dark{0.1f, 0.1f, 0.3f, 1.0f}, bright{0.9f, 0.9f, 1.0f, 1.0f};
    sky.SetColor(engine::Color::white());
    engine::GameObject& go = e.CreateObject("Lightning");
    auto& lightning = go.AddComponent<LightningController>();
    lightning.skyMaterial = &sky;
    lightning.skyTexture = dark;
    lightning.brightSkyTexture = bright;

    constexpr float kStep = 1.0f / 64.0f;
    const auto isBright = [&] { return sky.color().b == bright.b && sky.color().r == bright.r; };
    e.Step(kStep);
    EXPECT_FALSE(isBright());
    EXPECT_EQ(sky.color().r, dark.r) << "the sky shows its normal look from the start";

    std::vector<int> strikeSteps, brightRuns, quietRuns;
    int run = 0, quiet = 1;
    for (int step = 2; step <= 64 * 900; ++step) {  // 15 minutes
        const int before = lightning.Strikes();
        e.Step(kStep);
        const bool struck = lightning.Strikes() != before;
        if (struck) strikeSteps.push_back(step);
        if (isBright()) {
            if (struck) {
                if (strikeSteps.size() > 1) quietRuns.push_back(quiet);
                quiet = 0;
            }
            ++run;
        } else {
            ASSERT_EQ(sky.color().r, dark.r) << "step " << step;
            if (run) brightRuns.push_back(run);
            run = 0;
            ++quiet;
        }
    }
    ASSERT_FALSE(strikeSteps.empty());
    // The counter passes 2 s on the 129th step (128 steps make exactly 2 s).
    EXPECT_EQ(strikeSteps.front(), 129);
    ASSERT_GE(brightRuns.size(), 150u);
    for (int r : brightRuns) EXPECT_EQ(r, 3);
    int soon = 0, late = 0;
    for (int q : quietRuns) {
        // The quiet steps run from the step the flash ends in to the one
        // before the next strike: the counter's wait, give or take a step.
        const float s = static_cast<float>(q) * kStep;
        const bool isSoon = s >= 0.1f - kStep && s <= 0.6f + kStep;
        const bool isLate = s >= 2.1f - kStep && s <= 6.0f + kStep;
        EXPECT_TRUE(isSoon || isLate) << "quiet for " << s << " s";
        soon += isSoon;
        late += isLate;
    }
    const float share = static_cast<float>(soon) / static_cast<float>(soon + late);
    EXPECT_GT(share, 0.4f) << soon << " soon, " << late << " late";
    EXPECT_LT(share, 0.6f) << soon << " soon, " << late << " late";
}

// The flashes of a stormy forest night at steps of 1/64 s: the first once
// more than 2 s have passed, each later one 0.4 to 1.4 s after the one before
// one time in five and 2 to 8 s after it otherwise. Other nights and other
// themes never flash.
TEST(ForestNightFlashes, TheFirstAfterTwoSecondsThenSoonOneTimeInFiveAndLateOtherwise) {
    struct Level {
        LevelTheme theme;
        WeatherType weather;
        bool flashes;
    };
    for (const Level& level : {Level{LevelTheme::Forest, WeatherType::Night, true},
                               Level{LevelTheme::Forest, WeatherType::Day, false},
                               Level{LevelTheme::City, WeatherType::Night, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(level.theme) << " weather "
                                        << static_cast<int>(level.weather));
        engine::Engine e;
        engine::Engine::Scope scope(e);
        EffectsRandom::Reset(8612);
        Map::SetMapData(std::make_shared<MapData>(20, 10));
        Map::GetMapData()->theme = level.theme;
        Map::GetMapData()->weatherType = level.weather;
        e.CreateObject("Flashes").AddComponent<LightningFlashController>();
        constexpr float kStep = 1.0f / 64.0f;
        std::vector<int> flashSteps;
        int last = 0;
        for (int step = 1; step <= 64 * 900; ++step) {  // 15 minutes
            e.Step(kStep);
            if (LightningFlashController::Flashes() != last) {
                last = LightningFlashController::Flashes();
                flashSteps.push_back(step);
            }
        }
        Map::SetMapData(nullptr);
        if (!level.flashes) {
            EXPECT_TRUE(flashSteps.empty());
            continue;
        }
        ASSERT_GE(flashSteps.size(), 100u);
        EXPECT_EQ(flashSteps.front(), 129) << "128 steps make exactly 2 s";
        int soon = 0, late = 0;
        for (std::size_t i = 1; i < flashSteps.size(); ++i) {
            const float gap = static_cast<float>(flashSteps[i] - flashSteps[i - 1]) * kStep;
            const bool isSoon = gap >= 0.4f - kStep && gap <= 1.4f + kStep;
            const bool isLate = gap >= 2.0f - kStep && gap <= 8.0f + kStep;
            EXPECT_TRUE(isSoon || isLate) << "gap " << gap << " s";
            soon += isSoon;
            late += isLate;
        }
        const float share = static_cast<float>(soon) / static_cast<float>(soon + late);
        EXPECT_GT(share, 0.1f) << soon << " soon, " << late << " late";
        EXPECT_LT(share, 0.3f) << soon << " soon, " << late << " late";
    }
}

}  // namespace
