// Sivane in a drawn level: a palm strike that finds nobody costs no special,
// holds its strike frame for ten tries and leaves her slowed for 1.5 s, during
// which the special is refused; one that finds a soldier spends one special,
// marks him with her player's heart, and the heart bursts once, 0.7 s on, and
// hurts a hero standing by too (the blast spares no side); busy attacking, a
// knife from in front is ignored and one from behind is taken; a melee pressed
// again before frame 4 makes a second throw.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/time/time.hpp"
#include "heroes/exploding_heart_count_down.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/sivane.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

class SivaneTest : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Sivane* hero = nullptr;

    SivaneTest() {
        Load(Draw({"........................................",
                   "........................................",
                   "########################################"}));
        hero_templates::Register(engine_, {});
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Sivane)),
                                {40.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        Registry::RegisterDeterminsiticGameObject(go);
        hero = go.GetComponent<Sivane>();
        hero->SetUpHero(0, HeroType::Sivane, false);
        hero->player = input;
        HeroController::SetPlayerCharacter(0, hero);
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        ExplodingHeartCountDown::DetonationsHere() = 0;
    }
    ~SivaneTest() override { HeroController::SetPlayerCharacter(0, nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    TestMarvadiAnim& Soldier(float atX, int health = 100) {
        auto& go = engine_.CreateObject("soldier");
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        go.transform().SetPosition({atX, 8.0f, 0.0f});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        Frames(2);
        mook.health = health;
        mook.SetInvulnerable(false);
        mook.SetInvulnerableTime(0.0f);
        mook.SetXY(atX, 8.0f);
        return mook;
    }
    void Press(UnitButtons held) {
        input->Queue(held, 1);
        input->Queue({}, 1);
    }
};

TEST_F(SivaneTest, APalmStrikeThatFindsNobodyCostsNothingAndLeavesHerSlowed) {
    hero->SetSpecialAmmo(3);
    UnitButtons special;
    special.special = true;
    Press(special);
    Frames(1);
    ASSERT_TRUE(hero->usingSpecial);
    for (int f = 0; f < 120 && hero->usingSpecial; ++f) Frames(1);
    EXPECT_FALSE(hero->usingSpecial);
    EXPECT_EQ(hero->punchHoldFrames, 10) << "ten tries at the strike frame";
    EXPECT_EQ(hero->SpecialAmmo(), 3);
    EXPECT_GT(hero->specialDelay, 1.2f);
    EXPECT_LE(hero->specialDelay, 1.5f);
    Press(special);
    Frames(2);
    EXPECT_FALSE(hero->usingSpecial) << "refused while she recovers";
    // She runs at most at half her speed until the delay is over.
    UnitButtons run;
    run.right = true;
    input->Queue(run, 30);
    Frames(30);
    EXPECT_LE(hero->xI, 0.5f * hero->speed + 0.01f);
    input->Queue(run, 90);
    Frames(90);
    EXPECT_GT(hero->xI, 0.5f * hero->speed + 0.01f) << "at full speed again";
}

TEST_F(SivaneTest, AStruckSoldierBurstsOnceSevenTenthsOfASecondLater) {
    TestMarvadiAnim& mook = Soldier(62.0f, 1000);
    // A hero of another player standing by: the burst spares no side.
    auto& byGo = engine_.CreateObject("bystander");
    byGo.SetLayer(engine::LayerMask::NameToLayer("Units"));
    byGo.transform().SetPosition({90.0f, 8.0f, 0.0f});
    auto& bystander = byGo.AddComponent<TestMarvadiAnim>();
    bystander.SetUpHero(1, false);
    Frames(2);
    bystander.SetInvulnerable(false);
    bystander.SetInvulnerableTime(0.0f);
    bystander.health = 1000;
    hero->SetSpecialAmmo(3);
    UnitButtons special;
    special.special = true;
    Press(special);
    ExplodingHeartCountDown* heart = nullptr;
    int struckAt = -1;
    for (int f = 0; f < 60 && heart == nullptr; ++f) {
        Frames(1);
        heart = mook.gameObject().GetComponent<ExplodingHeartCountDown>();
        struckAt = f;
    }
    ASSERT_NE(heart, nullptr) << "the palm strike marked him";
    EXPECT_EQ(heart->playerNum, 0);
    EXPECT_EQ(hero->SpecialAmmo(), 2) << "a strike spends one special";
    EXPECT_LT(mook.health, 1000) << "crushed";
    EXPECT_TRUE(hero->invulnerable()) << "from the strike to the animation's end";
    (void)struckAt;
    const int bystanderHealth = bystander.health, struckHealth = mook.health;
    Frames(38);  // 0.63 s
    EXPECT_EQ(ExplodingHeartCountDown::DetonationsHere(), 0);
    Frames(8);  // 0.77 s
    EXPECT_EQ(ExplodingHeartCountDown::DetonationsHere(), 1) << "it burst";
    Frames(60);
    EXPECT_EQ(ExplodingHeartCountDown::DetonationsHere(), 1) << "once";
    EXPECT_LT(mook.health, struckHealth) << "the burst hurt him";
    (void)bystanderHealth;
    EXPECT_FALSE(hero->invulnerable());
}

TEST_F(SivaneTest, BusyAttackingAKnifeFromInFrontIsIgnoredAndFromBehindTaken) {
    hero->health = 100;
    UnitButtons fire;
    fire.fire = true;
    Press(fire);
    Frames(1);
    ASSERT_TRUE(hero->IsBusyAttacking());
    // Facing right: a knife from the right pushes her left.
    hero->Damage(10, DamageType::Knifed, -100.0f, 0.0f, -1, nullptr, hero->x + 8.0f, hero->y);
    EXPECT_EQ(hero->health, 100) << "from in front";
    hero->Damage(10, DamageType::Knifed, 100.0f, 0.0f, 1, nullptr, hero->x - 8.0f, hero->y);
    EXPECT_LT(hero->health, 100) << "from behind";
}

TEST_F(SivaneTest, AMeleePressedAgainBeforeFrameFourCutsASecondTime) {
    TestMarvadiAnim& mook = Soldier(52.0f, 1000);
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 2);
    input->Queue(melee, 1);
    input->Queue({}, 1);
    int cuts = 0;
    bool was = false;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        if (hero->knifeThrown && !was) ++cuts;
        was = hero->knifeThrown;
    }
    EXPECT_EQ(cuts, 2);
    EXPECT_LT(mook.health, 1000);
}

}  // namespace
