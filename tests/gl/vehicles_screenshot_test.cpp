// The vehicles drawn by the GL backend in the shipped truck level: the truck
// driving in to the start, the helicopter coming down over the bank, turning
// and going down in pieces. The frames are written to test-output/ to be
// looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "test_support.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using engine::Color32;
using engine::Image;

constexpr int kWidth = 480, kHeight = 270;

// Pixels near one of the art's colours (the truck's canvas, the helicopter's
// olive) within a box, rows counted from the top.
int CountNear(const Image& img, Color32 colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const Color32 c = img.At(x, y);
            if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 12)
                ++n;
        }
    return n;
}

// Olive pixels in the whole picture, however lit or shaded: green a little
// above red, well above blue (the grass is far greener).
int CountOlive(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Color32 c = img.At(x, y);
            if (c.r > 40 && c.g > c.r + 4 && c.g < c.r + 40 && c.g > c.b + 30) ++n;
        }
    return n;
}

class VehicleScreenshots : public ::testing::Test {
  protected:
    engine::Engine e_;
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path out_ = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";

    void SetUp() override {
        if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
        renderer_ = &gl_test::HiddenGlWindow(e_, kWidth, kHeight);
        gl_test::LevelServices(e_);
        std::filesystem::create_directories(out_);
    }
    void LoadBridge() {
        std::filesystem::path bridge;
        for (const auto& p : testing_support::ShippedLevels())
            if (p.filename() == "02_bridge.bytes") bridge = p;
        ASSERT_FALSE(bridge.empty());
        LevelSelectionController::LoadFromMapData(LevelFile::Read(bridge));
        e_.LoadScene(LevelSceneLayout::kName);
        SortOfFollow::SetZoomLevel(180.0f / (2.0f * CameraController::DefaultOrthographicSize()));
        e_.StepFrames(5);
    }
    // Where a world point lands in the picture (column, row from the top).
    std::pair<int, int> Pixel(float x, float y) const {
        const engine::Camera* cam = engine::Camera::main();
        const engine::Vector3 view = cam->transform().position();
        const float perUnit = static_cast<float>(kHeight) / (2.0f * cam->orthographicSize());
        return {static_cast<int>(kWidth / 2.0f + (x - view.x) * perUnit),
                static_cast<int>(kHeight / 2.0f - (y - view.y) * perUnit)};
    }
    Image Shot(const std::string& name) {
        Image img = renderer_->ReadPixels();
        engine::WritePng(out_ / (name + ".png"), img);
        return img;
    }
};

TEST_F(VehicleScreenshots, TheTruckDrivesInToTheStart) {
    engine::Engine::Scope scope(e_);
    LoadBridge();
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    const engine::Vector3 start = Map::FindStartLocation();
    const Color32 canvas{0x7a, 0x72, 0x50, 255};
    auto [px, py] = Pixel(start.x, start.y + 20.0f);
    const int before = CountNear(Shot("truck_0"), canvas, px - 60, py - 40, px + 60, py + 40);
    Map::CallInHeroTransportAnyway();
    for (int i = 0; i < 300 && !truck->hasEnteredLevel; ++i) e_.Step();
    ASSERT_TRUE(truck->hasEnteredLevel);
    e_.StepFrames(2);
    std::tie(px, py) = Pixel(truck->x, truck->y + 20.0f);
    const int after = CountNear(Shot("truck_in"), canvas, px - 40, py - 30, px + 40, py + 30);
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 100) << "the truck's canvas cover stands at the start";
}

TEST_F(VehicleScreenshots, TheHelicopterComesDownTurnsAndGoesDownInPieces) {
    engine::Engine::Scope scope(e_);
    LoadBridge();
    Helicopter* heli = Map::State().newestHelicopter.get();
    ASSERT_NE(heli, nullptr);
    const engine::Vector3 view = engine::Camera::main()->transform().position();
    // Over the bank left of the bridge (its top is row 6, at 104).
    const engine::Vector2 target{view.x - 40.0f, 104.0f};
    heli->Enter(target, 0.0f);
    e_.StepFrames(240);
    const Color32 olive{0x5a, 0x6b, 0x3a, 255};
    auto [hx, hy] = Pixel(heli->x, heli->y + 20.0f);
    const int body = CountNear(Shot("helicopter_hover"), olive, hx - 40, hy - 30, hx + 40, hy + 30);
    EXPECT_GT(body, 150) << "the body hovers over the bank";

    // Off to the right, over the bridge: it swings round through the nose-on
    // frames; half way it is narrower than side-on.
    heli->targetX = view.x + 40.0f;
    heli->xI = -80.0f;  // drifting left, so it has to turn to face right
    heli->idleFrame = 4;
    heli->StartIdleAnim();
    int narrowest = body;
    for (int i = 0; i < 60 && (heli->isTurning || heli->idleFrame != 0); ++i) {
        e_.Step();
        std::tie(hx, hy) = Pixel(heli->x, heli->y + 20.0f);
        if (heli->isTurning)
            narrowest = std::min(narrowest, CountNear(renderer_->ReadPixels(), olive, hx - 40,
                                                      hy - 30, hx + 40, hy + 30));
    }
    EXPECT_EQ(heli->idleFrame, 0);
    EXPECT_LT(narrowest, body * 3 / 4);

    heli->StartCrashAnim();
    e_.StepFrames(20);
    Shot("helicopter_falling");
    const engine::Ref<Helicopter> wreck = heli;
    for (int i = 0; i < 600 && wreck.get() != nullptr; ++i) e_.Step();
    ASSERT_EQ(wreck.get(), nullptr);
    e_.StepFrames(6);
    // Measured: about 250 olive pixels with its pieces flying, about 100 (the
    // blast's dirt and the level's own) without them.
    EXPECT_GT(CountOlive(Shot("helicopter_pieces")), 170) << "its pieces fly about";
}

}  // namespace
