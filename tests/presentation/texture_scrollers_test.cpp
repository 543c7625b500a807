// Backdrop pictures that move inside their quads: a window following the
// camera with a period, drifting material offsets put back at the end, windows
// sliding at a speed, and the scripted vertical pan easing down its amount.

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "presentation/backdrop/texture_scrollers.hpp"

namespace {

struct ScrollFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};

    engine::SpriteSM& Quad(engine::Vector2 lowerLeft) {
        auto& go = engine.CreateObject("Quad");
        auto& s = go.AddComponent<engine::SpriteSM>();
        s.Setup(64, 32, lowerLeft, {64, 32});
        return s;
    }
    static std::shared_ptr<engine::Material> Mat(engine::Vector2 offset) {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "m");
        m->SetMainTextureOffset(offset);
        return m;
    }
};

TEST_F(ScrollFixture, TheTextureWindowFollowsTheCameraRepeatingEveryPeriod) {
    // left = start + ((0.8 * (x + camera x) + 200) repeated into 0 .. 32).
    engine::SpriteSM& s = Quad({100, 32});
    auto& uvs = s.gameObject().AddComponent<ParallaxUVs>();
    engine.Step();
    ASSERT_FLOAT_EQ(uvs.spriteStartLeft, 100.0f);
    struct Case {
        float layerX, cameraX, left;
    };
    for (const Case& c : {Case{0, 0, 108},      // 200 -> 8
                          Case{0, 15, 120},     // 212 -> 20
                          Case{0, -300, 124},   // -40 -> 24 (floored, not -8)
                          Case{10, -260, 100},  // 0 -> 0
                          Case{0, 40, 108}}) {  // 232 -> 8
        s.transform().SetPosition({c.layerX, 0, 0});
        EXPECT_FLOAT_EQ(uvs.LeftFor(c.cameraX), c.left) << c.layerX << " " << c.cameraX;
    }
}

TEST_F(ScrollFixture, MaterialsDriftByTheirDirectionsAndGoBackWhenTheGameQuits) {
    auto a = Mat({0.5f, 0.0f}), b = Mat({0.0f, 0.25f}), late = Mat({0.75f, 0.75f});
    auto& first = engine.CreateObject("Scroll").AddComponent<ScrollUvs>();
    first.materials = {a, b};
    first.directions = {{1, 0}, {0, -1}};
    first.speed = 10.0f;
    auto& second = engine.CreateObject("Scroll 2").AddComponent<ScrollUvs>();
    second.materials = {late};
    second.directions = {{1, 1}};
    second.speed = 1.0f;
    engine.Step();
    EXPECT_TRUE(ScrollUvs::InitialUVsRecorded());
    engine.StepFrames(59);
    // Sixty frames of a sixtieth (the first starts them and moves them too):
    // one second's drift.
    EXPECT_NEAR(a->mainTextureOffset().x, 0.5f + 10.0f, 0.02f);
    EXPECT_NEAR(b->mainTextureOffset().y, 0.25f - 10.0f, 0.02f);
    EXPECT_NEAR(late->mainTextureOffset().x, 0.75f + 1.0f, 0.02f);
    // Only the first instance noted where its materials started.
    engine.Shutdown();
    EXPECT_FLOAT_EQ(a->mainTextureOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(b->mainTextureOffset().y, 0.25f);
    EXPECT_GT(late->mainTextureOffset().x, 1.5f);
}

TEST_F(ScrollFixture, AMissingMaterialOrDirectionStopsTheScroll) {
    auto a = Mat({0, 0});
    auto& gap = engine.CreateObject("Gap").AddComponent<ScrollUvs>();
    gap.materials = {a, nullptr};
    gap.directions = {{1, 0}, {1, 0}};
    auto& shortOfDirections = engine.CreateObject("Short").AddComponent<ScrollUvs>();
    shortOfDirections.materials = {Mat({0, 0}), Mat({0, 0})};
    shortOfDirections.directions = {{1, 0}};
    engine.StepFrames(3);
    EXPECT_FALSE(gap.enabled());
    EXPECT_FALSE(shortOfDirections.enabled());
    EXPECT_FLOAT_EQ(shortOfDirections.materials[0]->mainTextureOffset().x, 0.0f);
}

TEST_F(ScrollFixture, WindowsSlideTenPixelsASecondAlongTheirDirectionOrAtTheirSpeed) {
    engine::SpriteSM& along = Quad({0, 32});
    along.gameObject().AddComponent<ScrollSprite>().direction = {0.5f, 2.0f};
    engine::SpriteSM& across = Quad({16, 32});
    across.gameObject().AddComponent<ScrollingSprite>();  // 256 pixels a second
    engine.StepFrames(60);
    EXPECT_NEAR(along.lowerLeftPixel().x, 5.0f, 0.01f);
    EXPECT_NEAR(along.lowerLeftPixel().y, 32.0f + 20.0f, 0.01f);
    EXPECT_NEAR(across.lowerLeftPixel().x, 16.0f + 256.0f, 0.05f);
    EXPECT_FLOAT_EQ(across.lowerLeftPixel().y, 32.0f);
}

TEST(PanSpeeds, ThePanEasesTowardTwoHundredFiftyTwentyFiveThenNothing) {
    struct Case {
        float left, speed;
    };
    for (const Case& c : {Case{100, 200}, Case{80.5f, 200}, Case{80, 50}, Case{41, 50},
                          Case{40, 25}, Case{0.5f, 25}, Case{0, 0}, Case{-3, 0}})
        EXPECT_FLOAT_EQ(Panning::TargetSpeed(c.left), c.speed) << c.left;
}

TEST_F(ScrollFixture, APanMovesItsThreeTransformsAtFullAQuarterAndPointFifteen) {
    Panning::PanVertical(100.0f);  // no instance yet: nothing to start
    auto& go = engine.CreateObject("Pan");
    auto& pan = go.AddComponent<Panning>();
    auto& full = engine.CreateObject("Full").transform();
    auto& slow = engine.CreateObject("Slow").transform();
    auto& verySlow = engine.CreateObject("Very slow").transform();
    pan.panFullSpeed = &full;
    pan.panSlowly = &slow;
    pan.panVerySlowly = &verySlow;
    auto& stuff = engine.CreateObject("Stuff").AddComponent<PanningStuff>();
    engine.Step();
    EXPECT_FALSE(pan.panning);
    EXPECT_EQ(Panning::Instance(), &pan);
    EXPECT_EQ(PanningStuff::Instance(), &stuff);
    Panning::PanVertical(100.0f);
    EXPECT_FALSE(stuff.panning) << "each name has its own instance";
    engine.Step();
    // One sixtieth: the speed goes a fifteenth of the way to 200, and the step
    // is that speed for a sixtieth.
    const float speed = 200.0f * 4.0f / 60.0f, step = speed / 60.0f;
    EXPECT_NEAR(pan.yI, speed, 1e-3f);
    EXPECT_NEAR(pan.panVerticalAmount, 100.0f - step, 1e-4f);
    EXPECT_NEAR(full.position().y, step, 1e-4f);
    EXPECT_NEAR(slow.position().y, 0.25f * step, 1e-4f);
    EXPECT_NEAR(verySlow.position().y, 0.15f * step, 1e-4f);
    // It never stops panning; once the amount is used up it eases toward nothing.
    engine.StepFrames(600);
    EXPECT_TRUE(pan.panning);
    EXPECT_LE(pan.panVerticalAmount, 0.5f);
    EXPECT_LT(pan.yI, 25.0f);
}

}  // namespace
