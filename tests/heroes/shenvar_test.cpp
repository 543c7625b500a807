// Shenvar in a drawn level: the lunge rides at 200 on top of his own speed
// until the frame after its strike; a forward hit freezes time for 0.025 s,
// hangs him still for 0.2 s and then he falls; his shout is heard at most once
// in 0.3 s; the melee button dashes up for half the dash time, or knifes with
// no direction held; the plain strike starts on gun frame 11 and steps every
// 0.015 s. The flurry: it chains strike after strike on an enemy, each hit a
// two-second freeze to 0.01, fifteen at most; and at the time scales 0 and
// 0.01 a long frame neither divides by zero nor carries him past three blocks.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/time/time.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/shenvar.hpp"
#include "net/registry.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

struct Freezes : LevelFlowFeedback {
    struct Stop {
        float duration, toScale;
        bool scaleUp;
    };
    std::vector<Stop> stops;
    // The flurry's freeze holds the world nearly still (the easing back over
    // two seconds is the time controller's, which this level has not).
    void StopTime(float duration, float toScale, float, bool, bool, bool up) override {
        stops.push_back({duration, toScale, up});
        if (up) engine::Time::SetTimeScale(toScale);
    }
    int Count(float duration, float toScale) const {
        int n = 0;
        for (const Stop& s : stops) n += s.duration == duration && s.toScale == toScale ? 1 : 0;
        return n;
    }
};

class ShenvarTest : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Freezes freezes;
    HeardSounds sounds;
    Shenvar* hero = nullptr;

    ShenvarTest() {
        // Open floor, with a pillar two blocks high at column 12.
        Load(Draw(
            {"........................................", "........................................",
             "............#...........................", "............#...........................",
             "########################################"}));
        LevelFlowFeedback::Install(&freezes);
        SoundFeedback::Install(&sounds);
        hero_templates::Register(engine_, {});
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Shenvar)),
                                {40.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        Registry::RegisterDeterminsiticGameObject(go);
        hero = go.GetComponent<Shenvar>();
        hero->SetUpHero(0, HeroType::Shenvar, false);
        hero->player = input;
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        voice.attack3Sounds = Clip("shout");
        hero->soundHolder = &voice;
        // Past the moment after spawning when the buttons are not yet heard.
        Frames(40);
        hero->SetInvulnerable(false);
    }
    ~ShenvarTest() override {
        engine::Time::SetTimeScale(1.0f);
        SoundFeedback::Uninstall(&sounds);
        LevelFlowFeedback::Uninstall(&freezes);
    }
    static ClipArray Clip(const std::string& name) {
        return {engine::AudioClip::Create(name, std::vector<float>(8, 0.0f), 1, 22050)};
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }
    TestMarvadiAnim& Soldier(float atX, float atY, int health) {
        auto& go = engine_.CreateObject("soldier");
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        go.transform().SetPosition({atX, atY, 0.0f});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        Frames(2);
        mook.health = health;
        mook.SetInvulnerable(false);
        mook.SetInvulnerableTime(0.0f);
        mook.SetXY(atX, atY);
        return mook;
    }
    void Press(UnitButtons held, int frames = 1) {
        input->Queue(held, frames);
        input->Queue({}, 1);
    }
};

TEST_F(ShenvarTest, ALungeRidesAt200UntilTheFrameAfterItsStrike) {
    UnitButtons lunge;
    lunge.right = lunge.fire = true;
    Press(lunge);
    Frames(1);
    ASSERT_TRUE(hero->attackForwards);
    EXPECT_EQ(hero->attackForwardsStrikeFrame, 2);
    EXPECT_EQ(hero->xIAttackExtra, 200.0f);
    for (int f = 0; f < 60 && hero->attackFrames < 2; ++f) Frames(1);
    EXPECT_EQ(hero->xIAttackExtra, 200.0f) << "still lunging on the strike frame";
    for (int f = 0; f < 60 && hero->attackFrames < 3; ++f) Frames(1);
    EXPECT_EQ(hero->attackFrames, 3);
    EXPECT_EQ(hero->xIAttackExtra, 0.0f) << "the lunge ends the frame after";
}

TEST_F(ShenvarTest, AForwardHitFreezesTimeHangsHimStillThenHeFalls) {
    // A soldier on the pillar; Shenvar beside him in the air.
    TestMarvadiAnim& mook = Soldier(12 * 16.0f, 40.0f, 100);
    hero->SetXY(12 * 16.0f - 12.0f, 52.0f);
    hero->yI = 0.0f;
    UnitButtons lunge;
    lunge.right = lunge.fire = true;
    Press(lunge);
    for (int f = 0; f < 30 && !hero->hasHitThisAttack; ++f) Frames(1);
    ASSERT_TRUE(hero->hasHitThisAttack) << "the lunge struck the soldier";
    EXPECT_LT(mook.health, 100);
    ASSERT_EQ(freezes.stops.size(), 1u);
    EXPECT_EQ(freezes.stops[0].duration, 0.025f);
    EXPECT_EQ(freezes.stops[0].toScale, 0.1f);
    EXPECT_FALSE(freezes.stops[0].scaleUp);
    EXPECT_FALSE(hero->hasAttackedForwards || hero->hasAttackedUpwards ||
                 hero->hasAttackedDownwards)
        << "every direction is free again";
    // He hangs for 0.2 s (twelve frames), then falls.
    const float hangY = hero->y;
    Frames(9);
    EXPECT_NEAR(hero->y, hangY, 0.01f) << "hanging";
    Frames(12);
    EXPECT_LT(hero->y, hangY - 1.0f) << "falling";
}

TEST_F(ShenvarTest, HisShoutIsHeardAtMostOnceInThreeTenths) {
    hero->MakeShenvarSound();
    hero->MakeShenvarSound();
    EXPECT_EQ(sounds.Count("shout"), 1);
    Frames(19);  // 0.317 s
    hero->MakeShenvarSound();
    EXPECT_EQ(sounds.Count("shout"), 2);
}

TEST_F(ShenvarTest, TheMeleeButtonDashesUpForHalfTheTimeOrKnifesWithNoDirection) {
    UnitButtons dash;
    dash.up = dash.highFive = true;
    Press(dash);
    Frames(1);
    EXPECT_EQ(hero->airdashDirection, DirectionEnum::Up);
    EXPECT_LE(hero->airdashTime, 0.5f * hero->airdashMaxTime);
    EXPECT_GT(hero->airdashTime, 0.5f * hero->airdashMaxTime - 0.05f);
    Frames(60);
    // On the ground, with no direction: a knife.
    UnitButtons melee;
    melee.highFive = true;
    Press(melee);
    Frames(1);
    EXPECT_TRUE(hero->doingMelee);
}

TEST_F(ShenvarTest, APlainStrikeStartsOnGunFrame11AndStepsEvery15Milliseconds) {
    UnitButtons fire;
    fire.fire = true;
    Press(fire);
    Frames(1, 0.005f);
    EXPECT_FALSE(hero->AnyAttack());
    EXPECT_GE(hero->gunFrame, 10);
    Frames(27, 0.005f);  // 0.14 s on
    EXPECT_GT(hero->gunFrame, 0);
    Frames(8, 0.005f);  // 0.18 s on: eleven steps of 0.015 s have passed
    EXPECT_EQ(hero->gunFrame, 0);
}

TEST_F(ShenvarTest, TheFlurryChainsHitFromEnemyToEnemyFifteenAtMost) {
    // A line of tough soldiers ahead, more than fifteen.
    std::vector<TestMarvadiAnim*> line;
    for (int k = 0; k < 18; ++k) line.push_back(&Soldier(100.0f + 24.0f * k, 8.0f, 100000));
    hero->SetXY(80.0f, 8.0f);
    hero->SetSpecialAmmo(2);
    UnitButtons special;
    special.special = true;
    Press(special);
    Frames(1);
    ASSERT_TRUE(hero->usingSpecial);
    EXPECT_EQ(hero->SpecialAmmo(), 1) << "one special a flurry";
    for (int f = 0; f < 1200 && hero->usingSpecial; ++f) Frames(1);
    EXPECT_FALSE(hero->usingSpecial) << "the flurry ended";
    EXPECT_EQ(freezes.Count(2.0f, 0.01f), Shenvar::kFlurryStrikes) << "every strike hit";
    EXPECT_EQ(hero->specialHitsLeft, 0);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
    int hurt = 0;
    for (TestMarvadiAnim* m : line) hurt += m->health < 100000 ? 1 : 0;
    EXPECT_GE(hurt, 2) << "from one to the next";
}

TEST_F(ShenvarTest, AFlurryWithNobodyToStrikeEndsWithItsFirstStrike) {
    hero->SetSpecialAmmo(1);
    UnitButtons special;
    special.special = true;
    Press(special);
    Frames(1);
    ASSERT_TRUE(hero->usingSpecial);
    for (int f = 0; f < 120 && hero->usingSpecial; ++f) Frames(1);
    EXPECT_FALSE(hero->usingSpecial);
    EXPECT_EQ(hero->specialHitsLeft, Shenvar::kFlurryStrikes - 1);
    EXPECT_EQ(freezes.stops.size(), 0u);
}

// A long frame (a quarter second) in a stopped or nearly stopped world: the
// flurry's step neither divides by zero nor carries him three blocks (48).
TEST_F(ShenvarTest, AFlurryAtTimeScaleZeroOrAHundredthNeitherDividesByZeroNorTunnels) {
    for (const float scale : {0.0f, 0.01f}) {
        SCOPED_TRACE(scale);
        hero->SetXY(200.0f, 40.0f);
        hero->SetSpecialAmmo(1);
        UnitButtons special;
        special.special = true;
        special.right = true;
        input->Queue(special, 1);
        special.special = false;
        input->Queue(special, 40);
        Frames(1);
        ASSERT_TRUE(hero->usingSpecial);
        engine::Time::SetTimeScale(scale);
        for (int f = 0; f < 30; ++f) {
            const float x0 = hero->x, y0 = hero->y;
            engine_.Step(0.25f);
            ASSERT_TRUE(std::isfinite(hero->t) && std::isfinite(hero->x) && std::isfinite(hero->y));
            EXPECT_LE(hero->t, 0.0334f);
            EXPECT_LT(std::abs(hero->x - x0), 48.0f) << "frame " << f;
            EXPECT_LT(std::abs(hero->y - y0), 48.0f) << "frame " << f;
            if (scale == 0.0f) {
                EXPECT_EQ(hero->x, x0) << "a stopped world holds him";
            }
        }
        engine::Time::SetTimeScale(1.0f);
        for (int f = 0; f < 120 && hero->usingSpecial; ++f) Frames(1);
        input = std::make_shared<ScriptedUnitInput>();
        hero->player = input;
        Frames(60);
    }
}

}  // namespace
