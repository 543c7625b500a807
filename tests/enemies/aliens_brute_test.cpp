// The brute on a small level: pushes under 60 (after its 0.3 share) do not
// move it, stuns last 0.3 of their time, stun damage and panic leave it be;
// two brutes charging head-on both reel and neither loses health, while a
// charge into the back of one facing the same way does nothing; a charge into
// steel blinds it 6 s and its brain waits 8 s; a great fall kills it, and
// landings at -250 and -300 stop it for 0.6 s, the harder one hitting the
// hero under it; a charge with its target still
// in the box ahead never runs below 0.125 s, and its idle walk takes a grid
// point more than two columns off, else one exactly two off, else stays.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/alien_brute_ai.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemy_fixture.hpp"
#include "terrain/simple_blocks.hpp"

namespace {

using namespace enemy_test;
using T = EnemyActionType;

class BruteTest : public EnemyTest {
  protected:
    std::pair<AlienBrute*, AlienBruteAI*> Brute(int c, int facing) {
        auto placed = Place<AlienBrute, AlienBruteAI>(c, facing, 25);
        Frames(2);
        return placed;
    }
    // Holding a charge to the side it faces, at speed.
    static void Charging(AlienBrute& b, int facing) {
        b.transform().SetLocalScale({static_cast<float>(facing), 1.0f, 1.0f});
        const bool right = facing > 0;
        b.fire = true;
        b.right = right;
        b.left = !right;
        b.xI = right ? 150.0f : -150.0f;
        b.damageDelay = 0.0f;
    }
};

TEST_F(BruteTest, PushesStunsAndStunDamageBarelyMoveIt) {
    auto [brute, brain] = Brute(10, 1);
    struct Case {
        float up;
        bool knocked;
    };
    // 0.3 x 200 = 60 is not above 60.
    for (Case c : {Case{200.0f, false}, Case{201.0f, true}}) {
        SCOPED_TRACE(c.up);
        brute->yI = 0.0f;
        brute->Knock(DamageType::Bullet, 0.0f, c.up, false);
        EXPECT_EQ(brute->yI > 0.0f, c.knocked);
    }
    const int health = brute->health;
    brute->Damage(5, DamageType::Stun, 0.0f, 0.0f, 1, nullptr, brute->x, brute->y);
    EXPECT_EQ(brute->health, health) << "stun damage is ignored";
    brute->Stun(2.0f);
    EXPECT_NEAR(brute->stunTime, 0.6f, 1e-4f) << "a stun lasts 0.3 of its time";
    brute->stunTime = 0.0f;
    brute->dancingTime = 1.0f;
    brute->Stun(2.0f);
    EXPECT_NEAR(brute->stunTime, 2.0f, 1e-4f) << "the full time while it dances";
    EXPECT_TRUE(brute->IsHeavy());
    EXPECT_FALSE(brain->Panic(1, false)) << "a brute never panics";
}

TEST_F(BruteTest, HeadOnChargesStunBothAndChargingIntoABackDoesNothing) {
    auto [a, aBrain] = Brute(10, 1);
    auto [b, bBrain] = Brute(13, -1);
    Charging(*a, 1);
    Charging(*b, -1);
    b->Damage(20, DamageType::BruteCharge, 3.0f * a->xI, 0.0f, 1, a, b->x, b->y);
    for (AlienBrute* u : {a, b}) {
        EXPECT_EQ(u->headCollisions, 1);
        EXPECT_FLOAT_EQ(u->blindTime, 6.0f);
        EXPECT_EQ(u->health, 25) << "a charge never costs health";
        EXPECT_FLOAT_EQ(u->xI, 0.0f);
    }
    ASSERT_NE(aBrain->CurrentAction(), nullptr);
    EXPECT_EQ(aBrain->CurrentAction()->type, T::Wait);
    EXPECT_FLOAT_EQ(aBrain->CurrentAction()->duration, 8.0f);

    // From behind: both face right, the front one is not charging.
    auto [c, cBrain] = Brute(20, 1);
    auto [d, dBrain] = Brute(24, 1);
    d->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Charging(*c, 1);
    d->Damage(20, DamageType::BruteCharge, 3.0f * c->xI, 0.0f, 1, c, d->x, d->y);
    EXPECT_EQ(c->headCollisions, 0);
    EXPECT_EQ(d->headCollisions, 0);
    EXPECT_EQ(d->health, 25);
    EXPECT_FLOAT_EQ(d->blindTime, 0.0f);
}

TEST_F(BruteTest, ACaughtChargeIntoSteelBlindsItSixSecondsAndItsBrainWaitsEight) {
    auto [brute, brain] = Brute(10, 1);
    // A steel block at waist height just ahead.
    game_layers::Register();
    auto& go = engine_.CreateObject("steel");
    go.SetLayer(engine::LayerMask::NameToLayer("IndestructibleGround"));
    go.transform().SetPosition(Map::GetCenterPosition(12, 1));
    auto& steel = go.AddComponent<SteelBlock>();
    steel.groundType = GroundType::Steel;
    steel.collumn = 12;
    steel.row = 1;
    (*Map::State().blocks)(12, 1) = &steel;
    brute->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Its brain holds the charge; it runs into the steel.
    brain->SetMentalState(MentalState::Alerted);
    brain->AddAction(T::Fire, 30.0f, QueueMode::Clear);
    PolymorphicAI::thinkingEnabled = false;
    for (int f = 0; f < 120 && brute->blindTime <= 0.0f; ++f) engine_.Step();
    PolymorphicAI::thinkingEnabled = true;
    EXPECT_EQ(brute->health, 25);
    EXPECT_NEAR(brute->blindTime, 6.0f, 0.05f);
    EXPECT_LT(brute->xIBlast, 0.0f) << "thrown back from the steel";
    ASSERT_NE(brain->CurrentAction(), nullptr);
    EXPECT_EQ(brain->CurrentAction()->type, T::Wait);
    EXPECT_NEAR(brain->CurrentAction()->duration, 8.0f, 0.05f);
}

// A hero stands where the brute lands. At -250 it stops for 0.6 s and no more;
// at -300 the hero under its feet is hit too, 15 a hit.
TEST_F(BruteTest, LandingsByTheirSpeed) {
    struct Case {
        float v, drop;
        bool dies, waits, hits;
    };
    const Case cases[] = {
        {-250.0f, 0.0f, false, true, false},   // the landing stop only
        {-300.0f, 0.0f, false, true, true},    // the hard landing
        {-400.0f, 100.0f, true, false, true},  // a great fall
        {-400.0f, 60.0f, false, true, true},   // fast, but not from high enough
    };
    Map::State().groundAndDamageableObjects = Map::State().groundLayer;
    int column = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        SCOPED_TRACE(c.drop);
        Character hero = Hero(column);
        auto [brute, brain] = Brute(column, 1);
        Vulnerable(hero);
        column += 8;
        brain->ClearActionQueue(false);
        brute->lastTouchedGroundHeight = brute->groundHeight + c.drop;
        brute->yI = c.v;
        brute->Land();
        EXPECT_EQ(brute->health <= 0, c.dies);
        const ActionObject* head = brain->CurrentAction();
        EXPECT_EQ(head != nullptr && head->type == T::Wait && head->duration == 0.6f, c.waits);
        EXPECT_EQ(hero.unit->health < 100, c.hits) << "the hero under it";
        EXPECT_EQ((100 - hero.unit->health) % 15, 0);
        hero.unit->gameObject().SetActive(false);
    }
}

// Each read of its keys with a charge at the head of its queue: a hero in the
// box ahead (it reaches 32 forward only) keeps the charge at 0.125 s at least.
TEST_F(BruteTest, AChargeWithItsTargetAheadHoldsFireAtLeastAnEighthOfASecond) {
    struct Case {
        const char* name;
        float heroAhead, left, expected;
    } cases[] = {
        {"hero ahead, nearly spent", 20.0f, 0.05f, 0.125f},
        {"hero ahead, time to spare", 20.0f, 0.4f, 0.4f},
        {"hero behind", -20.0f, 0.05f, 0.05f},
        {"hero out of reach", 100.0f, 0.05f, 0.05f},
    };
    Character hero = Hero(2);
    int column = 6;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The hero stays well out of its sight while it settles, then steps
        // where the case puts him.
        hero.unit->SetXY(16.0f * column - 400.0f, kFloor);
        hero.unit->SetPosition();
        auto [brute, brain] = Brute(column, 1);
        brute->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        hero.unit->SetXY(brute->x + k.heroAhead, kFloor);
        hero.unit->SetPosition();
        ASSERT_TRUE(brute->IsOnGround());
        brain->ClearActionQueue(false);
        brain->AddAction(T::Fire, k.left);
        bool l = false, r = false, u = false, d = false, j = false, fire = false, s1 = false,
             s2 = false, s3 = false, s4 = false, climb = false;
        UnitBrainButtons keys{l, r, u, d, j, fire, s1, s2, s3, s4, climb};
        brain->GetInput(keys);
        EXPECT_TRUE(fire);
        ASSERT_NE(brain->CurrentAction(), nullptr);
        EXPECT_EQ(brain->CurrentAction()->type, T::Fire);
        EXPECT_FLOAT_EQ(brain->CurrentAction()->duration, k.expected);
        brute->gameObject().SetActive(false);
        column += 8;
    }
}

// The idle walk's target among the grid points (columns off the brute's own on
// its row; "up" a point a row above).
TEST_F(BruteTest, ItsIdleWalkPicksAPointMoreThanTwoColumnsOffElseExactlyTwoElseStays) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> points;  // columns off, rows off
        std::pair<int, int> expected;
    } cases[] = {
        {"one point only", {{5, 0}}, {0, 0}},
        {"three off beats one off", {{1, 0}, {3, 0}}, {3, 0}},
        {"two off, listed second", {{1, 0}, {2, 0}}, {2, 0}},
        {"two off, listed first", {{-2, 0}, {1, 0}}, {-2, 0}},
        {"only one off", {{1, 0}, {-1, 0}}, {0, 0}},
        {"near but on another row", {{1, 0}, {1, 1}}, {1, 1}},
    };
    auto [brute, brain] = Brute(20, 1);
    const int c0 = brute->collumn, r0 = brute->row;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        brain->availableGridPoints.clear();
        for (auto [dc, dr] : k.points) brain->availableGridPoints.emplace_back(c0 + dc, r0 + dr);
        const GridPoint p = brain->GetNewGridPoint();
        EXPECT_EQ(p.collumn, c0 + k.expected.first);
        EXPECT_EQ(p.row, r0 + k.expected.second);
    }
}

}  // namespace
