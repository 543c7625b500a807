// The knife melee in a loaded level: the melee button knifes the soldier in
// front for 4, and the kick opens the door ahead (straight ahead at waist
// height) and damages it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "map/map.hpp"
#include "objects/switches.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

// A door: opened in a direction, and damaged.
class DoorLog : public engine::Behaviour {
    KAVOX_COMPONENT(DoorLog, engine::Behaviour)

  public:
    std::vector<int> opened;
    std::vector<DamageObject> damage;
    void Open(int direction) { opened.push_back(direction); }
    void Damage(DamageObject d) { damage.push_back(d); }
};
KAVOX_REGISTER(DoorLog) {
    t.Method("Open", &DoorLog::Open);
    t.Method("Damage", &DoorLog::Damage);
}

class HeroMelee : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    VekBase* hero = nullptr;

    HeroMelee() {
        Load(Draw({"..............................", "##############################"}));
    }
    void MakeHero(HeroType type) {
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {100.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<VekBase>();
        hero->SetUpHero(0, type, false);
        hero->player = input;
        UnitButtons right;
        right.right = true;
        input->Queue(right, 1);
        input->Queue({}, 3);
        Frames(4);
    }
    // An enemy soldier just in front of the hero, with `health`, open to harm.
    TestMarvadiAnim& Soldier(int health) {
        auto& go = engine_.CreateObject("mook");
        go.transform().SetPosition({112.0f, 8.0f, 0.0f});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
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
    void Knife() {
        UnitButtons b;
        b.highFive = true;
        input->Queue(b, 1);
        input->Queue({}, 30);
        Frames(31);
    }
};

// Vintrell knifes the soldier in front for 4.
TEST_F(HeroMelee, TheKnifeHitsTheSoldierInFront) {
    MakeHero(HeroType::Vintrell);
    auto& mook = Soldier(20);
    ASSERT_GT(hero->transform().localScale().x, 0.0f);
    Knife();
    EXPECT_EQ(mook.health, 16);
    EXPECT_FALSE(hero->doingMelee);  // the knife ends by itself
}

// Wystrel's swing does no damage but launches the soldier high, forward at one
// swing and back at the next.
TEST_F(HeroMelee, WystrelsSwingsLaunchTheirTargetForwardThenBack) {
    MakeHero(HeroType::Wystrel);
    auto& mook = Soldier(50);
    std::vector<float> pushes;
    for (int swing = 0; swing < 2; ++swing) {
        mook.SetXY(112.0f, 8.0f);
        mook.xI = mook.yI = 0.0f;
        UnitButtons b;
        b.highFive = true;
        input->Queue(b, 1);
        input->Queue({}, 30);
        float top = 0.0f, push = 0.0f;
        for (int i = 0; i < 31; ++i) {
            Frames(1);
            if (mook.yI > top) {
                top = mook.yI;
                push = mook.xI;
            }
        }
        EXPECT_GT(top, 300.0f);  // launched high
        pushes.push_back(push);
    }
    EXPECT_EQ(mook.health, 50);
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_GT(pushes[0], 0.0f);
    EXPECT_LT(pushes[1], 0.0f);
}

// The punch deals 4; the jetpack punch 10, and bounces the hero back and up.
TEST_F(HeroMelee, PunchesDealTheirDamageAndTheJetpackPunchBouncesBack) {
    MakeHero(HeroType::Vintrell);
    auto& mook = Soldier(50);
    struct Case {
        MeleeType type;
        int damage;
        bool bounces;
    };
    for (const Case& c :
         {Case{MeleeType::Punch, 4, false}, Case{MeleeType::JetpackPunch, 10, true}}) {
        mook.health = 50;
        mook.SetXY(112.0f, 8.0f);
        hero->meleeType = c.type;
        float blast = 0.0f;
        UnitButtons b;
        b.highFive = true;
        input->Queue(b, 1);
        input->Queue({}, 40);
        for (int i = 0; i < 41; ++i) {
            Frames(1);
            blast = std::min(blast, hero->xIBlast);
        }
        EXPECT_EQ(mook.health, 50 - c.damage);
        // Bounced back at 90, which the jetpack's fade starts to take within the frame.
        EXPECT_EQ(blast < -60.0f, c.bounces);
        hero->SetXY(100.0f, 8.0f);
        hero->xIBlast = 0.0f;
        Frames(10);
    }
}

// The door stands straight ahead at waist height: the kick's ray reaches it
// (a ray slanting up and into the screen would pass over it).
TEST_F(HeroMelee, TheKickOpensTheDoorAheadAndDamagesIt) {
    MakeHero(HeroType::Vintrell);
    auto& go = engine_.CreateObject("door");
    go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
    go.transform().SetPosition({118.0f, 8.0f + hero->waistHeight, 0.0f});
    go.AddComponent<engine::BoxCollider>().SetSize({4.0f, 6.0f, 4.0f});
    auto& door = go.AddComponent<DoorLog>();
    Frames(1);
    Knife();
    ASSERT_FALSE(door.opened.empty());
    EXPECT_EQ(door.opened[0], 1);
    ASSERT_FALSE(door.damage.empty());
    EXPECT_EQ(door.damage[0].damage, 1);
    EXPECT_EQ(door.damage[0].damageType, DamageType::Crush);
    EXPECT_FLOAT_EQ(door.damage[0].xForce, 500.0f);
}

// The melee button by an enemy's grenade catches it instead of knifing: held in
// the hand, its fuse stopped, then thrown ahead at (250, 150) a weight of 1 on the
// throw's third frame, with at least 0.7 s of fuse; its thrower is now the hero.
TEST_F(HeroMelee, TheMeleeButtonCatchesAGrenadeAndThrowsItBack) {
    MakeHero(HeroType::Vintrell);
    Grenade* g = ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenade), nullptr, 104.0f, 18.0f, 0.001f, 0.011f,
        0.0f, 0.0f, -1, 4);
    engine::Ref<Grenade> grenade(g);
    grenade->life = 0.2f;
    UnitButtons b;
    b.highFive = true;
    input->Queue(b, 1);
    input->Queue({}, 10);
    Frames(1);
    ASSERT_EQ(hero->heldGrenade.get(), g);
    EXPECT_TRUE(hero->throwingHeldObject);
    EXPECT_FALSE(hero->doingMelee);
    EXPECT_TRUE(grenade->giveVektatoAwardIfIKillAMook);
    Frames(1);
    EXPECT_FLOAT_EQ(grenade->life, 0.2f);  // held: the fuse waits
    for (int i = 0; i < 4 && hero->heldGrenade; ++i) Frames(1);
    ASSERT_TRUE(grenade);
    EXPECT_FALSE(hero->heldGrenade);
    EXPECT_EQ(grenade->transform().parent(), nullptr);
    EXPECT_NEAR(grenade->xI, 250.0f, 0.01f);
    EXPECT_GT(grenade->yI, 125.0f);  // 150 less a step or two of gravity
    EXPECT_GE(grenade->life, 0.68f);
    EXPECT_EQ(grenade->playerNum, 0);
}

// A switch that counts the presses it is given.
class CountedSwitch : public Switch {
    KAVOX_COMPONENT(CountedSwitch, Switch)

  public:
    int presses = 0;
    void Press(Unit*) override { ++presses; }
};
KAVOX_REGISTER(CountedSwitch) {}

// The press by a switch: a grenade in reach is caught before the switch is
// worked, and the switch is looked for around the hero's feet (X, Y), so one
// 26 above them is out of its reach of 24 while one 20 above is in it.
TEST_F(HeroMelee, AGrenadeInReachComesBeforeASwitchSoughtAtTheFeet) {
    MakeHero(HeroType::Vintrell);
    auto place = [&](float dy) -> CountedSwitch& {
        auto& go = engine_.CreateObject("switch");
        go.transform().SetPosition({hero->x + 6.0f, hero->y + dy, 0.0f});
        auto& sw = go.AddComponent<CountedSwitch>();
        Map::RegisterSwitch(&sw);
        return sw;
    };
    UnitButtons b;
    b.highFive = true;
    auto press = [&] {
        input->Queue(b, 1);
        input->Queue({}, 40);
        Frames(41);
    };
    CountedSwitch& high = place(26.0f);
    press();
    EXPECT_EQ(high.presses, 0);
    engine_.Destroy(high.gameObject());
    Frames(1);

    CountedSwitch& low = place(20.0f);
    engine::Ref<Grenade> grenade(ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenade), nullptr, hero->x + 4.0f, hero->y + 10.0f,
        0.001f, 0.011f, 0.0f, 0.0f, -1, 4));
    grenade->life = 0.2f;
    input->Queue(b, 1);
    input->Queue({}, 1);
    Frames(1);
    EXPECT_EQ(hero->heldGrenade.get(), grenade.get());
    EXPECT_EQ(low.presses, 0);
    Frames(40);
    press();
    EXPECT_EQ(low.presses, 1);
}

// Dropped (the hero hit while holding it), a grenade of weight 2 leaves a hero
// running at 100 at (-100, 80).
TEST_F(HeroMelee, ADroppedGrenadeFallsBackFromTheRunningHero) {
    MakeHero(HeroType::Vintrell);
    engine::Ref<Grenade> grenade(ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenade), nullptr, 104.0f, 18.0f, 0.001f, 0.011f,
        0.0f, 0.0f, -1, 4));
    grenade->weight = 2.0f;
    hero->ThrowBackGrenade(grenade.get());
    hero->xI = 100.0f;
    hero->ReleaseHeldObject(false);
    EXPECT_FALSE(hero->heldGrenade);
    EXPECT_NEAR(grenade->xI, -100.0f, 0.01f);
    EXPECT_GT(grenade->yI, 70.0f);
    EXPECT_LE(grenade->yI, 80.0f);
}

}  // namespace
