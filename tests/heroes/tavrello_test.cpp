// Tavrello's poisoned heart: the life timer sets the pace of his frame time
// (1 at 5 s, 0.7 at 2.5 s, 1.33 from 10 s on); poisoned, his frame steps run
// at that pace; a kill adds a second up to 11; down with a heart left he gets
// back up half a second later, spending it; a kill unpoisoned leaves the timer.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "heroes/roster/tavrello.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/kill_data.hpp"

namespace {
using namespace units_test;

class TavrelloTest : public CharacterTest {
  protected:
    Tavrello* hero = nullptr;
    void SetUp() override {
        FlatLevel(30, 12);
        auto& go = engine_.CreateObject("tavrello");
        go.transform().SetPosition({100.0f, kFloor, 0.0f});
        hero = &go.AddComponent<Tavrello>();
        hero->SetUpHero(0, HeroType::Tavrello, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    KillData AKill() {
        return KillData(engine::Ref<Unit>(), false, false, DamageType::Bullet, false);
    }
};

TEST_F(TavrelloTest, TheTimerSetsThePace) {
    struct Row {
        float lifeTime, factor;
    };
    for (const Row& row :
         {Row{5.0f, 1.0f}, Row{2.5f, 0.7f}, Row{10.0f, 1.33f}, Row{11.0f, 1.33f}, Row{0.0f, 0.4f}})
        EXPECT_NEAR(hero->HeartBeatFactor(row.lifeTime), row.factor, 1e-5f) << row.lifeTime;
}

TEST_F(TavrelloTest, PoisonedHisFrameTimeFollowsHisHeart) {
    hero->UseSpecial();
    EXPECT_TRUE(hero->isPoisoned);
    EXPECT_EQ(hero->SpecialAmmo(), 3);
    EXPECT_FLOAT_EQ(hero->currentLifeTime, 6.5f);
    // At 2.5 s on the timer his frames run at 0.7 of the world's.
    hero->currentLifeTime = 2.5f;
    Frames(2);
    EXPECT_NEAR(hero->heartBeatSpeedM, 0.7f, 0.01f);
    EXPECT_NEAR(hero->t, 0.7f / 60.0f, 0.0005f);
    // A kill adds a second; the timer never goes past 11.
    const float before = hero->currentLifeTime;
    hero->ReceiveHeroKillReport(AKill());
    EXPECT_NEAR(hero->currentLifeTime, std::max(5.0f, before + 1.0f), 1e-4f);
    hero->currentLifeTime = 10.8f;
    hero->ReceiveHeroKillReport(AKill());
    EXPECT_FLOAT_EQ(hero->currentLifeTime, 11.0f);
    Frames(2);
    EXPECT_NEAR(hero->t, 1.33f / 60.0f, 0.0005f) << "a racing heart";
}

TEST_F(TavrelloTest, UnpoisonedAKillLeavesTheTimerAndTheFrameTime) {
    hero->currentLifeTime = 5.0f;
    hero->ReceiveHeroKillReport(AKill());
    EXPECT_FLOAT_EQ(hero->currentLifeTime, 5.0f);
    Frames(2);
    EXPECT_NEAR(hero->t, 1.0f / 60.0f, 0.0005f);
}

TEST_F(TavrelloTest, TheTimerRunOutHeGetsUpWithAHeartAndLastDiesForGood) {
    hero->UseSpecial();
    hero->currentLifeTime = 0.01f;
    Frames(2);
    EXPECT_LT(hero->health, 1) << "the timer ran out";
    EXPECT_TRUE(hero->IsAlive()) << "down, not out, while the grace runs";
    EXPECT_FALSE(hero->CanReduceLives());
    Frames(40);  // past the half second
    EXPECT_GE(hero->health, 1) << "back up";
    EXPECT_EQ(hero->SpecialAmmo(), 2) << "one heart spent";
    EXPECT_GT(hero->currentLifeTime, 4.5f);
    // With no heart left the next death is his last.
    hero->SetSpecialAmmo(0);
    Frames(20);
    hero->currentLifeTime = 0.01f;
    Frames(40);
    EXPECT_LT(hero->health, 1);
    EXPECT_TRUE(hero->CanReduceLives());
}

}  // namespace
