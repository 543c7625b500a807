// The animation component's clips moving their object, and the randomiser
// that puts many copies of one clip out of step.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/anim/animation.hpp"
#include "engine/engine.hpp"
#include "presentation/animation_speed_randomizer.hpp"

namespace {

struct SpeedRandomizer : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};

    // An object bobbing 8 up and back over one second, its clip named `name`.
    engine::Animation& Bobber(const std::string& name = "mookBounce") {
        auto& go = e.CreateObject("Bobber");
        go.transform().SetLocalPosition({100, 50, 0});
        auto& anim = go.AddComponent<engine::Animation>();
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = 1.0f;
        clip.localY = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 8.0f}, {1.0f, 0.0f}});
        anim.AddClip(clip);
        anim.Play();
        return anim;
    }
};

TEST_F(SpeedRandomizer, AClipMovesItsObjectAboutWhereItStood) {
    engine::Animation& anim = Bobber();
    e.Step(0.25f);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(anim.transform().localPosition().y, 58.0f);
    EXPECT_FLOAT_EQ(anim.transform().localPosition().x, 100.0f);
    e.Step(0.25f);
    e.Step(0.25f);
    EXPECT_FLOAT_EQ(anim.transform().localPosition().y, 50.0f) << "a loop comes round";
}

// Speeds within 1 ± 0.2 and starts within the first 0.1 s, different for
// each copy; each copy draws once, when first enabled.
TEST_F(SpeedRandomizer, EachCopyTakesItsOwnSpeedAndStartOnce) {
    std::set<float> speeds;
    for (int i = 0; i < 20; ++i) {
        engine::Animation& anim = Bobber();
        anim.gameObject().AddComponent<AnimationSpeedRandomizer>();
        const engine::AnimationState* s = anim["mookBounce"];
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->speed, 0.8f);
        EXPECT_LE(s->speed, 1.2f);
        EXPECT_GE(s->time, 0.0f);
        EXPECT_LE(s->time, 0.1f);
        speeds.insert(s->speed);
        const float kept = s->speed;
        anim.gameObject().SetActive(false);
        anim.gameObject().SetActive(true);
        EXPECT_EQ(anim["mookBounce"]->speed, kept) << "enabled again, it keeps its draw";
    }
    EXPECT_GT(speeds.size(), 15u);

    // A copy of a staggered object draws its own.
    engine::Animation& original = Bobber();
    original.gameObject().AddComponent<AnimationSpeedRandomizer>();
    engine::GameObject& copy = e.Instantiate(original.gameObject());
    EXPECT_NE((*copy.GetComponent<engine::Animation>())["mookBounce"]->speed,
              original["mookBounce"]->speed);
}

// A seeded one draws the same speed and start wherever it is made (every peer,
// every run): the same seed alike, another seed apart.
TEST_F(SpeedRandomizer, ASeedGivesTheSameDrawOnEveryCopy) {
    auto staggered = [&](int seed) {
        engine::Animation& anim = Bobber();
        anim.gameObject().SetActive(false);
        anim.gameObject().AddComponent<AnimationSpeedRandomizer>().seed = seed;
        anim.gameObject().SetActive(true);
        const engine::AnimationState* s = anim["mookBounce"];
        return std::pair{s->speed, s->time};
    };
    const auto first = staggered(14);
    EXPECT_EQ(staggered(14), first);
    EXPECT_NE(staggered(24), first);
    EXPECT_GE(first.first, 0.8f);
    EXPECT_LE(first.first, 1.2f);
    EXPECT_GE(first.second, 0.0f);
    EXPECT_LE(first.second, 0.1f);
}

TEST_F(SpeedRandomizer, AnotherClipOrNoAnimationIsLeftAlone) {
    engine::Animation& anim = Bobber("walk");
    anim.gameObject().AddComponent<AnimationSpeedRandomizer>();
    EXPECT_EQ(anim["walk"]->speed, 1.0f);
    EXPECT_EQ(anim["walk"]->time, 0.0f);
    auto& bare = e.CreateObject("No animation").AddComponent<AnimationSpeedRandomizer>();
    EXPECT_FALSE(bare.anim);
}

}  // namespace
