// Villagers, citizens and farm animals: the fire bank, arming, the follower's
// leader, the citizen's high five and its hostility on gunfire, the animal's
// flight and the rotten animal's burst.

#include <gtest/gtest.h>

#include "ai/civilian_ai.hpp"
#include "ai/follower_minion.hpp"
#include "enemies/field/animal.hpp"
#include "enemies/field/citizen.hpp"
#include "enemies/field/villager.hpp"
#include "enemy_fixture.hpp"

namespace {
using namespace enemy_test;
using T = EnemyActionType;

class Villagers : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Map::State().citizens.Create();
    }
    template <class U, class B>
    std::pair<U*, B*> Civilian(int c, int health) {
        auto pair = Place<U, B>(c, 1, health);
        pair.first->gameObject().template AddComponent<FollowerMinion>();
        return pair;
    }
    static void Fire(Unit& u, int damage) {
        u.Damage(damage, DamageType::Fire, 0.0f, 0.0f, 1, nullptr, u.x, u.y);
    }
};

// Fire hits are banked while the bank holds at most five times the health; the
// hit that finds more deals the bank and itself at once, and the bank is spent
// then, so the end of the burning deals nothing more.
TEST_F(Villagers, FireHitsAreBankedAndTheBankIsDealtOnce) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    v->health = 20;  // big enough to watch the bank's sums; the rule is 5 x health
    for (int i = 0; i < 3; ++i) Fire(*v, 40);
    // Banks 0 -> 40 -> 80 -> 120, all at most 100: nothing dealt.
    EXPECT_EQ(v->health, 20);
    EXPECT_EQ(v->burnDamage, 120);
    Fire(*v, 1);  // finds 120 > 100: 121 dealt at once
    EXPECT_LE(v->health, 0);
    EXPECT_EQ(v->burnDamage, 0) << "the bank is spent with the hit";
}

TEST_F(Villagers, AOneHealthVillagerTakesItsBankWhenTheBurningStops) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    v->SetInvulnerable(false);
    Fire(*v, 2);
    Fire(*v, 2);
    Fire(*v, 1);  // banks 2, 4, 5: never above 5
    EXPECT_EQ(v->health, 1);
    EXPECT_EQ(v->burnDamage, 5);
    v->burnTime = 0.0f;
    v->StopBurning();
    EXPECT_LE(v->health, 0) << "the bank of 5 is dealt as the burning stops";
}

// Set alight, a villager flees in panic; burning for 2 s while alive it stops
// after 1 s (a living body burns out twice as fast) and takes its bank then.
TEST_F(Villagers, ABurningVillagerFleesAndBurnsOutInHalfTheTime) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    v->SetInvulnerable(false);
    v->health = 3;
    v->Damage(2, DamageType::Fire, 30.0f, 0.0f, 1, nullptr, v->x, v->y);
    EXPECT_EQ(brain->mentalState, MentalState::Panicking) << "it runs";
    EXPECT_EQ(v->health, 3) << "the hit is banked";
    v->burnTime = 2.0f;
    Frames(55);  // 0.92 s
    EXPECT_GT(v->burnTime, 0.0f);
    EXPECT_EQ(v->health, 3);
    Frames(8);  // past 1 s
    EXPECT_LE(v->burnTime, 0.0f);
    EXPECT_EQ(v->health, 1) << "the bank of 2 is dealt as the burning stops";
}

// An unarmed villager plays for no one; armed, for its hero's player, with at
// least one health and the follower's brain; a second arming changes nothing.
TEST_F(Villagers, ArmingGivesTheHerosPlayerOnceAndEntersMinionMode) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    EXPECT_EQ(v->playerNum(), 5);
    EXPECT_FALSE(brain->inMinionMode);
    v->health = 0;
    v->ArmVillagerRPC(2);
    EXPECT_EQ(v->playerNum(), 2);
    EXPECT_EQ(v->health, 1);
    EXPECT_TRUE(v->hasGun);
    EXPECT_TRUE(brain->inMinionMode);
    v->ArmVillagerRPC(1);
    EXPECT_EQ(v->playerNum(), 2) << "already armed";
    for (int bad : {-1, 4}) {
        auto [w, b] = Civilian<Villager, VillagerAI>(20, 1);
        w->ArmVillagerRPC(bad);
        EXPECT_EQ(w->playerNum(), 5) << "player " << bad;
    }
}

// A villager hears gunfire and sees heroes without panicking through its brain.
TEST_F(Villagers, AVillagersBrainIgnoresSoundsAndAlerts) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    brain->HearSound(v->x + 30.0f, v->y);
    brain->FullyAlert(v->x + 30.0f, v->y, 0);
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
}

// Without a hero within 128 the minion takes no input; a hero near becomes its
// leader.
TEST_F(Villagers, TheMinionFollowsOnlyAHeroWithin128) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    auto& follower = *v->GetComponent<FollowerMinion>();
    bool l, r, u, d, j, f;
    EXPECT_FALSE(follower.GetInput(l, r, u, d, j, f));
    EXPECT_FALSE(l || r || u || d || j || f);
    Character far = Hero(10 + 9);  // 144 away
    follower.FindLeader();
    EXPECT_EQ(follower.LeaderIndex(), -1);
    far.unit->SetXY(16.0f * 17, kFloor);  // 112 away
    far.unit->SetPosition();
    follower.FindLeader();
    EXPECT_EQ(follower.LeaderIndex(), 0);
    EXPECT_TRUE(follower.GetInput(l, r, u, d, j, f));
}

// A soldier in the open ahead draws the minion's fire; behind a block, none.
TEST_F(Villagers, AnArmedMinionFiresOnlyAtASoldierItCanSee) {
    auto [v, brain] = Civilian<Villager, VillagerAI>(10, 1);
    Frames(1);
    v->ArmVillagerRPC(0);
    auto& follower = *v->GetComponent<FollowerMinion>();
    auto [soldier, sb] = Place<Mook, PolymorphicAI>(13, -1, 3);
    soldier->SetPlayerNum(-1);
    Frames(1);
    EXPECT_TRUE(follower.CanSeeEnemy());
    Fill(engine_, 12, 12, 1, 2);
    EXPECT_FALSE(follower.CanSeeEnemy()) << "a block between them";
}

// A citizen turns hostile on gunfire for 3 s, then plays for no one again.
TEST_F(Villagers, ACitizenIsHostileForThreeSecondsAfterGunfire) {
    auto [c, brain] = Civilian<Citizen, CitizenAI>(10, 1);
    c->becomeTerroristOnGunfire = true;
    Frames(1);
    EXPECT_EQ(c->playerNum(), 5);
    c->HearSound(c->x + 40.0f, c->y);
    EXPECT_EQ(c->playerNum(), -1);
    Frames(static_cast<int>(2.8f * 60));
    EXPECT_EQ(c->playerNum(), -1);
    Frames(static_cast<int>(0.4f * 60));
    EXPECT_EQ(c->playerNum(), 5);
}

TEST_F(Villagers, ASecondHighFiveOnACitizenIsRefused) {
    auto [c, brain] = Civilian<Citizen, CitizenAI>(10, 1);
    Frames(1);
    EXPECT_TRUE(c->TryConnectHighFive());
    EXPECT_TRUE(c->hasHighFived);
    EXPECT_FALSE(c->TryConnectHighFive());
}

// A playerless citizen with a hero near turns to look and never raises its hand.
TEST_F(Villagers, APlayerlessCitizenLooksAtAHeroButRaisesNoHand) {
    auto [c, brain] = Civilian<Citizen, CitizenAI>(10, 1);
    Frames(1);
    c->SetPlayerNum(-1);
    Character h = Hero(14);
    brain->ClearActionQueue(false);
    brain->DoIdleThink();
    ASSERT_GE(brain->actionQueue.size(), 2u);
    EXPECT_EQ(brain->actionQueue[1]->type, T::FacePoint);
    EXPECT_EQ(brain->actionQueue[1]->gridPoint->collumn, 15) << "5 columns on the hero's side";
    EXPECT_FALSE(brain->ActionsContains(T::UseSpecial2));
    EXPECT_FALSE(brain->raisedHand);
}

// An animal hit again while its flight is queued keeps the move and only takes
// the new direction.
TEST_F(Villagers, APanickingAnimalKeepsItsQueuedFlight) {
    auto [a, brain] = Civilian<Animal, AnimalAI>(20, 6);
    Frames(1);
    EXPECT_TRUE(brain->Panic(1, true));
    ASSERT_EQ(brain->actionQueue.size(), 1u);
    const GridPoint first = *brain->actionQueue[0]->gridPoint;
    EXPECT_TRUE(first.collumn == 22 || first.collumn == 23) << first.collumn;
    EXPECT_TRUE(brain->Panic(-1, true));
    ASSERT_EQ(brain->actionQueue.size(), 1u);
    EXPECT_EQ(*brain->actionQueue[0]->gridPoint, first);
    EXPECT_EQ(brain->walkDirection, -1);
    // A blinded animal stays idle.
    brain->Blind();
    EXPECT_EQ(brain->mentalState, MentalState::Idle);
}

// A rotten animal bursts a second after death; knifing the corpse in the last
// 0.6 s puts the burst back to 0.6 s away.
TEST_F(Villagers, ARottenAnimalBurstsASecondAfterDeath) {
    auto [a, brain] = Civilian<Animal, AnimalAI>(20, 2);
    a->isRotten = true;
    Frames(1);
    a->SetInvulnerable(false);
    a->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, a->x, a->y);
    ASSERT_LE(a->health, 0);
    EXPECT_FLOAT_EQ(a->rottenCounter, 1.0f);
    Frames(36);  // 0.6 s
    EXPECT_FALSE(a->hasBurst);
    a->Damage(1, DamageType::Knifed, 0.0f, 0.0f, 1, nullptr, a->x, a->y);
    EXPECT_FLOAT_EQ(a->rottenCounter, 0.6f);
    engine::Ref<Animal> body(a);
    Frames(30);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->hasBurst);
    Frames(8);
    EXPECT_TRUE(!body || body->hasBurst);
}

// A fat animal falling on a living unit lands its weight on it: 3 crushing
// damage, a knock its way, and a bounce up at 160; one that is not fat, or a
// unit well aside, is not touched.
TEST_F(Villagers, AFatAnimalFallingOnAUnitCrushesItForThreeAndBouncesUp) {
    struct Case {
        const char* what;
        int column;
        bool fat;
        int aside;  // units between the victim's x and where the animal drops
        int damage;
    } cases[] = {
        {"a soldier under a fat cow", 5, true, 0, 3},
        {"a soldier a little aside", 15, true, 5, 3},
        {"a soldier under a lean cow", 25, false, 0, 0},
        {"a soldier two cells aside", 35, true, 32, 0},
    };
    struct Run {
        Unit* victim;
        Animal* cow;
        int before;
        bool hit = false;
        int firstDamage = 0;
        float bounce = 0.0f, knockX = 0.0f;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        // A soldier without a brain, so he stands where the cow will fall.
        auto& go = engine_.CreateObject("soldier");
        auto* victim = &go.AddComponent<Mook>();
        victim->health = victim->maxHealth = 10;
        victim->SetXY(16.0f * static_cast<float>(c.column), kFloor);
        victim->SetPosition();
        Animal* cow = Civilian<Animal, AnimalAI>(c.column, 6).first;
        cow->fatAnimal = c.fat;
        runs.push_back({victim, cow, 0});
    }
    Frames(1);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        Run& r = runs[k];
        r.victim->SetInvulnerable(false);
        r.before = r.victim->health;
        r.cow->SetXY(r.victim->x + static_cast<float>(cases[k].aside), kFloor + 48.0f);
        r.cow->SetPosition();
        r.cow->yI = 0.0f;
    }
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        for (Run& r : runs)
            if (!r.hit && r.victim->health != r.before) {
                r.hit = true;
                r.firstDamage = r.before - r.victim->health;
                r.bounce = r.cow->yI;
                r.knockX = r.victim->xI;
            }
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const Case& c = cases[k];
        const Run& r = runs[k];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.hit, c.damage > 0);
        if (!r.hit) {
            EXPECT_EQ(r.victim->health, r.before);
            continue;
        }
        EXPECT_EQ(r.firstDamage, c.damage) << "the first landing";
        EXPECT_GT(r.bounce, 140.0f) << "it bounces off at 160";
        EXPECT_GT(r.knockX, 0.0f) << "knocked the way the animal faces";
        EXPECT_FALSE(r.cow->invulnerable()) << "vulnerable again after its landing";
    }
}

}  // namespace
