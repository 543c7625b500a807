// The sprite-image player: its four kinds of play, each one step a frame at
// most, the end image and the switch-off when its time is over, and the draw
// of a random other image.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "animator_fixture.hpp"
#include "presentation/sprite_image_player.hpp"

namespace {

struct ImagePlayerFixture : AnimatorFixture {
    using Type = AnimatedSpriteVantor::AnimTypeEnum;
    engine::SpriteSM* quad = nullptr;

    // Images of the first row, the i-th at x = 32 i; the end image at x 224.
    AnimatedSpriteVantor& Player(Type type, int images, float duration, int loops = 0) {
        quad = &Quad();
        quad->gameObject().SetActive(false);
        auto& p = quad->gameObject().AddComponent<AnimatedSpriteVantor>();
        for (int i = 0; i < images; ++i)
            p.SpriteFrames.push_back({{32.0f * static_cast<float>(i), 32}, {32, 32}});
        p.ForcedEndFrame = SpriteImage{{224, 32}, {32, 32}};
        p.AnimationType = type;
        p.AnimationDuration = duration;
        p.LoopCount = loops;
        quad->gameObject().SetActive(true);
        return p;
    }
    // The image shown after each of `frames` frames of 0.1 s (one step each).
    std::vector<int> Shown(int frames) {
        std::vector<int> out;
        for (int f = 0; f < frames; ++f) {
            engine.Step(0.1f);
            out.push_back(static_cast<int>(quad->lowerLeftPixel().x / 32.0f));
        }
        return out;
    }
};

TEST_F(ImagePlayerFixture, EachKindOfPlayStepsItsImagesAndEndsOnTheEndImage) {
    struct Case {
        const char* what;
        Type type;
        float duration;
        int loops;
        std::vector<int> shown;
    };
    for (const Case& c : {
             // Once through three images, then the end image (7).
             Case{"once", Type::Once, 10.0f, 0, {1, 2, 7, 7}},
             // Looping, until its 0.45 s are over.
             Case{"loop", Type::Loop, 0.45f, 0, {1, 2, 0, 1, 7, 7}},
             // Two wraps of three images.
             Case{"two loops", Type::LoopCount, 10.0f, 2, {1, 2, 0, 1, 2, 7}},
             // The time runs out before the second wrap.
             Case{"loops cut short", Type::LoopCount, 0.35f, 2, {1, 2, 0, 7}},
         }) {
        SCOPED_TRACE(c.what);
        AnimatedSpriteVantor& p = Player(c.type, 3, c.duration, c.loops);
        p.FrameDuration = 0.1f;
        // A frame of 0.1 s runs the ticker down to 0: one step a frame.
        EXPECT_EQ(Shown(static_cast<int>(c.shown.size())), c.shown);
        EXPECT_FALSE(p.enabled());
        p.RestartAnimation();
        EXPECT_TRUE(p.enabled());
        EXPECT_EQ(p._currentFrame, 0);
        EXPECT_FLOAT_EQ(p._animationTicker, 0.0f);
    }
}

TEST_F(ImagePlayerFixture, ARandomPlayNeverShowsTheSameImageTwiceInARow) {
    AnimatedSpriteVantor& p = Player(Type::Random, 4, 1000.0f);
    const std::vector<int> shown = Shown(200);
    std::set<int> seen(shown.begin(), shown.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
    EXPECT_TRUE(p.enabled());
    // With one image there is no other to go to.
    EXPECT_EQ(AnimatedSpriteVantor::RandomRangeExcept(1, 0), 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(AnimatedSpriteVantor::RandomRangeExcept(2, 1), 0);
}

TEST_F(ImagePlayerFixture, ATypeOutsideTheFourIsRefused) {
    AnimatedSpriteVantor& p = Player(Type::Loop, 2, 1.0f);
    p.AnimationType = static_cast<Type>(4);
    EXPECT_THROW(p.Init(), std::out_of_range);
}

}  // namespace
