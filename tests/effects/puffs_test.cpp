// Puffs step their sheet cells, hold, loop, wait, crop and end into their pool;
// the pops built on flicker sprites keep no real-time flag from a past life; a
// scaled flame comes at depth 0 in its scale.

#include <gtest/gtest.h>

#include <functional>

#include "effects/puffs/puff.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/sprites/flicker_fader.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "presentation/animated_texture.hpp"

namespace {

class Puffs : public effects_test::EffectsFixture {
  protected:
    Puff* original_ = nullptr;
    void SetUp() override {
        // Four cells of 32 pixels at 0.1 s each.
        engine_.RegisterTemplate("Test puff", [](engine::GameObject& g) {
            g.AddComponent<engine::SpriteSM>().Setup(32, 32, {0, 32}, {32, 32});
            auto& p = g.AddComponent<Puff>();
            p.frames = 4;
            p.frameRate = 0.1f;
            p.spriteSize = 32;
        });
        original_ = engine_.Template("Test puff").GetComponent<Puff>();
    }
    Puff* Make() { return EffectFactory::InstantiateEffect(original_, {0, 0, 0}); }
    // Frames of 1/60 s until the puff goes back to its pool (at most 300).
    int FramesToEnd(Puff* p) {
        int n = 0;
        while (p->PoolIndex() != -1 && n < 300) {
            engine_.Step();
            ++n;
        }
        return n;
    }
};

TEST_F(Puffs, LifetimeFollowsFramesHoldsLoopsDelayAndTimeScale) {
    struct Case {
        const char* name;
        std::function<void(Puff&)> setUp;
        float timeScale;
        float seconds;  // until the puff ends
    } cases[] = {
        {"four frames", [](Puff&) {}, 1.0f, 0.4f},
        {"delayed", [](Puff& p) { p.Delay(0.25f); }, 1.0f, 0.65f},
        {"held on frame 2",
         [](Puff& p) {
             p.pauseFrame = 2;
             p.pauseTime = 0.3f;
         },
         1.0f, 0.7f},
        {"looped twice from 3 back to 1",
         [](Puff& p) {
             p.numLoops = 2;
             p.numLoopsRemaining = 2;
             p.loopStartFrame = 1;
             p.loopEndFrame = 3;
         },
         1.0f, 0.8f},
        {"two rows", [](Puff& p) { p.rows = 2; }, 1.0f, 0.8f},
        {"slowed time", [](Puff&) {}, 0.5f, 0.8f},
        {"slowed time, real-time puff", [](Puff& p) { p.ignoreTimeScale = true; }, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        Puff* p = Make();
        c.setUp(*p);
        const int frames = FramesToEnd(p);
        EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f) << c.name;
        p->rows = 1;
        p->pauseFrame = -1;
        p->ignoreTimeScale = false;
        p->numLoops = 0;
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Puffs, StepsCellsAndADelayedPuffHidesUntilItsTime) {
    Puff* p = Make();
    p->Delay(0.1f);
    auto* sprite = p->GetComponent<engine::SpriteSM>();
    EXPECT_FALSE(sprite->enabled());
    Frames(7);
    EXPECT_TRUE(sprite->enabled());
    Frames(6);  // 0.1 s after the delay: the second cell
    EXPECT_EQ(sprite->lowerLeftPixel().x, 32.0f);
    Frames(6);
    EXPECT_EQ(sprite->lowerLeftPixel().x, 64.0f);
    EXPECT_EQ(sprite->lowerLeftPixel().y, 32.0f);
}

TEST_F(Puffs, CroppedPuffIsWholeAgainWhenReused) {
    Puff* p = Make();
    p->CropBottom(8);
    Frames(1);
    auto* sprite = p->GetComponent<engine::SpriteSM>();
    EXPECT_EQ(sprite->pixelDimensions().y, 24.0f);
    EXPECT_EQ(sprite->height(), 24.0f);
    EXPECT_EQ(sprite->lowerLeftPixel().y, 24.0f);
    p->EffectDie();
    ASSERT_EQ(Make(), p);
    Frames(1);
    EXPECT_EQ(sprite->pixelDimensions().y, 32.0f);
    EXPECT_EQ(sprite->height(), 32.0f);
    EXPECT_EQ(sprite->lowerLeftPixel().y, 32.0f);
}

TEST_F(Puffs, APopReusedAfterARealTimePopRunsOnGameTime) {
    MakeLevel();
    EffectsController::CreateProjectileDaskovePopEffect(10, 10);
    auto flicks = AliveOf(fx_->projectileWhiteFlickPuff);
    auto rings = AliveOf(fx_->muzzleFlashSmallGlowPrefab);
    ASSERT_EQ(flicks.size(), 1u);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(flicks[0]->ignoreTimeScale);
    EXPECT_TRUE(rings[0]->ignoreTimeScale);
    Effects::EffectsControllerPool::Instance()->ReturnAllPooledObjects();

    EffectsController::CreateProjectilePopWhiteEffect(20, 10);
    ASSERT_EQ(AliveOf(fx_->projectileWhiteFlickPuff), flicks);  // the same, reused
    ASSERT_EQ(AliveOf(fx_->muzzleFlashSmallGlowPrefab), rings);
    EXPECT_FALSE(flicks[0]->ignoreTimeScale);
    EXPECT_FALSE(rings[0]->ignoreTimeScale);
}

// A fire shotgun pellet's flame, as the simulation asks for it: one of the three
// flickers at (x, y) and depth 0 whatever depth its velocity has, mirrored.
TEST_F(Puffs, AScaledFlameComesAtDepthZeroInItsScale) {
    MakeLevel();
    EffectFeedback::Get().ScaledFlame(2, 30, 20, 0.0f, -1.0f, 1.0f, {-20, 0, -0.1f});
    auto flames = AliveOf(fx_->flame2Prefab);
    ASSERT_EQ(flames.size(), 1u);
    const engine::Transform& t = flames[0]->transform();
    EXPECT_EQ(t.position(), (engine::Vector3{30, 20, 0}));
    EXPECT_EQ(t.localScale(), (engine::Vector3{-1, 1, 1}));
    EXPECT_EQ(Alive(fx_->flame1Prefab) + Alive(fx_->flame3Prefab), 0);
}

// The egg's pop plays the slime strip along its own row of the sheet, once,
// and takes its object away on the last frame.
TEST_F(Puffs, TheEggPopPlaysItsRowOnceAndGoes) {
    MakeLevel();
    ASSERT_TRUE(fx_->AlienEggPop);
    engine::GameObject* pop = &engine::Instantiate(*fx_->AlienEggPop, {40, 40, 0}, {}).gameObject();
    engine::Ref<engine::GameObject> ref = pop;
    auto* sprite = pop->GetComponent<engine::SpriteSM>();
    const engine::Vector2 first = sprite->lowerLeftPixel();
    Frames(12);  // 0.2 s at 0.05 s a frame: past frame 2
    EXPECT_FLOAT_EQ(sprite->lowerLeftPixel().y, first.y) << "stays on its row";
    EXPECT_GT(sprite->lowerLeftPixel().x, first.x);
    Frames(60);
    EXPECT_FALSE(ref);
}

// A melting body's slime runs once and rests on its last frame: the unit goes
// when its skeleton has fallen apart, not before.
TEST_F(Puffs, AMeltingBodysSlimeRunsOnceAndRests) {
    MakeLevel();
    ASSERT_TRUE(fx_->unitMeltingPrefab);
    ASSERT_EQ(fx_->acidMeltDog.get(), fx_->unitMeltingPrefab.get());
    engine::GameObject& melt = engine::Instantiate(*fx_->unitMeltingPrefab, {40, 40, 0}, {});
    engine::Ref<engine::GameObject> ref = &melt;
    auto* slime = melt.GetComponent<AnimatedTexture>();
    ASSERT_NE(slime, nullptr);
    EXPECT_FALSE(slime->OnLastFrame());
    Frames(120);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(slime->OnLastFrame());
    EXPECT_TRUE(melt.activeSelf());
}

}  // namespace
