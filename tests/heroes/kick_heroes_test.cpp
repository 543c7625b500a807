// The kicking heroes in a drawn level: the flying kick's split from a stand,
// its hop, its push up or down, its count towards the three-kick award (made on
// the owner's peer only), its miss and terrain rules; the roundhouse's hop, its
// single hit, its miss sound and its push either way; Hesparo's five pellets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/achievement_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/hesparo.hpp"
#include "heroes/roster/kick_heroes.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

struct Awards : AchievementFeedback {
    std::vector<std::pair<Achievement, int>> given;
    void AwardAchievement(Achievement a, int playerNum) override {
        given.push_back({a, playerNum});
    }
};

class Kicks : public level_test::LevelFixture {
  protected:
    Awards awards;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    HeardSounds sounds;

    Kicks() {
        // Open floor, and a wall at the right end.
        Load(Draw({"..............................", "..............................",
                   "............................##", "##############################"}));
        SoundFeedback::Install(&sounds);
        AchievementFeedback::Install(&awards);
    }
    ~Kicks() override {
        AchievementFeedback::Uninstall(&awards);
        SoundFeedback::Uninstall(&sounds);
    }
    static ClipArray Clip(const std::string& name) {
        return {engine::AudioClip::Create(name, std::vector<float>(8, 0.0f), 1, 22050)};
    }
    template <class T>
    T& Kicker(float atX, float atY = 8.0f) {
        auto& go = engine_.CreateObject("kicker");
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        go.transform().SetPosition({atX, atY, 0.0f});
        auto& hero = go.AddComponent<T>();
        hero.SetUpHero(0, HeroType::Hesparo, false);
        hero.player = input;
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        voice.alternateMeleeHitSound = Clip("kick lands");
        voice.alternateMeleeMissSound = Clip("whoosh");
        hero.soundHolder = &voice;
        Frames(3);
        hero.SetXY(atX, atY);
        return hero;
    }
    TestMarvadiAnim& Soldier(float atX, int health = 50, float atY = 8.0f) {
        auto& go = engine_.CreateObject("soldier");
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
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // Presses melee with `held` buttons for `frames` frames, noting the highest
    // vertical speed the hero reached.
    float Kick(VekBase& hero, UnitButtons held, int frames = 30) {
        held.highFive = true;
        input->Queue(held, 1);
        held.highFive = false;
        input->Queue(held, frames - 1);
        input->Queue({}, 1);
        float top = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            top = std::max(top, hero.yI);
        }
        Frames(1);
        return top;
    }
};

// Below 30 units a second the kick splits, and its back sweep, 11 behind the
// hero, strikes the soldier there; at 30 it is a kick ahead only.
TEST_F(Kicks, AKickFromNearlyStillSplitsAndStrikesBehind) {
    struct Case {
        float xI;
        bool split;
    };
    for (const Case& c : {Case{30.0f, false}, Case{29.9f, true}}) {
        SCOPED_TRACE(c.xI);
        auto& hero = Kicker<MarvadiVek>(100.0f);
        auto& ahead = Soldier(107.0f);
        auto& behind = Soldier(89.0f);
        hero.xI = c.xI;
        hero.StartMelee();
        EXPECT_EQ(hero.splitkick, c.split);
        Frames(30);
        EXPECT_EQ(ahead.health, 45) << "the kick ahead";
        EXPECT_EQ(behind.health, c.split ? 45 : 50) << "the back sweep";
        engine_.Destroy(hero.gameObject());
        engine_.Destroy(ahead.gameObject());
        engine_.Destroy(behind.gameObject());
        Frames(2);
    }
}

// From the ground the kick hops at 150 on its third frame (less a frame of
// gravity when seen); started in the air it makes no hop.
TEST_F(Kicks, TheFlyingKickHopsOnlyFromTheGround) {
    auto& grounded = Kicker<MarvadiVek>(100.0f);
    EXPECT_NEAR(Kick(grounded, {}), 150.0f, 1100.0f / 60.0f + 0.1f);
    engine_.Destroy(grounded.gameObject());
    auto& flying = Kicker<MarvadiVek>(200.0f, 40.0f);
    flying.yI = 0.0f;
    flying.StartMelee();
    EXPECT_TRUE(flying.hasJumpedForKick);
    float top = flying.yI;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        top = std::max(top, flying.yI);
    }
    EXPECT_LT(top, 1.0f);
}

// A falling jump kick drives its target down, a falling split kick lifts it.
TEST_F(Kicks, AFallingKickPushesDownAndAFallingSplitKickUp) {
    auto& hero = Kicker<MarvadiVek>(100.0f);
    auto& mook = Soldier(107.0f, 500);
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        mook.SetXY(107.0f, 8.0f);
        mook.xI = mook.yI = 0.0f;
        hero.SetXY(100.0f, 8.0f);
        hero.ResetMeleeValues();
        hero.jumpingMelee = true;
        hero.splitkick = split;
        hero.xI = 0.0f;
        hero.yI = -100.0f;
        hero.PerformMarvadiKickMelee(false, false);
        ASSERT_TRUE(hero.meleeHasHit);
        EXPECT_EQ(mook.yI < 0.0f, !split) << mook.yI;
        EXPECT_GT(mook.xI, 0.0f);
    }
}

// A jump kick held in the air keeps its kick pose (frame 6) until the hero lands.
TEST_F(Kicks, AJumpKickHeldInTheAirHoldsItsPoseUntilLanding) {
    for (bool marvadi : {true, false}) {
        SCOPED_TRACE(marvadi);
        VekBase& hero = marvadi ? static_cast<VekBase&>(Kicker<MarvadiVek>(100.0f, 200.0f))
                                : static_cast<VekBase&>(Kicker<TolvernVek>(100.0f, 200.0f));
        hero.yI = 0.0f;
        UnitButtons held;
        held.highFive = true;
        input->Queue(held, 60);
        input->Queue({}, 2);
        Frames(1);
        hero.CancelMelee();
        hero.StartMelee();
        ASSERT_TRUE(hero.jumpingMelee);
        int highestInAir = 0;
        for (int i = 0; i < 80 && hero.doingMelee; ++i) {
            Frames(1);
            if (!hero.IsOnGround()) highestInAir = std::max(highestInAir, hero.frame());
        }
        EXPECT_EQ(highestInAir, 6) << "held at the kick pose";
        EXPECT_FALSE(hero.doingMelee) << "and ended once landed";
        Frames(70);
        engine_.Destroy(hero.gameObject());
        Frames(2);
    }
}

// The third kick before the soldier lands awards the kick, and so does every
// later one, on the peer that owns the kicker only: every peer runs the kick.
TEST_F(Kicks, TheThirdKickBeforeLandingAwardsOnTheOwnersPeerOnly) {
    for (bool mine : {true, false}) {
        SCOPED_TRACE(mine);
        awards.given.clear();
        auto& hero = Kicker<MarvadiVek>(100.0f);
        if (!mine) hero.SetOwner(PID(std::uint8_t{9}));
        auto& mook = Soldier(107.0f, 500);
        for (int kick = 1; kick <= 4; ++kick) {
            mook.SetXY(107.0f, 8.0f);
            hero.ResetMeleeValues();
            hero.PerformMarvadiKickMelee(false, false);
            EXPECT_EQ(mook.timesKickedByMarvadiSinceLanding, kick);
        }
        ASSERT_EQ(awards.given.size(), mine ? 2u : 0u);
        for (const auto& [achievement, playerNum] : awards.given) {
            EXPECT_EQ(static_cast<int>(achievement), 11);
            EXPECT_EQ(playerNum, 0);
        }
        engine_.Destroy(hero.gameObject());
        engine_.Destroy(mook.gameObject());
        Frames(2);
    }
}

// A kick into the wall counts as a hit: no swing is heard. A kick at nothing
// is heard once, for all its sweeps.
TEST_F(Kicks, AKickAtTheWallIsAHitAndAKickAtNothingSwingsOnce) {
    auto& atWall = Kicker<MarvadiVek>(428.0f);
    Kick(atWall, {});
    EXPECT_EQ(sounds.Count("whoosh"), 0);
    engine_.Destroy(atWall.gameObject());
    auto& inOpen = Kicker<MarvadiVek>(100.0f);
    sounds.heard.clear();
    Kick(inOpen, {});
    EXPECT_EQ(sounds.Count("whoosh"), 1);
}

// Pressed again before its end, the flying kick chains: after frame 7 it starts
// again at frame 1, its hit forgotten.
TEST_F(Kicks, APressBeforeTheEndChainsAnotherKick) {
    auto& hero = Kicker<MarvadiVek>(100.0f);
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 3);
    input->Queue(melee, 1);
    input->Queue({}, 40);
    std::vector<int> frames;
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        if (hero.doingMelee && (frames.empty() || frames.back() != hero.frame()))
            frames.push_back(hero.frame());
    }
    bool restarted = false;
    for (std::size_t i = 1; i < frames.size(); ++i)
        restarted = restarted || (frames[i - 1] >= 6 && frames[i] == 1);
    EXPECT_TRUE(restarted) << ::testing::PrintToString(frames);
    EXPECT_FALSE(hero.doingMelee) << "and the chain ends";
}

// The roundhouse: a running kick hops on its third frame, a standing one does
// not; it hits once in its window; at nothing it swings once.
TEST_F(Kicks, TheRoundhouseHopsFromARunHitsOnceAndSwingsOnce) {
    auto& hero = Kicker<TolvernVek>(100.0f);
    UnitButtons run;
    run.right = true;
    EXPECT_NEAR(Kick(hero, run), 150.0f, 1100.0f / 60.0f + 0.1f) << "a running kick hops";
    Frames(40);
    hero.SetXY(100.0f, 8.0f);
    hero.xI = 0.0f;
    Frames(2);
    sounds.heard.clear();
    EXPECT_LT(Kick(hero, {}), 1.0f) << "a standing kick does not";
    EXPECT_EQ(sounds.Count("whoosh"), 1);
    hero.SetXY(100.0f, 8.0f);
    auto& mook = Soldier(107.0f);
    sounds.heard.clear();
    Kick(hero, {});
    EXPECT_EQ(mook.health, 45) << "one hit of 5";
    EXPECT_EQ(sounds.Count("kick lands"), 1);
    EXPECT_EQ(sounds.Count("whoosh"), 0);
}

// Running either way, the roundhouse pushes its target as hard.
TEST_F(Kicks, TheRoundhousePushesAsHardEitherWay) {
    auto& hero = Kicker<TolvernVek>(100.0f);
    auto& mook = Soldier(200.0f, 500);
    std::vector<float> pushes;
    for (float facing : {1.0f, -1.0f}) {
        hero.transform().SetLocalScale({facing, 1.0f, 1.0f});
        mook.SetXY(100.0f + 6.0f * facing, 8.0f);
        mook.xI = 0.0f;
        hero.ResetMeleeValues();
        hero.xI = 110.0f * facing;
        hero.PerformRoundHouseKickAttack(false, false);
        ASSERT_TRUE(hero.meleeHasHit);
        pushes.push_back(mook.xI);
    }
    EXPECT_GT(pushes[0], 0.0f);
    EXPECT_NEAR(pushes[1], -pushes[0], 0.01f);
}

// Hesparo's shot is five pellets: the outer ones slower than the middle ones,
// all within 75 up and down of the shot.
TEST_F(Kicks, HesparosShotIsFivePellets) {
    auto& go =
        engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Hesparo)),
                            {100.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
    auto& hero = *go.GetComponent<Hesparo>();
    hero.SetUpHero(0, HeroType::Hesparo, false);
    Frames(2);
    const std::size_t before = engine_.FindObjectsOfType<Projectile>().size();
    hero.FireWeapon(hero.x + 11.0f, hero.y + 8.0f, 300.0f, 0.0f);
    auto shots = engine_.FindObjectsOfType<Projectile>();
    ASSERT_EQ(shots.size(), before + 5);
    std::vector<float> xs;
    for (Projectile* p : shots) {
        EXPECT_LE(std::abs(p->yI), 75.0f);
        xs.push_back(p->xI);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs.front(), 0.83f * 300.0f, 0.5f);
    EXPECT_NEAR(xs.back(), 0.9f * 300.0f, 0.5f);
}

}  // namespace
