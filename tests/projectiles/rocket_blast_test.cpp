// A plain rocket's blast as its peer shows and hears it: sparks, the medium
// fireball, a shake and the template's death clips at 0.6, no standard
// explosion; the range marker at three times its range; the doodads within
// 0.6 of its range broken (one farther, still inside its range, is not); a
// heavy one also muffles the sound and flashes hot; a huge one (huge before
// massive) and the massive rocket blow up in their own explosions; and a peer
// that does not own the rocket shows the same blast but breaks nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/shot_wave_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "terrain/explosion_ground_wave.hpp"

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
    // The huge explosion's figures, in the order it is asked with.
    std::vector<std::vector<float>> huge;
    void ShowHugeExplosion(float x, float y, float ox, float oy, float disturb, float delayM,
                           float puffSpeed, float shakeM, float volume, int extra, int shrapnel,
                           float shrapnelForce, float flashM, float lowPassM) override {
        huge.push_back({x, y, ox, oy, disturb, delayM, puffSpeed, shakeM, volume,
                        static_cast<float>(extra), static_cast<float>(shrapnel), shrapnelForce,
                        flashM, lowPassM});
    }
};

class HotFlashes : public ShotWaveFeedback {
  public:
    std::vector<float> flashes;
    void FlashHot(float m, engine::Vector3) override { flashes.push_back(m); }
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
    HotFlashes flashes;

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
        ShotWaveFeedback::Install(&flashes);
    }
    ~RocketBlast() override {
        ShotWaveFeedback::Install(nullptr);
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

// A heavy rocket's plain blast also muffles the sound by 0.2 and flashes the
// screen hot at 0.7, and so does the tank hero's (heavy by its template); a
// plain one does neither.
TEST_F(RocketBlast, AHeavyRocketMufflesTheSoundAndFlashesHot) {
    struct Case {
        const char* kind;
        bool makeHeavy, heavy;
    } cases[] = {
        {projectile_templates::kRocket, false, false},
        {projectile_templates::kRocket, true, true},
        {rocket_templates::kRocketGorrum, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.makeHeavy ? " made heavy" : ""));
        ear.Clear();
        flashes.flashes.clear();
        Rocket& r = Launch(c.kind, 200.0f, 100.0f);
        if (c.makeHeavy) r.isHeavy = true;
        engine_.Step(1.0f / 60);
        r.Death();
        if (c.heavy) {
            ASSERT_EQ(ear.lowPasses.size(), 1u);
            EXPECT_FLOAT_EQ(ear.lowPasses[0], 0.2f);
            ASSERT_EQ(flashes.flashes.size(), 1u);
            EXPECT_FLOAT_EQ(flashes.flashes[0], 0.7f);
        } else {
            EXPECT_TRUE(ear.lowPasses.empty());
            EXPECT_TRUE(flashes.flashes.empty());
        }
    }
}

// The tank hero's rocket is heard through its template's death clips at its
// sound volume, 0.6, like any rocket.
TEST_F(RocketBlast, TheTankHerosRocketPlaysItsTemplatesDeathClips) {
    Rocket& r = Launch(rocket_templates::kRocketGorrum, 200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    ear.Clear();
    r.Death();
    ASSERT_FALSE(ear.heard.empty());
    for (std::size_t i = 0; i < ear.heard.size(); ++i) {
        EXPECT_TRUE(ear.heard[i] == "explosion_big" || ear.heard[i] == "explosion") << ear.heard[i];
        EXPECT_FLOAT_EQ(ear.volumes[i], 0.6f);
    }
}

// A huge rocket (huge or both huge and massive) blows up in the huge explosion
// 8 below its point: no offsets, disturbing 144, delay 0.5, puffs at 100, shake
// 1, volume 1, two more blasts, 60 pieces at 200, no muffle, a flash of 0.4,
// and a ground wave running 144 each way; none of the plain blast's sparks,
// fireball, shake or death clips.
TEST_F(RocketBlast, AHugeRocketBlowsUpInTheHugeExplosionEvenWhenMassiveToo) {
    const std::vector<float> expected = {200.0f, 92.0f, 0.0f, 0.0f,  144.0f, 0.5f, 100.0f,
                                         1.0f,   1.0f,  2.0f, 60.0f, 200.0f, 0.4f, 0.0f};
    for (bool massive : {false, true}) {
        SCOPED_TRACE(massive ? "huge and massive" : "huge");
        eye.huge.clear();
        eye.fireballs.clear();
        eye.sparkShowers = eye.massiveExplosions = 0;
        ear.Clear();
        camera.shakes.clear();
        for (auto* w : engine_.FindObjectsOfType<ExplosionGroundWave>())
            engine_.Destroy(w->gameObject());
        engine_.Step(1.0f / 60);
        Rocket& r = Launch(projectile_templates::kRocket, 200.0f, 100.0f);
        r.isHuge = true;
        r.isMassive = massive;
        engine_.Step(1.0f / 60);
        r.x = 200.0f;
        r.y = 100.0f;
        r.Death();
        ASSERT_EQ(eye.huge.size(), 1u);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(eye.huge[0][i], expected[i]) << "figure " << i;
        const auto waves = engine_.FindObjectsOfType<ExplosionGroundWave>();
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_FLOAT_EQ(waves[0]->range, 144.0f);
        EXPECT_EQ(eye.massiveExplosions, 0);
        EXPECT_EQ(eye.sparkShowers, 0);
        EXPECT_TRUE(eye.fireballs.empty());
        EXPECT_TRUE(camera.shakes.empty());
        EXPECT_TRUE(ear.heard.empty());
    }
}

// On a peer that does not own the rocket the blast looks and sounds the same,
// but the doodad 15 from it stays whole and no range marker is shown.
TEST_F(RocketBlast, AnotherPeersRocketShowsItsBlastButBreaksNothing) {
    Doodad& close = Breakable(215.0f, 100.0f);
    for (int i = 0; i < 6; ++i) engine_.Step(1.0f / 60);
    Rocket& r = Launch(projectile_templates::kRocket, 200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    r.SetOwner(PID(std::uint8_t{9}));
    r.Death();
    EXPECT_EQ(eye.sparkShowers, 1);
    ASSERT_EQ(eye.fireballs.size(), 1u);
    EXPECT_EQ(camera.shakes.size(), 1u);
    EXPECT_FALSE(ear.heard.empty());
    EXPECT_TRUE(eye.rangePops.empty());
    EXPECT_FALSE(close.isDead);
}
