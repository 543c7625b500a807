// Rockets in a loaded level: a barrier makes them blow up where they are instead
// of turning them, a rocket shot down twice blasts once, and one shot with a
// delay blasts when the delay is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../map/level_fixture.hpp"
#include "engine/particles/particle_system.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

// A rocket that counts its blasts.
class CountingRocket : public Rocket {
    KAVOX_COMPONENT(CountingRocket, Rocket)

  public:
    static int& blasts() {
        static int n = 0;
        return n;
    }

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast, engine::Vector3 n,
                       engine::Vector3 p) override {
        ++blasts();
        Rocket::CreateEffects(particles, x_, y_, useRayCast, n, p);
    }
};
KAVOX_REGISTER(CountingRocket) {}

class Rockets : public level_test::LevelFixture {
  protected:
    Rockets() {
        CountingRocket::blasts() = 0;
        engine_.RegisterTemplate("Counting Rocket", [](engine::GameObject& go) {
            auto& r = go.AddComponent<CountingRocket>();
            r.damage = 5;
            r.life = 2.0f;
        });
        Load(Draw({
            "..............................",
            "..............................",
            "..................#...........",
            "##############################",
        }));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    engine::Ref<Projectile> Launch(float x, float y, float xI, int playerNum) {
        return ProjectileController::SpawnProjectileLocally(
            engine_.Template("Counting Rocket"), nullptr, x, y, xI, 0.0f, playerNum, 0.0f, 11);
    }
};

// A hero's rocket meeting a mobile barrier blows up where it is, once.
TEST_F(Rockets, ABarrierBlowsARocketUpInsteadOfTurningIt) {
    auto& go = engine_.CreateObject("barrier");
    go.SetLayer(engine::LayerMask::NameToLayer("MobileBarriers"));
    go.transform().SetPosition({200.0f, 40.0f, 0.0f});
    go.AddComponent<engine::BoxCollider>().SetSize({4.0f, 32.0f, 16.0f});
    Frames(1);
    auto rocket = Launch(120.0f, 40.0f, 300.0f, 0);
    Frames(20);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(CountingRocket::blasts(), 1);
}

// Shot down twice in one frame (two shots reach it before it is gone at the
// frame's end), a rocket blasts once: its effects, and their damage, are made a
// single time. A rocket shot with a delay blasts only when the delay is over.
TEST_F(Rockets, ARocketShotDownTwiceInOneFrameBlastsOnce) {
    auto rocket = Launch(100.0f, 60.0f, 100.0f, 0);
    rocket->isDamageable = true;
    rocket->health = 1;
    rocket->Damage(500, DamageType::Bullet, 0.0f, 0.0f, 0.1f, 1);
    rocket->Damage(500, DamageType::Bullet, 0.0f, 0.0f, 0.1f, 1);
    EXPECT_EQ(CountingRocket::blasts(), 1);
    Frames(1);
    EXPECT_FALSE(rocket);

    auto delayed = Launch(100.0f, 60.0f, 10.0f, 0);
    delayed->isDamageable = true;
    delayed->health = 1;
    delayed->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 0.25f, 1);
    EXPECT_EQ(delayed->playerNum, 1);  // it now counts as the attacker's
    Frames(6);
    EXPECT_TRUE(delayed);
    EXPECT_EQ(CountingRocket::blasts(), 1);
    Frames(20);
    EXPECT_FALSE(delayed);
    EXPECT_EQ(CountingRocket::blasts(), 2);
}

// The smoke trail makes one puff a step at most, however long the step, and the
// counter keeps what is left above 0.0334 s for the next step.
TEST_F(Rockets, TheSmokeTrailMakesOnePuffAStepAtMost) {
    engine::Ref<Projectile> shot = Launch(100.0f, 40.0f, 100.0f, 0);
    auto* rocket = static_cast<Rocket*>(shot.get());
    const int puffs = rocket->smokePuffs;
    rocket->smokeCounter = 0.0f;
    struct Step {
        float t;
        int puffs;
        float counterAfter;
    };
    for (const Step s : {Step{0.1f, 1, 0.0666f}, Step{0.0f, 2, 0.0332f}, Step{0.0f, 2, 0.0332f}}) {
        rocket->RunSmokeTrail(s.t);
        EXPECT_EQ(rocket->smokePuffs - puffs, s.puffs);
        EXPECT_NEAR(rocket->smokeCounter, s.counterAfter, 1e-4f);
    }
}

// A fire-trail rocket drags its particles at its own point (7, 0); when it blows up they
// stay behind and stop emitting, to die out on their own.
TEST_F(Rockets, AFireTrailFollowsTheRocketAndOutlivesIt) {
    engine_.RegisterTemplate("Fire Rocket", [](engine::GameObject& go) {
        auto& r = go.AddComponent<Rocket>();
        r.life = 0.3f;
        r.trailType = TrailType::FireTrail;
    });
    engine::Ref<Projectile> shot = ProjectileController::SpawnProjectileLocally(
        engine_.Template("Fire Rocket"), nullptr, 60.0f, 40.0f, 100.0f, 0.0f, 0, 0.0f, 3);
    Frames(2);
    engine::Ref<engine::ParticleSystem> trail = static_cast<Rocket*>(shot.get())->trailParticles;
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    const engine::Vector3 at = shot->transform().TransformPoint({7.0f, 0.0f, 0.0f});
    EXPECT_NEAR(trail->transform().position().x, at.x, 0.01f);
    EXPECT_NEAR(trail->transform().position().y, at.y, 0.01f);
    EXPECT_TRUE(trail->looping);
    Frames(30);
    EXPECT_FALSE(shot);
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->looping);
}

}  // namespace
