// "The oil works" drawn by the GL backend: a shot pipe's oil lying on the
// earth, then burning; and a propane tank in flight on its jet. The frames are
// written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "objects/oil_particle.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/pipe_block.hpp"
#include "terrain/propane_block.hpp"

namespace {

using engine::Color32;
using engine::Image;
using World::Doodads::DoodadOilParticle;

constexpr int kWidth = 480, kHeight = 270;

// Fiery pixels (bright orange to yellow) inside the box, rows from the top.
int Fire(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const Color32 c = img.At(x, y);
            n += c.r > 200 && c.g > 60 && c.g < 230 && c.b < 140 && c.r - c.b > 110;
        }
    return n;
}

struct Screen {
    engine::Vector3 view;
    float ppu;
    int X(float x) const { return static_cast<int>(kWidth / 2.0f + (x - view.x) * ppu); }
    int Y(float y) const { return static_cast<int>(kHeight / 2.0f - (y - view.y) * ppu); }
};

TEST(OilScreenshots, AShotPipesOilBurnsOnTheEarthAndAPropaneTankFliesOnItsJet) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/09_oil_works.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    // The view over the pipeline and the tank beyond it.
    SortOfFollow::SetControlledByTriggerAction(true);
    SortOfFollow::ForcePosition({24.0f * 16.0f, 6.0f * 16.0f, -10.0f});
    e.StepFrames(10);
    engine::GameObject* cam = e.Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    const Screen s{
        cam->transform().position(),
        static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize())};

    auto* pipe = dynamic_cast<PipeBlock*>(Map::GetBlock(23, 5));
    ASSERT_NE(pipe, nullptr);
    pipe->Damage(DamageObject(1, DamageType::Bullet, 100, 0, pipe->x, pipe->y, nullptr));
    e.StepFrames(100);
    ASSERT_EQ(DoodadOilParticle::All().size(), 20u);
    Block* oily = nullptr;
    float minX = 1e9f, maxX = -1e9f, topY = -1e9f;
    for (DoodadOilParticle* b : DoodadOilParticle::All()) {
        if (!oily) oily = b->StuckBlock();
        minX = std::min(minX, b->x);
        maxX = std::max(maxX, b->x);
        topY = std::max(topY, b->y);
    }
    ASSERT_NE(oily, nullptr);
    const Image lying = gl_test::Shoot(renderer, "oil_lying.png");
    const int x0 = s.X(minX) - 12, x1 = s.X(maxX) + 12, y0 = s.Y(topY) - 30, y1 = s.Y(topY) + 8;
    const int before = Fire(lying, x0, y0, x1, y1);

    oily->ForceBurn();
    e.StepFrames(24);
    const Image burning = gl_test::Shoot(renderer, "oil_burning.png");
    const int lit = Fire(burning, x0, y0, x1, y1);
    std::printf("oil: fire pixels %d lying, %d burning\n", before, lit);
    EXPECT_GT(lit, before + 40) << "flames over the oil";

    auto* tank = dynamic_cast<PropaneBlock*>(Map::GetBlock(28, 5));
    ASSERT_NE(tank, nullptr);
    const float tx = tank->x, ty = tank->y;
    tank->Launch();
    e.StepFrames(30);
    ASSERT_TRUE(tank->flying);
    const Image flying = gl_test::Shoot(renderer, "propane_flying.png");
    // The jet's flames in the column over where it stood, a cell and more up.
    const int jet = Fire(flying, s.X(tx) - 12, s.Y(tank->y) - 10, s.X(tx) + 12, s.Y(ty + 24.0f));
    std::printf("propane: at %.0f above its place, jet fire pixels %d\n", tank->y - ty, jet);
    EXPECT_GT(tank->y, ty + 32.0f);
    EXPECT_GT(jet, 10) << "its jet burns under it";
}

}  // namespace
