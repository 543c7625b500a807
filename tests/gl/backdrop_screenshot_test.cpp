// Each theme's backdrop drawn by the GL backend behind a shipped level: a sky
// of the theme's colour with the layers' silhouettes against it; the tower's
// rainy night, darker than a day with rain streaks falling; the rift's red
// rain. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

struct Shot {
    Image picture;
    double brightness = 0;  // mean of r + g + b over the picture
};

// The level played for `seconds` and drawn.
Shot Play(const std::string& file, float seconds, const std::string& name) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + file));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(static_cast<int>(seconds * 60));
    Shot s;
    s.picture = renderer.ReadPixels();
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / ("backdrop_" + name + ".png"), s.picture);
    long sum = 0;
    for (int y = 0; y < s.picture.height; ++y)
        for (int x = 0; x < s.picture.width; ++x) {
            const Color32 c = s.picture.At(x, y);
            sum += c.r + c.g + c.b;
        }
    s.brightness = static_cast<double>(sum) / (s.picture.width * s.picture.height);
    return s;
}

// Pixels of the top third that the test counts: of the sky's hue, and not (the
// silhouettes and clouds in front of it).
struct Sky {
    int sky = 0, other = 0;
};
using Hue = bool (*)(Color32);
Sky TopThird(const Image& img, Hue sky) {
    Sky n;
    for (int y = 0; y < img.height / 3; ++y)
        for (int x = 0; x < img.width; ++x) (sky(img.At(x, y)) ? n.sky : n.other) += 1;
    return n;
}

TEST(BackdropScreenshots, EachThemeShowsItsSkyAndLayers) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    struct Case {
        const char* file;
        const char* name;
        Hue sky;  // the theme's sky by day
    };
    const Hue blue = [](Color32 c) { return c.b > c.r + 50 && c.b > 150; };
    const Hue sand = [](Color32 c) { return c.r > c.b + 50 && c.r > 200; };
    const Hue blood = [](Color32 c) { return c.r > 2 * c.g && c.r > 2 * c.b && c.r > 60; };
    for (const Case& c :
         {Case{"01_first_steps.bytes", "jungle", blue}, Case{"04_bunker.bytes", "desert", sand},
          Case{"05_valley.bytes", "forest", blue}, Case{"07_the_rift.bytes", "hell", blood}}) {
        SCOPED_TRACE(c.name);
        const Shot s = Play(c.file, 1.0f, c.name);
        const Sky n = TopThird(s.picture, c.sky);
        const int top = kWidth * kHeight / 3;
        EXPECT_GT(n.sky, top / 10);     // the sky shows
        EXPECT_GT(n.other, top / 100);  // and something stands against it
    }
}

TEST(BackdropScreenshots, TheTowerIsARainyNight) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Shot night = Play("03_tower.bytes", 2.0f, "rainy_night");
    const Shot day = Play("01_first_steps.bytes", 2.0f, "day");
    EXPECT_LT(night.brightness, 0.6 * day.brightness);
    // Streaks of rain: pale blue-grey pixels brighter than the dark sky around
    // them, in the top half.
    int streaks = 0;
    for (int y = 1; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = night.picture.At(x, y), above = night.picture.At(x, y - 1);
            if (c.b > 60 && c.b >= c.r && c.r + c.g + c.b > above.r + above.g + above.b + 40)
                ++streaks;
        }
    EXPECT_GT(streaks, 30);
}

TEST(BackdropScreenshots, TheRiftRainsRed) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Shot s = Play("07_the_rift.bytes", 3.0f, "red_rain");
    // Bright red drops over the darker red of hell's sky and land.
    int red = 0;
    for (int y = 1; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = s.picture.At(x, y), above = s.picture.At(x, y - 1);
            if (c.r > 150 && c.r > 2 * c.g && c.r > above.r + 25) ++red;
        }
    EXPECT_GT(red, 30);
}

}  // namespace
