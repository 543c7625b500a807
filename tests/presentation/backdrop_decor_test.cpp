// Hell's rising ruins and falling damned, a figure's three frames, the far
// forest's flicker, the fireflies that gather only at night, and the pooled
// emitter of sprites on a sphere.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "animator_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/backdrop/backdrop_extras.hpp"
#include "presentation/backdrop/hell_backdrop.hpp"
#include "presentation/backdrop/parallax_follow.hpp"

namespace {

using DecorFixture = AnimatorFixture;

TEST_F(DecorFixture, RuinsRiseByTheirSpeedsAndStartAgainBelowWhenPastTheTop) {
    auto& go = engine.CreateObject("Ruins");
    auto& rise = go.AddComponent<HellBuildingAnimation>();
    rise.minX = -10;
    rise.maxX = 10;
    rise.minY = 0;
    rise.maxY = 100;
    rise.zOffset = 3;
    engine::Transform* ruins[3];
    for (auto*& r : ruins) {
        r = &go.CreateChild("Ruin").transform();
        rise.buildingsObjects.emplace_back(r);
    }
    rise.moveSpeeds = {60.0f, 600.0f};  // the third has no speed: it stays
    engine.Step(0.0f);
    for (auto* r : ruins) {
        const engine::Vector3 p = r->localPosition();
        EXPECT_GE(p.x, -10.0f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 100.0f);
        EXPECT_EQ(p.z, 3.0f);
    }
    const float y0 = ruins[0]->localPosition().y, y2 = ruins[2]->localPosition().y;
    ruins[1]->SetLocalPosition({0, 95, 3});
    engine.Step(0.1f);
    EXPECT_NEAR(ruins[0]->localPosition().y, y0 + 6.0f, 1e-4f);
    // Past 100 the second starts again up to 30 below the bottom.
    EXPECT_LE(ruins[1]->localPosition().y, 0.0f);
    EXPECT_GE(ruins[1]->localPosition().y, -30.0f);
    EXPECT_EQ(ruins[1]->localPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(ruins[2]->localPosition().y, y2);
}

TEST_F(DecorFixture, AFiguresThreeCellsStepUpTheSheetTenTimesASecond) {
    engine::SpriteSM& s = Quad({64, 96});
    s.gameObject().AddComponent<AnimateDenizen>();
    std::vector<float> ys;
    for (int f = 0; f < 9; ++f) {
        engine.Step(0.07f);
        ys.push_back(s.lowerLeftPixel().y);
        EXPECT_FLOAT_EQ(s.lowerLeftPixel().x, 64.0f);
    }
    // Frames of 0.07 s: a cell a tenth of a second, 96, 80, 64, then 96 again.
    EXPECT_EQ(ys, (std::vector<float>{96, 80, 64, 64, 96, 80, 80, 64, 96}));
}

struct DenizenFixture : AnimatorFixture {
    engine::Camera* cam = nullptr;
    RainingDenizen* rain = nullptr;
    ParallaxFollow* follow = nullptr;
    engine::Transform *one = nullptr, *two = nullptr;

    void Make(float parallaxYM) {
        // The view's edges are read through the screen's corners.
        engine.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        auto& camGo = engine.CreateObject("Main Camera");
        camGo.SetTag("MainCamera");
        cam = &camGo.AddComponent<engine::Camera>();
        cam->SetOrthographicSize(100);  // the view: y from -100 to 100
        auto& go = engine.CreateObject("Rain");
        go.transform().SetPosition({0, 50, 0});
        go.SetActive(false);
        follow = &go.AddComponent<ParallaxFollow>();
        follow->parallaxXM = 0.0f;
        follow->parallaxYM = parallaxYM;
        // The layer's target stands still where the layer stands.
        auto& still = engine.CreateObject("Still");
        still.transform().SetPosition({0, 50, 0});
        follow->followTransform = &still.transform();
        rain = &go.AddComponent<RainingDenizen>();
        one = &go.CreateChild("One").transform();
        two = &go.CreateChild("Two").transform();
        rain->denizen1 = one;
        rain->denizen2 = two;
        go.SetActive(true);
    }
};

TEST_F(DenizenFixture, AFigureFallsFromTheRainsHeightAndAnotherComesAfterAPause) {
    Make(0.5f);
    engine.Step(0.0f);
    engine::Transform* first = rain->currentlyFalling.get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->gameObject().activeSelf(),
              (first == one ? two : one)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(first->position().y, 50.0f) << "the first fall starts at the rain's height";
    EXPECT_FLOAT_EQ(first->localScale().x, -1.0f) << "each fall mirrored";
    EXPECT_GE(rain->fallspeed, 320.0f);
    EXPECT_LE(rain->fallspeed, 440.0f);
    // Down by speed × frame time × 0.5 × 2.
    const float speed = rain->fallspeed;
    engine.Step(0.1f);
    EXPECT_NEAR(first->position().y, 50.0f - speed * 0.1f, 1e-3f);
    // Past 200 below the view's bottom (-300) the next figure is chosen, 200
    // above the view's top, after a pause of 2 to 5 whole seconds.
    for (int f = 0; f < 100 && rain->cooldown <= 0.0f; ++f) engine.Step(0.1f);
    engine::Transform* next = rain->currentlyFalling.get();
    const float pause = rain->cooldown;
    EXPECT_TRUE(pause == 2.0f || pause == 3.0f || pause == 4.0f || pause == 5.0f) << pause;
    EXPECT_NEAR(next->position().y, 300.0f, 1e-3f);
    EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(DenizenFixture, AFigureOfAStillLayerNeverFallsNorComesAgain) {
    Make(0.0f);
    engine.Step(0.0f);
    engine::Transform* first = rain->currentlyFalling.get();
    ASSERT_NE(first, nullptr);
    for (int f = 0; f < 600; ++f) engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(first->position().y, 50.0f);
    EXPECT_EQ(rain->currentlyFalling.get(), first);
    EXPECT_LT(rain->cooldown, 0.0f);
}

TEST_F(DecorFixture, TheForestFlickersToItsLitLookForAFewHundredthsOfASecond) {
    engine::SpriteSM& s = Quad({0, 64});
    s.gameObject().AddComponent<FlickerForest>();
    // Frames of a hundredth of a second; the lit look (x 256) lasts 0.01 to
    // 0.05 s, the dark one (x 0) 0.1 to 0.2 s.
    std::vector<std::pair<float, int>> runs;
    for (int f = 0; f < 300; ++f) {
        engine.Step(0.01f);
        const float x = s.lowerLeftPixel().x;
        ASSERT_TRUE(x == 0.0f || x == 256.0f) << x;
        if (runs.empty() || runs.back().first != x)
            runs.push_back({x, 1});
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 10u);
    // The first and last runs are cut by the window.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        if (runs[i].first == 256.0f) {
            EXPECT_GE(runs[i].second, 1) << i;
            EXPECT_LE(runs[i].second, 6) << i;
        } else {
            EXPECT_GE(runs[i].second, 9) << i;
            EXPECT_LE(runs[i].second, 21) << i;
        }
    }
}

// Fireflies look at the level's weather: the night of a city by its theme,
// or a night set in the level.
struct FireflyFixture : AnimatorFixture {
    int Swarms(LevelTheme theme, WeatherType weather, int spots) {
        auto data = std::make_shared<MapData>();
        data->theme = theme;
        data->weatherType = weather;
        Map::SetMapData(data);
        engine.RegisterTemplate("Flies " + std::to_string(++made), [](engine::GameObject&) {});
        auto& parent = engine.CreateObject("Spots");
        for (int i = 0; i < spots; ++i) {
            auto& spot = parent.CreateChild("Spot");
            spot.transform().SetPosition({10.0f * i, 0, 0});
            spot.AddComponent<SpawnFireFlies>().fireFlies =
                &engine.Template("Flies " + std::to_string(made));
        }
        engine.Step();
        Map::SetMapData(nullptr);
        // The spots and the swarms beside them.
        return parent.transform().childCount() - spots;
    }
    int made = 0;
};

TEST_F(FireflyFixture, FirefliesGatherAtAboutHalfTheirSpotsOnlyAtNight) {
    EXPECT_EQ(Swarms(LevelTheme::Jungle, WeatherType::NoChange, 100), 0);
    EXPECT_EQ(Swarms(LevelTheme::Forest, WeatherType::Day, 100), 0);
    const int night = Swarms(LevelTheme::Jungle, WeatherType::Night, 200);
    EXPECT_GT(night, 70);
    EXPECT_LT(night, 130);
    EXPECT_GT(Swarms(LevelTheme::City, WeatherType::NoChange, 40), 0) << "a city's night";
}

TEST_F(DecorFixture, TheSpawnerReusesItsThirtySpritesInARingEveryTwentiethToSixthOfASecond) {
    engine.RegisterTemplate("Spark",
                            [](engine::GameObject& go) { go.AddComponent<AnimatedTexture>(); });
    auto& go = engine.CreateObject("Spawner");
    go.transform().SetPosition({0, 30, 40});  // 5 along this from the origin: (0, 3, 4)
    auto& spawner = go.AddComponent<SpriteSpawner>();
    spawner.spritePrefab = &engine.Template("Spark");
    engine.Step(0.0f);
    engine::GameObject* holder = engine.Find("ParticleHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().parent(), nullptr);
    ASSERT_EQ(spawner.particles.size(), 30u);
    EXPECT_FLOAT_EQ(spawner.rate, 0.1f);
    // Each sprite waits at (0, 3, 4), facing the origin.
    const engine::Vector3 rest = spawner.particles[0]->transform().position();
    EXPECT_NEAR(rest.y, 3.0f, 1e-4f);
    EXPECT_NEAR(rest.z, 4.0f, 1e-4f);

    std::vector<int> used;
    std::vector<float> gaps;
    float since = 0.0f;
    for (int f = 0; f < 8000 && used.size() < 40; ++f) {
        const float wait = spawner.ticker;
        engine.Step(0.001f);
        since += 0.001f;
        if (spawner.ticker > wait) {
            used.push_back(spawner.counter);
            if (used.size() > 1) gaps.push_back(since);
            since = 0.0f;
        }
    }
    ASSERT_EQ(used.size(), 40u);
    EXPECT_EQ(used[0], 1) << "the first sprite used is the second in the pool";
    for (std::size_t i = 1; i < used.size(); ++i) EXPECT_EQ(used[i], (used[i - 1] + 1) % 30);
    for (float g : gaps) {
        EXPECT_GE(g, 0.05f - 0.0015f);
        EXPECT_LE(g, 0.15f + 0.0015f);
    }
    const engine::GameObject& sprite = *spawner.particles[static_cast<std::size_t>(used.back())];
    const engine::Vector3 p = sprite.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f + 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 0.05f + 1e-4f);
    EXPECT_NEAR(p.z, 4.0f, 1e-4f);
    const engine::Vector3 forward = sprite.transform().rotation() * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.y, -0.6f, 1e-4f);
    EXPECT_NEAR(forward.z, -0.8f, 1e-4f);
}

}  // namespace
