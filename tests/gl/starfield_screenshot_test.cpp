// The backdrops' decorations and the title screen's star field as the GL
// backend draws them: the main menu's stars beside its items; hell's ruins
// and falling damned over the rift's sky; the valley's far forest with its
// fire-lit flicker, and its long grass; the tower's fireflies. Each
// decoration is drawn, then the same frame again without it (no time
// passes), and the two must differ where it stands. The frames are written to
// test-output/.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "test_support.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

std::filesystem::path Out() {
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    return out;
}

int Differing(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    return n;
}

// A shipped level played for `seconds`, drawn with and without the objects
// named (hidden for the second picture, with no time passing between).
struct Pair {
    Image with, without;
};
Pair WithAndWithout(const std::string& file, float seconds, const std::vector<std::string>& names,
                    const std::string& shot) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + file));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(static_cast<int>(seconds * 60));
    Pair p;
    p.with = renderer.ReadPixels();
    engine::WritePng(Out() / (shot + ".png"), p.with);
    for (engine::GameObject* go : e.AllObjects())
        for (const std::string& n : names)
            if (go->name().rfind(n, 0) == 0) go->SetActive(false);
    e.Step(0.0f);
    p.without = renderer.ReadPixels();
    return p;
}

TEST(StarfieldScreenshots, HellsRuinsAndDamnedStandAgainstTheRiftsSky) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Pair p = WithAndWithout("07_the_rift.bytes", 2.0f, {"Rising Ruins", "Raining Denizens"},
                                  "decor_hell_ruins");
    EXPECT_GT(Differing(p.with, p.without), 400) << "six ruins of 48 to 64 units";
}

TEST(StarfieldScreenshots, TheValleysFarForestLinesTheBottomOfItsSky) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Pair p = WithAndWithout("05_valley.bytes", 1.0f, {"Far Forest"}, "decor_far_forest");
    EXPECT_GT(Differing(p.with, p.without), 300);
}

TEST(StarfieldScreenshots, TheValleysLongGrassStandsOnItsGround) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Pair p = WithAndWithout("05_valley.bytes", 1.0f, {"Wavy Grass"}, "decor_long_grass");
    EXPECT_GT(Differing(p.with, p.without), 150) << "tufts 16 units wide along the ground";
}

TEST(StarfieldScreenshots, FirefliesGlowOverTheTowersNight) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Pair p = WithAndWithout("03_tower.bytes", 3.0f, {"Fire Flies"}, "decor_fireflies");
    EXPECT_GT(Differing(p.with, p.without), 10);
}

TEST(StarfieldScreenshots, TheMainMenuStandsBeforeAFieldOfStars) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    app::Options options;
    options.headless = true;
    options.renderer = "gl";
    options.dataDir = tmp.path().string();
    app::GameApp game(options);
    engine::Engine& e = game.engine();
    for (int i = 0; i < 600 && e.ActiveScene().name != LevelSelectionController::MainMenuScene; ++i)
        e.Step();
    ASSERT_EQ(e.ActiveScene().name, LevelSelectionController::MainMenuScene);
    e.StepFrames(300);
    engine::Engine::Scope scope(e);
    const Image shot = e.Service<engine::Renderer>().ReadPixels();
    engine::WritePng(Out() / "main_menu_stars.png", shot);
    // Beside the items, where no text stands, the stars shine out of the dark.
    int bright = 0, dark = 0;
    for (int y = shot.height / 4; y < shot.height * 3 / 4; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (x > shot.width / 8 && x < shot.width * 7 / 8) continue;
            const Color32 c = shot.At(x, y);
            const int sum = c.r + c.g + c.b;
            bright += sum > 400;
            dark += sum < 200;
        }
    EXPECT_GT(bright, 20) << "stars";
    EXPECT_GT(dark, bright * 5) << "a night between them";
}

}  // namespace
