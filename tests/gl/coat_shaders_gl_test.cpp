// The frozen and oily coats as the GL backend draws them: a grey square cell
// with a clear border, seen through ice and through oil. Skipped where there is
// no display (scripts/test gives one through Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"

using namespace engine;

namespace {

struct CoatFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::shared_ptr<Material> coat;

    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        engine = std::make_unique<Engine>();
        renderer = &gl_test::HiddenGlWindow(*engine, 320, 180);
        Engine::Scope scope(*engine);
        auto& cam = engine->CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<Camera>();
        camera.SetOrthographicSize(90);  // one world unit per pixel
        camera.SetBackgroundColor(Color(0, 0, 1, 1));
    }
    void TearDown() override { engine.reset(); }

    // A sheet of two 16 x 16 cells, each a grey square of 12 x 12 in a clear
    // border two pixels wide; the left one drawn twice its size with its lower
    // left corner at the origin, through `shader`, whose cells are 16 apart.
    void Draw(ShaderKind shader, const char* amountName, float amount) {
        Engine::Scope scope(*engine);
        Image sheet(32, 16, Color32(0, 0, 0, 0));
        sheet.FillRect(2, 2, 12, 12, Color32(128, 128, 128, 255));
        sheet.FillRect(18, 2, 12, 12, Color32(128, 128, 128, 255));
        coat = std::make_shared<Material>(shader);
        coat->SetMainTexture(&renderer->CreateTexture(sheet, "cells"));
        coat->SetVector("_SpriteSize", {16, 16, 0, 0});
        coat->SetColor("_FrozenCol", Color(0.094f, 0.388f, 0.718f, 1));
        coat->SetFloat(amountName, amount);
        auto& s = engine->CreateObject("Coated").AddComponent<SpriteSM>();
        s.Setup(32, 32, {0, 16}, {16, 16}, coat);
        s.SetAnchor(SpriteAnchor::LowerLeft);
        engine->Step();
        shot = renderer->ReadPixels();
    }
    // The picture's pixel over the cell's texel (tx, ty), ty counted down from its top.
    Color32 At(int tx, int ty) const { return shot.At(160 + 2 * tx + 1, 58 + 2 * ty + 1); }
    // How many of the square's inner texels (off its outline) pass `ok`.
    int Inner(const std::function<bool(Color32)>& ok) const {
        int n = 0;
        for (int ty = 3; ty <= 12; ++ty)
            for (int tx = 3; tx <= 12; ++tx) n += ok(At(tx, ty));
        return n;
    }
    static int Sum(Color32 c) { return c.r + c.g + c.b; }
    Image shot;
};

bool Near(Color32 c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

TEST_F(CoatFixture, FullIceTurnsThePictureTheIcesColourWithALighterOutlineAndClearPixelsCut) {
    Draw(ShaderKind::FrozenCutout, "_Frozen", 1.0f);
    EXPECT_EQ(At(0, 0), Color32(0, 0, 255, 255)) << "the clear border is cut out";
    EXPECT_EQ(At(15, 8), Color32(0, 0, 255, 255));
    // The ice's colour (0.094, 0.388, 0.718) on a mid grey, bar a few glints.
    const int ice = Inner([](Color32 c) { return Near(c, 24, 99, 183, 8); });
    EXPECT_GE(ice, 80) << "of 100 inner pixels";
    EXPECT_LT(ice, 100) << "some glint";
    // The outline catches the light.
    for (int t : {2, 13}) {
        EXPECT_GT(Sum(At(t, 8)), Sum(At(8, 8)) + 60) << t;
        EXPECT_GT(Sum(At(8, t)), Sum(At(8, 8)) + 60) << t;
    }
}

TEST_F(CoatFixture, NoIceYetLeavesThePictureAsItIs) {
    Draw(ShaderKind::FrozenCutout, "_Frozen", 0.0f);
    EXPECT_EQ(Inner([](Color32 c) { return Near(c, 128, 128, 128, 1); }), 100);
    EXPECT_TRUE(Near(At(2, 2), 128, 128, 128, 1));
    EXPECT_EQ(At(1, 1), Color32(0, 0, 255, 255));
}

TEST_F(CoatFixture, OilDarkensAndBrownsThePictureWithAGlossAlongItsTop) {
    Draw(ShaderKind::OilyCutout, "_Oily", 1.0f);
    EXPECT_EQ(At(0, 0), Color32(0, 0, 255, 255)) << "the clear border is cut out";
    // Grey 128 times the oil's (0.34, 0.26, 0.17), bar the thin gloss streaks.
    const int oil = Inner([](Color32 c) { return Near(c, 44, 33, 22, 4); });
    EXPECT_GE(oil, 70) << "of 100 inner pixels";
    EXPECT_EQ(Inner([](Color32 c) { return c.r > c.g && c.g > c.b && Sum(c) < 200; }), 100)
        << "all dark and brown";
    // The top row shines; the bottom one does not.
    EXPECT_GT(Sum(At(8, 2)), Sum(At(8, 13)) + 120);
}

TEST_F(CoatFixture, NoOilLeavesThePictureAsItIs) {
    Draw(ShaderKind::OilyCutout, "_Oily", 0.0f);
    EXPECT_EQ(Inner([](Color32 c) { return Near(c, 128, 128, 128, 1); }), 100);
    EXPECT_TRUE(Near(At(8, 2), 128, 128, 128, 1));
}

}  // namespace
