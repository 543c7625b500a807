// A scripted explosion in a shipped level, drawn by the GL backend frame by
// frame: fire first, then smoke, debris flying out and the ground wave's dust
// running along the ground. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "effects/effects_controller.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "test_support.hpp"

namespace {

using engine::Color32;
using engine::Image;

struct Counts {
    int fire = 0, smoke = 0, debris = 0, changed = 0;
};

struct Box {
    int x0, y0, x1, y1;  // rows counted from the top
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Pixels of the picture within `in` but not `out` that are fiery (bright orange
// to yellow), smoky (grey, and new), debris (new dark brown specks) or differ
// from `before`.
Counts Count(const Image& img, const Image& before, Box in, Box out = {0, 0, 0, 0}) {
    Counts n;
    for (int y = std::max(0, in.y0); y < std::min(img.height, in.y1); ++y)
        for (int x = std::max(0, in.x0); x < std::min(img.width, in.x1); ++x) {
            if (out.Holds(x, y)) continue;
            const Color32 c = img.At(x, y), b = before.At(x, y);
            const int r = c.r, g = c.g, bl = c.b;
            if (r > 200 && g > 60 && g < 230 && bl < 140 && r - bl > 110) ++n.fire;
            if (std::abs(r - g) < 24 && std::abs(g - bl) < 24 && r > 50 && r < 200 &&
                std::abs(r - b.r) + std::abs(g - b.g) + std::abs(bl - b.b) > 30)
                ++n.smoke;
            const int change = std::abs(r - b.r) + std::abs(g - b.g) + std::abs(bl - b.b);
            if (r + g + bl < 360 && r - bl > 25 && change > 60) ++n.debris;
            if (change > 40) ++n.changed;
        }
    return n;
}

TEST(ExplosionScreenshots, FireSmokeDebrisAndAGroundWaveOverSeveralFrames) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);

    const auto levels = testing_support::ShippedLevels();
    ASSERT_FALSE(levels.empty());
    LevelSelectionController::LoadFromMapData(LevelFile::Read(levels.front()));
    e.LoadScene(LevelSceneLayout::kName);
    // Closer than the game's view (180 units high, not 255): the counts below
    // were measured at that size.
    SortOfFollow::SetZoomLevel(180.0f / (2.0f * CameraController::DefaultOrthographicSize()));
    e.StepFrames(10);

    // The blast on open ground near the middle of the view: earth with sky above.
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 view = cam->transform().position();
    auto openGround = [](int c, int& top) {
        for (top = Map::GetRow(0); top < 40 && Map::IsBlockSolid(c, top); ++top) {
        }
        for (int r = top; r < top + 8; ++r)
            if (Map::IsBlockSolid(c, r)) return false;
        return top > 0;
    };
    int col = -1, row = 0;
    for (int d = 0; d < 12 && col < 0; ++d)
        for (int c : {Map::GetCollumn(view.x) - d, Map::GetCollumn(view.x) + d}) {
            int top = 0, topL = 0, topR = 0;
            if (openGround(c, top) && openGround(c - 1, topL) && openGround(c + 1, topR) &&
                top == topL && top == topR) {
                col = c;
                row = top;
                break;
            }
        }
    ASSERT_GE(col, 0) << "no open ground in view";
    const float x = 16.0f * static_cast<float>(col), y = 16.0f * static_cast<float>(row) - 6.0f;

    const Image before = renderer.ReadPixels();
    EffectFeedback::Get().Explosion(x, y, 8, 8, 64, 1, 60, 0.5f, 0.5f, true);
    EffectsController::CreateStoneShrapnel(x, y + 6, 6, 12);
    EffectsController::CreateDirtParticles(x, y + 6, 30, 6, 180, 0, 120);
    EffectsController::CreateExplosionRangePop(x, y, 0, 64);

    // The blast's place in the picture.
    const float pixelsPerUnit =
        static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize());
    const int px = static_cast<int>(static_cast<float>(kWidth) / 2 + (x - view.x) * pixelsPerUnit);
    const int py = static_cast<int>(270.0f / 2 - (y - view.y) * pixelsPerUnit);
    const int near = static_cast<int>(28 * pixelsPerUnit),
              far = static_cast<int>(120 * pixelsPerUnit);

    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "explosion_0.png", before);
    struct Shot {
        int frame;
        Counts blast, ground, around;
    };
    std::vector<Shot> shots;
    int frame = 0;
    for (int at : {3, 10, 20, 35, 60}) {
        e.StepFrames(at - frame);
        frame = at;
        const Image img = renderer.ReadPixels();
        engine::WritePng(out / ("explosion_" + std::to_string(at) + ".png"), img);
        const Box blast{px - near, py - 2 * near, px + near, py + near / 2};
        Shot s{at, Count(img, before, blast), {}, {}};
        // The ground either side, beyond the fireball: the wave's dust.
        s.ground = Count(img, before, {px - far, py - near / 2, px + far, py + near / 3}, blast);
        // Above the ground, beyond the fireball: flying debris.
        s.around = Count(img, before, {0, 0, img.width, py - near / 2}, blast);
        shots.push_back(s);
    }
    auto at = [&](int f) -> const Shot& {
        for (const Shot& s : shots)
            if (s.frame == f) return s;
        return shots.front();
    };
    for (const Shot& s : shots)
        std::printf("frame %d: fire %d smoke %d changed %d, ground %d, debris above %d\n", s.frame,
                    s.blast.fire, s.blast.smoke, s.blast.changed, s.ground.changed,
                    s.around.debris);
    // A white-hot flash that turns to fire, then smoke as the fire dies.
    EXPECT_GT(std::max({at(3).blast.fire, at(10).blast.fire, at(20).blast.fire}), 300);
    EXPECT_GT(at(35).blast.smoke, 1000);
    EXPECT_GT(at(35).blast.smoke, 5 * at(3).blast.smoke);
    EXPECT_LT(at(60).blast.fire, 50);
    // Dust runs along the ground either side, and debris flies up and out.
    EXPECT_GT(at(10).ground.changed + at(20).ground.changed, 1000);
    EXPECT_GT(at(20).around.debris + at(35).around.debris, 20);
}

}  // namespace
