// Drones: a hero with the drone perk gets a gun drone that holds its place
// beside it (2.5 × speed from far, the distance itself when near, closing in on
// a ladder); the saw-blade drone goes in front while the hero fires and cuts
// what is ahead of it; a destroyed drone explodes on the ground 0.8 s after it
// died, and the hero gets no other until a checkpoint.

#include "flex_fixture.hpp"
#include "heroes/drones/drone.hpp"
#include "projectiles/projectile.hpp"

namespace {
using namespace flex_test;

class Drones : public HeroFixture {
  protected:
    Drones() {
        GivePerk(PerkKind::Drones);
        MakeHero();
    }
    Drone* MakeDrone(const char* templateName) {
        Drone* d = Drone::SpawnNetworked(templateName, hero, hero->x, hero->y + 3.0f, 0.0f, 0.0f);
        Frames(1);
        return d;
    }
};

TEST_F(Drones, AHeroWithTheDronePerkGetsAGunDrone) {
    ASSERT_TRUE(hero->hasHadDrone);
    Drone* drone = hero->currentDrone.get();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->gameObject().GetComponent<DroneSawBlade>(), nullptr);
    EXPECT_EQ(drone->Hero(), hero);
    EXPECT_TRUE(drone->isZombie);
    EXPECT_EQ(drone->playerNum(), 0);
    // Left to itself it settles behind (facing right: to the left) and above.
    Frames(120);
    EXPECT_NEAR(drone->x, hero->x - 14.0f, 1.0f);
    EXPECT_NEAR(drone->y, hero->y + 14.0f, 1.0f);
}

// The speed towards the place beside the hero, by the distance to it.
TEST_F(Drones, TheDroneClosesFasterFromFarther) {
    Drone* drone = hero->currentDrone.get();
    ASSERT_NE(drone, nullptr);
    const float s = drone->speed;
    struct Case {
        float dx, dy, xI, yI;
    } cases[] = {{20.0f, 0.0f, 2.5f * s, 0.0f},
                 {10.0f, 12.0f, 1.5f * s, 1.5f * s},
                 {6.0f, 20.0f, s, 3.0f * s},
                 {4.0f, -7.0f, 4.0f, -s},
                 {-20.0f, 4.0f, -2.5f * s, 4.0f}};
    const float placeX = hero->x - 14.0f, placeY = hero->y + 14.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        drone->SetXY(placeX - c.dx, placeY - c.dy);
        drone->CalculateMovement();
        EXPECT_NEAR(drone->xI, c.xI, 0.01f);
        EXPECT_NEAR(drone->yI, c.yI, 0.01f);
    }
    // On a ladder it closes in to 0.27 of its side offset; ducking, of its height.
    hero->SetActionState(ActionState::ClimbingLadder);
    drone->SetXY(hero->x - 14.0f * 0.27f - 4.0f, placeY);
    drone->CalculateMovement();
    EXPECT_NEAR(drone->xI, 4.0f, 0.01f);
}

// The gun drone fires its own shots beside the hero's, 6 ahead of it and 8 up,
// at 400 along its facing.
TEST_F(Drones, TheGunDroneFiresWhenTheHeroFires) {
    Drone* drone = hero->currentDrone.get();
    ASSERT_NE(drone, nullptr);
    Frames(60);
    UnitButtons fire;
    fire.fire = true;
    input->Set(fire);
    int droneShots = 0;
    for (int i = 0; i < 30 && droneShots == 0; ++i) {
        Frames(1);
        for (auto* p : engine_.FindObjectsOfType<Projectile>())
            if (std::abs(p->y - (drone->y + 8.0f)) < 1.0f && std::abs(p->xI - 400.0f) < 0.5f &&
                std::abs(p->x - (drone->x + 6.0f)) < 12.0f)
                ++droneShots;
    }
    EXPECT_GE(droneShots, 1);
}

// The saw-blade drone goes in front and low while the hero fires, and back
// behind and above when it stops.
TEST_F(Drones, TheSawDroneSwingsInFrontWhileTheHeroFires) {
    auto* saw = dynamic_cast<DroneSawBlade*>(MakeDrone(drone_templates::kSawBladeDrone));
    ASSERT_NE(saw, nullptr);
    hero->fire = true;
    saw->CalculateMovement();
    EXPECT_FLOAT_EQ(saw->xOffset, 18.0f);
    EXPECT_FLOAT_EQ(saw->yOffset, 10.0f);
    hero->fire = false;
    saw->CalculateMovement();
    EXPECT_FLOAT_EQ(saw->xOffset, -14.0f);
    EXPECT_FLOAT_EQ(saw->yOffset, 14.0f);
}

// The saw cuts 6 units ahead along its facing: facing left it reaches the
// soldier 20 ahead and spares the one 14 behind (were the facing sign added
// instead, the centre would sit 5 behind and the cut go the wrong way).
TEST_F(Drones, TheSawCutsAheadOfTheDroneFacingEitherWay) {
    auto* saw = dynamic_cast<DroneSawBlade*>(MakeDrone(drone_templates::kSawBladeDrone));
    ASSERT_NE(saw, nullptr);
    for (float f : {-1.0f, 1.0f}) {
        SCOPED_TRACE(f);
        auto& ahead = Soldier(300.0f + 20.0f * f, 20);
        auto& behind = Soldier(300.0f - 14.0f * f, 20);
        saw->SetXY(300.0f, ahead.y);
        saw->transform().SetLocalScale({f, 1.0f, 1.0f});
        saw->UseFire();
        EXPECT_EQ(ahead.health, 19);
        EXPECT_EQ(behind.health, 20);
        ahead.health = behind.health = 0;
        engine_.Destroy(ahead.gameObject());
        engine_.Destroy(behind.gameObject());
        Frames(1);
    }
}

// A destroyed drone falls and blows up once it has been down 0.8 s after its
// death; the hero gets no new drone until it reaches a checkpoint.
TEST_F(Drones, ADestroyedDroneExplodesAndComesBackAtACheckpoint) {
    engine::Ref<Drone> drone = hero->currentDrone;
    ASSERT_TRUE(drone);
    drone->SetXY(300.0f, drone->y);
    auto& near = Soldier(310.0f, 100);
    drone->Damage(drone->health + 1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, drone->x,
                  drone->y);
    ASSERT_LE(drone->health, 0);
    const double died = engine::Time::time();
    ASSERT_TRUE(FramesUntil(200, [&] { return !drone || drone->destroyed; }));
    EXPECT_NEAR(engine::Time::time() - died, 0.8, 0.05);
    EXPECT_LT(near.health, 100);
    Frames(30);
    EXPECT_TRUE(!hero->currentDrone || !hero->currentDrone->IsAlive());
    hero->ReachedCheckPoint();
    ASSERT_TRUE(hero->currentDrone);
    EXPECT_TRUE(hero->currentDrone->IsAlive());
}

}  // namespace
