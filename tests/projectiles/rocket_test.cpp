// Rockets in a loaded level: a barrier makes them blow up where they are instead
// of turning them, a rocket shot down twice blasts once, and one shot with a
// delay blasts when the delay is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../map/level_fixture.hpp"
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

}  // namespace
