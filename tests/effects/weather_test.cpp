// The level's weather by theme: fog and a sun in the city, a haze in hell, ash
// over a burning jungle that keeps above the view, and rain once it is started.

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/effects_controller.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_system.hpp"

namespace {

// Checks which weather objects are active for a level theme, and where ash and rain fall from. The
// theme is written into the map data after the level is built and before its first frame, and that
// frame is what puts the matching weather on show. Rain doesn't come from the theme but has to be
// started by a call.
class Weather : public effects_test::EffectsFixture {
  protected:
    void MakeLevelOf(LevelTheme theme) {
        fx_ = effects_test::MakeLevelIn(engine_, 40, 20, 160, 100);
        // A fatal assertion returns from this helper alone; the test that called it goes on.
        ASSERT_NE(fx_, nullptr);
        Map::GetMapData()->theme = theme;
        Frames(1);
    }
    static bool Shown(const engine::Ref<engine::Transform>& t) {
        return t && t->gameObject().activeInHierarchy();
    }
};

TEST(WeatherByTheme, EachThemeShowsItsOwn) {
    struct Case {
        LevelTheme theme;
        bool fog, sun, hellFog, ash;
    };
    for (const Case& k : {Case{LevelTheme::Jungle, false, false, false, false},
                          Case{LevelTheme::City, true, true, false, false},
                          Case{LevelTheme::Hell, false, false, true, false},
                          Case{LevelTheme::BurningJungle, false, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(k.theme));
        // Each theme gets a fresh engine, so weather shown for one can't carry over to the next.
        // The scope is declared after the engine and therefore ends before it.
        engine::Engine e;
        engine::Engine::Scope scope(e);
        effects_test::AddServices(e);
        EffectsController* fx = effects_test::MakeLevelIn(e, 40, 20, 160, 100);
        ASSERT_NE(fx, nullptr);
        Map::GetMapData()->theme = k.theme;
        e.Step();
        // Written out again because this test doesn't use the fixture, whose helper is protected.
        auto shown = [](const engine::Ref<engine::Transform>& t) {
            return t && t->gameObject().activeInHierarchy();
        };
        EXPECT_EQ(shown(fx->fogObject), k.fog);
        EXPECT_EQ(shown(fx->thickFogObject), k.fog);
        EXPECT_EQ(shown(fx->sunObject), k.sun);
        EXPECT_EQ(shown(fx->hellFogObject), k.hellFog);
        EXPECT_EQ(shown(fx->ashHolder), k.ash);
        EXPECT_FALSE(shown(fx->rainHolder));
    }
}

TEST_F(Weather, AshAndRainFallFromAboveTheView) {
    MakeLevelOf(LevelTheme::BurningJungle);
    fx_->StartRainAndLightning();
    Frames(60);
    for (const auto& holder : {fx_->ashHolder, fx_->rainHolder}) {
        ASSERT_TRUE(Shown(holder));
        // The view is centred on (160, 100), so the holders belong at (135, 480).
        EXPECT_NEAR(holder->position().x, 160.0f - 25.0f, 0.01f);
        EXPECT_NEAR(holder->position().y, 100.0f + 380.0f, 0.01f);
        auto* falling = holder->gameObject().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(falling, nullptr);
        ASSERT_GT(falling->particleCount(), 0);
        // Across the whole view (320 wide), not in one column.
        float left = 1e9f, right = -1e9f;
        for (const auto& p : falling->particles()) {
            left = std::min(left, p.position.x);
            right = std::max(right, p.position.x);
        }
        // A spread wider than the view's 320 leaves no uncovered strip at either edge.
        EXPECT_GT(right - left, 320.0f);
    }
}

}  // namespace
