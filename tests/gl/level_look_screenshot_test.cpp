// The level's look as a whole drawn by the GL backend: a level whose record
// asks for bloom glows by its intensity over what lies above its threshold,
// and not at all below post-effects level 1; a level that asks for vignetting
// darkens its corners; the heroes' steroids drain the colours into the cold
// slow-time tint; the desert's lens flare brightens its sky; the duel's sun
// stands in its sky. Each is compared with the same level drawn plainly (or
// played in another game); the frames are written to test-output/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map_data.hpp"
#include "persistence/view_options_source.hpp"
#include "players/hero_controller.hpp"
#include "presentation/backdrop/placed_parallax_layers.hpp"
#include "presentation/camera/view_options.hpp"
#include "presentation/weather/light_flare.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

struct Run {
    std::function<void(MapData&)> record;  // the level's record, changed before it loads
    bool postEffects = true;
    std::function<void()> before;  // run `lead` frames before the shot
    int lead = 0;
};

// The first level after two seconds, with its record changed so.
Image Shot(const Run& run, const char* name) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    ViewOptions::SetSource(run.postEffects ? nullptr : +[] {
        ViewOptions o;
        o.cameraPostFXLevel = 0;
        return o;
    });
    std::shared_ptr<MapData> level =
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/01_first_steps.bytes"));
    if (run.record) run.record(*level);
    LevelSelectionController::LoadFromMapData(level);
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(120 - run.lead);
    if (run.before) run.before();
    e.StepFrames(run.lead);
    view_options_source::Install();
    return gl_test::Shoot(renderer, name);
}

double MeanLuma(const Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = img.At(x, y);
            sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST(LevelLookScreenshots, ALevelsBloomAddsWhatLiesAboveTheThresholdOnlyWithPostEffects) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    // By day the bloom aims at intensity 1 and threshold 0.4; the record's
    // factors of 1 start it there.
    const auto bloom = [](MapData& d) {
        d.bloomEffect = true;
        d.bloomEffectM = 1.0f;
        d.bloomThresholdM = 1.0f;
    };
    const Image plain = Shot({}, "look_plain.png");
    const Image glow = Shot({bloom}, "look_bloom.png");
    const Image gated = Shot({bloom, false}, "look_bloom_no_post_effects.png");
    // Where the picture is smooth (its blurred bright part is its own), each
    // channel c becomes c + (c − 0.4) × 1 where above the threshold.
    int smooth = 0, matched = 0, raised = 0;
    for (int y = 4; y < kHeight - 4; ++y)
        for (int x = 4; x < kWidth - 4; ++x) {
            const Color32 c = plain.At(x, y);
            bool flat = true;
            for (int dy = -4; dy <= 4 && flat; dy += 2)
                for (int dx = -4; dx <= 4 && flat; dx += 2) {
                    const Color32 n = plain.At(x + dx, y + dy);
                    flat = std::abs(n.r - c.r) < 3 && std::abs(n.g - c.g) < 3 &&
                           std::abs(n.b - c.b) < 3;
                }
            if (!flat) continue;
            ++smooth;
            const auto expect = [](int v) { return std::min(255, v + std::max(0, v - 102)); };
            const Color32 b = glow.At(x, y);
            if (std::abs(b.r - expect(c.r)) <= 8 && std::abs(b.g - expect(c.g)) <= 8 &&
                std::abs(b.b - expect(c.b)) <= 8)
                ++matched;
            if (b.r + b.g + b.b > c.r + c.g + c.b + 30) ++raised;
        }
    ASSERT_GT(smooth, 2000) << "the level has smooth stretches (its sky)";
    EXPECT_GT(matched, smooth * 8 / 10) << matched << " of " << smooth;
    EXPECT_GT(raised, smooth / 4) << "the sky lies above 0.4 and glows";
    // Below post-effects level 1 the level draws as if it had no bloom.
    EXPECT_NEAR(MeanLuma(gated, 0, 0, kWidth, kHeight), MeanLuma(plain, 0, 0, kWidth, kHeight),
                1.0);
    EXPECT_GT(MeanLuma(glow, 0, 0, kWidth, kHeight), MeanLuma(plain, 0, 0, kWidth, kHeight) + 10);
}

TEST(LevelLookScreenshots, ALevelsVignettingDarkensItsCornersAndLeavesItsMiddle) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Image plain = Shot({}, "look_plain.png");
    const Image vignette =
        Shot({[](MapData& d) { d.vignettingEffect = true; }}, "look_vignetting.png");
    const int m = 24;
    const double corner =
        MeanLuma(vignette, 0, 0, m, m) + MeanLuma(vignette, kWidth - m, 0, kWidth, m);
    const double cornerPlain =
        MeanLuma(plain, 0, 0, m, m) + MeanLuma(plain, kWidth - m, 0, kWidth, m);
    EXPECT_LT(corner, cornerPlain * 0.75);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_NEAR(MeanLuma(vignette, cx - 40, cy - 30, cx + 40, cy + 30),
                MeanLuma(plain, cx - 40, cy - 30, cx + 40, cy + 30), 1.0);
}

// How far red and green stand apart, on average: far in the grass and the
// earth, near in a drained picture.
double MeanRedGreen(const Image& img) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) sum += std::abs(img.At(x, y).r - img.At(x, y).g);
    return sum / (img.width * img.height);
}

TEST(LevelLookScreenshots, TheHeroesSteroidsDrainTheColoursIntoTheColdSlowTimeTint) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const Image plain = Shot({}, "look_plain.png");
    // The steroids' tint of 0.4 s is full from an eighth of a second until its
    // last quarter of the game's time, which runs at about a third of its pace
    // meanwhile: 24 frames in, it is full.
    const Image slow = Shot({nullptr, true, [] { HeroController::AllVeksUseSteroids(); }, 24},
                            "look_slow_time.png");
    EXPECT_LT(MeanRedGreen(slow), MeanRedGreen(plain) * 0.5);
    // Cold: blue gains on red.
    double bluePlain = 0, blueSlow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bluePlain += plain.At(x, y).b - plain.At(x, y).r;
            blueSlow += slow.At(x, y).b - slow.At(x, y).r;
        }
    EXPECT_GT(blueSlow / (kWidth * kHeight), bluePlain / (kWidth * kHeight) + 10);
}

TEST(LevelLookScreenshots, TheDesertsLensFlareBrightensItsSkyByItsAlpha) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/21_sandstorm.bytes")));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(30);
    engine::Transform* flare =
        e.FindObjectOfType<PlacedParallaxLayers>()->PlacedSky()->transform().Find("Sky/Lens flare");
    ASSERT_NE(flare, nullptr);
    auto* look = flare->gameObject().GetComponent<LightFlare>();
    ASSERT_NE(look, nullptr);
    const float alpha = look->AlphaAt(std::abs(flare->localPosition().x - look->startX));
    ASSERT_FLOAT_EQ(alpha, 0.3f) << "near its start it is at its clearest";
    const Image lit = gl_test::Shoot(renderer, "look_lens_flare.png");
    const gl_test::View view = gl_test::Now(lit);
    const engine::Vector3 p = flare->position();
    flare->gameObject().SetActive(false);
    renderer.Render(e);
    const Image plain = gl_test::Shoot(renderer, "look_no_lens_flare.png");
    // Added over the sky: its warm white (1, 0.92, 0.7) times its alpha.
    const int x = view.X(p.x), y = view.Y(p.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
    const Color32 over = lit.At(x, y), under = plain.At(x, y);
    EXPECT_NEAR(over.r, std::min(255.0f, under.r + 255 * alpha), 8.0f);
    EXPECT_NEAR(over.g, std::min(255.0f, under.g + 255 * 0.92f * alpha), 8.0f);
    EXPECT_NEAR(over.b, std::min(255.0f, under.b + 255 * 0.7f * alpha), 8.0f);
}

// An arena drawn after a second in the given game; the sun's place in the
// picture, and the picture.
struct ArenaShot {
    Image image;
    int x = 0, y = 0;
};
ArenaShot Arena(GameMode mode, const char* name) {
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    GameModeController::SetGameMode(mode);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/30_arena_pit.bytes")));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(60);
    ArenaShot shot;
    shot.image = gl_test::Shoot(renderer, name);
    const gl_test::View view = gl_test::Now(shot.image);
    const engine::Transform* sun =
        e.FindObjectOfType<PlacedParallaxLayers>()->PlacedSky()->transform().Find("Sky/Duel sun");
    if (sun) {
        shot.x = view.X(sun->position().x);
        shot.y = view.Y(sun->position().y);
    }
    GameModeController::SetGameMode(GameMode::Campaign);
    return shot;
}

TEST(LevelLookScreenshots, TheDuelsLowSunGlowsOrangeInItsSkyAndNowhereElse) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const ArenaShot duel = Arena(GameMode::VekDown, "look_duel_sun.png");
    const ArenaShot other = Arena(GameMode::DeathMatch, "look_no_duel_sun.png");
    ASSERT_TRUE(duel.x > 10 && duel.x < kWidth - 10 && duel.y > 10 && duel.y < kHeight - 10)
        << duel.x << ", " << duel.y;
    // About its place: orange (1, 0.62, 0.25), red well above blue, though the
    // level's clouds may pass before its middle.
    const auto warmest = [](const Image& img, int x0, int y0) {
        int most = -255;
        for (int y = std::max(0, y0 - 25); y < std::min(kHeight, y0 + 25); ++y)
            for (int x = std::max(0, x0 - 25); x < std::min(kWidth, x0 + 25); ++x)
                most = std::max(most, img.At(x, y).r - img.At(x, y).b);
        return most;
    };
    EXPECT_GT(warmest(duel.image, duel.x, duel.y), 100);
    EXPECT_LT(warmest(other.image, duel.x, duel.y), 40) << "no sun outside the duel";
}

}  // namespace
