// The riot shield soldier (frontal hits glance off, the shield is knocked away,
// unarmed he flees) and the big guy (head shots, beheading, flinches and
// stumbles, falls, turning to face a shot).

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_riot_shield.hpp"

namespace {
using namespace units_test;

// Each test builds one soldier with Make and then calls its Damage, HeadShot or FallDamage
// directly, reading the fields afterwards, mostly without running frames in between. The soldier's
// own brain is kept on a long wait, so changes come from the calls under test.
class HeavySoldiers : public CharacterTest {
  protected:
    // Set by Make, null before it. It belongs to the soldier made last.
    PolymorphicAI* brain = nullptr;

    // `facing` becomes the x scale, so 1 looks right and -1 looks left. `health` sets both current
    // and maximum health, which matters where a test depends on half health.
    template <class M>
    M& Make(float facing, int health) {
        FlatLevel(30, 8);
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({160.0f, kFloor, 0.0f});
        go.transform().SetLocalScale({facing, 1.0f, 1.0f});
        auto& m = go.AddComponent<M>();
        brain = &go.AddComponent<PolymorphicAI>();
        m.enemyAI = brain;
        m.health = m.maxHealth = health;
        // Two frames run first, so that anything the brain queues on starting is thrown away by
        // the clear below. The 100 s wait then outlasts every test here.
        Frames(2);
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Wait, 100.0f);
        return m;
    }
};

// He faces left (-1): a hit travelling right (+1) meets the shield.
TEST_F(HeavySoldiers, TheShieldBlocksFrontalHitsAndShovesHim) {
    auto& m = Make<MookRiotShield>(-1.0f, 20);
    m.Damage(5, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, 20);
    EXPECT_FLOAT_EQ(m.xIBlast, 15.0f);  // 300 x 0.05
    // Direction -1 is the way he faces, so this hit reaches his back and costs the full 5: 20
    // becomes 15.
    m.Damage(5, DamageType::Bullet, -300.0f, 0.0f, -1, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, 15);  // from behind
    m.Damage(3, DamageType::Crush, 0.0f, 0.0f, 1, nullptr, m.x, m.y);
    EXPECT_EQ(m.health, 12);  // crushing gets through from any side
    EXPECT_TRUE(m.hasShield);
}

// Blocked damage adds up: 12 + 12 = 24 leaves the shield on, and the third hit brings it to 36 and
// knocks it off. Health stays at 20 throughout, since even that third hit is absorbed.
TEST_F(HeavySoldiers, ThirtySixPointsOfFrontalDamageKnockTheShieldAway) {
    auto& m = Make<MookRiotShield>(-1.0f, 20);
    for (int i = 0; i < 2; ++i) m.Damage(12, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_TRUE(m.hasShield);  // 24 so far
    m.Damage(12, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_FALSE(m.hasShield);
    EXPECT_EQ(m.health, 20);  // the breaking hit itself still glanced off
    Frames(6);                // the grace runs out
    m.Damage(5, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_EQ(m.health, 15);
}

// The first 20 stays in fireAmount. The second takes the tally to 40, past 35, and that hit's
// whole 20 goes to burnDamage, not just the 5 above the limit.
TEST_F(HeavySoldiers, FrontalFireOnlyFillsTheTallyUntilItPasses35) {
    auto& m = Make<MookRiotShield>(-1.0f, 20);
    m.willPanicWhenOnFire = false;
    m.Damage(20, DamageType::Fire, 0.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_EQ(m.burnDamage, 0);
    EXPECT_EQ(m.fireAmount, 20);
    m.Damage(20, DamageType::Fire, 0.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_EQ(m.burnDamage, 20);  // through to the soldier's own burning
}

TEST_F(HeavySoldiers, ExplosionsKnockTheShieldAwayAndTheUnarmedSoldierFlees) {
    auto& m = Make<MookRiotShield>(-1.0f, 20);
    m.Damage(1, DamageType::Explosion, 100.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_FALSE(m.hasShield);
    // Cleared so that blindness left by the explosion cannot affect how he takes the alert.
    m.blindTime = 0.0f;
    m.Alert(m.x - 100.0f, m.y);  // an alert on his left
    EXPECT_EQ(brain->mentalState, MentalState::Panicking);
    EXPECT_EQ(brain->walkDirection, 1);  // away from it
}

TEST_F(HeavySoldiers, HeadShotsTripleSmallHitsAndBeheadWithABullet) {
    auto& big = Make<MookBigGuy>(1.0f, 40);
    // Tripled, 10 becomes 30, so 40 drops to 10.
    big.HeadShot(10, DamageType::Bullet, 0.0f, 0.0f, -1, big.x, big.y + 20.0f, nullptr);
    EXPECT_EQ(big.health, 10);
    big.health = 25;
    // A bullet that would kill outright beheads him instead: he is left with 1 health and a
    // running counter, and dies when it ends.
    big.HeadShot(25, DamageType::Bullet, 0.0f, 0.0f, -1, big.x, big.y + 20.0f, nullptr);
    EXPECT_TRUE(big.decapitated);
    EXPECT_EQ(big.health, 1);
    EXPECT_GT(big.decapitationCounter, 0.0f);
    Frames(60);  // at most 0.7 s headless
    EXPECT_LE(big.health, 0);
}

// The same 25 damage against 25 health as in the beheading case. Only the damage type differs, and
// he dies at once.
TEST_F(HeavySoldiers, AnExplosionToTheHeadDoesNotBehead) {
    auto& big = Make<MookBigGuy>(1.0f, 25);
    big.HeadShot(25, DamageType::Explosion, 0.0f, 0.0f, -1, big.x, big.y + 20.0f, nullptr);
    EXPECT_FALSE(big.decapitated);
    EXPECT_LE(big.health, 0);
}

TEST_F(HeavySoldiers, SmallHitsMakeHimFlinchAndHeavyOnesStumbleWithoutFiring) {
    auto& big = Make<MookBigGuy>(1.0f, 40);
    big.Damage(5, DamageType::Bullet, -100.0f, 0.0f, -1, nullptr, 0, 0);
    EXPECT_GT(big.hurtFrames, 0);
    EXPECT_EQ(big.hurtStumbleFrames, 0);
    // The stumble replaces the flinch, so hurtFrames goes back to 0, and it also sets the delay
    // that holds his fire.
    big.Damage(12, DamageType::Bullet, -100.0f, 0.0f, -1, nullptr, 0, 0);
    EXPECT_GT(big.hurtStumbleFrames, 0);
    EXPECT_FLOAT_EQ(big.hurtStumbleFireDelay, 0.15f);
    EXPECT_EQ(big.hurtFrames, 0);
}

TEST_F(HeavySoldiers, AStandingBigGuyTurnsToAShotAndIsPushedOnlyAtHalfHealth) {
    auto& big = Make<MookBigGuy>(-1.0f, 40);
    big.Damage(2, DamageType::Bullet, 100.0f, 0.0f, 1, nullptr, 0, 0);  // from his left
    EXPECT_FLOAT_EQ(big.FacingSign(), -1.0f);
    EXPECT_FLOAT_EQ(big.xIBlast, 0.0f);
    big.health = 20;
    // Put back to standing still, because the push is checked for a big guy at rest. At 20 of 40
    // health he is exactly at half, which already counts.
    big.SetActionState(ActionState::Idle);
    big.xI = 0.0f;
    big.Damage(2, DamageType::Bullet, 100.0f, 0.0f, 1, nullptr, 0, 0);
    EXPECT_GE(big.xIBlast, 30.0f);
}

TEST_F(HeavySoldiers, FallsHurtAHardLandingStunsAndNeverTumbles) {
    // Landing speeds are negative because he is moving down. Damage and stun exclude each other
    // here: -560 and -360 cost health only, -300 stuns only, and -200 does neither.
    struct Case {
        float landing;
        int health;
        float stun;
    } cases[] = {{-560.0f, 100 - 55, 0.0f},
                 {-360.0f, 100 - 30, 0.0f},
                 {-300.0f, 100, 0.7f},
                 {-200.0f, 100, 0.0f}};
    auto& big = Make<MookBigGuy>(1.0f, 100);
    for (const Case& c : cases) {
        big.health = 100;
        big.stunTime = 0.0f;
        big.FallDamage(c.landing);
        EXPECT_EQ(big.health, c.health) << c.landing;
        EXPECT_FLOAT_EQ(big.stunTime, c.stun) << c.landing;
    }
    // Worked through: 1000 / 20 = 50; 1000 / 2 = 500, cut to 10; 2000 / 5 = 400, cut to 300.
    big.Knock(DamageType::Explosion, 1000.0f, 2000.0f, true);
    EXPECT_FLOAT_EQ(big.xI, 50.0f);       // a twentieth
    EXPECT_FLOAT_EQ(big.xIBlast, 10.0f);  // half, clamped
    EXPECT_FLOAT_EQ(big.yI, 300.0f);      // a fifth, clamped
    EXPECT_FALSE(big.tumbling);
}

}  // namespace
