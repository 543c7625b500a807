// What the simulation's word for a gun's flash, a shell's streak, a thrown
// ring's trail and a flexing hero's glow shows in a level with effects: each
// comes from its own template of the effects controller, with the ring or the
// parent its creator gives it.

#include <gtest/gtest.h>

#include "effects/puffs/puff.hpp"
#include "effects/sprites/distortion_grow.hpp"
#include "effects/trails/projectile_trail.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"

namespace {

// Calls the feedback interfaces the way the simulation does and looks at which effects templates
// got live copies, and with what parent, velocity and angle. The level has to be made first, since
// fx_ holds the templates that the copies are counted by. Puffs are checked straight after the
// call with no frame stepped, so none has had time to move or end. The flex glow is the exception:
// its removal takes effect by the end of a frame, so that test steps one after each change.
class WeaponLooks : public effects_test::EffectsFixture {};

TEST_F(WeaponLooks, TheRoundFlareFollowsItsHolderAndTheBigFlashStaysWhereItWentOff) {
    MakeLevel();
    auto& holder = engine_.CreateObject("holder");
    holder.transform().SetPosition({120.0f, 80.0f, 0.0f});
    WeaponLooksFeedback::Get().MuzzleFlashRound(121.0f, 81.0f, -25.0f, 80.0f, 0.0f,
                                                &holder.transform());
    const auto round = AliveOf(fx_->muzzleFlashRoundPrefab);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0]->transform().parent(), &holder.transform());
    // The round flare replaces the plain flash but still brings the ordinary glow.
    EXPECT_EQ(Alive(fx_->muzzleFlashPrefab), 0);
    EXPECT_EQ(Alive(fx_->muzzleFlashGlowPrefab), 1);

    WeaponLooksFeedback::Get().MuzzleFlashBig(200.0f, 60.0f, -25.0f, -7.0f, 0.0f);
    const auto big = AliveOf(fx_->muzzleFlashBigPrefab);
    ASSERT_EQ(big.size(), 1u);
    // No holder is passed for the big flash, so it has no parent and moves by its own velocity.
    EXPECT_EQ(big[0]->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(big[0]->velocity.x, -7.0f);
    EXPECT_EQ(Alive(fx_->muzzleFlashBigGlowPrefab), 1);
    // The round flare's glow is still alive, so a count of 1 shows that the big flash made its own
    // kind of glow and not a second ordinary one.
    EXPECT_EQ(Alive(fx_->muzzleFlashGlowPrefab), 1);  // the round flare's only
}

TEST_F(WeaponLooks, AChaingunsMediumFlashFollowsItsHolderWithTheGunsGlow) {
    MakeLevel();
    auto& chaingun = engine_.CreateObject("chaingun");
    chaingun.transform().SetPosition({120.0f, 80.0f, 0.0f});
    WeaponLooksFeedback::Get().MuzzleFlashMedium(130.0f, 82.0f, -5.0f, -100.0f, 0.0f,
                                                 &chaingun.transform());
    const auto medium = AliveOf(fx_->muzzleFlashMediumPrefab);
    ASSERT_EQ(medium.size(), 1u);
    EXPECT_EQ(medium[0]->transform().parent(), &chaingun.transform());
    EXPECT_FLOAT_EQ(medium[0]->velocity.x, -100.0f);
    // The medium flash shares the ordinary glow with the round flare, while the plain flash stays
    // unused.
    EXPECT_EQ(Alive(fx_->muzzleFlashGlowPrefab), 1);
    EXPECT_EQ(Alive(fx_->muzzleFlashPrefab), 0);
}

TEST_F(WeaponLooks, AShellsStreakIsTurnedAsTheShellAndARingsTrailIsItsOwn) {
    MakeLevel();
    WeaponLooksFeedback::Get().ShellSpeedTrail(150.0f, 90.0f, 0.0f, 30.0f, {48.0f, 24.0f, 0.0f});
    const auto streaks = AliveOf(fx_->shellSpeedTrailPrefab);
    ASSERT_EQ(streaks.size(), 1u);
    // The angle is the one passed in, not one worked out from the velocity: (48, 24) points at
    // about 26.6 degrees, which would miss 30 by far more than the tolerance.
    EXPECT_NEAR(streaks[0]->transform().localEulerAngles().z, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(streaks[0]->velocity.x, 48.0f);
    EXPECT_FLOAT_EQ(streaks[0]->velocity.y, 24.0f);

    engine::Behaviour* trail =
        WeaponLooksFeedback::Get().ChakramTrailStarted(140.0f, 90.0f, 5.0f, 0.1f, {1, 0, 0, 1});
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(Alive(fx_->chakramTrail), 1);
    // A ring's trail must not be taken from the grenade's template.
    EXPECT_EQ(Alive(fx_->grenadeTrail), 0);
}

TEST_F(WeaponLooks, AFlexingHeroWearsThePowersGlowUntilItGoes) {
    MakeLevel();
    auto& hero = engine_.CreateObject("hero");
    hero.transform().SetPosition({100.0f, 40.0f, 0.0f});
    // The table points at the controller's references, so it has to be built after MakeLevel has
    // set fx_.
    const struct {
        int kind;
        const engine::Ref<engine::GameObject>* original;
    } kinds[] = {{1, &fx_->muscleTempleFlexEffectGolden},
                 {2, &fx_->muscleTempleFlexEffectInvulnerable},
                 {3, &fx_->muscleTempleFlexEffectAir}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(*k.original);
        EffectFeedback::Get().FlexEffectMade(hero.transform(), k.kind);
        Frames(1);  // the glow of the kind before is gone by the frame's end
        // One child, not two, shows that a new kind replaces the glow worn before it.
        ASSERT_EQ(hero.transform().children().size(), 1u);
        engine::Transform* glow = hero.transform().children()[0];
        EXPECT_EQ(glow->localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(glow->localScale(), (engine::Vector3{1, 1, 1}));
        // The overlay is a copy of the power's own template: its picture above
        // the hero's middle.
        ASSERT_EQ(glow->children().size(), 1u);
        EXPECT_EQ(glow->children()[0]->localPosition(), (engine::Vector3{0, 12, -1}));
        const auto* picture = glow->children()[0]->gameObject().GetComponent<engine::SpriteSM>();
        const auto* wanted =
            (*k.original)->transform().children()[0]->gameObject().GetComponent<engine::SpriteSM>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(wanted, nullptr);
        // The lower left pixel is the picture's place on its sheet. Comparing it with the kind's
        // own template catches a glow copied from a template whose picture lies elsewhere.
        EXPECT_FLOAT_EQ(picture->lowerLeftPixel().x, wanted->lowerLeftPixel().x);
        EXPECT_FLOAT_EQ(picture->lowerLeftPixel().y, wanted->lowerLeftPixel().y);
    }
    EffectFeedback::Get().FlexEffectGone(hero.transform());
    Frames(1);
    // Nothing else was attached to the hero, so no children at all means that the glow and its
    // overlay went together.
    EXPECT_TRUE(hero.transform().children().empty());
}

}  // namespace
