// A drop falling from under the village's first hut roof, drawn by the GL
// backend: in the strip under the drip nothing changes while it holds, and a
// pale drop of water shows there once it lets one fall. The pictures are
// written to test-output/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/random/run_seeds.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/map.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/ceiling_drips.hpp"
#include "units/character_controller.hpp"

namespace {

constexpr int kWidth = 480, kHeight = 270;

struct Screen {
    engine::Vector3 view;
    float ppu;
    int X(float x) const { return static_cast<int>(kWidth / 2.0f + (x - view.x) * ppu); }
    int Y(float y) const { return static_cast<int>(kHeight / 2.0f - (y - view.y) * ppu); }
};

// Pixels of the world box (x0, y0)-(x1, y1) that differ between a and b; with
// `pale`, only those b draws in a pale, bluish colour (water's, not blood's).
int Changed(const engine::Image& a, const engine::Image& b, const Screen& s, float x0, float y0,
            float x1, float y1, bool pale = false) {
    int n = 0;
    for (int y = std::max(0, s.Y(y1)); y < std::min(a.height, s.Y(y0)); ++y)
        for (int x = std::max(0, s.X(x0)); x < std::min(a.width, s.X(x1)); ++x) {
            const engine::Color32 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
            n += !pale || (q.b >= q.r && q.b > 120);
        }
    return n;
}

}  // namespace

TEST(DripScreenshot, ADropFallsFromUnderTheVillagesFirstHutRoof) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    // The same run every time: the drips' places and the soldiers' walks.
    RunSeeds::Fix(58);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/08_village.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::ForcePosition({Map::GetBlockCenterX(11), 72, -10});
    // Past the start's banners.
    e.StepFrames(300);

    // The first hut's drip farthest from any unit; the others hold.
    CeilingDripSpawner* drip = nullptr;
    float clear = 0.0f;
    for (CeilingDripSpawner* d : e.FindObjectsOfType<CeilingDripSpawner>()) {
        d->delay = 1000.0f;
        d->timer = 0.0f;
        const float x = d->transform().position().x;
        if (x > Map::GetBlockCenterX(14)) continue;
        float nearest = 1e9f;
        for (TestMarvadiAnim* u : e.FindObjectsOfType<TestMarvadiAnim>())
            nearest = std::min(nearest, std::abs(u->x - x));
        if (nearest > clear) {
            clear = nearest;
            drip = d;
        }
    }
    ASSERT_NE(drip, nullptr) << "the first hut's roof drips";
    ASSERT_GT(clear, 12.0f) << "a drip with nobody under it";
    // Closer on the hut: 120 units from the top of the picture to the bottom
    // (the view's centre stays 227 or more from the level's left edge).
    SortOfFollow::SetZoomLevel(60.0f / CameraController::DefaultOrthographicSize());
    e.StepFrames(60);
    SortOfFollow::ForcePosition({Map::GetBlockCenterX(11), 64, -10});
    e.StepFrames(2);
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    const Screen s{
        cam->transform().position(),
        static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize())};
    // The strip under the drip, from under the hanging sacks down to the floor.
    const engine::Vector3 at = drip->transform().position();
    const float x0 = at.x - 4.0f, x1 = at.x + 4.0f, y0 = 42.0f, y1 = 70.0f;

    const engine::Image before = gl_test::Shoot(renderer, "drip_before.png");
    int still = 0;
    for (int f = 0; f < 30; ++f) {
        e.StepFrames(1);
        still = std::max(still, Changed(before, renderer.ReadPixels(), s, x0, y0, x1, y1));
    }
    EXPECT_EQ(still, 0) << "nothing moves under the drip while it holds";

    // Now it lets one drop fall.
    drip->timer = drip->delay;
    const int drops = drip->drops;
    int shown = 0, best = 0;
    engine::Image falling;
    for (int f = 0; f < 60; ++f) {
        e.StepFrames(1);
        const engine::Image now = renderer.ReadPixels();
        if (const int n = Changed(before, now, s, x0, y0, x1, y1); n > best) {
            best = n;
            falling = now;
        }
        shown += best > 0;
    }
    EXPECT_EQ(drip->drops, drops + 1);
    EXPECT_GT(best, 0) << "the drop shows in the strip under the drip";
    EXPECT_EQ(Changed(before, falling, s, x0, y0, x1, y1, true), best) << "a pale drop of water";
    if (best > 0) {
        const auto out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
        engine::WritePng(out / "drip_falling.png", falling);
        // The hut's inside round the drip, four times as large.
        const int left = s.X(at.x - 24.0f), top = s.Y(96.0f);
        const int w = s.X(at.x + 24.0f) - left, h = s.Y(36.0f) - top;
        engine::Image close(4 * w, 4 * h);
        for (int y = 0; y < 4 * h; ++y)
            for (int x = 0; x < 4 * w; ++x) close.Set(x, y, falling.At(left + x / 4, top + y / 4));
        engine::WritePng(out / "drip_falling_close.png", close);
    }
    std::printf("drip at %.0f, %.0f: %d pixels of the drop at most, over %d frames\n", at.x, at.y,
                best, shown);
}
