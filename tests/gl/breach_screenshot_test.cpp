// "The breach" drawn by the GL backend: the cliff face at the plateau's edge
// before its alien attack and while the face huggers climb it. The pictures go
// to test-output/ (breach_cliff.png, breach_huggers.png) to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/random/run_seeds.hpp"
#include "engine/render/camera.hpp"
#include "gl_level_engine.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/face_hugger.hpp"

namespace {

class BreachScreenshot : public ::testing::Test {
  protected:
    static constexpr int kWidth = 480, kHeight = 270;
    engine::Engine e_;
    engine::Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Engine::Scope> scope_;

    void SetUp() override {
        if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
        renderer_ = &gl_test::HiddenGlWindow(e_, kWidth, kHeight);
        gl_test::LevelServices(e_);
        scope_ = std::make_unique<engine::Engine::Scope>(e_);
        RunSeeds::Fix(59);
        LevelSelectionController::LoadFromMapData(LevelFile::Read(
            std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/40_the_breach.bytes"));
        e_.LoadScene(LevelSceneLayout::kName);
        e_.StepFrames(5);
    }
    void Look(engine::Vector3 at, int frames) {
        SortOfFollow::SetControlledByTriggerAction(true);
        SortOfFollow::S().followPos = {at.x, at.y, -10};
        e_.StepFrames(frames);
    }
    engine::Image Picture(const char* file) {
        engine::Image img = renderer_->ReadPixels();
        const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(out);
        engine::WritePng(out / file, img);
        return img;
    }
    // Pixels that differ between two pictures in the columns of a world x band.
    int Changed(const engine::Image& a, const engine::Image& b, float x0, float x1) {
        const engine::Vector3 view = e_.Find("Main Camera")->transform().position();
        const float ppu =
            static_cast<float>(kHeight) / (2.0f * engine::Camera::main()->orthographicSize());
        const int p0 = std::max(0, static_cast<int>(kWidth / 2.0f + (x0 - view.x) * ppu));
        const int p1 = std::min(kWidth, static_cast<int>(kWidth / 2.0f + (x1 - view.x) * ppu));
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = p0; x < p1; ++x) {
                const engine::Color32 p = a.At(x, y), q = b.At(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++n;
            }
        return n;
    }
};

}  // namespace

TEST_F(BreachScreenshot, FaceHuggersClimbTheCliffFace) {
    // The view over the plateau's edge, as a hero standing there sees it.
    const engine::Vector3 edge{16.0f * 46, 16.0f * 12, 0.0f};
    Look(edge, 60);
    const engine::Image before = Picture("breach_cliff.png");
    TriggerManager* triggers = TriggerManager::Instance();
    ASSERT_NE(triggers, nullptr);
    bool fired = false;
    for (const auto& t : triggers->triggers)
        if (t && t->info && t->info->name == "Alien Spawn at 44, 12") {
            triggers->ExecuteTrigger_Networked(*t);
            fired = true;
        }
    ASSERT_TRUE(fired) << "the alien-attack doodad built its trigger";
    // They come from under the view; a second and a half on the first is on
    // its way up the face.
    float highest = -1000.0f;
    for (int f = 0; f < 90; ++f) {
        e_.Step();
        for (auto* h : e_.FindObjectsOfType<AlienFaceHugger>()) highest = std::max(highest, h->y);
    }
    ASSERT_FALSE(e_.FindObjectsOfType<AlienFaceHugger>().empty());
    EXPECT_GT(highest, 16.0f * 4) << "climbing";
    const engine::Image after = Picture("breach_huggers.png");
    EXPECT_GT(Changed(before, after, 16.0f * 47, 16.0f * 50), 40) << "drawn on the cliff face";
}
