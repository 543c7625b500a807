// The knife stuck in a soldier, the force field's lightning and urine droplets.

#include <gtest/gtest.h>

#include "effects/small/stuck_effects.hpp"
#include "effects_fixture.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {

// Checks three small effects by stepping the engine and reading their public state: a knife that
// sticks to a soldier, a force field that switches on a strike object at random intervals, and a
// droplet that splashes into smaller ones. Templates are made as ordinary objects and then
// deactivated, which keeps them out of the object searches that count the live copies. This class
// differs from a plain soldier just in answering that it is heavy, which changes where the knife
// sits.
class HeavyMook : public Mook {
    KAVOX_COMPONENT(HeavyMook, Mook)

  public:
    bool IsHeavy() override { return true; }
};

class StuckEffects : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    // A knife template on a sheet of 8 x 8 cells.
    ThrowingKnifeEmbedded* KnifeTemplate() {
        auto& go = engine_.CreateObject("knife template");
        // Cells are 8 wide and start at x = 0, so column n has its lower left pixel at 8 * n:
        // column 1 at 8, column 4 at 32.
        go.AddComponent<engine::SpriteSM>().Setup(8, 8, {0, 8}, {8, 8}, nullptr);
        auto* k = &go.AddComponent<ThrowingKnifeEmbedded>();
        go.SetActive(false);
        return k;
    }
    template <class M = Mook>
    M& Soldier() {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({160, 100, 0});
        // Held where he stands: only his state is read.
        M& m = go.AddComponent<M>();
        m.SetEnabled(false);
        return m;
    }
};

TEST_F(StuckEffects, AKnifeFollowsTheAssassinationFramesOrShowsColumnOneForThreeSeconds) {
    ThrowingKnifeEmbedded* original = KnifeTemplate();
    Mook& plain = Soldier();
    Mook& assassinated = Soldier();
    assassinated.canBeAssasinated = true;
    assassinated.assasinatedFrame = 4;
    auto* a = ThrowingKnifeEmbedded::StickIn(original, plain);
    auto* b = ThrowingKnifeEmbedded::StickIn(original, assassinated);
    ASSERT_TRUE(a && b);
    Frames(2);
    EXPECT_EQ(a->frame, 1);
    EXPECT_EQ(a->sprite->lowerLeftPixel().x, 8.0f);
    EXPECT_EQ(b->frame, 4);
    EXPECT_EQ(b->sprite->lowerLeftPixel().x, 32.0f);
    // Gone after 3 s (or at once when its soldier tumbles).
    assassinated.tumbling = true;
    Frames(1);
    // The knife in the tumbling soldier is gone and the one in the plain soldier remains; the
    // inactive template isn't found.
    EXPECT_EQ(engine_.FindObjectsOfType<ThrowingKnifeEmbedded>().size(), 1u);
    // These 170 steps are 2.83 s, which with the three frames before still falls short of 3 s. The
    // next 20 bring the steps alone to 3.17 s.
    for (int i = 0; i < 170; ++i) engine_.Step(1.0f / 60.0f);
    EXPECT_EQ(engine_.FindObjectsOfType<ThrowingKnifeEmbedded>().size(), 1u);
    for (int i = 0; i < 20; ++i) engine_.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine_.FindObjectsOfType<ThrowingKnifeEmbedded>().empty());
}

TEST_F(StuckEffects, AKnifeInAHeavySoldierSitsSixAboveHisOrigin) {
    ThrowingKnifeEmbedded* original = KnifeTemplate();
    auto* knife = ThrowingKnifeEmbedded::StickIn(original, Soldier<HeavyMook>());
    Frames(2);
    // The position is relative to the soldier, so where he stands at (160, 100) doesn't enter into
    // it.
    EXPECT_EQ(knife->transform().localPosition(), (engine::Vector3{0, 6, 0}));
}

TEST_F(StuckEffects, AForceFieldStrikesOnItsFirstFrameThenEveryPointThreeToOnePointFive) {
    auto& go = engine_.CreateObject("force field");
    auto& field = go.AddComponent<ForcefieldElectricity>();
    auto& strike = go.CreateChild("strike");
    // Starts inactive, so finding it active after one step shows that the field switched it on.
    strike.SetActive(false);
    field.spriteFrames = {&strike};
    engine_.Step(1.0f / 60.0f);
    EXPECT_EQ(field.strikes, 1);
    EXPECT_TRUE(strike.activeSelf());
    // 30 s: between 30 / 1.5 = 20 and 30 / 0.3 = 100 strikes, about 33 on average.
    for (int i = 0; i < 1800; ++i) engine_.Step(1.0f / 60.0f);
    EXPECT_GT(field.strikes, 20);
    // Tighter than the 100 that the shortest gap would allow: reaching 60 strikes in 30 s would
    // take an average gap near 0.5 s, against an expected 0.9 s.
    EXPECT_LT(field.strikes, 60);
}

TEST_F(StuckEffects, AUrineDropletBelowItsGroundGoesAtOnceAndSplashesTwoToFour) {
    auto& splash = engine_.CreateObject("splash");
    auto* small = &splash.AddComponent<UrineParticle>();
    splash.SetActive(false);
    auto& go = engine_.CreateObject("droplet");
    go.transform().SetPosition({0, -1, 0});
    auto& drop = go.AddComponent<UrineParticle>();
    drop.makeSplashBack = true;
    drop.splashBackPrefab = small;
    drop.xI = 1.0f;
    drop.yI = -2.0f;
    engine_.Step(1.0f / 60.0f);
    std::vector<UrineParticle*> drops;
    // The first droplet may still be listed, so it is skipped and just the splash is counted.
    for (auto* d : engine_.FindObjectsOfType<UrineParticle>())
        if (d != &drop) drops.push_back(d);
    EXPECT_GE(drops.size(), 2u);
    EXPECT_LE(drops.size(), 4u);
    // Half the droplet's sideways speed at most; back up at 0.1 to 0.2 of its fall.
    for (auto* d : drops) {
        EXPECT_LE(std::abs(d->xI), 0.5f);
        // The droplet fell at 2, so its splash rises at 0.2 to 0.4; the upper bound leaves 0.01
        // for rounding.
        EXPECT_GE(d->yI, 0.2f);
        EXPECT_LE(d->yI, 0.41f);
    }
}

}  // namespace

KAVOX_REGISTER(HeavyMook) {}
