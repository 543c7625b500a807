// A barrel on its fuse in the first shipped level, drawn by the GL backend: in
// a blink of its warning its red paint is burnt bright, between blinks it is
// its own again. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/propane_block.hpp"

namespace {

// How many screen pixels within `pixels` of a point are of the barrel's own
// red (its paint, not the yellow and orange of the fuse's flames).
int RedPixels(const engine::Image& shot, engine::Vector3 screenPoint, float pixels) {
    int n = 0;
    const int cx = static_cast<int>(screenPoint.x);
    const int cy = shot.height - static_cast<int>(screenPoint.y);
    const int r = static_cast<int>(pixels);
    for (int y = cy - r; y < cy + r; ++y)
        for (int x = cx - r; x < cx + r; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const engine::Color32 c = shot.At(x, y);
            if (c.r > 150 && c.g < 90 && c.b < 90) ++n;
        }
    return n;
}

TEST(BarrelWarningScreenshots, AFusedBarrelBlinksBrightBeforeItsBlast) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& renderer = gl_test::PlayFirstLevel(e, 640, 360);
    if (HasFailure()) return;
    e.StepFrames(40);
    BarrelBlock* barrel = nullptr;
    for (BarrelBlock* b : e.FindObjectsOfType<BarrelBlock>())
        if (!dynamic_cast<PropaneBlock*>(b) && !b->destroyed &&
            SortOfFollow::IsItSortOfVisible(b->x, b->y, 0, 0))
            barrel = b;
    ASSERT_NE(barrel, nullptr) << "no barrel in view";
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Half a block, in pixels.
    const float half = (cam->WorldToScreenPoint({barrel->x + 8, barrel->y, 0}).x -
                        cam->WorldToScreenPoint({barrel->x, barrel->y, 0}).x);
    ASSERT_GT(half, 2.0f);

    barrel->delayExplosionTime = 2.0f;
    barrel->Damage(DamageObject(1, DamageType::Fire, 0, 0, 0, 0, nullptr));
    for (int f = 0; f < 200 && !barrel->warningOn; ++f) e.StepFrames(1);
    ASSERT_TRUE(barrel->warningOn);
    renderer.Render(e);
    const engine::Image blink = gl_test::Shoot(renderer, "barrel_warning_blink.png");
    const engine::Vector3 at = cam->WorldToScreenPoint({barrel->x, barrel->y, 0});
    for (int f = 0; f < 20 && barrel->warningOn; ++f) e.StepFrames(1);
    ASSERT_FALSE(barrel->warningOn);
    ASSERT_FALSE(barrel->Exploded());
    renderer.Render(e);
    const engine::Image dark = gl_test::Shoot(renderer, "barrel_warning_dark.png");
    const engine::Vector3 at2 = cam->WorldToScreenPoint({barrel->x, barrel->y, 0});
    const int lit = RedPixels(blink, at, half), own = RedPixels(dark, at2, half);
    EXPECT_GT(own, 10) << "the barrel's paint between blinks";
    EXPECT_LT(lit * 3, own) << "burnt bright in a blink: lit " << lit << ", own " << own;
}

}  // namespace
