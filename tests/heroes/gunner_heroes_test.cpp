// The machine gunners in a drawn level: the alternating damage of their
// bullet at each fire level, the shots' speed under the roguelike rules, and
// the two jetpacks: Cindrow's lift-off (refused in acid or mid-melee), its
// pulses and its steering, and his melee into a wall throwing his grenade;
// Zephrin's lift-off on every ground jump, and his rocket dive: hanging, then
// plunging at 45 degrees through platforms, refusing a second special.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "heroes/roster/cindrow.hpp"
#include "heroes/roster/zephrin.hpp"
#include "projectiles/bullets/rifle_bullets.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

// Drives Kordath, Cindrow and Zephrin in a small drawn level and reads their fields, bullets,
// flame walls and grenades after counted engine steps. MakeHero ties a hero to the scripted input;
// a test then queues buttons and steps frames, or calls the hero directly when one call is to be
// judged alone. The two JetpackHover tests need no level and check the hover's arithmetic by
// itself. Fire-level modifiers, the bullet count and the roguelike flag live outside the fixture,
// so they are set before use, and the modifiers and the flag are put back when the fixture goes.
class GunnerHeroes : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    // The modifiers are reset before the level loads, so a fire level set by an earlier test in
    // the same run cannot reach this one.
    GunnerHeroes() {
        ValueOrchestrator::Reset();
        Load(Draw({"..............................", "..............................",
                   "..............................", "..............................",
                   "..............................", "......................#.......",
                   "......................#.......", "##############################"}));
    }
    // The restoring is done here and not at the end of the test bodies because a failed ASSERT
    // returns early; the destructor still runs then.
    ~GunnerHeroes() override {
        ValueOrchestrator::Reset();
        LevelRules::Current().useProcGenRules = false;
    }
    // H has to be the component that the template of `type` carries; otherwise the lookup gives
    // null, the EXPECT records it and null is returned. ASSERT cannot be used here because it
    // needs a void function, so callers assert on the result themselves.
    template <class H>
    H* MakeHero(HeroType type, float atX = 100.0f) {
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {atX, 8.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<H>();
        EXPECT_NE(hero, nullptr);
        if (!hero) return nullptr;
        hero->SetUpHero(0, type, false);
        hero->player = input;
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
        return hero;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // The pointers are a snapshot of this moment. A test that compares against them later wraps
    // them in engine::Ref.
    template <class T>
    std::vector<T*> Made() {
        return engine_.FindObjectsOfType<T>();
    }
    // Queues the buttons and then one empty frame as the release, and steps through both: Hold(b,
    // 1) runs two frames. The release makes the next Hold a new press instead of a longer one. A
    // test that has to look at the hero while the button is still down queues and steps by itself.
    void Hold(UnitButtons b, int frames) {
        input->Queue(b, frames);
        input->Queue({}, 1);
        Frames(frames + 1);
    }
};

TEST_F(GunnerHeroes, BulletKordathAlternatesItsDamageByTheFireLevel) {
    // Four bullets in a row at each level; the template's damage is 3.
    struct Case {
        int level;
        int damages[4];
    };
    const Case cases[] = {
        {0, {3, 3, 3, 3}},  // no fire level: the template's damage on every bullet
        {1, {3, 2, 3, 2}},  // every other bullet deals 2
        {2, {3, 2, 3, 2}},  // 3 and 2 in turn
        {3, {3, 2, 3, 2}},
    };
    engine::GameObject& shot = engine_.Template(projectile_templates::kBulletKordath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Assigning the whole list drops the previous row's modifier, so levels do not add up from
        // row to row.
        ValueOrchestrator::ForPlayer(0).modifiers = {
            {ModifiableType::PrimaryFire, static_cast<float>(c.level), 1.0f}};
        // The count is shared between bullets, so it goes back to zero for each row to start at
        // the full 3, whatever was fired before.
        BulletKordath::fireCount() = 0;
        for (int i = 0; i < 4; ++i) {
            Projectile* p = ProjectileController::SpawnProjectileLocally(shot, nullptr, 50.0f,
                                                                         40.0f, 300.0f, 0.0f, 0);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->damage, c.damages[i]) << "bullet " << i;
            EXPECT_EQ(p->damageInternal, c.damages[i]) << "bullet " << i;
        }
    }
    // An enemy's copy of the bullet has no fire level, whatever slot 0 holds.
    BulletKordath::fireCount() = 1;
    // Slot 0 still holds level 3 from the last row and the count is not at its start, so a damage
    // of 3 here comes from the player number -1 and not from a fresh sequence.
    Projectile* p =
        ProjectileController::SpawnProjectileLocally(shot, nullptr, 50.0f, 40.0f, 300.0f, 0.0f, -1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->damage, 3);
}

TEST_F(GunnerHeroes, KordathsShotsSpeedUpWithTheFireLevelOnlyUnderTheRoguelikeRules) {
    struct Case {
        bool roguelike;
        int level;
        float speed;
    };
    // All rows ask for 400. Under the roguelike rules level 0 is slower than that, 360, and level
    // 3 faster, 540; without the rules the level changes nothing.
    const Case cases[] = {{true, 0, 0.9f * 400.0f},
                          {true, 3, 1.35f * 400.0f},
                          {false, 3, 400.0f},
                          {false, 0, 400.0f}};
    Kordath* hero = MakeHero<Kordath>(HeroType::Kordath);
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roguelike << " level " << c.level);
        LevelRules::Current().useProcGenRules = c.roguelike;
        ValueOrchestrator::ForPlayer(0).modifiers = {
            {ModifiableType::PrimaryFire, static_cast<float>(c.level), 1.0f}};
        // No frame runs between the rows, so bullets of earlier rows can still be in the scene;
        // the new one is found as the one not in this list.
        std::vector<engine::Ref<BulletKordath>> before;
        for (BulletKordath* b : Made<BulletKordath>()) before.emplace_back(b);
        hero->FireWeapon(hero->x + 10.0f, hero->y + 8.0f, 400.0f, 0.0f);
        BulletKordath* fired = nullptr;
        for (BulletKordath* b : Made<BulletKordath>())
            if (std::find(before.begin(), before.end(), engine::Ref<BulletKordath>(b)) ==
                before.end())
                fired = b;
        ASSERT_NE(fired, nullptr);
        EXPECT_NEAR(fired->xI, c.speed, 0.01f);
    }
}

// The argument is the hover time left, which counts down from 1.5, so the pulse rate is highest
// just after lift-off. Each sample lies inside its half second, away from the edges at 1.0 and
// 0.5.
TEST(JetpackHover, ThePulsesFadeOverTheThreeHalfSecondsOfAHover) {
    EXPECT_NEAR(jetpack_heroes::PulseRateFactor(1.4f), 1.2f, 1e-6f);
    EXPECT_NEAR(jetpack_heroes::PulseRateFactor(0.8f), 0.9f, 1e-6f);
    EXPECT_NEAR(jetpack_heroes::PulseRateFactor(0.3f), 0.6f, 1e-6f);
}

TEST_F(GunnerHeroes, APulseLiftsAFallingHeroHardAndOneRisingFastALittle) {
    Cindrow* hero = MakeHero<Cindrow>(HeroType::Cindrow);
    ASSERT_NE(hero, nullptr);
    jetpack_heroes::JetpackHover& jet = hero->jetpack;
    jet.hoverTime = 0.8f;  // past the hover's first half second
    jet.hoverSinCounter = 0.0f;
    // Worked out, the rows end at -7.5, 68.5 and 125.92: the faster he already rises, the less a
    // pulse adds.
    struct Case {
        float yI, after;
    };
    // The exhaust's y is -370: falling, the full hover force (0.25 with no
    // wobble at phase 0); rising below 80, a push of 0.05; above, 0.016.
    for (const Case& c :
         {Case{-100.0f, -100.0f + 370.0f * 0.25f}, Case{50.0f, 50.0f + 370.0f * 0.05f},
          Case{120.0f, 120.0f + 370.0f * 0.016f}}) {
        SCOPED_TRACE(c.yI);
        hero->yI = c.yI;
        jet.Pulse(*hero, -0.02f);
        EXPECT_NEAR(hero->yI, c.after, 1e-3f);
    }
    // The first half second lifts 0.03 more.
    jet.hoverTime = 1.2f;
    // The speed is set again because Pulse adds to it. The sum is 120 + 370 × 0.046 = 137.02,
    // against 125.92 later in the hover.
    hero->yI = 120.0f;
    jet.Pulse(*hero, -0.02f);
    EXPECT_NEAR(hero->yI, 120.0f + 370.0f * (0.016f + 0.03f), 1e-3f);
}

// The exhaust starts straight down at -1.571 rad and the side direction lies at about -1.119, a
// turn of 0.452. Three steps of 0.133 make 0.399, so the first three pulses turn by full steps and
// the fourth is cut short at the target. The lengths, 370 and about 366.7, differ by less than the
// 45 allowed per call, so the length already matches after the first pulse.
TEST(JetpackHover, SteeringLeftTurnsTheExhaustAStepAPulse) {
    const engine::Vector3 side{160.0f, -330.0f, 0.0f};
    engine::Vector3 v{0.0f, -370.0f, 0.0f};
    const float target = std::atan2(side.y, side.x);
    const float start = std::atan2(v.y, v.x);
    for (int pulse = 1; pulse <= 3; ++pulse) {
        v = jetpack_heroes::RotateTowards(v, side, 0.133f, 45.0f);
        const float angle = std::atan2(v.y, v.x);
        EXPECT_NEAR(angle, std::min(start + 0.133f * static_cast<float>(pulse), target), 1e-4f);
        EXPECT_NEAR(std::hypot(v.x, v.y), std::hypot(side.x, side.y), 1e-2f);
    }
    // It settles on the side direction and no further.
    for (int pulse = 0; pulse < 10; ++pulse)
        v = jetpack_heroes::RotateTowards(v, side, 0.133f, 45.0f);
    EXPECT_NEAR(v.x, 160.0f, 1e-2f);
    EXPECT_NEAR(v.y, -330.0f, 1e-2f);
}

TEST_F(GunnerHeroes, CindrowsLiftOffBurstsFlamesAndHoversWhileTheSpecialIsHeld) {
    Cindrow* hero = MakeHero<Cindrow>(HeroType::Cindrow);
    ASSERT_NE(hero, nullptr);
    Frames(20);
    hero->SetSpecialAmmo(3);
    const float groundY = hero->y;
    ASSERT_TRUE(Made<FlameWallExplosion>().empty());
    UnitButtons special;
    special.special = true;
    // The special stays down for 200 frames while the test runs 151, so the hover ends by its own
    // time and not by a release.
    input->Queue(special, 200);
    input->Queue({}, 1);
    Frames(1);
    EXPECT_EQ(hero->SpecialAmmo(), 2) << "each lift-off costs a special";
    EXPECT_EQ(Made<FlameWallExplosion>().size(), 1u) << "the flame wall bursts from the ground";
    // The hover lasts 1.5 s of the held special, then the jetpack lets go.
    int hovering = 0;
    float highest = hero->y;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        if (hero->jetpack.hoverTime > 0.0f) ++hovering;
        highest = std::max(highest, hero->y);
    }
    // 1.5 s is 90 frames, and the single frame before the loop has used one of them, which leaves
    // 89.
    EXPECT_NEAR(hovering, 89, 2) << "1.5 s at 60 frames a second";
    EXPECT_GT(highest, groundY + 32.0f) << "lifted well off the ground";
    EXPECT_EQ(hero->SpecialAmmo(), 2) << "holding on costs nothing more";
}

TEST_F(GunnerHeroes, TheLiftOffIsRefusedInAcidOrMidMeleeWithNoSpecialSpent) {
    Cindrow* hero = MakeHero<Cindrow>(HeroType::Cindrow);
    ASSERT_NE(hero, nullptr);
    Frames(20);
    struct Case {
        const char* what;
        bool acid, melee;
        int ammo;
    };
    // Each row has one reason to refuse. The first two keep 2 specials, so an empty stock cannot
    // be what stops the lift-off.
    for (const Case& c :
         {Case{"covered in acid", true, false, 2}, Case{"in a melee", false, true, 2},
          Case{"out of specials", false, false, 0}}) {
        SCOPED_TRACE(c.what);
        hero->SetSpecialAmmo(c.ammo);
        hero->hasBeenCoverInAcid = c.acid;
        hero->doingMelee = c.melee;
        hero->jetpack.hoverTime = 0.0f;
        // Called directly with no frame stepped, so the flags set above are what the press sees.
        hero->PressSpecial();
        EXPECT_EQ(hero->SpecialAmmo(), c.ammo);
        EXPECT_EQ(hero->jetpack.hoverTime, 0.0f);
        EXPECT_TRUE(Made<FlameWallExplosion>().empty());
    }
    hero->hasBeenCoverInAcid = false;
    hero->doingMelee = false;
}

TEST_F(GunnerHeroes, CindrowsMeleeIntoAWallThrowsHisGrenadeAndSparesTheWall) {
    // The wall is column 22, two cells high; the hero stands just before it.
    Cindrow* hero = MakeHero<Cindrow>(HeroType::Cindrow, 16.0f * 22.0f - 14.0f);
    ASSERT_NE(hero, nullptr);
    UnitButtons right;
    right.right = true;
    // One frame of walking turns him towards the wall before the melee.
    Hold(right, 1);
    Frames(10);
    Block* wall = Front(22, 1);
    ASSERT_NE(wall, nullptr);
    const int wallHealth = wall->health;
    // With no grenade in the level beforehand, one found later must come from the melee.
    ASSERT_TRUE(Made<Grenade>().empty());
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    bool thrown = false;
    for (int f = 0; f < 30 && !thrown; ++f) {
        Frames(1);
        // The loop ends on the first frame with a grenade, so the wall's health is read at the
        // throw and not after a later blast.
        thrown = !Made<Grenade>().empty();
    }
    EXPECT_TRUE(thrown) << "the melee threw the special grenade";
    // The block is looked up again because the earlier pointer would be no use if the wall had
    // been broken.
    ASSERT_NE(Front(22, 1), nullptr);
    EXPECT_EQ(Front(22, 1)->health, wallHealth) << "the ground itself is not damaged";
}

TEST_F(GunnerHeroes, EveryGroundJumpOfZephrinIsALiftOff) {
    Zephrin* hero = MakeHero<Zephrin>(HeroType::Zephrin);
    ASSERT_NE(hero, nullptr);
    Frames(20);
    UnitButtons jump;
    jump.buttonJump = true;
    input->Queue(jump, 60);
    input->Queue({}, 1);
    Frames(1);
    EXPECT_EQ(Made<FlameWallExplosion>().size(), 1u) << "flames under him";
    EXPECT_NEAR(hero->jetpack.hoverTime, 1.5f, 0.05f);
    Frames(30);
    // 31 frames have run, about 0.52 s, so some 0.98 s of the 1.5 should be left.
    EXPECT_GT(hero->jetpack.hoverTime, 0.9f) << "hovering while jump is held";
    // The test sets no ammo, so 3 is the stock he got when he was made.
    EXPECT_EQ(hero->SpecialAmmo(), 3) << "the lift-off is no special";
}

TEST_F(GunnerHeroes, ZephrinsDiveHangsThenPlungesAt45DegreesThroughPlatforms) {
    Zephrin* hero = MakeHero<Zephrin>(HeroType::Zephrin, 60.0f);
    ASSERT_NE(hero, nullptr);
    Frames(20);
    // The ground layer is a bit mask: standing, it includes the platform bit, and in the dive it
    // shrinks to groundLayer alone, which lets him fall through.
    EXPECT_NE(hero->GetGroundLayer() & hero->platformLayer, 0) << "stands on platforms";
    hero->SetSpecialAmmo(2);
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
    EXPECT_EQ(hero->airdashDirection, DirectionEnum::Down);
    EXPECT_EQ(hero->GetGroundLayer(), hero->groundLayer) << "dives through platforms";
    // A second special during the dive is refused.
    Hold(special, 1);
    EXPECT_EQ(hero->SpecialAmmo(), 1);
    // Hanging for at most 0.45 s, then the plunge.
    int hanging = 0, plunging = 0;
    bool landed = false;
    for (int f = 0; f < 120 && !landed; ++f) {
        Frames(1);
        // The end of the dive is tested first, so the speeds of the landing frame are not held to
        // the plunge's limits.
        if (hero->airdashTime <= 0.0f) {
            landed = true;
            break;
        }
        if (hero->suspendedAirdashDelay > 0.0f) {
            ++hanging;
            continue;
        }
        // The plunge's first step only sets its start at -50.
        if (++plunging == 1) continue;
        EXPECT_NEAR(hero->xI, std::abs(hero->yI), 1e-3f) << "as fast ahead as down";
        // Falling speeds are negative, so this lower bound lets the plunge go at most a quarter
        // faster than the normal fall limit.
        EXPECT_GE(hero->yI, hero->maxFallSpeed * 1.25f - 1e-3f);
        EXPECT_LE(hero->yI, 300.0f);
    }
    // 0.45 s is 27 frames, with one to spare. The two presses above have already used four frames,
    // so this is an upper limit and not a measure of the whole hang.
    EXPECT_LE(hanging, 28) << "0.45 s at most";
    // The first plunging frame is skipped, so a count above 1 shows that the speed checks ran at
    // least once.
    EXPECT_GT(plunging, 1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(hero->downwardDashDirection, DirectionEnum::None);
    EXPECT_GT(hero->stampDelay, 0.0f) << "the landing pose";
}

}  // namespace

namespace {

TEST_F(GunnerHeroes, ZephrinsDiveIntoAWallBlowsUpAndThrowsHimBack) {
    // The wall is column 22, two cells high; he dives at it from 36 before it.
    Zephrin* hero = MakeHero<Zephrin>(HeroType::Zephrin, 16.0f * 22.0f - 36.0f);
    ASSERT_NE(hero, nullptr);
    Frames(20);
    hero->SetSpecialAmmo(1);
    const int wallHealth = Front(22, 1)->health;
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    // The push and the stamp start at values that would fail the checks below, so they pass only
    // on what was read when the dive ended.
    float endX = 0.0f, endY = 0.0f, endPush = 0.0f, endStamp = 1.0f;
    bool ended = false;
    for (int f = 0; f < 120 && !ended; ++f) {
        Frames(1);
        if (hero->airdashTime <= 0.0f) {
            ended = true;
            endX = hero->x;
            endY = hero->y;
            // Push and pose are copied on the very frame the dive ends, because the frames stepped
            // afterwards may change them.
            endPush = hero->xIBlast;
            endStamp = hero->stampDelay;
        }
    }
    ASSERT_TRUE(ended);
    // He stands at about 8 on this floor, so a height above 12 means he had not landed.
    EXPECT_GT(endY, 12.0f) << "the wall stopped the dive in the air";
    EXPECT_LT(endPush, 0.0f) << "thrown back";
    Frames(6);
    EXPECT_LT(hero->x, endX - 2.0f) << "away from the wall";
    EXPECT_LE(endStamp, 0.0f) << "no landing pose at a wall";
    Block* wall = Front(22, 1);
    // The blast may remove the block, leave it broken or only lower its health; each of these
    // counts as a hit.
    EXPECT_TRUE(wall == nullptr || !wall->NotBroken() || wall->health < wallHealth)
        << "the blast hit the wall";
}

}  // namespace
