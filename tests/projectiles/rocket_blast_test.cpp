// A plain rocket's blast as its peer shows and hears it: sparks, the medium
// fireball, a shake and the template's death clips at 0.6, no standard
// explosion; the range marker at three times its range; the doodads within
// 0.6 of its range broken (one farther, still inside its range, is not); and
// the massive rocket's blast is the massive explosion.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "projectiles/rockets/rocket_massive.hpp"

namespace {

class Eye : public EffectFeedback {
  public:
    int sparkShowers = 0, plainExplosions = 0, massiveExplosions = 0;
    std::vector<ExplosionSize> fireballs;
    std::vector<float> rangePops;
    void SparkShower(float, float, int count, float, float, float, float, float, float) override {
        if (count == 60) ++sparkShowers;
    }
    void ShaderExplosion(ExplosionSize size, engine::Vector3, float) override {
        fireballs.push_back(size);
    }
    void ShowExploded(float, float, float, float, float, float, float, float, float) override {
        ++plainExplosions;
    }
    void ShowMassiveExplosion(float, float, float, float, float, float, float, float, float, int,
                              int, float, float, float) override {
        ++massiveExplosions;
    }
    void ExplosionRangePop(float, float, float, float range) override {
        rangePops.push_back(range);
    }
};

class Shaker : public CameraFeedback {
  public:
    std::vector<float> shakes;
    void Shake(float m, engine::Vector3) override { shakes.push_back(m); }
};

class RocketBlast : public level_test::LevelFixture {
  protected:
    HeardSounds ear;
    Eye eye;
    Shaker camera;

    RocketBlast() {
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        Load(level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }));
        SoundFeedback::Install(&ear);
        EffectFeedback::Install(&eye);
        CameraFeedback::Install(&camera);
    }
    ~RocketBlast() override {
        CameraFeedback::Uninstall(&camera);
        EffectFeedback::Install(nullptr);
        SoundFeedback::Uninstall(&ear);
    }
    Doodad& Breakable(float x, float y) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({x, y, 5.0f});
        auto& d = go.AddComponent<Doodad>();
        d.isDamageable = true;
        d.width = d.height = 0.0f;
        Registry::RegisterDeterminsiticGameObject(go);
        return d;
    }
    Rocket& Launch(const char* kind, float x, float y) {
        return *dynamic_cast<Rocket*>(ProjectileController::SpawnProjectileLocally(
            engine_.Template(kind), nullptr, x, y, 0.0f, 0.0f, 0, 0.0f, 11));
    }
};

}  // namespace

TEST_F(RocketBlast, APlainRocketShowsSparksAFireballAShakeAndItsOwnDeathClip) {
    Doodad& close = Breakable(215.0f, 100.0f);    // 15 off: within 0.6 x 28
    Doodad& inRange = Breakable(220.0f, 100.0f);  // 20 off: inside 28, beyond 16.8
    for (int i = 0; i < 6; ++i) engine_.Step(1.0f / 60);
    Rocket& r = Launch(projectile_templates::kRocket, 200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    r.Death();
    EXPECT_EQ(eye.sparkShowers, 1);
    ASSERT_EQ(eye.fireballs.size(), 1u);
    EXPECT_EQ(eye.fireballs[0], ExplosionSize::Medium);
    EXPECT_EQ(eye.plainExplosions, 0) << "no standard explosion, no ground wave";
    ASSERT_EQ(camera.shakes.size(), 1u);
    EXPECT_FLOAT_EQ(camera.shakes[0], 1.0f);
    ASSERT_EQ(eye.rangePops.size(), 1u);
    EXPECT_FLOAT_EQ(eye.rangePops[0], 84.0f);
    ASSERT_FALSE(ear.heard.empty()) << "the rocket's death clips";
    for (std::size_t i = 0; i < ear.heard.size(); ++i) {
        EXPECT_TRUE(ear.heard[i] == "explosion_big" || ear.heard[i] == "explosion") << ear.heard[i];
        EXPECT_FLOAT_EQ(ear.volumes[i], 0.6f);
    }
    EXPECT_TRUE(close.isDead);
    EXPECT_FALSE(inRange.isDead);
}

TEST_F(RocketBlast, TheMassiveRocketsBlastIsTheMassiveExplosion) {
    Rocket& r = Launch(rocket_templates::kRocketMassive, 200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    r.Death();
    EXPECT_EQ(eye.massiveExplosions, 1);
    EXPECT_TRUE(eye.fireballs.empty());
    EXPECT_EQ(eye.plainExplosions, 0);
}
