// The themes' image looks drawn by the GL backend, each shot beside the same
// frame drawn again with the look switched off: the rift's scan lines darken
// two rows in every eight by 15 %; the woods' night turns grey under the
// night's blue tint; and a night level's picture comes up out of a dim
// grading in its first second. The frames are written to test-output/.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "persistence/view_options_source.hpp"
#include "presentation/camera/view_options.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// The level after `frames`, at post-effects level 2 or 0; `early` is also shot
// after `earlyFrames` when given. With `without`, the same frame is drawn again
// with the look named so switched off, into `plain`.
Image Shot(const char* file, bool postEffects, const std::string& name, int frames = 180,
           Image* early = nullptr, int earlyFrames = 0, const char* without = nullptr,
           Image* plain = nullptr) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    ViewOptions::SetSource(postEffects ? nullptr : +[] {
        ViewOptions o;
        o.cameraPostFXLevel = 0;
        return o;
    });
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/") + file));
    e.LoadScene(LevelSceneLayout::kName);
    if (early) {
        e.StepFrames(earlyFrames);
        *early = gl_test::Shoot(renderer, ("early_" + name).c_str());
        frames -= earlyFrames;
    }
    e.StepFrames(frames);
    view_options_source::Install();
    Image shot = gl_test::Shoot(renderer, name.c_str());
    if (without && plain) {
        engine::GameObject* look = e.Find(without);
        EXPECT_NE(look, nullptr) << without;
        if (look) look->SetActive(false);
        renderer.Render(e);
        *plain = gl_test::Shoot(renderer, ("plain_" + name).c_str());
    }
    return shot;
}

double Luma(Color32 c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

double MeanLuma(const Image& img, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) sum += Luma(img.At(x, y));
    return sum / (static_cast<double>(y1 - y0) * img.width);
}

TEST(ImageLookScreenshots, TheRiftsScanLinesDarkenTwoRowsInEveryEight) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    Image plain;
    const Image lines = Shot("07_the_rift.bytes", true, "look_rift_interference.png", 180, nullptr,
                             0, "Rift Interference", &plain);
    // The ratio of the two pictures by row, gathered by the row's place in the
    // band's period of 2 + 6 rows.
    std::array<double, 8> with{}, without{};
    for (int y = 0; y < kHeight - kHeight % 8; ++y)
        for (int x = 0; x < kWidth; ++x) {
            with[static_cast<std::size_t>(y % 8)] += Luma(lines.At(x, y));
            without[static_cast<std::size_t>(y % 8)] += Luma(plain.At(x, y));
        }
    ASSERT_GT(without[0], 1000.0) << "the rift's sky is not black";
    int dark = 0, kept = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const double ratio = with[k] / without[k];
        if (std::abs(ratio - 0.85) < 0.02) ++dark;
        if (std::abs(ratio - 1.0) < 0.02) ++kept;
    }
    EXPECT_EQ(dark, 2) << "a band of 2 rows";
    EXPECT_EQ(kept, 6) << "6 rows apart";
}

TEST(ImageLookScreenshots, TheWoodsNightGoesGreyUnderItsBlueTint) {
    // "The night woods" starts at night.
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    Image plain;
    const Image grey = Shot("49_the_night_woods.bytes", true, "look_woods_night_grey.png", 180,
                            nullptr, 0, "Night Far Grey", &plain);
    // Grey under the night's tint: every pixel takes the tint's hue, blue the
    // most, where the grass and the fireflies showed green before.
    const auto greenish = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color32 c = img.At(x, y);
                n += c.g > c.b + 4 && c.g > c.r + 4;
            }
        return n;
    };
    const int before = greenish(plain), after = greenish(grey);
    ASSERT_GT(before, 500) << "the woods are green by night too";
    EXPECT_LT(after, before / 20) << before << " to " << after;
    int blueMost = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = grey.At(x, y);
            blueMost += c.b >= c.r && c.b >= c.g;
        }
    EXPECT_GT(blueMost, kWidth * kHeight * 95 / 100);
}

TEST(ImageLookScreenshots, ANightLevelComesUpOutOfADimGrading) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    Image early;
    // "The night woods" starts at night.
    const Image later =
        Shot("49_the_night_woods.bytes", true, "look_level_start.png", 120, &early, 6);
    // A tenth of a second in, the picture is graded toward 0.3 of itself (under
    // the lighting's own brightening of the lamps' pools).
    const double dim = MeanLuma(early, 0, kHeight), full = MeanLuma(later, 0, kHeight);
    EXPECT_LT(dim, full * 0.6) << dim << " then " << full;
}

}  // namespace
