// The valley's alarm drawn by the GL backend: the flash its wail floods over
// the hillside pops white over the cells it reaches, with no flames. The view
// over the alarm is shot just before a wail and again as its flood spreads; the
// frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "ai/alarm_system.hpp"
#include "gl_level_engine.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/flash_bang_explosion.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// The live blasts' cells, the starting ones (which show nothing) left out.
std::set<std::pair<int, int>> Flooded(engine::Engine& e) {
    std::set<std::pair<int, int>> cells;
    for (auto* b : e.FindObjectsOfType<FlashBangExplosion>())
        for (const auto& p : b->Reached())
            if (p.directionCollumn != 0 || p.directionRow != 0) cells.insert({p.collumn, p.row});
    return cells;
}

}  // namespace

TEST(GridBlastScreenshots, TheValleysAlarmPopsWhiteOverTheCellsItFloodsWithoutFlames) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(2);
    AlarmSystem* alarm = e.FindObjectOfType<AlarmSystem>();
    ASSERT_NE(alarm, nullptr);
    const engine::Vector3 at = alarm->transform().position();
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::ForcePosition({at.x, at.y, -10});
    // Past the first wail's looks; then the last frame before the next wail.
    e.StepFrames(150);
    ASSERT_TRUE(Flooded(e).empty()) << "the first flood has ended";
    const int wails = alarm->wails;
    Image before;
    for (int g = 0; g < 60 * 4 && alarm->wails == wails; ++g) {
        before = renderer.ReadPixels();
        e.StepFrames(1);
    }
    ASSERT_GT(alarm->wails, wails) << "a wail every 3 s";
    const auto out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "alarm_before.png", before);
    // The flood spreads a ring every 0.06 s: shot a quarter of a second in.
    e.StepFrames(15);
    const std::set<std::pair<int, int>> cells = Flooded(e);
    const Image during = gl_test::Shoot(renderer, "alarm_flash.png");
    ASSERT_GT(cells.size(), 8u) << "the wail floods its flash";
    const gl_test::View v = gl_test::Now(during);

    // Each cell's spot, 4 above its bottom edge: whiter than before?
    int seen = 0, whiter = 0;
    for (auto [c, r] : cells) {
        const int cx = v.X(16.0f * c), cy = v.Y(16.0f * r - 4.0f);
        if (cx < 3 || cy < 3 || cx >= kWidth - 3 || cy >= kHeight - 3) continue;
        ++seen;
        int gain = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                const Color32 a = before.At(x, y), b = during.At(x, y);
                const int d = (b.r + b.g + b.b) - (a.r + a.g + a.b);
                gain = std::max(gain, d);
            }
        whiter += gain > 90;
    }
    ASSERT_GT(seen, 8) << "the flood is in view";
    EXPECT_GT(whiter * 2, seen) << "most of its cells pop white";
    // Flames: strong orange, red well over blue, that the view lacked before.
    int flames = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto orange = [](Color32 c) {
                return c.r > 200 && c.g > 60 && c.g < 170 && c.b < 60;
            };
            flames += orange(during.At(x, y)) && !orange(before.At(x, y));
        }
    EXPECT_LT(flames, 20) << "no flames over the flood";
}
