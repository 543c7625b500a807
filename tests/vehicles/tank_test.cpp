// The tank on a flat road: its turn of eight steps before it drives, left and
// right together stopping it, the damage window, its landings, the hang before
// a fall, a tank made over open air keeping its height, the wall ahead crushed
// and the ground over a gap broken, each of hull and
// weapon dying 0.6 s after the other, and the weapons' rhythms (the chaingun's
// wind-up, seven shots and wind-down; the cannon's one shell and pause; the
// rocket battery's one rocket a hole, each homing on the battery's target
// player).

#include <gtest/gtest.h>

#include <cmath>

#include "../map/shipped_level_fixture.hpp"
#include "ai/tank_poly_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "map/map.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "projectiles/shells/heavy_shell.hpp"
#include "rocket_holes_check.hpp"
#include "terrain/block.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using level_test::Draw;

const std::vector<std::string> kRoad = {
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "##############################", "##############################",
};

class TankRoad : public level_test::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        RunSeeds::Fix(57);
        Load(Draw(kRoad));
        engine_.StepFrames(12);  // the clock runs past the first damage window
    }
    // A tank of the template at column c on the road (its base on the road's top).
    Tank& Place(const char* name, int c, float y = 32.0f, bool brain = false) {
        auto& go = engine_.Instantiate(engine_.Template(name), {16.0f * c, y, 0.0f},
                                       engine::Quaternion::identity());
        Tank* tank = go.GetComponent<Tank>();
        // Without its brain its buttons are the test's.
        if (!brain)
            if (auto* ai = go.GetComponent<TankPolyAI>()) ai->SetEnabled(false);
        if (!brain) tank->tankAi = nullptr;
        engine_.StepFrames(1);
        return *tank;
    }
    // The tank's own update is replaced by the test's: the buttons held, then
    // input, animation, movement and standing, one frame of 1/60 s.
    void Drive(Tank& tank, bool left, bool right, bool special4 = false) {
        tank.left = left;
        tank.right = right;
        tank.special4 = special4;
        tank.t = 1.0f / 60.0f;
        tank.RunInput();
        tank.RunAnimations();
        tank.RunMovement();
    }
};

TEST_F(TankRoad, ATankFacingLeftTurnsInEightStepsBeforeItDrivesRight) {
    Tank& tank = Place(vehicle_templates::kTankCannon, 10);
    tank.SetEnabled(false);
    ASSERT_EQ(tank.facingDirection, -1);
    ASSERT_EQ(tank.transform().localScale().x, 1.0f) << "the art faces left";
    const float x0 = tank.x;
    // The frames shown at each step: up to 4, the flip, and back down to 0.
    std::vector<int> steps;
    int frames = 0;
    while (frames == 0 || (frames < 120 && tank.actionState() != ActionState::Idle)) {
        const int before = tank.turnStepsShown;
        Drive(tank, false, true);
        if (tank.turnStepsShown != before) steps.push_back(tank.turnFrame);
        ++frames;
        EXPECT_EQ(tank.x, x0) << "no move while turning, frame " << frames;
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0}));
    EXPECT_NEAR(frames / 60.0f, 8 * 0.067f, 2.0f / 60.0f) << "eight steps of 0.067 s";
    EXPECT_EQ(tank.facingDirection, 1);
    EXPECT_EQ(tank.transform().localScale().x, -1.0f) << "flipped to face right";
    EXPECT_TRUE(tank.CanFire());
    for (int f = 0; f < 30; ++f) Drive(tank, false, true);
    EXPECT_EQ(tank.xI, 80.0f);
    EXPECT_NEAR(tank.x - x0, 80.0f * 29.0f / 60.0f, 2.0f) << "then drives at 80";
}

TEST_F(TankRoad, BothWaysStopsItAndSpecialFourBacksAwayWithoutTurning) {
    Tank& tank = Place(vehicle_templates::kTankCannon, 10);
    tank.SetEnabled(false);
    Drive(tank, true, false);
    EXPECT_EQ(tank.xI, -80.0f) << "facing left it drives left at once";
    Drive(tank, true, true);
    EXPECT_EQ(tank.xI, 0.0f);
    EXPECT_EQ(tank.actionState(), ActionState::Idle);
    const float x0 = tank.x;
    for (int f = 0; f < 10; ++f) Drive(tank, false, true, true);
    EXPECT_EQ(tank.facingDirection, -1) << "no turn";
    EXPECT_GT(tank.x, x0) << "backs away to the right";
}

TEST_F(TankRoad, HitsInsideTheWindowCountOneMeleeAtMostThreeFireInFull) {
    struct Case {
        DamageType second;
        int amount;
        int lost;  // by both hits, the first a bullet of 10
    };
    const Case cases[] = {{DamageType::Bullet, 10, 11},
                          {DamageType::Melee, 5, 13},
                          {DamageType::Fire, 4, 14},
                          {DamageType::Bounce, 7, 10}};
    for (const Case& c : cases) {
        Tank& tank = Place(vehicle_templates::kTankCannon, 10);
        tank.health = 100;
        tank.lastDamageTime = -1.0f;
        tank.Damage(10, DamageType::Bullet, 0, 0, 0, nullptr, tank.x, tank.y);
        tank.Damage(c.amount, c.second, 0, 0, 0, nullptr, tank.x, tank.y);
        EXPECT_EQ(100 - tank.health, c.lost) << static_cast<int>(c.second);
        engine_.Destroy(tank.gameObject());
        engine_.StepFrames(1);
    }
    // A bounce takes nothing alone and still flashes.
    Tank& tank = Place(vehicle_templates::kTankCannon, 10);
    const int h = tank.health;
    tank.lastDamageTime = -1.0f;
    tank.Damage(7, DamageType::Bounce, 0, 0, 0, nullptr, tank.x, tank.y);
    EXPECT_EQ(tank.health, h);
    EXPECT_GT(tank.hurtCounter, 0.0f);
}

TEST_F(TankRoad, LandingsSoftAtMinus210HardBelow) {
    const std::pair<float, int> cases[] = {{-210.0f, 5},  {-211.0f, 15}, {-340.0f, 15},
                                           {-341.0f, 40}, {-500.0f, 40}, {-501.0f, 90}};
    for (auto [speed, damage] : cases) {
        Tank& tank = Place(vehicle_templates::kTankCannon, 10);
        tank.health = 200;
        tank.lastDamageTime = -1.0f;
        tank.yI = speed;
        tank.Land();
        EXPECT_EQ(200 - tank.health, damage) << speed;
        EXPECT_EQ(tank.yI, 0.0f);
        engine_.Destroy(tank.gameObject());
        engine_.StepFrames(1);
    }
}

TEST_F(TankRoad, OverOpenAirItKeepsItsHeightHangsThenFallsAndLands) {
    // Column 3 over the road, but high up: out of its probes' reach.
    Tank& tank = Place(vehicle_templates::kTankCannon, 3, 96.0f);
    EXPECT_NEAR(tank.y, 96.0f, 1.0f) << "never put at -200";
    // It hangs 0.3 s (shaking) before the fall starts.
    engine_.StepFrames(12);
    EXPECT_NEAR(tank.y, 96.0f, 1.0f) << "still hanging";
    for (int f = 0; f < 240 && !tank.IsOnGround(); ++f) engine_.Step();
    EXPECT_NEAR(tank.y, 24.0f, 1.0f) << "on the road";
    EXPECT_LT(tank.health, tank.maxHealth) << "the landing hurt it";
}

// Driving, its lower ray crushes the wall ahead from 50 off (its width against
// the terrain and 18 beyond); standing with two of its four probes over a gap
// it breaks the ground under the others, but not in its first 4 s.
TEST_F(TankRoad, ItCrushesTheWallAheadFrom50OffAndBreaksTheGroundOverAGapAfter4s) {
    Load(Draw({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        ".......#......................",
        "#####################..#######",
        "#####################..#######",
    }));
    engine_.StepFrames(12);
    // The wall at column 7 stands on the road.
    Block* wall = Map::GetBlock(7, 2);
    ASSERT_NE(wall, nullptr);
    const float wallSide = wall->x + 8.0f;
    const int wallHealth = wall->health;
    Tank& driver = Place(vehicle_templates::kTankCannon, 13);
    driver.SetEnabled(false);
    ASSERT_EQ(driver.facingDirection, -1);
    float firstHitFrom = -1.0f;
    for (int f = 0; f < 120 && firstHitFrom < 0.0f; ++f) {
        const float from = driver.x + 8.0f - wallSide;  // its rays start 8 behind its middle
        Drive(driver, true, false);
        if (!wall->NotBroken() || wall->health < wallHealth) firstHitFrom = from;
    }
    EXPECT_NEAR(firstHitFrom, 50.0f, 80.0f / 60.0f + 0.5f) << "first crushed from 50 off";
    EXPECT_GT(driver.x, wallSide) << "it never drove into the wall";
    // Columns 21 and 22 open to the rock below: a tank in column 22 has its
    // left and mid-left probes over the gap, the two on its right on the road.
    Tank& parked = Place(vehicle_templates::kTankCannon, 22);
    Block* under = Map::GetBlock(23, 1);
    ASSERT_NE(under, nullptr);
    const int underHealth = under->health;
    engine_.StepFrames(static_cast<int>(3.8f * 60));
    EXPECT_EQ(under->health, underHealth) << "nothing broken in its first 4 s";
    EXPECT_TRUE(under->NotBroken());
    engine_.StepFrames(static_cast<int>(0.5f * 60));
    EXPECT_TRUE(!under->NotBroken() || under->health < underHealth)
        << "then the ground under its probes breaks";
    (void)parked;
}

TEST_F(TankRoad, TheHullDies600msAfterItsWeaponAndTheWeaponAfterTheHull) {
    Tank& tank = Place(vehicle_templates::kTankCannon, 10);
    TankWeapon* weapon = tank.weapon.get();
    ASSERT_NE(weapon, nullptr);
    weapon->Damage(weapon->health + 5, DamageType::Explosion, 0, 0, 0, nullptr, weapon->x,
                   weapon->y);
    ASSERT_LE(weapon->health, 0);
    int frames = 0;
    while (tank.health > 0 && frames < 120) {
        engine_.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.6f, 2.0f / 60.0f);
    EXPECT_TRUE(tank.isDead);
    EXPECT_EQ(tank.CellShown(), 8) << "the wreck";

    Tank& other = Place(vehicle_templates::kTankChaingun, 20);
    other.Death(0, 0, nullptr);
    frames = 0;
    while (other.weapon->health > 0 && frames < 120) {
        engine_.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.6f, 2.0f / 60.0f);
}

TEST_F(TankRoad, TheChaingunWindsUpFiresSevenAndWindsDown) {
    Tank& tank = Place(vehicle_templates::kTankChaingun, 10);
    auto* gun = dynamic_cast<TankChaingun*>(tank.weapon.get());
    ASSERT_NE(gun, nullptr);
    gun->Fire();
    // Once started it runs its whole cycle.
    for (int f = 0; f < 240 && gun->fire; ++f) engine_.Step();
    engine_.StepFrames(60);
    EXPECT_EQ(gun->warningFrames, (std::vector<int>{1, 6, 11, 16}));
    EXPECT_EQ(gun->shotFrames, (std::vector<int>{20, 24, 28, 32, 36, 40, 44}));
    EXPECT_EQ(gun->shotsFired, 7);
    EXPECT_FALSE(gun->fire);
    EXPECT_EQ(gun->frame(), 0) << "back at rest";
}

TEST_F(TankRoad, TheCannonFiresOneShellThenWaits) {
    Tank& tank = Place(vehicle_templates::kTankCannon, 20);
    auto* cannon = dynamic_cast<TankCannon*>(tank.weapon.get());
    ASSERT_NE(cannon, nullptr);
    cannon->Fire();
    engine_.StepFrames(2);
    EXPECT_EQ(cannon->shotsFired, 1);
    EXPECT_FALSE(cannon->fire);
    EXPECT_NEAR(cannon->fireDelay, 1.1f, 0.05f);
    auto shells = engine_.FindObjectsOfType<HeavyShell>();
    ASSERT_EQ(shells.size(), 1u) << "one shell, made by the owner";
    EXPECT_LT(shells.front()->xI, 0.0f) << "out of the left-facing barrel";
    // Held fire waits out the pause.
    for (int f = 0; f < 60; ++f) {
        cannon->Fire();
        engine_.Step();
    }
    EXPECT_EQ(cannon->shotsFired, 1);
    for (int f = 0; f < 12; ++f) {
        cannon->Fire();
        engine_.Step();
    }
    EXPECT_EQ(cannon->shotsFired, 2);
}

TEST_F(TankRoad, TheRocketBatteryFiresOneRocketAHoleThenPauses) {
    Tank& tank = Place(vehicle_templates::kTankRockets, 20);
    auto* battery = dynamic_cast<TankrocketBattery*>(tank.weapon.get());
    ASSERT_NE(battery, nullptr);
    ASSERT_EQ(battery->rocketHoles.size(), 3u);
    for (int f = 0; f < 120 && battery->shotsFired < 3; ++f) {
        battery->Fire();
        engine_.Step();
    }
    EXPECT_EQ(battery->shotsFired, 3);
    EXPECT_FALSE(battery->fire);
    EXPECT_NEAR(battery->fireDelay, 1.1f, 0.05f);
}

// Each rocket is told, as it leaves its hole, the point 800 ahead on its line
// and the battery's target player; from its first re-aim (after 0.2 s) it
// steers at that player's hero. A battery with no target player tells its
// rockets nothing, and they keep their line.
TEST_F(TankRoad, TheBatterysRocketsHomeOnItsTargetPlayersHero) {
    TestMarvadiAnim& hero = HeroAt(16.0f * 12, 32.0f);
    auto firstRocket = [&](TankrocketBattery& battery) -> RocketSeeking* {
        EXPECT_TRUE(engine_.FindObjectsOfType<RocketSeeking>().empty()) << "the last volley gone";
        battery.Fire();
        for (int f = 0; f < 60; ++f) {
            engine_.Step();
            // The battery is the road's only shooter.
            auto rockets = engine_.FindObjectsOfType<RocketSeeking>();
            if (!rockets.empty()) {
                rockets.front()->sinWobbleRadian = 0.0f;  // the line alone, without the weave
                return rockets.front();
            }
        }
        return nullptr;
    };

    Tank& tank = Place(vehicle_templates::kTankRockets, 20);
    ASSERT_EQ(tank.facingDirection, -1);
    auto* battery = dynamic_cast<TankrocketBattery*>(tank.weapon.get());
    ASSERT_NE(battery, nullptr);
    const engine::Vector3 hole = battery->rocketHoles[0]->transform().position();
    battery->SetTargetPlayerNum(0, {});
    engine::Ref<RocketSeeking> homing = firstRocket(*battery);
    ASSERT_TRUE(homing) << "a seeking rocket out of the first hole";
    EXPECT_EQ(homing->targettingPlayerNum, 0);
    EXPECT_NEAR(homing->targetX, hole.x - 5.0f - 800.0f, 0.5f);
    EXPECT_NEAR(homing->targetY, hole.y + 1.0f, 0.5f);
    engine_.StepFrames(15);  // 0.25 s: one re-aim
    ASSERT_TRUE(homing);
    EXPECT_FLOAT_EQ(homing->targetX, hero.x);
    EXPECT_FLOAT_EQ(homing->targetY, hero.y);
    engine_.StepFrames(30);
    ASSERT_TRUE(homing);
    EXPECT_LT(homing->xI, 0.0f);
    EXPECT_LT(homing->yI, -3.0f) << "it dips towards the hero's feet, below its hole";

    // The volley over and its pause waited out, the next goes untold.
    battery->SetTargetPlayerNum(-1, {});
    engine_.StepFrames(150);
    ASSERT_FALSE(battery->fire);
    engine::Ref<RocketSeeking> straight = firstRocket(*battery);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->targettingPlayerNum, -1);
    engine_.StepFrames(30);
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->yI, 0.0f, 0.01f) << "no target: it keeps its line";
}

TEST_F(TankRoad, TheRocketHolesHideWhileTheBatteryTurnsAndWhenItDies) {
    Tank& tank = Place(vehicle_templates::kTankRockets, 20);
    auto* battery = dynamic_cast<TankrocketBattery*>(tank.weapon.get());
    ASSERT_NE(battery, nullptr);
    vehicle_test::ExpectHolesFollowTheTurn(engine_, *battery);
}

}  // namespace

namespace {

// The brain's alerted thoughts, with no hero in sight: each queues a half
// reaction wait, a salvo and a pause; the fourth pause is the long one; the
// sixth thought in a row without a sighting forgets the player.
TEST_F(TankRoad, TheBrainPausesLongAfterEveryFourthSalvoAndForgetsAfterSixBlindThoughts) {
    PolymorphicAI::thinkingEnabled = false;
    auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kTankCannon),
                                   {160.0f, 32.0f, 0.0f}, engine::Quaternion::identity());
    engine_.StepFrames(2);
    auto* brain = go.GetComponent<TankPolyAI>();
    ASSERT_NE(brain, nullptr);
    brain->SetMentalState(MentalState::Alerted);
    std::vector<float> pauses;
    bool forgotAt[7] = {};
    for (int thought = 1; thought <= 6; ++thought) {
        brain->ClearActionQueue(false);
        brain->DoAlertedThink();
        ASSERT_GE(brain->actionQueue.size(), 3u);
        EXPECT_EQ(brain->actionQueue[1]->type, EnemyActionType::Fire);
        forgotAt[thought] = brain->ActionsContains(EnemyActionType::BecomeIdle);
        pauses.push_back(brain->actionQueue.back()->duration);
    }
    PolymorphicAI::thinkingEnabled = true;
    for (int i : {0, 1, 2, 4, 5}) {
        EXPECT_GE(pauses[static_cast<std::size_t>(i)], 2.5f) << i;
        EXPECT_LE(pauses[static_cast<std::size_t>(i)], 3.5f) << i;
    }
    EXPECT_GE(pauses[3], 4.5f);
    EXPECT_LE(pauses[3], 5.5f);
    for (int thought = 1; thought <= 5; ++thought) EXPECT_FALSE(forgotAt[thought]) << thought;
    EXPECT_TRUE(forgotAt[6]) << "the sixth blind thought forgets";
}

}  // namespace
