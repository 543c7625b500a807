// "The gull shore" drawn by the GL backend: its bending tree before and while a
// blast's shock wave bends it, and its pit of blood pools calm and then
// rippling once stirred; the soldier in the hollow torn apart, his blood
// soaking into the earth about him and sending the beetle beside him over. The
// pictures go to test-output/ (tree_resting.png, tree_bent.png, pool_calm.png,
// pool_rippling.png, hollow_bloodied.png) to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "engine/render/camera.hpp"
#include "gl_level_engine.hpp"
#include "objects/critters.hpp"
#include "objects/pools.hpp"
#include "objects/vegetation.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"
#include "terrain/blood_seepage.hpp"

namespace {

// Plays one level in a hidden GL window and checks, by counting pixels, that its scenery visibly
// reacts. Each test finds its objects in the running level and points the camera at them with
// Look. The tree and pool tests then turn a world area into a pixel box, read a frame before the
// disturbance, and keep the later frame that differs or leans most. The box depends on where the
// camera stands, so it has to be worked out after Look. The hollow test writes its picture but
// judges the result by the objects' own state.
class NatureScreenshot : public ::testing::Test {
  protected:
    static constexpr int kWidth = 480, kHeight = 270;
    engine::Engine e_;
    engine::Renderer* renderer_ = nullptr;
    // Declared after e_, so it is destroyed first and the scope never outlives its engine.
    std::unique_ptr<engine::Engine::Scope> scope_;

    void SetUp() override {
        if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
        renderer_ = &gl_test::HiddenGlWindow(e_, kWidth, kHeight);
        gl_test::LevelServices(e_);
        scope_ = std::make_unique<engine::Engine::Scope>(e_);
        // The seed is fixed before the level is loaded, so that it already holds while the scene
        // is built.
        RunSeeds::Fix(59);
        LevelSelectionController::LoadFromMapData(LevelFile::Read(
            std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/38_gull_shore.bytes"));
        e_.LoadScene(LevelSceneLayout::kName);
        e_.StepFrames(5);
    }
    // Takes the camera over from its normal following and runs 60 frames for it to arrive. The
    // level plays on during those frames, and control is not handed back.
    void Look(engine::Vector3 at) {
        SortOfFollow::SetControlledByTriggerAction(true);
        SortOfFollow::S().followPos = {at.x, at.y, -10};
        e_.StepFrames(60);
    }
    engine::Image Picture(const char* file) {
        engine::Image img = renderer_->ReadPixels();
        const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(out);
        engine::WritePng(out / file, img);
        return img;
    }
    // The pixel box of a world box around `at` (half sizes in world units).
    struct Box {
        int x0, y0, x1, y1;
    };
    // Reads the camera as it stands now, so a box goes stale once the view moves. With an
    // orthographic size of 135, one unit is 270 / 270 = 1 pixel; a point 16 units above the view's
    // centre lands on row 135 - 16 = 119, and a half height of 40 gives rows 79 to 159. Clipping
    // keeps At inside the picture, and a box wholly off screen leaves the counting loops nothing
    // to visit.
    Box ScreenBox(engine::Vector3 at, float halfW, float halfH) {
        const engine::Vector3 view = e_.Find("Main Camera")->transform().position();
        const float ppu =
            static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize());
        const float cx = kWidth / 2.0f + (at.x - view.x) * ppu;
        const float cy = kHeight / 2.0f - (at.y - view.y) * ppu;  // rows run down
        return {std::max(0, static_cast<int>(cx - halfW * ppu)),
                std::max(0, static_cast<int>(cy - halfH * ppu)),
                std::min(kWidth, static_cast<int>(cx + halfW * ppu)),
                std::min(kHeight, static_cast<int>(cy + halfH * ppu))};
    }
    // Counts pixels whose three channel differences add up to more than 30: 10 + 10 + 10 is not
    // counted, 11 + 10 + 10 is. Both pictures must have the window's size, to which the box was
    // clipped.
    static int Changed(const engine::Image& a, const engine::Image& b, Box box) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Color32 p = a.At(x, y), q = b.At(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++n;
            }
        return n;
    }
    static int Green(const engine::Image& img, Box box) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Color32 c = img.At(x, y);
                // Green must lead both other channels by more than 20: (50, 80, 50) counts, (60,
                // 80, 50) does not.
                if (c.g > 60 && c.g > c.r + 20 && c.g > c.b + 20) ++n;
            }
        return n;
    }
};

TEST_F(NatureScreenshot, ABlastsShockWaveBendsTheShoresTree) {
    TreeFoliage* tree = nullptr;
    for (auto* t : e_.FindObjectsOfType<TreeFoliage>(true))
        if (t->bone) tree = t;
    ASSERT_NE(tree, nullptr) << "the shore has its bending tree";
    const engine::Vector3 crown = tree->frontFoliage->transform().position();
    Look(crown - engine::Vector3{0, 16, 0});
    const Box box = ScreenBox(crown, 48, 40);
    const engine::Image resting = Picture("tree_resting.png");
    ASSERT_TRUE(tree->resting);
    EXPECT_GT(Green(resting, box), 300) << "the crown is in the picture";

    // A blast 120 to the right on the ground: the shock wave bends the tree
    // away from it, to the left.
    Map::ShakeTrees(tree->x + 120.0f, tree->y, 256.0f, 256.0f, 60.0f);
    float most = 0.0f;
    engine::Image bent = resting;
    for (int i = 0; i < 90; ++i) {
        e_.StepFrames(1);
        // Only a new peak above 4 degrees is read back. Offsets of 3, 4.5, 4.2 and 5.1 would store
        // the second and then the fourth frame. If the tree never passes 4, bent stays the resting
        // picture and the pixel count below is 0.
        if (tree->angleOffset > most) {
            most = tree->angleOffset;
            if (most > 4.0f) bent = renderer_->ReadPixels();
        }
    }
    std::printf("the tree bent %.1f degrees\n", most);
    EXPECT_GT(most, 4.0f);
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    engine::WritePng(out / "tree_bent.png", bent);
    const int moved = Changed(resting, bent, box);
    std::printf("crown pixels moved %d\n", moved);
    EXPECT_GT(moved, 150) << "the bent crown is drawn elsewhere";
}

TEST_F(NatureScreenshot, AStirredPoolRipplesOnScreen) {
    DoodadBloodPool* pool = nullptr;
    // Keeps the leftmost pool, from which the view and the box are then measured.
    for (auto* p : e_.FindObjectsOfType<DoodadBloodPool>())
        if (!pool || p->transform().position().x < pool->transform().position().x) pool = p;
    ASSERT_NE(pool, nullptr) << "the shore's pit holds pools";
    const engine::Vector3 at = pool->transform().position() + engine::Vector3{16, 0, 0};
    Look(at);
    const Box box = ScreenBox(at, 22, 8);  // the pit's three pools only
    const engine::Image calm = Picture("pool_calm.png");
    e_.StepFrames(6);
    // Sets the noise level: without a stir, six frames may change fewer than 10 pixels, so the
    // more than 20 asked for below must come from the stirring.
    EXPECT_LT(Changed(calm, renderer_->ReadPixels(), box), 10) << "a calm pool stands still";
    for (auto* p : e_.FindObjectsOfType<DoodadBloodPool>()) p->Jiggle();
    int most = 0;
    engine::Image rippling = calm;
    for (int i = 0; i < 20; ++i) {
        e_.StepFrames(1);
        engine::Image now = renderer_->ReadPixels();
        const int n = Changed(calm, now, box);
        // Every frame is compared with the calm one, not with the frame before, and the one
        // furthest from it is kept for the file.
        if (n > most) {
            most = n;
            rippling = std::move(now);
        }
    }
    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    engine::WritePng(out / "pool_rippling.png", rippling);
    std::printf("pool pixels moved %d\n", most);
    EXPECT_GT(most, 20) << "the surface moves";
    EXPECT_TRUE(pool->disturbed);
}

TEST_F(NatureScreenshot, ABloodyDeathInTheHollowSoaksTheEarthAndKnocksTheBeetle) {
    Mook* soldier = nullptr;
    const float hollowX = Map::GetCenterPosition(45, 3).x;
    // Accepts a soldier within 24 units of the centre of column 45; if several qualify, the last
    // one found is used.
    for (auto* m : e_.FindObjectsOfType<Mook>())
        if (std::abs(m->x - hollowX) < 24.0f) soldier = m;
    ASSERT_NE(soldier, nullptr) << "a soldier waits in the hollow";
    PissBug* bug = nullptr;
    for (auto* b : e_.FindObjectsOfType<PissBug>())
        if (std::abs(b->transform().position().x - Map::GetCenterPosition(44, 3).x) < 1.0f) bug = b;
    ASSERT_NE(bug, nullptr);
    Look(Map::GetCenterPosition(45, 4));
    // Torn apart over the beetle: his blood rains down on it.
    soldier->SetXY(bug->transform().position().x, soldier->y);
    soldier->SetPosition();
    e_.StepFrames(1);
    soldier->Gib(DamageType::Explosion, 0.0f, 100.0f);
    e_.StepFrames(120);
    Picture("hollow_bloodied.png");
    // The earth about the hollow (its floor, walls and roof) soaked some up.
    float soaked = 0.0f;
    for (auto* p : e_.FindObjectsOfType<BloodSeepage>()) {
        const engine::Vector3 at = p->transform().position();
        // Counts seepage less than 64 units to either side of the hollow's centre and below the
        // centre of row 7, with no lower limit. The largest counter is kept, so one soaked patch
        // is enough to pass.
        if (std::abs(at.x - hollowX) < 64.0f && at.y < Map::GetCenterPosition(45, 7).y)
            soaked = std::max(soaked, p->bloodCounter);
    }
    std::printf("most seepage shown by the hollow %.3f\n", soaked);
    EXPECT_GT(soaked, 0.0f);
    EXPECT_TRUE(bug->hasBeenknocked) << "the spray came down on the beetle";
}

}  // namespace
