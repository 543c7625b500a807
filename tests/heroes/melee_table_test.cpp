// The melee's three tables, the sixteen types each sent to its start, animation
// and movement (a value outside them doing nothing), and the parts of the melee
// they lead to: the cancel giving the fall back, the jetpack punch's drive, the
// smash, the sounds of a hit, a miss and a blow on the ground, and an enemy
// behind the hero picked up and thrown.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

// Notes which step of the melee ran, by name, and runs none of them.
class MeleeProbe : public VekBase {
    KAVOX_COMPONENT(MeleeProbe, VekBase)

  public:
    std::vector<std::string> ran;
    void FindNearbyMook() override {}
    void StartKnifeMelee() override { ran.push_back("StartKnifeMelee"); }
    void StartPunch() override { ran.push_back("StartPunch"); }
    void StartCustomMelee() override { ran.push_back("StartCustomMelee"); }
    void AnimateKnifeMelee() override { ran.push_back("AnimateKnifeMelee"); }
    void AnimatePunch() override { ran.push_back("AnimatePunch"); }
    void AnimateCustomMelee() override { ran.push_back("AnimateCustomMelee"); }
    void RunKnifeMeleeMovement() override { ran.push_back("RunKnifeMeleeMovement"); }
    void RunPunchMovement() override { ran.push_back("RunPunchMovement"); }
    void RunJetPackPunchMovement() override { ran.push_back("RunJetPackPunchMovement"); }
    void RunCustomMeleeMovement() override { ran.push_back("RunCustomMeleeMovement"); }
};
KAVOX_REGISTER(MeleeProbe) {}

TEST(MeleeTable, EachTypeRunsItsStartAnimationAndMovement) {
    engine::Engine e(engine::EngineConfig{"melee table", 1.0f / 60.0f});
    engine::Engine::Scope scope(e);
    auto& probe = e.CreateObject("probe").AddComponent<MeleeProbe>();
    struct Case {
        MeleeType type;
        const char *start, *animate, *run;
    };
    const char* kC = "StartCustomMelee";
    const char* kA = "AnimateCustomMelee";
    const char* kR = "RunCustomMeleeMovement";
    const Case cases[] = {
        {MeleeType::Knife, "StartKnifeMelee", "AnimateKnifeMelee", "RunKnifeMeleeMovement"},
        {MeleeType::Punch, "StartPunch", "AnimatePunch", "RunPunchMovement"},
        {MeleeType::Disembowel, kC, kA, kR},
        {MeleeType::FlipKick, kC, kA, kR},
        {MeleeType::Tazer, kC, kA, kR},
        {MeleeType::Custom, kC, kA, kR},
        {MeleeType::HaskelKick, kC, kA, kR},
        {MeleeType::MarvadiKick, kC, kA, kR},
        {MeleeType::ChainSaw, kC, kA, kR},
        {MeleeType::ThrowingKnife, kC, kA, "RunPunchMovement"},
        {MeleeType::Smash, kC, kA, kR},
        {MeleeType::ZentaroPunch, kC, kA, kR},
        {MeleeType::PistolWhip, kC, kA, kR},
        {MeleeType::HeadButt, kC, kA, kR},
        {MeleeType::TeleportStab, kC, kA, kR},
        {MeleeType::JetpackPunch, "StartPunch", "AnimatePunch", "RunJetPackPunchMovement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        probe.ran.clear();
        probe.meleeType = c.type;
        probe.StartMelee();
        probe.AnimateMelee();
        probe.RunMelee();
        EXPECT_EQ(probe.ran, (std::vector<std::string>{c.start, c.animate, c.run}));
    }
    for (int outside : {-1, 16}) {
        probe.ran.clear();
        probe.meleeType = static_cast<MeleeType>(outside);
        probe.StartMelee();
        probe.AnimateMelee();
        probe.RunMelee();
        EXPECT_TRUE(probe.ran.empty()) << outside;
    }
}

class MeleeParts : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    HeardSounds sounds;
    VekBase* hero = nullptr;

    MeleeParts() {
        Load(Draw({"..............................", "..............................",
                   "............................##", "##############################"}));
        SoundFeedback::Install(&sounds);
    }
    ~MeleeParts() override { SoundFeedback::Uninstall(&sounds); }
    static ClipArray Clip(const std::string& name) {
        return {engine::AudioClip::Create(name, std::vector<float>(8, 0.0f), 1, 22050)};
    }
    void MakeHero(float atX) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Vintrell)),
                                {atX, 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<VekBase>();
        hero->SetUpHero(0, HeroType::Vintrell, false);
        hero->player = input;
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        voice.meleeHitSound = Clip("knife hit");
        voice.missSounds = Clip("swing");
        voice.meleeHitTerrainSound = Clip("knife on stone");
        voice.alternateMeleeHitSound = Clip("blow");
        voice.alternateMeleeMissSound = Clip("whoosh");
        hero->soundHolder = &voice;
        UnitButtons right;
        right.right = true;
        input->Queue(right, 1);
        input->Queue({}, 3);
        Frames(4);
    }
    template <class T = TestMarvadiAnim>
    T& Soldier(float atX, int health) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({atX, 8.0f, 0.0f});
        auto& mook = go.AddComponent<T>();
        mook.SetPlayerNum(-1);
        Frames(2);
        mook.health = health;
        mook.SetInvulnerable(false);
        mook.SetInvulnerableTime(0.0f);
        return mook;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    void Melee(int heldFrames = 1, int after = 40) {
        UnitButtons b;
        b.highFive = true;
        input->Queue(b, heldFrames);
        input->Queue({}, after);
        Frames(heldFrames + after);
    }
};

// The knife's hit and swing sounds, the punch's blow and its single swing on
// a miss, and the knife on the wall ahead.
TEST_F(MeleeParts, EachBlowPlaysItsSound) {
    MakeHero(100.0f);
    auto& mook = Soldier(112.0f, 50);
    Melee();
    EXPECT_EQ(sounds.Count("knife hit"), 1);
    EXPECT_EQ(sounds.Count("swing"), 0);

    mook.SetXY(300.0f, 8.0f);  // out of reach
    sounds.heard.clear();
    hero->meleeType = MeleeType::Punch;
    Melee();
    EXPECT_EQ(sounds.Count("swing"), 1) << "one swing on a miss";
    EXPECT_EQ(sounds.Count("blow"), 0);

    // The wall: two blocks up at the right end, the hero right before them.
    hero->SetXY(428.0f, 8.0f);
    hero->meleeType = MeleeType::Knife;
    sounds.heard.clear();
    Frames(2);
    Melee();
    EXPECT_EQ(sounds.Count("knife on stone"), 1);
}

// A custom melee starts on its second frame, the knife and the punch on their first.
TEST_F(MeleeParts, ACustomMeleeStartsOnItsSecondFrame) {
    MakeHero(100.0f);
    struct Case {
        MeleeType type;
        int frame;
    };
    for (const Case& c : {Case{MeleeType::Knife, 0}, Case{MeleeType::Punch, 0},
                          Case{MeleeType::Custom, 1}, Case{MeleeType::HeadButt, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        hero->meleeType = c.type;
        hero->StartMelee();
        EXPECT_TRUE(hero->doingMelee);
        EXPECT_EQ(hero->frame(), c.frame);
        hero->CancelMelee();
        Frames(2);
    }
}

// The cancel gives back the hero's own fall speed a melee may have changed.
TEST_F(MeleeParts, TheCancelRestoresTheFallSpeed) {
    MakeHero(100.0f);
    hero->meleeType = MeleeType::Punch;
    Melee(1, 0);
    ASSERT_TRUE(hero->doingMelee);
    hero->maxFallSpeed = -40.0f;
    hero->CancelMelee();
    EXPECT_FLOAT_EQ(hero->maxFallSpeed, hero->originalMaxFallSpeed);
    EXPECT_FLOAT_EQ(hero->maxFallSpeed, -400.0f);
}

// At a wall a melee that has hit ends; one that has not goes on.
TEST_F(MeleeParts, AWallEndsAMeleeThatHasHit) {
    MakeHero(100.0f);
    hero->meleeType = MeleeType::Punch;
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit);
        hero->StartMelee();
        hero->meleeHasHit = hit;
        hero->HitRightWall();
        EXPECT_EQ(hero->doingMelee, !hit);
        hero->CancelMelee();
        Frames(2);
    }
}

// The jetpack drives the hero on at 200 from its third frame until it hits.
TEST_F(MeleeParts, TheJetpackPunchDrivesTheHeroOn) {
    MakeHero(100.0f);
    hero->meleeType = MeleeType::JetpackPunch;
    UnitButtons b;
    b.highFive = true;
    input->Queue(b, 1);
    input->Queue({}, 30);
    float drive = 0.0f;
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        drive = std::max(drive, hero->xIBlast);
    }
    // Driven at 200 (the air's drag takes a little of it within the frame).
    EXPECT_GT(drive, 150.0f);
    EXPECT_LE(drive, 200.0f);
    EXPECT_GT(hero->x, 110.0f);
}

// The smash crushes the unit ahead for 10.
TEST_F(MeleeParts, TheSmashCrushesForTen) {
    MakeHero(100.0f);
    auto& mook = Soldier(106.0f, 50);
    hero->PerformSmashAttack();
    EXPECT_EQ(mook.health, 40);
    EXPECT_TRUE(hero->meleeHasHit);
    EXPECT_EQ(sounds.Count("whoosh"), 1);
    EXPECT_EQ(sounds.Count("blow"), 1);
}

// Holding the button by an enemy close behind: the melee becomes a throw, and
// the enemy lands ahead of the hero.
TEST_F(MeleeParts, HoldingTheButtonThrowsTheEnemyBehind) {
    MakeHero(100.0f);
    auto& mook = Soldier<Mook>(92.0f, 50);
    engine::Ref<Mook> held(&mook);
    hero->meleeType = MeleeType::Punch;
    UnitButtons b;
    b.highFive = true;
    input->Queue(b, 16);
    input->Queue({}, 4);
    bool carried = false;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        carried = carried || hero->heldMook.get() == &mook;
    }
    EXPECT_TRUE(carried);
    ASSERT_TRUE(held);
    EXPECT_FALSE(hero->heldMook);
    EXPECT_TRUE(mook.isBeingThrown);
    Frames(40);
    EXPECT_GT(mook.x, hero->x) << "thrown ahead";
}

}  // namespace
