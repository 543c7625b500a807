// A frozen soldier of the jungle and an oily hero drawn by the GL backend: the
// soldier goes over to the ice's blue as the ice thickens, the hero darker and
// browner under his coat. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "units/unit_looks.hpp"

namespace {

// The mean colour of the picture's pixels over the unit's body (its feet at
// (x, y), 12 wide, 20 tall) that are not the sky behind it.
struct Mean {
    double r = 0, g = 0, b = 0;
    int n = 0;
};
Mean Over(const engine::Image& img, const engine::Image& empty, const gl_test::View& v, float x,
          float y) {
    Mean m;
    for (int py = v.Y(y + 20); py < v.Y(y + 1); ++py)
        for (int px = v.X(x - 6); px < v.X(x + 6); ++px) {
            const engine::Color32 c = img.At(px, py), e = empty.At(px, py);
            if (std::abs(c.r - e.r) + std::abs(c.g - e.g) + std::abs(c.b - e.b) < 30) continue;
            m.r += c.r, m.g += c.g, m.b += c.b, ++m.n;
        }
    if (m.n > 0) m.r /= m.n, m.g /= m.n, m.b /= m.n;
    return m;
}

TEST(CoatScreenshots, AFrozenSoldierTurnsIceBlueAndAnOilyHeroDarkAndBrown) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    gl_test::LoadFlatFloor(e);
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    cam->transform().SetPosition({180, 40, -10});
    e.StepFrames(1);
    const engine::Image empty = renderer.ReadPixels();

    const bool thinking = PolymorphicAI::thinkingEnabled;
    PolymorphicAI::thinkingEnabled = false;
    auto& go =
        e.Instantiate(e.Template("Jungle Mook"), {150, 8, 0}, engine::Quaternion::identity());
    auto* soldier = go.GetComponent<TestMarvadiAnim>();
    ASSERT_NE(soldier, nullptr);
    auto& heroObject = e.CreateObject("hero");
    heroObject.transform().SetPosition({210, 8, 0});
    auto& hero = heroObject.AddComponent<TestMarvadiAnim>();
    // Dressed first, so that his body is his first sprite (the marker over his
    // head comes with the setting up).
    unit_looks::Dress(heroObject, hero, "hero_blue", engine::Color::white(),
                      unit_looks::Voice::Hero);
    hero.SetUpHero(0, false);
    hero.player = std::make_shared<ScriptedUnitInput>();
    e.StepFrames(20);
    const gl_test::View v = gl_test::Now(empty);
    const engine::Image before = gl_test::Shoot(renderer, "coats_before.png");
    const Mean soldierBefore = Over(before, empty, v, soldier->x, soldier->y);
    const Mean heroBefore = Over(before, empty, v, hero.x, hero.y);
    ASSERT_GT(soldierBefore.n, 20);
    ASSERT_GT(heroBefore.n, 20);

    soldier->canUnFreeze = false;
    soldier->Freeze(10.0f);
    for (int i = 0; i < 100; ++i) hero.LandInOil();
    ASSERT_NE(soldier->Sprite(), nullptr);
    EXPECT_EQ(engine::ShaderName(soldier->Sprite()->sharedMaterial()->shader()),
              "Unlit/Depth Cutout With Image - Frozen");
    EXPECT_EQ(engine::ShaderName(hero.Sprite()->sharedMaterial()->shader()),
              "Unlit/Depth Cutout With Image - Oily");
    // A third of a second: the ice a quarter thick; the oil kept fresh.
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 3; ++k) hero.LandInOil();
        e.StepFrames(1);
    }
    const engine::Image thin = gl_test::Shoot(renderer, "coats_thin_ice.png");
    for (int i = 0; i < 80; ++i) {
        for (int k = 0; k < 3; ++k) hero.LandInOil();
        e.StepFrames(1);
    }
    const engine::Image full = gl_test::Shoot(renderer, "coats_full.png");
    PolymorphicAI::thinkingEnabled = thinking;

    const Mean soldierThin = Over(thin, empty, v, soldier->x, soldier->y);
    const Mean soldierFull = Over(full, empty, v, soldier->x, soldier->y);
    const Mean heroFull = Over(full, empty, v, hero.x, hero.y);
    std::printf(
        "soldier before (%.0f %.0f %.0f), thin ice (%.0f %.0f %.0f), full (%.0f %.0f %.0f)\n",
        soldierBefore.r, soldierBefore.g, soldierBefore.b, soldierThin.r, soldierThin.g,
        soldierThin.b, soldierFull.r, soldierFull.g, soldierFull.b);
    std::printf("hero before (%.0f %.0f %.0f), oily (%.0f %.0f %.0f)\n", heroBefore.r, heroBefore.g,
                heroBefore.b, heroFull.r, heroFull.g, heroFull.b);
    // Ice: blue over red, more so as it thickens.
    EXPECT_GT(soldierFull.b, soldierFull.r + 60);
    EXPECT_GT(soldierFull.b - soldierFull.r, soldierThin.b - soldierThin.r + 20);
    EXPECT_GT(soldierThin.b - soldierThin.r, soldierBefore.b - soldierBefore.r);
    // Oil: darker, and browner (his blue gone down further than his red).
    EXPECT_LT(heroFull.r + heroFull.g + heroFull.b,
              0.7 * (heroBefore.r + heroBefore.g + heroBefore.b));
    EXPECT_GT((heroBefore.b - heroBefore.r) - (heroFull.b - heroFull.r), 30.0);
}

}  // namespace
