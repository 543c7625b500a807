// The giant tank on a flat road: the big tank's health grows with the heroes
// alive, its hits earn Vektality a point for every 5 and pull the gun's health
// down to its own (and the gun's hits the tank's), it stops 46 short of a wall
// ahead, and its gun dying ends it within a second. The massive gun starts
// with a shell salvo of three, then a minigun burst of fifteen double shots,
// then shells again; its barrels aim within their cone; its first alert plays
// the cut-in (the captain in the hatch, the leaves falling).

#include <gtest/gtest.h>

#include <cmath>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/mammoth_tank_poly_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "units/unit_input_source.hpp"
#include "vehicles/big_guns_templates.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/massive_gun.hpp"

namespace {

using level_test::Draw;

// Ten open rows over two solid ones, 60 cells wide. At 16 units a cell the ground's top lies at y
// = 32, the height at which the tanks are placed. A wall column fills all ten open rows; any
// negative column leaves the road clear.
std::vector<std::string> Road(int wallColumn = -1) {
    std::vector<std::string> rows(10, std::string(60, '.'));
    if (wallColumn >= 0)
        for (int r = 0; r < 10; ++r) rows[r][wallColumn] = 'T';
    rows.push_back(std::string(60, '#'));
    rows.push_back(std::string(60, '#'));
    return rows;
}

class GiantTankRoad : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Fixed before any level is loaded, so that every run of a test starts from the same seed.
        RunSeeds::Fix(2605);
    }
    void LoadRoad(int wallColumn = -1) {
        Load(Draw(Road(wallColumn)));
        engine_.StepFrames(12);
    }
    // Puts a tank at x = 16 * c and gives it one step of life, so heroes meant to count toward its
    // health must stand on the road before this call. Without a brain only tankAi is cleared:
    // enemyAI stays set, and the cut-in test alerts the tank through it.
    TankBig& Place(int c, bool brain = false) {
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookMammothTank),
                                       {16.0f * c, 32.0f, 0.0f}, engine::Quaternion::identity());
        auto* tank = go.GetComponent<TankBig>();
        if (!brain) {
            go.GetComponent<MammothTankPolyAI>()->SetEnabled(false);
            tank->tankAi = nullptr;
        }
        engine_.StepFrames(1);
        return *tank;
    }
    TankMassiveGun& Gun(TankBig& tank) { return *dynamic_cast<TankMassiveGun*>(tank.weapon.get()); }
    // Seats a hero in slot p but leaves playersPlaying to the caller. Vulnerability and the 1000
    // health are set after the two steps, so nothing those steps do to them can last.
    TestMarvadiAnim& HeroAt(int p, float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(p, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, p);
        engine_.StepFrames(2);
        hero->SetInvulnerable(false);
        hero->health = 1000;
        return *hero;
    }
};

TEST_F(GiantTankRoad, ItsHealthGrowsWithTheHeroesAlive) {
    struct Case {
        int heroes, health;
    };
    // Two more heroes are worth 66 more health: 100 for one, 166 for three.
    for (const Case c : {Case{1, 100}, Case{3, 166}}) {
        LoadRoad();
        for (int p = 0; p < c.heroes; ++p) {
            HeroAt(p, 40.0f + 16.0f * p, 32.0f);
            Slots().playersPlaying[p] = true;
        }
        TankBig& tank = Place(40);
        EXPECT_EQ(tank.health, c.health) << c.heroes << " alive";
        EXPECT_EQ(tank.maxHealth, c.health);
        // Taken back by hand, so that no slot stays marked as playing after the case.
        for (int p = 0; p < c.heroes; ++p) Slots().playersPlaying[p] = false;
    }
}

TEST_F(GiantTankRoad, HitsEarnVektalityAndTieTheHealthOfHullAndGun) {
    LoadRoad();
    TankBig& tank = Place(40);
    TankMassiveGun& gun = Gun(tank);
    ASSERT_EQ(gun.health, 60);
    // Five on the hull: a point, four left; it pulls the gun down to the hull.
    tank.Damage(45, DamageType::Explosion, 0, 0, 0, nullptr, tank.x, tank.y);
    // The counter loses one for each point earned, not five: 45 damage earns 9 and leaves 36.
    EXPECT_EQ(tank.damageVektalityCount, 45 - 9);
    EXPECT_EQ(tank.health, 55);
    EXPECT_EQ(gun.health, 55) << "the gun brought down to the hull";
    engine_.StepFrames(10);  // past the damage window
    TankBig& fresh = Place(20);
    fresh.Damage(5, DamageType::Explosion, 0, 0, 0, nullptr, fresh.x, fresh.y);
    EXPECT_EQ(fresh.damageVektalityCount, 4);
    TankMassiveGun& freshGun = Gun(fresh);
    freshGun.Damage(12, DamageType::Explosion, 0, 0, 0, nullptr, freshGun.x, freshGun.y);
    EXPECT_EQ(freshGun.damageVektalityCount, 10) << "12 gives 2 points and leaves 10";
    // The hull's 5 damage left it at 95, above the gun's 60, so the gun lost nothing then. Its own
    // 12 takes it from 60 to 48, and the hull falls from 95 to 48.
    EXPECT_EQ(freshGun.health, 48);
    EXPECT_EQ(fresh.health, 48) << "the hull brought down to the gun";
    EXPECT_FLOAT_EQ(fresh.GetHealthPercentage(), 0.48f) << "the hull's own share";
}

TEST_F(GiantTankRoad, DrivingItStopsFortySixShortOfAWallAhead) {
    LoadRoad(20);
    TankBig& tank = Place(10);
    // The loop below drives the tank by hand without stepping the engine, so it has to set the
    // step time t itself and run the input before the movement on each pass.
    tank.SetEnabled(false);
    // The steel wall's face toward it.
    const float face = 16.0f * 20 - 8.0f;
    for (int f = 0; f < 60 * 6; ++f) {
        tank.right = true;
        tank.special4 = true;
        tank.t = 1.0f / 60.0f;
        tank.RunInput();
        tank.RunMovement();
    }
    // The wall's cell is centred on 320 and its face is at 312, so the tank, starting from 160,
    // comes to rest at 266.
    EXPECT_NEAR(tank.x, face - 46.0f, 0.01f);
}

TEST_F(GiantTankRoad, TheGunDyingEndsTheTankWithinASecond) {
    LoadRoad();
    TankBig& tank = Place(40);
    TankMassiveGun& gun = Gun(tank);
    gun.Damage(gun.health + 1, DamageType::Explosion, 0, 0, 0, nullptr, gun.x, gun.y);
    ASSERT_LE(gun.health, 0);
    int frames = 0;
    // The cap of 120 steps only ends the wait; a tank still alive then fails the health check
    // below. The bounds allow 33 to 63 steps, so the hull must also outlive its gun for about half
    // a second and not drop with it at once.
    while (tank.health > 0 && frames < 120) {
        engine_.Step();
        ++frames;
    }
    const float seconds = frames / 60.0f;
    EXPECT_LE(tank.health, 0);
    EXPECT_GE(seconds, 0.55f);
    EXPECT_LE(seconds, 1.05f);
}

TEST_F(GiantTankRoad, ItsGunFiresThreeShellsThenFifteenDoubleShotsThenShellsAgain) {
    LoadRoad();
    TankBig& tank = Place(40);
    TankMassiveGun& gun = Gun(tank);
    EXPECT_EQ(gun.patternCount, 1) << "a fresh gun starts with shells";
    // Gives the fire order anew before each step and stops once done() holds. Running out of
    // frames is no failure here: the checks after each call catch it.
    auto holdFire = [&](int frames, auto done) {
        for (int f = 0; f < frames && !done(); ++f) {
            tank.FireWeapon();
            engine_.Step();
        }
    };
    holdFire(60 * 8, [&] { return gun.patternCount == 2; });
    EXPECT_EQ(gun.shellsFired, 3);
    EXPECT_EQ(gun.minigunShotsFired, 0);
    holdFire(60 * 12, [&] { return gun.patternCount == 3; });
    EXPECT_EQ(gun.minigunShotsFired, 15);
    EXPECT_EQ(gun.shellsFired, 3);
    holdFire(60 * 3, [&] { return gun.shellsFired == 4; });
    EXPECT_EQ(gun.shellsFired, 4) << "shells again";
}

TEST_F(GiantTankRoad, TheBarrelsAimWithinTheirConeAndWaitForAKnownPlace) {
    LoadRoad();
    TankBig& tank = Place(40);
    TankMassiveGun& gun = Gun(tank);
    ASSERT_TRUE(gun.FacesLeft());
    // Pattern 2 is the minigun's turn, as the firing test shows.
    gun.patternCount = 2;
    const engine::Vector3 at = gun.minigunForeground->position();
    struct Case {
        const char* name;
        engine::Vector3 target;
        float targetAngle, barrels;
    };
    const float pi = 3.14159265f;
    // Angles run from straight up, with left negative, so level left is -pi/2. Straight up would
    // be 0, but the cone stops the target angle at -pi/4. The barrels are still at -pi/2 after a
    // single frame.
    for (const Case& c : {Case{"level to the left", {at.x - 200.0f, at.y, 0}, -pi / 2, -pi / 2},
                          Case{"straight above", {at.x, at.y + 200.0f, 0}, -0.7853982f, -pi / 2}}) {
        gun.minigunFrame = 0;
        gun.windUpCount = 0;
        gun.targetPlayerNum = 0;
        gun.targetPosition = c.target;
        gun.ChangeMinigunFrame();
        EXPECT_NEAR(gun.targetAngle, c.targetAngle, 1e-4f) << c.name;
        EXPECT_NEAR(gun.minigunAngle, c.barrels, 1e-4f) << c.name;
    }
    // No known place: the frames stop at the aiming.
    gun.minigunFrame = 0;
    gun.windUpCount = 0;
    // The target player is still 0 from the loop, so it is the place alone that counts as unknown:
    // an x of 0 is enough, even with y at 50.
    gun.targetPosition = {0.0f, 50.0f, 0.0f};
    for (int i = 0; i < 12; ++i) gun.ChangeMinigunFrame();
    EXPECT_EQ(gun.minigunFrame, 12);
    EXPECT_EQ(gun.windUpCount, 0.0f) << "no spin-up step without a place";
}

TEST_F(GiantTankRoad, ItsFirstAlertPlaysTheCutInAndDropsTheLeaves) {
    LoadRoad();
    TankBig& tank = Place(40);
    TankMassiveGun& gun = Gun(tank);
    ASSERT_NE(gun.mookCaptain, nullptr);
    ASSERT_NE(gun.camophlageHolder, nullptr);
    EXPECT_FALSE(gun.mookCaptain->gameObject().activeSelf()) << "hidden until the alert";
    tank.enemyAI->mentalState = MentalState::Alerted;
    // 0.5 s after the alert the captain shows.
    engine_.StepFrames(27);
    // 27 steps are 0.45 s, just short of the captain's moment at 30; the next six pass it.
    EXPECT_FALSE(gun.hasShownCaptain);
    engine_.StepFrames(6);
    EXPECT_TRUE(gun.hasShownCaptain);
    EXPECT_TRUE(gun.mookCaptain->gameObject().activeSelf());
    engine_.StepFrames(110);
    // The 2 s run from the captain's showing: step 30 and 120 more make 150, which lies between
    // this check at 143 and the next at 158.
    EXPECT_FALSE(gun.hatch->IsOpen()) << "the hatch opens 2 s later";
    engine_.StepFrames(15);
    EXPECT_TRUE(gun.hatch->IsOpen());
    for (int f = 0; f < 60 * 4 && gun.mookCaptain->gameObject().activeSelf(); ++f) engine_.Step();
    EXPECT_FALSE(gun.mookCaptain->gameObject().activeSelf());
    EXPECT_TRUE(gun.hasFinishedCutscene);
    EXPECT_FALSE(gun.hatch->IsOpen()) << "the captain's end closes the hatch";
    EXPECT_EQ(gun.camophlageHolder->leavesDropped,
              static_cast<int>(gun.camophlageHolder->sprites.size()));
}

// The brain runs just long enough to turn the tank left, then is switched off so that each
// sighting comes from one direct call. The order of the cases matters: nothing resets the memory
// of the first sighting, which is why the same place gives 6.7 s and then 1.5 s.
TEST_F(GiantTankRoad, ItsBrainsFirstSightingWaitsForTheCutInAndLaterOnesLess) {
    LoadRoad();
    TankBig& tank = Place(20, true);
    auto* brain = tank.gameObject().GetComponent<MammothTankPolyAI>();
    TestMarvadiAnim& hero = HeroAt(0, tank.x - 400.0f, 24.0f);
    Slots().playersPlaying[0] = true;
    for (int f = 0; f < 10; ++f) {
        CameraFeedback::Get().SetFollowPos({tank.x, 80.0f, 0.0f});
        engine_.Step();
    }
    brain->SetEnabled(false);
    // Facing left is what makes 120 to the left "ahead" and 120 to the right "behind".
    ASSERT_EQ(tank.facingDirection, -1);
    struct Case {
        const char* name;
        float heroX, wait;
    };
    for (const Case& c :
         {Case{"first, ahead", tank.x - 120.0f, 6.7f}, Case{"again, ahead", tank.x - 120.0f, 1.5f},
          Case{"behind", tank.x + 120.0f, 2.0f}}) {
        // The hero keeps its own x beside the transform's position, so both are moved.
        hero.x = c.heroX;
        hero.transform().SetPosition({c.heroX, 24.0f, 0.0f});
        // An empty queue and an idle mind let the next look count as a new sighting, and leave no
        // earlier wait to be read by mistake.
        brain->ClearActionQueue(false);
        brain->mentalState = MentalState::Idle;
        brain->LookForEnemy();
        EXPECT_TRUE(brain->IsAlerted()) << c.name;
        // Must stop the test here, since back() on an empty queue is undefined.
        ASSERT_FALSE(brain->actionQueue.empty()) << c.name;
        EXPECT_EQ(brain->actionQueue.back()->type, EnemyActionType::Wait) << c.name;
        EXPECT_FLOAT_EQ(brain->actionQueue.back()->duration, c.wait) << c.name;
    }
    Slots().playersPlaying[0] = false;
}

}  // namespace
