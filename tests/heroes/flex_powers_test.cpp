// The flex powers and the elbow slam: the air flex's jump, once per stay in the
// air; the slam's hop, its landing blow of 12 crush in a 22 by 8 box and its
// shock wave; the shield that ignores hits but ends a slam; the golden light's
// fan of 8 to 12 shots over 216 degrees.

#include <cmath>
#include <numbers>

#include "flex_fixture.hpp"
#include "projectiles/projectile.hpp"

namespace {
using namespace flex_test;
using G = GestureElement::Gestures;

class FlexPowers : public HeroFixture {
  protected:
    FlexPowers() { MakeHero(); }
};

// Without the air-flex rows the flex jumps at once: from the ground the jump
// force 260 is added first, then k = clamp(1.2 - 260 / 260, 0.5, 1.8) = 0.5
// of it again. A second flex in the air does nothing until the hero lands.
TEST_F(FlexPowers, TheAirFlexJumpsOncePerStayInTheAir) {
    GivePower(PickupType::FlexAirJump);
    ASSERT_FALSE(hero->hasNewAirFlexFrames);
    ASSERT_FLOAT_EQ(hero->jumpForce(), 260.0f);
    ASSERT_TRUE(hero->IsOnGround());
    hero->yI = 0.0f;
    hero->SetGestureAnimation(G::Flex);
    EXPECT_FLOAT_EQ(hero->yI, 390.0f);
    EXPECT_EQ(hero->flexAirJumpsLeft, 0);
    Frames(12);
    ASSERT_EQ(hero->actionState(), ActionState::Jumping);
    const float rising = hero->yI;
    hero->SetGestureAnimation(G::Flex);
    EXPECT_FLOAT_EQ(hero->yI, rising);
    ASSERT_TRUE(FramesUntil(240, [&] { return hero->actionState() != ActionState::Jumping; }));
    EXPECT_EQ(hero->flexAirJumpsLeft, 1);
    Frames(10);
    hero->SetGestureAnimation(G::Flex);
    EXPECT_GT(hero->yI, 300.0f);
}

// A flex in the air, falling: k = clamp(1.2 - yI / 260, 0.5, 1.8), a fall
// halved, then yI = k × 260 + yI.
TEST_F(FlexPowers, TheAirJumpScalesWithTheFall) {
    GivePower(PickupType::FlexAirJump);
    struct Case {
        float yI, expected;
    } cases[] = {
        {-100.0f, (1.2f + 100.0f / 260.0f) * 260.0f - 50.0f},
        {-300.0f, 1.8f * 260.0f - 150.0f},  // k capped at 1.8
        {100.0f, (1.2f - 100.0f / 260.0f) * 260.0f + 100.0f},
        {300.0f, 0.5f * 260.0f + 300.0f},  // k floored at 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        InAir(80.0f, c.yI);
        hero->flexAirJumpsLeft = 1;
        hero->lastAirFlexJumpTime = -10.0;
        hero->SetGestureAnimation(G::Flex);
        EXPECT_NEAR(hero->yI, c.expected, 0.01f);
    }
}

// Flexes the power does not fit are ignored: without the power, dead, ducking.
TEST_F(FlexPowers, AFlexThatDoesNotFitIsIgnored) {
    InAir(80.0f, 0.0f);
    hero->SetGestureAnimation(G::Flex);  // no power
    EXPECT_FLOAT_EQ(hero->yI, 0.0f);
    GivePower(PickupType::FlexAirJump);
    hero->ducking = true;
    hero->SetGestureAnimation(G::Flex);
    EXPECT_FLOAT_EQ(hero->yI, 0.0f);
    hero->ducking = false;
    hero->health = 0;
    hero->SetGestureAnimation(G::Flex);
    EXPECT_FLOAT_EQ(hero->yI, 0.0f);
}

// With the rows, a standing flex starts the air flex animation and stops the
// hero; falling with down held it starts the slam, whose hop goes three
// quarters of the way to 210 after a fall beyond 50 is halved.
TEST_F(FlexPowers, TheSlamStartsWithAHop) {
    GivePower(PickupType::FlexAirJump);
    hero->hasNewAirFlexFrames = true;
    hero->xI = 50.0f;
    hero->SetGestureAnimation(G::Flex);
    EXPECT_TRUE(hero->isAirFlexing);
    EXPECT_FLOAT_EQ(hero->xI, 0.0f);
    hero->isAirFlexing = false;
    struct Case {
        float yI, expected;
    } cases[] = {
        {-100.0f, -50.0f + 260.0f * 0.75f}, {-40.0f, -40.0f + 250.0f * 0.75f}, {300.0f, 300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        InAir(80.0f, c.yI);
        hero->StopElbowSlamming();
        hero->down = true;
        hero->SetGestureAnimation(G::Flex);
        EXPECT_TRUE(hero->isElbowSlamming);
        EXPECT_FALSE(hero->canWallClimb);
        EXPECT_NEAR(hero->yI, c.expected, 0.01f);
    }
}

// The slam lands with a shock wave and hits the soldiers within the 22 by 8 box
// (and their own width) for 12 crush; one farther off is spared.
TEST_F(FlexPowers, TheSlamLandsWithAShockWaveAndCrushes) {
    GivePower(PickupType::FlexAirJump);
    auto& near = Soldier(110.0f, 30);
    auto& far = Soldier(160.0f, 30);
    InAir(40.0f, -100.0f);
    hero->StartElbowSlam();
    ASSERT_TRUE(FramesUntil(240, [&] { return !hero->isElbowSlamming; }));
    EXPECT_TRUE(hero->gettingUpFromElbowSlam);
    EXPECT_TRUE(hero->canWallClimb);
    ASSERT_EQ(groundWaves.waves.size(), 1u);
    EXPECT_EQ(groundWaves.waves[0].kind, GroundWaveKind::Shock);
    EXPECT_FLOAT_EQ(groundWaves.waves[0].range, 32.0f);
    EXPECT_EQ(near.health, 18);
    EXPECT_EQ(far.health, 30);
    EXPECT_GT(hero->health, 0);  // its own blow spares it
    EXPECT_FALSE(hero->invulnerable());
}

// The shield ignores a hit, but the hit still ends a slam; once it runs out
// the next hit hurts.
TEST_F(FlexPowers, DamageDuringTheShieldIsIgnoredButEndsASlam) {
    GivePower(PickupType::FlexInvulnerability);
    hero->health = 10;
    InAir(80.0f, 0.0f);
    hero->StartElbowSlam();
    hero->flexInvulnerability = 0.25f;
    hero->Damage(3, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    EXPECT_EQ(hero->health, 10);
    EXPECT_FALSE(hero->isElbowSlamming);
    EXPECT_TRUE(hero->canWallClimb);
    hero->flexInvulnerability = 0.0f;
    hero->Damage(3, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    EXPECT_EQ(hero->health, 7);
}

// The flex gesture with the shield power: the shield holds while it runs and
// the hero wears the shield's glow, which goes when the gesture ends.
TEST_F(FlexPowers, FlexingWithTheShieldPowerShields) {
    GivePower(PickupType::FlexInvulnerability);
    UnitButtons flex;
    flex.buttonGesture = true;
    input->Queue(flex, 20);
    input->Queue({}, 1);
    Frames(10);
    EXPECT_EQ(hero->currentGesture, G::Flex);
    EXPECT_GT(hero->flexInvulnerability, 0.0f);
    ASSERT_FALSE(effects.flexEffects.empty());
    EXPECT_EQ(effects.flexEffects[0], 2);
    UnitButtons walk;
    walk.right = true;
    input->Set(walk);  // moving ends the held gesture
    ASSERT_TRUE(FramesUntil(240, [&] { return hero->currentGesture == G::None; }));
    Frames(20);
    EXPECT_LE(hero->flexInvulnerability, 0.0f);
    EXPECT_GE(effects.flexGone, 1);
}

// A slamming hero falls past ladders.
TEST_F(FlexPowers, ASlammingHeroPassesLadders) {
    Load(level_test::Draw({"....H.....", "....H.....", "....H.....", "##########"}));
    MakeHero(64.0f);
    float ladderX = 0.0f;
    InAir(20.0f, 0.0f);
    ASSERT_TRUE(hero->IsOverLadder(0.0f, ladderX));
    hero->StartElbowSlam();
    EXPECT_FALSE(hero->IsOverLadder(0.0f, ladderX));
}

// Each golden-light flex event fires between 8 and 12 shots at 400 a second
// from 12 above the hero, spread evenly over 216 degrees about straight up.
TEST_F(FlexPowers, GoldenLightFiresAnEvenFanOver216Degrees) {
    GivePower(PickupType::FlexGoldenLight);
    std::vector<int> counts;
    for (int flex = 0; flex < 6; ++flex) {
        for (auto* p : engine_.FindObjectsOfType<Projectile>()) engine_.Destroy(p->gameObject());
        Frames(1);
        hero->TriggerFlexEvent();
        std::vector<float> angles;
        for (auto* p : engine_.FindObjectsOfType<Projectile>()) {
            EXPECT_NEAR(std::hypot(p->xI, p->yI), 400.0f, 0.5f);
            EXPECT_NEAR(p->y, hero->y + 12.0f, 0.5f);
            angles.push_back(std::atan2(p->xI, p->yI) * 180.0f / std::numbers::pi_v<float>);
        }
        std::sort(angles.begin(), angles.end());
        ASSERT_GE(angles.size(), 8u);
        ASSERT_LE(angles.size(), 12u);
        counts.push_back(static_cast<int>(angles.size()));
        EXPECT_NEAR(angles.back() - angles.front(), 216.0f, 1.5f);
        EXPECT_NEAR(angles.back() + angles.front(), 0.0f, 1.5f);
        const float gap = 216.0f / static_cast<float>(angles.size() - 1);
        for (std::size_t i = 1; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i] - angles[i - 1], gap, 1.5f);
    }
}

}  // namespace
