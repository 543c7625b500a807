// The hero perks: sprint cardio (2.5 s, then 2.3 s of exhaustion at three
// quarters speed, tiring only on the ground), the jetpack's burst, the fart
// jumps and blasts, and the holy-water revival.

#include "../ai/seated_hero.hpp"
#include "flex_fixture.hpp"
#include "players/hero_controller.hpp"

namespace {
using namespace flex_test;

class Perks : public HeroFixture {
  protected:
    Perks() { MakeHero(); }
    UnitButtons Sprint() {
        UnitButtons b;
        b.right = b.sprint = true;
        return b;
    }
    double Now() const { return engine::Time::time(); }
};

// Under the generated levels' rules a hero tires after 2.5 s of sprinting;
// exhausted it cannot sprint, runs at three quarters speed, and recovers 2.3 s
// later.
TEST_F(Perks, ASprintTiresTheHeroAfterItsCardio) {
    LevelRules::Current().useProcGenRules = true;
    input->Set(Sprint());
    ASSERT_TRUE(FramesUntil(60, [&] { return hero->dashing; }));
    const double start = Now();
    ASSERT_TRUE(FramesUntil(400, [&] { return hero->exhaustedTime > 0.0f; }));
    EXPECT_NEAR(Now() - start, 2.5, 0.05);
    EXPECT_FALSE(hero->GetSprintValue());
    const float exhausted = hero->GetSpeed();
    Frames(2);
    EXPECT_FALSE(hero->dashing);
    const double tired = Now();
    ASSERT_TRUE(FramesUntil(400, [&] { return hero->exhaustedTime <= 0.0f; }));
    EXPECT_NEAR(Now() - tired, 2.3, 0.05);
    EXPECT_NEAR(exhausted, 0.75f * hero->GetSpeed(), 0.01f);
}

// Past its sprint time in the air, the hero tires only once it lands; outside
// the generated levels' rules it never tires; a cardio perk adds 2.5 s.
TEST_F(Perks, TirednessWaitsForTheGroundAndTheRules) {
    LevelRules::Current().useProcGenRules = true;
    input->Set(Sprint());
    ASSERT_TRUE(FramesUntil(60, [&] { return hero->dashing; }));
    InAir(60.0f, 0.0f);
    hero->cardioTime = 2.6f;
    Frames(3);
    EXPECT_LE(hero->exhaustedTime, 0.0f);
    ASSERT_TRUE(FramesUntil(120, [&] { return hero->actionState() != ActionState::Jumping; }));
    Frames(2);
    EXPECT_GT(hero->exhaustedTime, 0.0f);

    struct Case {
        bool rules;
        int cardioPerks;
        float cardio;
        bool tires;
    } cases[] = {{false, 0, 10.0f, false}, {true, 1, 4.9f, false}, {true, 1, 5.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardio);
        LevelRules::Current().useProcGenRules = c.rules;
        PlayerInventory::items()[0].perks.clear();
        for (int i = 0; i < c.cardioPerks; ++i) GivePerk(PerkKind::Cardio);
        hero->exhaustedTime = 0.0f;
        input->Set(Sprint());
        ASSERT_TRUE(FramesUntil(120, [&] { return hero->dashing; }));
        hero->cardioTime = c.cardio;
        Frames(1);
        EXPECT_EQ(hero->exhaustedTime > 0.0f, c.tires);
    }
}

// A burst started less than 20 above the ground climbs at 140 at least (and
// lights the ground); higher up it adds 60, at least -50. One burst per stay in
// the air.
TEST_F(Perks, TheJetpackBurstDependsOnTheHeight) {
    EXPECT_FALSE(hero->CanUseJetpack());
    GivePerk(PerkKind::Jetpack);
    struct Case {
        float height, yI, expected;
    } cases[] = {{10.0f, 0.0f, 140.0f},
                 {10.0f, 200.0f, 230.0f},
                 {100.0f, -200.0f, -50.0f},
                 {100.0f, 100.0f, 160.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height + c.yI);
        hero->jetPackAvailable = true;
        InAir(c.height, c.yI);
        ASSERT_TRUE(hero->CanUseJetpack());
        hero->UseJetpack();
        EXPECT_FLOAT_EQ(hero->yI, c.expected);
        EXPECT_TRUE(hero->jetPackActive);
        EXPECT_FLOAT_EQ(hero->jetPackTime, 0.66f);
        EXPECT_FALSE(hero->CanUseJetpack());
    }
    ASSERT_TRUE(FramesUntil(300, [&] { return hero->actionState() != ActionState::Jumping; }));
    EXPECT_FALSE(hero->jetPackActive);
    EXPECT_TRUE(hero->CanUseJetpack());
}

// The burst's thrust: k = clamp(yI / -250 + 1.33, 0, 1.5), with 500 + 600 a
// second while more than 0.36 s remain: none at an upward speed beyond 332.5,
// the cap when falling faster than 42.5.
TEST_F(Perks, TheJetpackThrustFadesWithTheClimb) {
    struct Case {
        float yI, k;
    } cases[] = {{400.0f, 0.0f}, {-100.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        float change[2];
        for (int thrust = 0; thrust < 2; ++thrust) {
            InAir(40.0f, c.yI);
            hero->jetPackActive = thrust == 1;
            hero->jetPackTime = 0.5f;
            Frames(1);
            change[thrust] = hero->yI - c.yI;
        }
        EXPECT_NEAR(change[1] - change[0], c.k * 1100.0f * hero->t, 0.5f);
    }
}

// A level-one hero gets one boosted air jump per stay in the air; a level-two
// hero's air jump also starts 0.36 s of blasts that hurt those near.
TEST_F(Perks, FartJumpsByLevel) {
    hero->Jump(false);
    hero->AirJump();  // no perk: nothing
    const float plain = hero->yI;
    GivePerk(PerkKind::Flatulence);
    hero->Jump(false);
    EXPECT_EQ(hero->fartJumpsLeftCount, 1);
    hero->yI = 100.0f;
    hero->AirJump();
    EXPECT_NEAR(hero->yI, (1.2f - 100.0f / 260.0f) * 260.0f + 100.0f, 0.01f);
    const float boosted = hero->yI;
    hero->AirJump();
    EXPECT_FLOAT_EQ(hero->yI, boosted);
    EXPECT_FLOAT_EQ(hero->fartingTime, 0.0f);
    EXPECT_GT(boosted, plain - 1000.0f);

    GivePerk(PerkKind::Flatulence);
    engine::Ref<TestMarvadiAnim> near(&Soldier(hero->x + 10.0f, 200));
    hero->Jump(false);
    hero->AirJump();
    EXPECT_FLOAT_EQ(hero->fartingTime, 0.36f);
    Frames(30);
    EXPECT_TRUE(!near || near->health < 200);  // hurt, or blown apart
}

// A level-two hero that dies with no revival coming blasts again 0.9 s later.
TEST_F(Perks, ALevelTwoHeroBlastsAfterDeath) {
    GivePerk(PerkKind::Flatulence);
    GivePerk(PerkKind::Flatulence);
    hero->Damage(hero->health + 1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    ASSERT_LE(hero->health, 0);
    const double died = Now();
    EXPECT_FLOAT_EQ(hero->fartDelay, 0.9f);
    ASSERT_TRUE(FramesUntil(120, [&] { return hero->fartingTime > 0.0f; }));
    EXPECT_NEAR(Now() - died, 0.9, 0.05);
}

// Holy water brings a dead hero back at 0.75 s with 1 health, jumping, at no
// cost of a life; it is spent, so the next death is final.
TEST_F(Perks, HolyWaterRevivesOnce) {
    GivePerk(PerkKind::HolyWater);
    Frames(2);
    hero->Damage(hero->health + 1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    ASSERT_LE(hero->health, 0);
    EXPECT_TRUE(hero->WillReviveAlready());
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_FALSE(hero->CanReduceLives());
    EXPECT_FALSE(hero->canGib);
    const double died = Now();
    ASSERT_TRUE(FramesUntil(120, [&] { return hero->health > 0; }));
    EXPECT_NEAR(Now() - died, 0.75, 0.04);
    EXPECT_EQ(hero->health, 1);
    EXPECT_EQ(hero->actionState(), ActionState::Jumping);
    EXPECT_EQ(ValueOrchestrator::ForPlayer(0).HeldPerks(PerkKind::HolyWater), 0);
    Frames(30);
    hero->SetInvulnerable(false);
    hero->SetInvulnerableTime(0.0f);
    hero->Damage(hero->health + 1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    EXPECT_FALSE(hero->WillReviveAlready());
    Frames(90);
    EXPECT_LE(hero->health, 0);
}

// A revive boost b brings the hero back on steroids for b + 0.6 s, with his own
// boost as long and the high-five slow-down for 0.2 b + 0.6 s; with none, he
// comes back plain.
TEST_F(Perks, AReviveBoostBringsTheHeroBackOnSteroidsAndSlowsTime) {
    ai_test::SeatHero(*hero, 0);
    for (const float b : {0.0f, 1.0f}) {
        auto& mods = ValueOrchestrator::ForPlayer(0).modifiers;
        mods.clear();
        if (b > 0.0f) mods.push_back({ModifiableType::ReviveBoost, b, 1.0f});
        hero->deathType = DeathType::Unassigned;
        hero->Damage(hero->health + 1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x,
                     hero->y);
        ASSERT_LE(hero->health, 0);
        hero->DelayedRevive(0.2f);
        ASSERT_TRUE(FramesUntil(120, [&] { return hero->health > 0; })) << b;
        const float frame = 0.034f;
        if (b > 0.0f) {
            EXPECT_TRUE(hero->performanceEnhanced);
            EXPECT_NEAR(hero->performanceEnhancedTime, b + 0.6f, frame);
            EXPECT_NEAR(hero->daskoveBoostTime, b + 0.6f, frame);
            EXPECT_NEAR(HeroController::TimeBoostTime(), 0.2f * b + 0.6f, frame);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the high-five slow-down";
        } else {
            EXPECT_FALSE(hero->performanceEnhanced);
            EXPECT_LE(hero->daskoveBoostTime, 0.0f);
            EXPECT_EQ(HeroController::TimeBoostTime(), 0.0f);
        }
        Frames(150);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
}

// A corpse awaiting revival that is shot (within 5 s of death) comes back no
// earlier than 0.6 s after death.
TEST_F(Perks, AShotCorpseRevivesNoEarlierThanSixTenths) {
    struct Case {
        bool shot;
        double expected;
    } cases[] = {{false, 0.2}, {true, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        hero->health = 1;
        hero->SetActionState(ActionState::Idle);
        hero->deathType = DeathType::Unassigned;
        hero->Damage(2, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
        ASSERT_LE(hero->health, 0);
        hero->DelayedRevive(0.2f);
        const double died = Now();
        Frames(6);
        if (c.shot) hero->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
        ASSERT_TRUE(FramesUntil(120, [&] { return hero->health > 0; }));
        EXPECT_NEAR(Now() - died, c.expected, 0.04);
        Frames(20);
    }
}

}  // namespace

namespace {

// The slot's modifiers: additions first, then the factors; held hero perks add
// theirs; a player number of no slot holds nothing.
TEST(ValueOrchestratorTest, ModifiersAddThenMultiply) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    PlayerInventory::Reset();
    ValueOrchestrator::Reset();
    LevelRules::Current() = LevelRules{};
    ValueOrchestrator& slot = ValueOrchestrator::ForPlayer(1);
    EXPECT_FALSE(slot.ContainsValueModifierType(ModifiableType::Jetpack));
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::JumpForce, 260.0f), 260.0f);
    slot.modifiers = {{ModifiableType::JumpForce, 40.0f, 1.5f},
                      {ModifiableType::JumpForce, 0.0f, 2.0f},
                      {ModifiableType::ReviveBoost, 1.0f, 1.0f}};
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::JumpForce, 260.0f), 900.0f);
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::ReviveBoost, 0.0f), 1.0f);
    // The generated levels' rules scale the jump's base and give the sprint its own.
    LevelRules::Current().useProcGenRules = true;
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::JumpForce, 260.0f),
                    (260.0f * 0.675f + 40.0f) * 3.0f);
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::SprintTime, 2.5f), 2.5f);
    LevelRules::Current().useProcGenRules = false;
    EXPECT_FLOAT_EQ(slot.GetModifiedFloatValue(ModifiableType::SprintTime, 2.5f), 1000.0f);
    // Two copies of the flatulence perk make level 2; the other slots hold none.
    PlayerInventory::items()[1].AddItem(HeroPerk(PerkKind::Flatulence));
    PlayerInventory::items()[1].AddItem(HeroPerk(PerkKind::Flatulence));
    EXPECT_EQ(slot.GetModifiedIntValue(ModifiableType::Flatulence, 0), 2);
    EXPECT_EQ(ValueOrchestrator::ForPlayer(0).GetModifiedIntValue(ModifiableType::Flatulence, 0),
              0);
    ValueOrchestrator::ForPlayer(-1).modifiers.push_back({ModifiableType::Drones, 1.0f, 1.0f});
    EXPECT_FALSE(
        ValueOrchestrator::ForPlayer(-1).ContainsValueModifierType(ModifiableType::Drones));
    PerkKind kind;
    EXPECT_TRUE(PerkKindFromNumber(5, kind));
    EXPECT_EQ(kind, PerkKind::Drones);
    EXPECT_FALSE(PerkKindFromNumber(6, kind));
}

}  // namespace
