// The rift's blood waterfall, drawn by the GL backend: a column of red from the
// rock ledge down to the ground, scrolling. The picture goes to
// test-output/blood_waterfall.png to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/random/run_seeds.hpp"
#include "effects/small/blood_waterfall.hpp"
#include "engine/render/camera.hpp"
#include "gl_level_engine.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {

// Blood-red pixels (deep, saturated red: not the hell's brown-red sky) in
// columns [x0, x1) of the picture.
int RedPixels(const engine::Image& img, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const engine::Color32 c = img.At(x, y);
            if (c.r > 90 && 5 * c.g < c.r && 5 * c.b < c.r) ++n;
        }
    return n;
}

TEST(BloodWaterfallScreenshot, TheRiftsFallPoursRedFromTheLedgeToTheGround) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    RunSeeds::Fix(59);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/07_the_rift.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(5);
    auto* source = e.FindObjectOfType<BloodWaterfallSource>();
    ASSERT_NE(source, nullptr) << "the rift has its waterfall";
    ASSERT_GE(source->waterFallPieces.size(), 5u);
    // Hold the camera on the fall.
    const engine::Vector3 at = source->transform().position() - engine::Vector3{0, 48, 0};
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::S().followPos = {at.x, at.y, -10};
    e.StepFrames(60);
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 view = cam->transform().position();
    const engine::Image img = renderer.ReadPixels();
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "blood_waterfall.png", img);

    const float pixelsPerUnit =
        static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize());
    const int px = static_cast<int>(kWidth / 2.0f + (at.x - view.x) * pixelsPerUnit);
    const int half = static_cast<int>(8 * pixelsPerUnit);
    const int inFall = RedPixels(img, px - half, px + half);
    const int beside = RedPixels(img, px + 3 * half, px + 5 * half);
    std::printf("red in the fall %d, beside it %d\n", inFall, beside);
    // Five cells of the fall at least, mostly red; far less beside it.
    EXPECT_GT(inFall, static_cast<int>(5 * 16 * 16 * pixelsPerUnit * pixelsPerUnit * 0.5f));
    EXPECT_GT(inFall, 4 * beside);

    // It scrolls: a moment later the fall's pixels have moved.
    e.StepFrames(10);
    const engine::Image later = renderer.ReadPixels();
    int moved = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = std::max(0, px - half); x < std::min(img.width, px + half); ++x)
            if (img.At(x, y).r != later.At(x, y).r) ++moved;
    EXPECT_GT(moved, 100);
}

}  // namespace
