// The GL backend drawing into a hidden window and reading the picture back.
// Skipped where there is no display (scripts/test gives one through Xvfb).
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"

using namespace engine;

namespace {

struct GlFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display";
        engine = std::make_unique<Engine>();
        WindowSettings ws;
        ws.width = 320;
        ws.height = 180;
        ws.hidden = true;
        ws.vsync = false;
        auto& window = engine->AddService(std::make_unique<Window>(ws));
        renderer =
            &engine->AddService(std::make_unique<Renderer>(std::make_unique<GlBackend>(window)));
        Engine::Scope scope(*engine);
        auto& go = engine->CreateObject("Camera");
        go.transform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->SetOrthographicSize(90);  // one world unit per pixel
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
    }
    void TearDown() override { engine.reset(); }
};

// Pixel (x, y) with y counted down from the top of the picture.
Color32 Px(const Image& img, int x, int y) {
    return img.At(x, y);
}

}  // namespace

TEST_F(GlFixture, SpritesShowTheirCellMirroredAndTinted) {
    Engine::Scope scope(*engine);
    // A 32 x 16 sheet: a red cell on the left, a green one on the right, the
    // green cell's left column white so mirroring shows.
    Image sheet(32, 16, Color32(255, 0, 0, 255));
    sheet.FillRect(16, 0, 16, 16, Color32(0, 255, 0, 255));
    sheet.FillRect(16, 0, 1, 16, Color32(255, 255, 255, 255));
    auto mat = std::make_shared<Material>(ShaderKind::UnlitTexture);
    mat->SetMainTexture(&renderer->CreateTexture(sheet, "cells"));

    auto& a = engine->CreateObject("A").AddComponent<SpriteSM>();
    a.Setup(32, 32, {16, 16}, {16, 16}, mat);
    a.SetAnchor(SpriteAnchor::LowerLeft);
    a.transform().SetPosition({-100, 0, 0});

    auto& b = engine->CreateObject("B").AddComponent<SpriteSM>();
    b.Setup(32, 32, {16, 16}, {16, 16}, mat);
    b.SetAnchor(SpriteAnchor::LowerLeft);
    b.transform().SetPosition({100, 0, 0});
    b.transform().SetLocalScale({-1, 1, 1});  // covers x 68..100

    auto& c = engine->CreateObject("C").AddComponent<SpriteSM>();
    c.Setup(16, 16, {0, 16}, {16, 16}, mat);
    c.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    c.transform().SetPosition({0, -50, 0});

    engine->Step();
    Image img = renderer->ReadPixels();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    // World (x, y) is pixel (160 + x, 90 - y).
    EXPECT_EQ(Px(img, 5, 5), Color32(0, 0, 255, 255));              // background
    EXPECT_EQ(Px(img, 60 + 16, 90 - 16), Color32(0, 255, 0, 255));  // A's green cell
    EXPECT_EQ(Px(img, 60 + 0, 90 - 16),
              Color32(255, 255, 255, 255));  // A's white edge, at its left
    EXPECT_EQ(Px(img, 260 - 1, 90 - 16),
              Color32(255, 255, 255, 255));  // B's white edge, at its right
    Color32 tinted = Px(img, 160, 90 + 50);
    EXPECT_NEAR(tinted.r, 128, 2);  // red cell at half brightness
    EXPECT_EQ(tinted.g, 0);
}

// Quads, a line and a translucent sprite of one sheet, in sorting order: the
// line's own triangles sit between quads that share an index pattern, and
// opaque sprites (drawn without blending) mix with translucent ones.
TEST_F(GlFixture, ItemsOfOneSheetDrawInOrderWhateverTheirShape) {
    Engine::Scope scope(*engine);
    Image sheet(48, 16, Color32(255, 0, 0, 255));  // red, green, white cells
    sheet.FillRect(16, 0, 16, 16, Color32(0, 255, 0, 255));
    sheet.FillRect(32, 0, 16, 16, Color32(255, 255, 255, 255));
    auto mat = std::make_shared<Material>(ShaderKind::UnlitTexture);
    mat->SetMainTexture(&renderer->CreateTexture(sheet, "cells"));
    auto sprite = [&](const char* name, Vector2 cell, Rect box, int order) -> SpriteSM& {
        auto& s = engine->CreateObject(name).AddComponent<SpriteSM>();
        s.Setup(box.width, box.height, cell, {16, 16}, mat);
        s.SetAnchor(SpriteAnchor::LowerLeft);
        s.transform().SetPosition({box.x, box.y, 0});
        s.SetSortingOrder(order);
        return s;
    };
    // Made first, drawn second: its vertices move in the stream.
    auto& line = engine->CreateObject("Line").AddComponent<LineRenderer>();
    line.SetSharedMaterial(mat);
    line.SetPositions({{-45, 0, 0}, {0, 0, 0}, {45, 0, 0}});  // the whole sheet along it
    line.startWidth = line.endWidth = 10;
    line.SetSortingOrder(1);
    sprite("Under", {32, 16}, Rect(-50, -20, 100, 40), 0);                              // white
    sprite("Over", {0, 16}, Rect(-5, -5, 10, 10), 2);                                   // red
    sprite("Glass", {16, 16}, Rect(20, 10, 20, 10), 3).SetColor(Color(1, 1, 1, 0.5f));  // green

    engine->Step();
    Image img = renderer->ReadPixels();
    // World (x, y) is pixel (160 + x, 90 - y).
    EXPECT_EQ(Px(img, 260, 30), Color32(0, 0, 255, 255));      // background
    EXPECT_EQ(Px(img, 130, 75), Color32(255, 255, 255, 255));  // the white sprite
    EXPECT_EQ(Px(img, 130, 90), Color32(255, 0, 0, 255));      // the line's first third
    EXPECT_EQ(Px(img, 170, 90), Color32(0, 255, 0, 255));      // its middle third
    EXPECT_EQ(Px(img, 160, 90), Color32(255, 0, 0, 255));      // the red sprite over the line
    const Color32 glass = Px(img, 190, 75);                    // half green over white
    EXPECT_NEAR(glass.r, 128, 2);
    EXPECT_EQ(glass.g, 255);
    EXPECT_NEAR(glass.b, 128, 2);
}

TEST_F(GlFixture, CamerasDrawIntoTargetsAndViewports) {
    Engine::Scope scope(*engine);
    RenderTarget& rt = renderer->CreateRenderTarget(64, 32, "minimap");
    auto& go = engine->CreateObject("Map camera");
    auto& mapCam = go.AddComponent<Camera>();
    mapCam.SetTargetTexture(&rt);
    mapCam.SetBackgroundColor(Color(1, 1, 0, 1));
    mapCam.SetOrthographicSize(16);
    camera->SetRect({0.5f, 0, 0.5f, 1});  // the right half only
    engine->Step();
    Image map = renderer->ReadPixels(&rt);
    ASSERT_EQ(map.width, 64);
    EXPECT_EQ(Px(map, 10, 10), Color32(255, 255, 0, 255));
    Image screen = renderer->ReadPixels();
    EXPECT_EQ(Px(screen, 300, 90), Color32(0, 0, 255, 255));
    EXPECT_EQ(Px(screen, 20, 90), Color32(0, 0, 0, 255));  // left half: nothing drew there
}

// Square sprites facing the camera go out as points. Halfway off the edges of a
// split-screen viewport they still show their inner part, and none of them
// reaches into the neighbouring viewport, which is drawn before them.
TEST_F(GlFixture, SquareSpritesReachTheirViewportsEdgesAndStopThere) {
    Engine::Scope scope(*engine);
    camera->SetRect({0.5f, 0, 0.5f, 1});  // the right half, looking far away
    camera->transform().SetPosition({1000, 0, -10});
    camera->SetBackgroundColor(Color(0, 1, 0, 1));
    auto& left = engine->CreateObject("Left camera").AddComponent<Camera>();
    left.transform().SetPosition({0, 0, -10});
    left.SetOrthographicSize(90);  // one unit a pixel; x from -80 to 80
    left.SetRect({0, 0, 0.5f, 1});
    left.SetBackgroundColor(Color(0, 0, 1, 1));
    left.SetDepth(1);  // drawn after the right half

    // Red on the left of the cell, white on the right, so a wrong way round shows.
    Image sheet(16, 16, Color32(255, 0, 0, 255));
    sheet.FillRect(8, 0, 8, 16, Color32(255, 255, 255, 255));
    auto mat = std::make_shared<Material>(ShaderKind::UnlitTexture);
    mat->SetMainTexture(&renderer->CreateTexture(sheet, "cell"));
    auto square = [&](const char* name, Vector3 centre) {
        auto& s = engine->CreateObject(name).AddComponent<SpriteSM>();
        s.Setup(32, 32, {0, 16}, {16, 16}, mat);
        s.transform().SetPosition(centre);
    };
    square("Right edge", {80, 0, 0});   // x 64..96: its red half shows
    square("Left edge", {-90, 40, 0});  // centre outside, x -106..-74: white from -90
    square("Top edge", {-20, 100, 0});  // y 84..116: its lowest rows show
    square("Outside", {-110, -40, 0});  // centre outside, x -126..-94: nothing shows

    engine->Step();
    Image img = renderer->ReadPixels();
    // In the left half, world (x, y) is pixel (80 + x, 90 - y).
    EXPECT_EQ(Px(img, 80 + 70, 90), Color32(255, 0, 0, 255));  // the right edge's red
    EXPECT_EQ(Px(img, 80 + 79, 90), Color32(255, 0, 0, 255));  // up to the last column
    EXPECT_EQ(Px(img, 160, 90), Color32(0, 255, 0, 255));      // not past it
    EXPECT_EQ(Px(img, 80 + 90, 90), Color32(0, 255, 0, 255));
    EXPECT_EQ(Px(img, 0, 90 - 40), Color32(255, 255, 255, 255));  // the left edge's white
    EXPECT_EQ(Px(img, 5, 90 - 40), Color32(255, 255, 255, 255));
    EXPECT_EQ(Px(img, 6, 90 - 40), Color32(0, 0, 255, 255));
    EXPECT_EQ(Px(img, 80 - 36, 0), Color32(255, 0, 0, 255));  // the top edge's lowest rows
    EXPECT_EQ(Px(img, 80 - 36, 5), Color32(255, 0, 0, 255));
    EXPECT_EQ(Px(img, 80 - 36, 6), Color32(0, 0, 255, 255));
    EXPECT_EQ(Px(img, 2, 90 + 40), Color32(0, 0, 255, 255));  // the one outside
}

TEST_F(GlFixture, TextShowsWhereItsLayoutSaysAndAdditiveAdds) {
    Engine::Scope scope(*engine);
    auto font = std::make_shared<Font>(Font::DefaultPath(true), 24);
    auto& text = engine->CreateObject("Text").AddComponent<TextMesh>();
    text.SetFont(font);
    text.SetText("HI");
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetColor(Color::white());

    auto glow = std::make_shared<Material>(ShaderKind::Additive);
    glow->SetColor("_TintColor", Color(1, 0, 0, 1));
    auto& flare = engine->CreateObject("Flare").AddComponent<SpriteSM>();
    flare.Setup(20, 20, {0, 1}, {1, 1}, glow);
    flare.transform().SetPosition({-120, 60, 0});
    engine->Step();
    Image img = renderer->ReadPixels();
    // Somewhere inside the first glyph's box the text is bright.
    auto quads = text.LocalQuads();
    ASSERT_EQ(quads.size(), 2u);
    int bright = 0;
    const Rect& h = quads[0].second;
    for (int y = static_cast<int>(h.yMin()); y < static_cast<int>(h.yMax()); ++y)
        for (int x = static_cast<int>(h.xMin()); x < static_cast<int>(h.xMax()); ++x)
            if (Px(img, 160 + x, 90 - y - 1).r > 200) ++bright;
    EXPECT_GT(bright, 20);
    EXPECT_EQ(Px(img, 0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(Px(img, 40, 30), Color32(255, 0, 255, 255));  // red added onto blue
}

TEST_F(GlFixture, ColourGradingBlendsThePictureThroughItsTable) {
    Engine::Scope scope(*engine);
    // A table that turns every colour into red.
    Image redTable(256, 16, Color32(255, 0, 0, 255));
    Texture& table = renderer->CreateTexture(redTable, "red table", FilterMode::Bilinear);
    auto& grading = camera->gameObject().AddComponent<ColorGrading>();
    grading.lookupTexture = &table;
    struct Case {
        float blend;
        Color32 want;  // the blue background, graded
    } cases[] = {{0.0f, {0, 0, 255, 255}}, {1.0f, {255, 0, 0, 255}}, {0.5f, {128, 0, 128, 255}}};
    for (const Case& c : cases) {
        grading.blend = c.blend;
        engine->Step();
        const Color32 got = Px(renderer->ReadPixels(), 160, 90);
        EXPECT_NEAR(got.r, c.want.r, 2) << c.blend;
        EXPECT_NEAR(got.g, c.want.g, 2) << c.blend;
        EXPECT_NEAR(got.b, c.want.b, 2) << c.blend;
    }
}

TEST_F(GlFixture, ParticlesDrawAsTheirCellsWhereTheyAre) {
    Engine::Scope scope(*engine);
    Image white(8, 8, Color32(255, 255, 255, 255));
    auto mat = std::make_shared<Material>(ShaderKind::UnlitTexture);
    mat->SetMainTexture(&renderer->CreateTexture(white, "dot"));
    auto& e = engine->CreateObject("Sparks").AddComponent<ParticleEmitter>();
    e.SetSharedMaterial(mat);
    e.cellLowerLeft = {0, 8};
    e.cellSize = {8, 8};
    e.Emit({-50, 20, 0}, {}, 10, 5, Color(1, 1, 0, 1));
    e.Emit({50, -20, 0}, {}, 10, 5, Color(0, 1, 0, 1));
    engine->Step();
    Image img = renderer->ReadPixels();
    EXPECT_EQ(Px(img, 160 - 50, 90 - 20), Color32(255, 255, 0, 255));
    EXPECT_EQ(Px(img, 160 + 50, 90 + 20), Color32(0, 255, 0, 255));
    EXPECT_EQ(Px(img, 160, 90), Color32(0, 0, 255, 255));
}

TEST_F(GlFixture, WindowListsDisplayModesLargestFirst) {
    auto& window = engine->Service<Window>();
    auto modes = window.resolutions();
    ASSERT_FALSE(modes.empty());
    for (std::size_t i = 1; i < modes.size(); ++i)
        EXPECT_GE(modes[i - 1].width * 10000 + modes[i - 1].height,
                  modes[i].width * 10000 + modes[i].height);
    EXPECT_GT(window.currentResolution().width, 0);
    EXPECT_THROW(window.SetResolution(0, 10, false), std::invalid_argument);
    EXPECT_EQ(window.width(), 320);
}
