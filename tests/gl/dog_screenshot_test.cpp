// The jungle dog drawn by the GL backend, plain and then turned mega by a meal,
// each with its brain's "!" raised: the mega dog is drawn as much larger as its
// 48-pixel cells are than the plain dog's 32, and the sign floats over its
// head, not behind it. The frames are written to test-output/ to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_dog.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sm.hpp"
#include "gl_level_engine.hpp"

namespace {

// The box of the picture's pixels close to `colour` (empty when none).
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};
bool Near(engine::Color32 c, engine::Color32 colour, int tolerance) {
    return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
           std::abs(c.b - colour.b) <= tolerance;
}
// Only the pixels that were not so in `before`, when given (the red sign is
// told from the dog's red collar so).
Box Find(const engine::Image& img, engine::Color32 colour, int tolerance,
         const engine::Image* before = nullptr) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (!Near(img.At(x, y), colour, tolerance)) continue;
            if (before != nullptr && Near(before->At(x, y), colour, tolerance)) continue;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            ++b.n;
        }
    return b;
}

TEST(DogScreenshots, TheMegaDogIsDrawnAtItsCellsSizeWithTheSignOverItsHead) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    constexpr int kWidth = 480, kHeight = 270;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    gl_test::LoadFlatFloor(e);
    // A still dog: its brain does not think, only raises what it is told.
    const bool thinking = PolymorphicAI::thinkingEnabled;
    PolymorphicAI::thinkingEnabled = false;
    auto& go = e.Instantiate(e.Template("Jungle Dog"), {160, 8, 0}, engine::Quaternion::identity());
    auto* dog = go.GetComponent<MookDog>();
    ASSERT_NE(dog, nullptr);
    PolymorphicAI* brain = dog->enemyAI.get();
    ASSERT_NE(brain, nullptr);
    e.StepFrames(20);

    const std::filesystem::path out = std::filesystem::path(KAVOX_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    const engine::Color32 sign{216, 24, 24, 255};
    // The plain dog's fur and the mega dog's darker coat (their sheets' own).
    const engine::Color32 fur{0x5a, 0x3a, 0x22, 255}, megaFur{0x3a, 0x2a, 0x1a, 255};
    engine::Image before;
    auto shoot = [&](const char* name) {
        before = renderer.ReadPixels();
        brain->RestartExclamationBubble_Networked();
        e.StepFrames(15);  // risen and faded in
        const engine::Image img = renderer.ReadPixels();
        engine::WritePng(out / (std::string("dog_") + name + ".png"), img);
        return img;
    };
    const engine::Image plain = shoot("plain");
    const Box small = Find(plain, fur, 10);
    ASSERT_GT(small.n, 0) << "the dog is drawn";
    e.StepFrames(120);  // the sign gone again

    dog->TransformIntoMegaDog();
    dog->isHowling = false;  // standing as the plain dog stood
    e.StepFrames(10);
    engine::SpriteSM* sprite = dog->Sprite();
    ASSERT_NE(sprite, nullptr);
    // One world unit a pixel of its cell, as the plain dog's 32 by 32.
    EXPECT_FLOAT_EQ(sprite->pixelDimensions().x, 48.0f);
    EXPECT_FLOAT_EQ(sprite->width(), 48.0f);
    const engine::Image mega = shoot("mega");
    const Box big = Find(mega, megaFur, 10);
    ASSERT_GT(big.n, 0) << "the mega dog is drawn";
    // Its cells are half as large again as the plain dog's, and so is it.
    const float across = static_cast<float>(big.Width()) / static_cast<float>(small.Width());
    EXPECT_NEAR(across, 48.0f / 32.0f, 0.2f) << big.Width() << " against " << small.Width();
    const Box mark = Find(mega, sign, 30, &before);
    EXPECT_GT(mark.n, 4) << "the sign is drawn";
    EXPECT_LT(mark.y1, big.y0) << "over its head";
    EXPECT_GT(mark.y0, big.y0 - 40) << "close over it";
    PolymorphicAI::thinkingEnabled = thinking;
}

}  // namespace
