// Andrevo in a drawn level: a burst is three shots 0.07 s apart whatever the
// trigger does, then a 0.24 s pause; the serum taken within the first 0.6 s of
// a death gets him up at 0.66 s, while a press at 0.64 s is too late and he
// dies for good; in the grace he still counts as alive, and in the frenzy he
// loses no life. His followers fire from his trigger's history, each as many
// steps late as its offset says.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/andrevo.hpp"
#include "net/registry.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_input_source.hpp"

namespace {

class AndrevoTest : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Andrevo* hero = nullptr;

    AndrevoTest() {
        Load(level_test::Draw({"........................................",
                               "........................................",
                               "########################################"}));
        hero_templates::Register(engine_, {});
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Andrevo)),
                                {40.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        // Made over the network in the game: its calls to itself find it.
        Registry::RegisterDeterminsiticGameObject(go);
        hero = go.GetComponent<Andrevo>();
        hero->SetUpHero(0, HeroType::Andrevo, false);
        hero->player = input;
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    std::size_t Shots() { return engine_.FindObjectsOfType<Projectile>().size(); }
    void Press(UnitButtons b) {
        input->Queue(b, 1);
        input->Queue({}, 1000);
    }
    // Shot down, not torn apart.
    void Kill() {
        hero->Damage(hero->health, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, hero->x, hero->y);
    }
};

TEST_F(AndrevoTest, ABurstIsThreeShotsSevenHundredthsApartThenAPause) {
    UnitButtons fire;
    fire.fire = true;
    const std::size_t before = Shots();
    Press(fire);
    std::vector<int> shotFrames;
    std::size_t seen = before;
    for (int f = 0; f < 30; ++f) {
        engine_.Step(1.0f / 100.0f);
        for (std::size_t n = Shots(); seen < n; ++seen) shotFrames.push_back(f);
    }
    ASSERT_EQ(shotFrames.size(), 3u) << "three shots, the trigger let go at once";
    // 0.07 s at 100 frames a second (the counter's remainder may move one by a frame).
    EXPECT_NEAR(shotFrames[1] - shotFrames[0], 7, 1);
    EXPECT_NEAR(shotFrames[2] - shotFrames[0], 14, 1);
    EXPECT_FLOAT_EQ(hero->extraFireDelay, 0.24f);
    // The pause after a burst: 0.24 s, a third of it in the frenzy.
    hero->UseFire();
    EXPECT_FLOAT_EQ(hero->fireDelay, 0.24f);
    hero->serumFrenzy = true;
    hero->UseFire();
    EXPECT_NEAR(hero->fireDelay, 0.0792f, 1e-5f);
}

// The serum taken at 0.6 s: the wave raises him with the dead about him, or,
// where no wave reaches him, the frenzy gets him up at 0.66 s with 1 health.
TEST_F(AndrevoTest, TheSerumInTheFirstMomentsOfADeathGetsHimUp) {
    for (bool wave : {true, false}) {
        SCOPED_TRACE(wave ? "the wave raises him" : "no wave");
        if (!wave) hero->reviveBlastPrefab = nullptr;
        hero->StopSerumFrenzy();
        hero->SetSpecialAmmo(2);
        engine_.StepFrames(130);  // the last frenzy's steroids and shield are over
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        Kill();
        ASSERT_LT(hero->health, 1);
        engine_.StepFrames(18);  // 0.3 s
        EXPECT_TRUE(hero->IsAlive()) << "the grace counts him alive";
        engine_.StepFrames(18);  // 0.6 s
        UnitButtons special;
        special.special = true;
        input->Queue(special, 1);
        input->Queue({}, 1);
        engine_.Step();
        EXPECT_TRUE(hero->serumFrenzy);
        EXPECT_EQ(hero->SpecialAmmo(), 1);
        EXPECT_FALSE(hero->CanReduceLives()) << "no life lost in the frenzy";
        if (!wave) {
            EXPECT_LT(hero->health, 1) << "still down until 0.66 s";
        }
        engine_.StepFrames(4);  // past 0.66 s
        EXPECT_GE(hero->health, 1) << "back up";
        if (!wave) {
            EXPECT_EQ(hero->health, 1);
        }
        EXPECT_FALSE(hero->fullyDead);
        // The frenzy runs out (2 s with the wave's serum, 0.2 s after the get-up).
        engine_.StepFrames(wave ? 125 : 20);
        EXPECT_FALSE(hero->serumFrenzy);
        EXPECT_TRUE(hero->CanReduceLives());
    }
}

TEST_F(AndrevoTest, ASerumTooLateLeavesHimDead) {
    hero->SetSpecialAmmo(2);
    engine::Ref<Andrevo> held(hero);
    Kill();
    engine_.StepFrames(38);  // about 0.64 s
    UnitButtons special;
    special.special = true;
    Press(special);
    engine_.Step();
    EXPECT_FALSE(hero->serumFrenzy);
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    bool gone = false;
    for (int f = 0; f < 10 && !gone; ++f) {
        engine_.Step();
        gone = !held || held->fullyDead;
    }
    EXPECT_TRUE(gone) << "dead for good once the grace is over";
    if (held) {
        EXPECT_LT(held->health, 1);
        EXPECT_FALSE(held->IsAlive());
    }
}

TEST_F(AndrevoTest, FollowersFireFromHisTriggersHistory) {
    auto& go = engine_.CreateObject("follower");
    auto& zombie = go.AddComponent<TestMarvadiAnim>();
    engine_.StepFrames(1);
    struct Case {
        int offset;
        std::size_t history, firedAt;  // length of the history, the step he fired
        bool fires;
    };
    const Case cases[] = {{20, 25, 20, true},
                          {20, 25, 19, false},
                          {2, 25, 2, true},
                          {20, 0, 0, false},
                          {20, 15, 14, false}};
    for (const Case& c : cases) {
        hero->firingInputs.assign(c.history, false);
        if (c.history > 0) hero->firingInputs[c.firedAt] = true;
        zombie.zombieTimerOffset = c.offset;
        float delay = 0.0f;
        bool up = false, down = false, left = false, right = false, fire = false, jump = false,
             special = false, highFive = false;
        hero->CopyInput(&zombie, delay, up, down, left, right, fire, jump, special, highFive);
        EXPECT_EQ(fire, c.fires) << "offset " << c.offset << ", fired " << c.firedAt
                                 << " steps ago, history " << c.history;
    }
    // The history holds at most 56 steps.
    engine_.StepFrames(80);
    EXPECT_EQ(hero->firingInputs.size(), 56u);
}

}  // namespace
