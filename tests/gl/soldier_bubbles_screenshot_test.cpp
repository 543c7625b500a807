// A rifle soldier of the jungle drawn by the GL backend with his brain's "!"
// and then its "?" raised: each shows over his head in its own colour. The
// frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ai/polymorphic_ai.hpp"
#include "engine/render/image.hpp"
#include "gl_level_engine.hpp"
#include "hud/reaction_bubble.hpp"
#include "units/character_controller.hpp"

namespace {

TEST(SoldierBubbleScreenshots, TheExclamationAndQuestionMarksShowOverTheSoldiersHead) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    gl_test::LoadFlatFloor(e);
    // A still soldier: his brain does not think, only raises what it is told.
    const bool thinking = PolymorphicAI::thinkingEnabled;
    PolymorphicAI::thinkingEnabled = false;
    auto& go =
        e.Instantiate(e.Template("Jungle Mook"), {160, 8, 0}, engine::Quaternion::identity());
    auto* soldier = go.GetComponent<TestMarvadiAnim>();
    PolymorphicAI* brain = soldier->enemyAI.get();
    ASSERT_NE(brain, nullptr);
    e.StepFrames(20);

    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    // The box of the picture's pixels of about `colour` (empty when none).
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    };
    auto find = [](const engine::Image& img, engine::Color32 colour) {
        Box b;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const engine::Color32 c = img.At(x, y);
                if (std::abs(c.r - colour.r) > 30 || std::abs(c.g - colour.g) > 30 ||
                    std::abs(c.b - colour.b) > 30)
                    continue;
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.n;
            }
        return b;
    };
    const engine::Color32 shirt{0x5a, 0x6b, 0x2e, 255};
    const struct {
        const char* what;
        void (PolymorphicAI::*raise)();
        engine::Color32 colour;
    } cases[] = {
        {"exclamation", &PolymorphicAI::RestartExclamationBubble_Networked, {216, 24, 24, 255}},
        {"question", &PolymorphicAI::RestartQuestionBubble_Networked, {216, 160, 16, 255}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const engine::Image before = renderer.ReadPixels();
        (brain->*k.raise)();
        e.StepFrames(15);  // risen and faded in
        const engine::Image img = renderer.ReadPixels();
        engine::WritePng(out / (std::string("soldier_bubble_") + k.what + ".png"), img);
        EXPECT_EQ(find(before, k.colour).n, 0) << "before it was raised";
        const Box sign = find(img, k.colour), body = find(img, shirt);
        ASSERT_GT(body.n, 0) << "the soldier is drawn";
        EXPECT_GT(sign.n, 4) << "the sign is drawn";
        EXPECT_LT(sign.y1, body.y0) << "above his shirt";
        EXPECT_GT(sign.y0, body.y0 - 40) << "close over his head";
        EXPECT_LE(sign.x0, body.x1 + 2) << "over him";
        EXPECT_GE(sign.x1, body.x0 - 2) << "over him";
        e.StepFrames(120);  // gone again
    }
    PolymorphicAI::thinkingEnabled = thinking;
}

}  // namespace
