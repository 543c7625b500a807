#pragma once
// A loaded level of 30 cells on a floor, with a block at column 18 one row
// above it, for the heroes' special bullets: shots of any class fired from a
// test template, and plain characters to hit (their feet on the floor).

#include <algorithm>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace bullets_test {

// The sounds the shots ask for, by name, and the plasma bolt's pops.
class HeardShots : public EffectFeedback {
  public:
    std::vector<std::string> sounds;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        sounds.push_back(clip);
    }
    // Where the plasma bolt's pops were asked for, in order.
    std::vector<float> plasmaPops;
    void XandruPlasmaPop(float x, float) override { plasmaPops.push_back(x); }
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

class BulletLevel : public level_test::LevelFixture {
  protected:
    explicit BulletLevel(std::vector<std::string> rows = {
                             "..............................",
                             "..............................",
                             "..................#...........",
                             "##############################",
                         }) {
        Load(level_test::Draw(rows));
        EffectFeedback::Install(&heard);
    }
    ~BulletLevel() override { EffectFeedback::Install(nullptr); }

    HeardShots heard;

    // A template of class P with the given damage, life and size.
    template <class P>
    std::string Kind(int damage, float life, float size = 8.0f) {
        const std::string name = std::string("Test ") + P::StaticType().name() + " " +
                                 std::to_string(damage) + " " + std::to_string(life);
        if (!engine_.HasTemplate(name))
            engine_.RegisterTemplate(name, [=](engine::GameObject& go) {
                auto& p = go.AddComponent<P>();
                p.damage = damage;
                p.life = life;
                p.projectileSize = size;
            });
        return name;
    }
    template <class P>
    P* Shoot(const std::string& kind, float x, float y, float xI, float yI, int playerNum,
             engine::Behaviour* firer = nullptr) {
        return dynamic_cast<P*>(ProjectileController::SpawnProjectileLocally(
            engine_.Template(kind), firer, x, y, xI, yI, playerNum, 0.0f, 42));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // A character of `playerNum` standing at x with `health`, open to harm.
    TestMarvadiAnim& Unit(float x, int playerNum, int health = 20) {
        auto& go = engine_.CreateObject("unit");
        go.transform().SetPosition({x, 8.0f, 0.0f});
        auto& u = go.AddComponent<TestMarvadiAnim>();
        u.SetPlayerNum(playerNum);
        u.SetXY(x, 8.0f);
        u.health = health;
        return u;
    }
    // After the units' first frame: their health and no grace time.
    static void OpenToHarm(TestMarvadiAnim& u, int health) {
        u.health = health;
        u.SetInvulnerable(false);
        u.SetInvulnerableTime(0.0f);
    }
};

}  // namespace bullets_test
