// Rukhan in a drawn level: the table of his strikes (which unit each one
// reaches, how hard and which way it throws it, once per slash or attack),
// a slash a press, the directions once an airborne spell, the deflection
// window spent and refilled, the frontal guard, and the impaling dash.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/rukhan.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

struct Flashes : HudFeedback {
    std::vector<int> flashed;
    void FlashSpecialIcons(int playerNum) override { flashed.push_back(playerNum); }
};

class RukhanRules : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    HeardSounds sounds;
    Flashes hud;
    Rukhan* hero = nullptr;

    RukhanRules() {
        // Open floor, a wall at the right end.
        Load(Draw({"..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "..............................",
                   "............................##", "##############################"}));
        SoundFeedback::Install(&sounds);
        HudFeedback::Install(&hud);
    }
    ~RukhanRules() override {
        HudFeedback::Uninstall(&hud);
        SoundFeedback::Uninstall(&sounds);
    }
    static ClipArray Clip(const std::string& name) {
        return {engine::AudioClip::Create(name, std::vector<float>(8, 0.0f), 1, 22050)};
    }
    Rukhan& Hero(float atX = 100.0f, float atY = 8.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Rukhan)),
                                {atX, atY, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<Rukhan>();
        hero->SetUpHero(0, HeroType::Rukhan, false);
        // Seated as player 0's, as a spawning hero is: the special's display is his.
        ai_test::SeatHero(*hero, 0);
        // A fresh script for each hero, nothing left over from the last one.
        input = std::make_shared<ScriptedUnitInput>();
        hero->player = input;
        auto& voice = go.CreateChild("Voice").AddComponent<SoundHolder>();
        voice.attackSounds = Clip("swish");
        voice.special2Sounds = Clip("slice");
        voice.attack2Sounds = Clip("clang");
        hero->soundHolder = &voice;
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        hero->SetXY(atX, atY);
        return *hero;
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
    void Press(UnitButtons b, int frames = 1) {
        input->Queue(b, frames);
        input->Queue({}, 1);
        Frames(frames + 1);
    }
    static UnitButtons Fire(bool up = false, bool down = false, bool right = false) {
        UnitButtons b;
        b.fire = true;
        b.up = up;
        b.down = down;
        b.right = right;
        return b;
    }
};

// Each strike reaches the soldier in front once, deals the sword's 5, and
// throws him its own way: the slash and the lunge ahead, the upward attack
// high into the air; a soldier out of reach is untouched.
TEST_F(RukhanRules, TheTableOfHisStrikes) {
    struct Case {
        const char* strike;
        bool up, down, right;
        float soldierDx;
        int damage;
        bool thrownUp;  // an upward push of 1100, far over the others
    };
    const Case cases[] = {
        {"plain slash", false, false, false, 9.0f, 5, false},
        {"plain slash out of reach", false, false, false, 40.0f, 0, false},
        {"forward lunge", false, false, true, 14.0f, 5, false},
        {"upward leap", true, false, false, 8.0f, 5, true},
        {"downward dive", false, true, false, 8.0f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strike);
        Rukhan& h = Hero(100.0f);
        TestMarvadiAnim& mook = Soldier(100.0f + c.soldierDx, 500);
        engine::Ref<TestMarvadiAnim> ref(&mook);
        // The press, and the buttons held through the whole attack.
        input->Queue(Fire(c.up, c.down, c.right), 1);
        UnitButtons held;
        held.up = c.up;
        held.down = c.down;
        input->Queue(held, 40);
        float highest = -1e9f;
        for (int i = 0; i < 41 && ref; ++i) {
            Frames(1);
            highest = std::max(highest, mook.yI);
        }
        ASSERT_TRUE(ref);
        EXPECT_EQ(500 - mook.health, c.damage) << "struck once, for the sword's 5";
        if (c.damage > 0 && !c.thrownUp) {
            EXPECT_GT(mook.xI, 0.0f) << "thrown ahead";
        }
        if (c.thrownUp) {
            EXPECT_GT(highest, 300.0f) << "thrown up high";
        }
        engine_.Destroy(h.gameObject());
        engine_.Destroy(mook.gameObject());
        Frames(2);
    }
}

// Holding fire slashes once; the next slash needs a new press.
TEST_F(RukhanRules, ASlashAPress) {
    Rukhan& h = Hero();
    Press(Fire(), 40);
    EXPECT_EQ(sounds.Count("swish"), 1) << "one slash for a held button";
    EXPECT_EQ(h.gunFrame, 0) << "the sword back at rest";
    Press(Fire(), 1);
    EXPECT_EQ(sounds.Count("swish"), 2);
}

// In the air each direction strikes once; a second upward press is a plain
// slash, until a hit on a unit (which gives back the other two) or a landing.
TEST_F(RukhanRules, EachDirectionOnceAnAirborneSpell) {
    Rukhan& h = Hero(100.0f, 8.0f);
    h.SetXY(100.0f, 120.0f);
    h.yI = 0.0f;
    h.SetActionState(ActionState::Jumping);
    Press(Fire(true), 1);
    EXPECT_TRUE(h.attackUpwards) << "the upward attack";
    EXPECT_TRUE(h.hasAttackedUpwards);
    for (int i = 0; i < 60 && h.attackUpwards; ++i) Frames(1);
    ASSERT_FALSE(h.attackUpwards);
    ASSERT_GT(h.y, h.groundHeight + 1.0f) << "still in the air";
    Press(Fire(true), 1);
    EXPECT_FALSE(h.attackUpwards) << "not twice in one spell";
    EXPECT_EQ(h.groundSwordDamage, 2) << "a plain slash instead";
    Frames(180);
    ASSERT_LT(h.y, h.groundHeight + 1.0f) << "landed";
    EXPECT_FALSE(h.hasAttackedUpwards) << "a landing gives every direction back";

    // A hit on a unit from the upward attack gives back the other two.
    h.hasAttackedUpwards = h.hasAttackedDownwards = h.hasAttackedForwards = false;
    h.SetXY(100.0f, 60.0f);
    h.SetActionState(ActionState::Jumping);
    h.hasAttackedDownwards = h.hasAttackedForwards = true;
    TestMarvadiAnim& mook = Soldier(106.0f, 500, 60.0f);
    mook.SetXY(106.0f, 60.0f);
    Press(Fire(true), 1);
    for (int i = 0; i < 10 && h.attackUpwards; ++i) {
        mook.SetXY(h.x + 6.0f, h.y + 4.0f);
        mook.yI = 0.0f;
        Frames(1);
    }
    EXPECT_LT(mook.health, 500) << "the upward attack struck";
    EXPECT_FALSE(h.hasAttackedDownwards) << "the dive is given back";
    EXPECT_FALSE(h.hasAttackedForwards) << "and the lunge";
    EXPECT_TRUE(h.hasAttackedUpwards) << "but not a second leap";
}

// Every slash spends all the stored deflection time; it refills at half a
// second a second, at most 0.45 s.
TEST_F(RukhanRules, TheDeflectionWindowIsSpentAndRefilled) {
    Rukhan& h = Hero();
    Frames(60);  // a second of rest fills it
    Press(Fire(), 1);
    // The window opened at the press and has run two frames since.
    const float t = h.t;
    ASSERT_NEAR(t, 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(h.deflectProjectilesCounter + 2.0f * t, 0.45f, 1e-4f);
    // Twelve frames (0.2 s) after the first, a second slash turns shots for 0.1 s.
    Frames(10);
    const float stored = h.deflectProjectilesEnergy;
    EXPECT_NEAR(stored, 0.1f, 1e-3f);
    Press(Fire(), 1);
    EXPECT_NEAR(h.deflectProjectilesCounter + 2.0f * t, 0.1f, 1e-3f);
    EXPECT_NEAR(h.deflectProjectilesEnergy, t, 1e-4f) << "spent again, refilling";
}

// While he attacks, knives and blows from in front and drills from any side
// miss him; a knife from behind, or a shot, still lands.
TEST_F(RukhanRules, TheFrontalGuard) {
    struct Case {
        const char* hit;
        DamageType type;
        float pushX;  // the push of the hit; from in front it pushes him back (left)
        bool attacking;
        bool taken;
    };
    const Case cases[] = {
        {"knife from in front", DamageType::Knifed, -100.0f, true, false},
        {"blow from in front", DamageType::Melee, -100.0f, true, false},
        {"knife from behind", DamageType::Knifed, 100.0f, true, true},
        {"drill from in front", DamageType::Drill, -100.0f, true, false},
        {"drill from behind", DamageType::Drill, 100.0f, true, false},
        {"a shot from in front", DamageType::Bullet, -100.0f, true, true},
        {"knife from in front, not attacking", DamageType::Knifed, -100.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        Rukhan& h = Hero();
        h.health = 100;
        if (c.attacking) {
            input->Queue(Fire(), 2);
            Frames(2);
            ASSERT_TRUE(h.IsAttacking());
        } else {
            Frames(30);
            ASSERT_FALSE(h.IsAttacking());
        }
        h.Damage(1, c.type, c.pushX, 0.0f, c.pushX > 0.0f ? 1 : -1, nullptr, h.x, h.y + 8.0f);
        EXPECT_EQ(h.health < 100, c.taken);
        input->Queue({}, 1);
        engine_.Destroy(h.gameObject());
        Frames(2);
    }
}

// With no special left the dash is refused: the HUD blinks, nothing moves.
TEST_F(RukhanRules, NoDashWithoutASpecial) {
    Rukhan& h = Hero();
    h.SetSpecialAmmo(0);
    Frames(40);  // well past any wait between dashes
    UnitButtons special;
    special.special = true;
    Press(special, 1);
    Frames(6);
    EXPECT_FALSE(h.DashRunning());
    ASSERT_EQ(hud.flashed.size(), 1u);
    EXPECT_EQ(hud.flashed[0], 0);
    EXPECT_FALSE(h.usingSpecial);
    // Where the standard displays are not shown (a deathmatch), nothing blinks.
    GameModeController::SetGameMode(GameMode::DeathMatch);
    Press(special, 1);
    Frames(6);
    GameModeController::SetGameMode(GameMode::Campaign);
    EXPECT_FALSE(h.DashRunning());
    EXPECT_EQ(hud.flashed.size(), 1u);
}

// The dash runs 0.5 s at 240 at a fixed height, invulnerable; it carries
// every soldier in its way (each caught once, a corpse too) to its end, then
// throws them off tumbling upward and springs up with the jump force.
TEST_F(RukhanRules, TheDashCarriesEverySoldierInItsWayAndThrowsThemOff) {
    Rukhan& h = Hero(40.0f);
    h.SetSpecialAmmo(2);
    std::vector<engine::Ref<TestMarvadiAnim>> soldiers;
    for (float sx : {80.0f, 110.0f, 140.0f}) soldiers.emplace_back(&Soldier(sx));
    soldiers[2]->health = 0;  // a corpse is caught like the living
    const float height = h.y;
    UnitButtons special;
    special.special = true;
    input->Queue(special, 1);
    input->Queue({}, 60);
    Frames(1);
    for (int i = 0; i < 6 && !h.DashRunning(); ++i) Frames(1);
    ASSERT_TRUE(h.DashRunning()) << "the dash started";
    EXPECT_EQ(h.SpecialAmmo(), 1);
    int frames = 0;
    const float startX = h.x;
    while (h.DashRunning() && frames < 60) {
        EXPECT_NEAR(h.y, height, 1.5f) << "the height holds";
        EXPECT_TRUE(h.Invulnerable);
        if (h.DashRunning() && h.impaledWithSpecialUnits.size() == 3) {
            for (auto& s : soldiers)
                EXPECT_EQ(s->impaledByTransform.get(), &h.transform()) << "on the blade";
        }
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.5f, 0.034f) << "half a second";
    EXPECT_NEAR(h.x - startX, 240.0f * frames / 60.0f, 4.5f) << "at 240";
    EXPECT_TRUE(h.impaledWithSpecialUnits.empty()) << "every unit thrown off";
    for (auto& s : soldiers) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->impaledByTransform.get(), nullptr);
        EXPECT_GT(s->yI, 200.0f) << "thrown up tumbling";
        EXPECT_LT(s->health, 50);
    }
    EXPECT_TRUE(h.chimneyFlip) << "the flip";
    EXPECT_GT(h.yI, 0.0f);
    EXPECT_EQ(h.xI, 0.0f) << "no speed sideways";
    EXPECT_TRUE(h.Invulnerable) << "for 0.3 s after the dash";
    EXPECT_GT(sounds.Count("slice"), 0) << "the impaling is heard";
}

// A press in the first frames of an attack waits: the dive hands over to the
// next attack at its frame 4, the lunge and the leap at frame 6.
TEST_F(RukhanRules, AQueuedPressStartsTheNextAttackOnItsFrame) {
    struct Case {
        const char* first;
        bool up, down, right;
        float height;  // well clear of the floor and of the ceiling
        int handOver;
    };
    const Case cases[] = {
        {"dive", false, true, false, 120.0f, 4},
        {"lunge", false, false, true, 120.0f, 6},
        {"leap", true, false, false, 60.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Rukhan& h = Hero(100.0f);
        h.SetXY(100.0f, c.height);
        h.SetActionState(ActionState::Jumping);
        input->Queue(Fire(c.up, c.down, c.right), 1);
        input->Queue({}, 1);
        Frames(2);
        ASSERT_TRUE(h.AttackRunning());
        ASSERT_LE(h.attackFrames, 1);
        // The next press asks for the one direction still unused by this one:
        // a lunge after the dive and the leap, a dive after the lunge.
        const bool nextDown = c.right;
        input->Queue(Fire(false, nextDown, !nextDown), 1);
        int lastFrame = -1;
        for (int i = 0; i < 40; ++i) {
            const bool wasFirst =
                c.up ? h.attackUpwards : (c.down ? h.attackDownwards : h.attackForwards);
            const int frame = h.attackFrames;
            Frames(1);
            const bool next = nextDown ? h.attackDownwards : h.attackForwards;
            if (wasFirst && next) {
                lastFrame = frame;
                break;
            }
        }
        EXPECT_EQ(lastFrame + 1, c.handOver) << "the frame the next attack took over";
        engine_.Destroy(h.gameObject());
        Frames(2);
    }
}

// The lunge hangs in the air up to its strike, then falls; a jump pressed
// during the leap is ignored.
TEST_F(RukhanRules, TheLungeHangsAndTheLeapTakesNoJump) {
    Rukhan& h = Hero(100.0f);
    h.SetXY(100.0f, 120.0f);
    h.yI = 0.0f;
    h.SetActionState(ActionState::Jumping);
    const float startY = h.y;
    input->Queue(Fire(false, false, true), 1);
    input->Queue({}, 40);
    Frames(1);
    while (h.attackForwards && h.attackFrames <= h.attackForwardsStrikeFrame) {
        EXPECT_NEAR(h.y, startY, 0.01f) << "no fall before the strike, frame " << h.attackFrames;
        Frames(1);
    }
    Frames(10);
    EXPECT_LT(h.y, startY - 1.0f) << "it falls after";
    engine_.Destroy(h.gameObject());
    Frames(2);

    Rukhan& leaper = Hero(100.0f);
    input->Queue(Fire(true), 1);
    Frames(1);
    ASSERT_TRUE(leaper.attackUpwards);
    const double jumpsBefore = leaper.lastJumpTime;
    UnitButtons jump;
    jump.buttonJump = true;
    jump.up = true;
    input->Queue(jump, 3);
    input->Queue({}, 1);
    Frames(4);
    EXPECT_EQ(leaper.lastJumpTime, jumpsBefore) << "no jump during the leap";
}

}  // namespace
