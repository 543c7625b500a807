// "The way out" drawn by the GL backend once its trigger has sent the
// explosion chaser: a red glow about the chaser, its alpha pulsing between 0.1
// and 0.3 with the chaser's phase. The same frame is drawn again with the glow
// hidden to tell the glow from the level; both are written to test-output/.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "objects/explosion_chaser.hpp"
#include "triggers/trigger_factory.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

TEST(ChaserGlowScreenshot, TheWayOutsChaserGlowsRedByItsPulsingAlpha) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    std::shared_ptr<MapData> record =
        LevelFile::Read(std::string(KAVOX_SOURCE_DIR "/content/levels/06_the_way_out.bytes"));
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(30);
    // The level's "chaser" trigger, run as the level runs it.
    for (const auto& t : record->TriggerList())
        if (t->name == "chaser")
            for (const auto& a : *t->actions) TriggerFactory::CreateAction(a)->Start();
    ExplosionChaser* chaser = ExplosionChaser::Instance();
    ASSERT_NE(chaser, nullptr);
    // Past its one second's wait it presses on, pulses and sits where its
    // latest blast fell.
    e.StepFrames(200);
    ASSERT_GT(chaser->spriteSin, 2.0f);
    ASSERT_FALSE(chaser->Blasts().empty());
    const Image lit = gl_test::Shoot(renderer, "chaser_glow.png");
    const gl_test::View view = gl_test::Now(lit);
    const engine::Vector3 p = chaser->transform().position();
    engine::Transform* glow = chaser->transform().Find("Glow");
    ASSERT_NE(glow, nullptr);
    glow->gameObject().SetActive(false);
    renderer.Render(e);
    const Image plain = gl_test::Shoot(renderer, "chaser_no_glow.png");

    // Its middle: the level under red 0.7 at the pulse's alpha.
    const float a = 0.2f + 0.1f * std::sin(16.0f * chaser->spriteSin);
    const int x = view.X(p.x), y = view.Y(p.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
    const Color32 over = lit.At(x, y), under = plain.At(x, y);
    EXPECT_NEAR(over.r, under.r * (1 - a) + 255 * 0.7f * a, 6.0f);
    EXPECT_NEAR(over.g, under.g * (1 - a), 6.0f);
    EXPECT_NEAR(over.b, under.b * (1 - a), 6.0f);
    // About it, a wide red glow: redder than the level for 30 pixels around.
    int redder = 0, looked = 0;
    for (int dy = -30; dy <= 30; dy += 3)
        for (int dx = -30; dx <= 30; dx += 3) {
            if (dx * dx + dy * dy > 900) continue;
            const int px = x + dx, py = y + dy;
            if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) continue;
            ++looked;
            const Color32 o = lit.At(px, py), u = plain.At(px, py);
            if (o.r - o.g > u.r - u.g + 4) ++redder;
        }
    EXPECT_GT(redder, looked * 8 / 10) << redder << " of " << looked;
}

}  // namespace
