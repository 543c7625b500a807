// The molotov in a loaded level: it shatters on its first contact (a floor, a
// wall, an enemy in reach), sets the ground round it alight, scorches the
// enemies at the point and throws four flames in a fan; a flame trails fire,
// burns on every fourth step and goes out on strict ground, burning it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "projectiles/grenades/molotov.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

class Molotovs : public level_test::LevelFixture {
  protected:
    Molotovs() {
        Load(Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..................#...........",
            "##############################",
        }));
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({40.0f, 8.0f, 0.0f});
        hero_ = &go.AddComponent<TestMarvadiAnim>();
        hero_->SetUpHero(0, false);
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    GrenadeMolotov& Throw(float x, float y, float xI, float yI, int seed = 3) {
        auto* g = ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kMolotov), hero_, x, y, 0.0f, 0.0f, xI, yI, 0,
            seed);
        return *dynamic_cast<GrenadeMolotov*>(g);
    }
    TestMarvadiAnim& Mook(float x, int health) {
        auto& go = engine_.CreateObject("mook");
        go.transform().SetPosition({x, 8.0f, 0.0f});
        auto& m = go.AddComponent<TestMarvadiAnim>();
        m.SetPlayerNum(-1);
        m.health = health;
        return m;
    }
    static std::vector<GrenadeMolotovFire*> Flames() {
        return engine::Engine::Current().FindObjectsOfType<GrenadeMolotovFire>();
    }
    static bool Burning(int c, int r) {
        Block* b = Front(c, r);
        return b && b->HasExtras() && (b->Extras().burnTime > 0.0f || b->destroyed);
    }
    TestMarvadiAnim* hero_ = nullptr;
};

// Shattering, it throws four flames in a fan at 210 to 260 units a second, one
// in each of (-0.2, 0.3], (0.6, 1.3], (1.4, 2.1] and (2.2, 2.9] radians.
TEST_F(Molotovs, ItThrowsFourFlamesInAFan) {
    for (int seed : {1, 2, 3, 99, 4242}) {
        SCOPED_TRACE(seed);
        GrenadeMolotov& m = Throw(160.0f, 80.0f, 0.0f, 0.0f, seed);
        m.Death();
        const auto flames = Flames();
        ASSERT_EQ(flames.size(), 4u);
        EXPECT_EQ(m.flamesThrown, 4);
        const float lows[] = {-0.2f, 0.6f, 1.4f, 2.2f}, highs[] = {0.3f, 1.3f, 2.1f, 2.9f};
        std::vector<bool> band(4, false);
        for (GrenadeMolotovFire* f : flames) {
            const float speed = std::hypot(f->xI, f->yI), angle = std::atan2(f->yI, f->xI);
            EXPECT_GE(speed, 209.5f);
            EXPECT_LE(speed, 260.5f);
            for (int k = 0; k < 4; ++k)
                if (angle > lows[k] - 0.01f && angle <= highs[k] + 0.01f) band[k] = true;
        }
        EXPECT_EQ(band, std::vector<bool>(4, true));
        for (auto* f : flames) engine_.DestroyImmediate(f->gameObject());
        Frames(1);
    }
}

// Dropped onto the floor it shatters there without waiting for its fuse, and the
// floor under it burns (and only near it).
TEST_F(Molotovs, OnTheFloorItShattersAndSetsTheGroundAlight) {
    engine::Ref<GrenadeMolotov> m = &Throw(160.0f, 40.0f, 0.0f, -50.0f);
    for (int i = 0; i < 60 && m; ++i) Frames(1);
    ASSERT_FALSE(m) << "it shatters on the floor within a second";
    EXPECT_TRUE(Burning(10, 0)) << "the floor under the bottle burns";
    EXPECT_FALSE(Burning(2, 0)) << "and not 128 away";
}

// An enemy within the 24-unit reach of the bottle in flight shatters it at once:
// 1 point of fire damage for the touch, and 3 more when he is also inside the
// 12-unit reach of the point where it shatters.
TEST_F(Molotovs, AnEnemyInReachShattersItInFlight) {
    struct Case {
        float startX;
        int damage;
    };
    for (const Case c : {Case{200.0f - 60.0f, 1}, Case{200.0f - 4.0f, 4}}) {
        SCOPED_TRACE(c.startX);
        TestMarvadiAnim& mook = Mook(200.0f, 20);
        Frames(2);
        engine::Ref<GrenadeMolotov> m = &Throw(c.startX, 20.0f, 300.0f, 0.0f);
        int health = mook.health;
        for (int i = 0; i < 30 && m; ++i) {
            Frames(1);
            if (!m) health = mook.health;
        }
        EXPECT_FALSE(m);
        EXPECT_EQ(20 - health, c.damage);
        for (auto* f : Flames()) engine_.DestroyImmediate(f->gameObject());
        engine_.DestroyImmediate(mook.gameObject());
    }
}

// At 60 frames a second a flame runs a flame step in every frame from its third
// on; dropped onto the floor it goes out there and burns the ground within 15.
TEST_F(Molotovs, AFlameStepsEveryFrameFromItsThirdAndGoesOutOnStrictGround) {
    auto* g = ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kMolotovFire), hero_, 240.0f, 200.0f, 0.0f, 0.0f,
        0.0f, 0.0f, 0, 5);
    engine::Ref<GrenadeMolotovFire> flame = dynamic_cast<GrenadeMolotovFire*>(g);
    flame->life = 5.0f;
    for (int frame = 1; frame <= 10; ++frame) {
        Frames(1);
        EXPECT_EQ(flame->flameCount, std::max(0, frame - 2)) << "frame " << frame;
    }
    for (int i = 0; i < 120 && flame; ++i) Frames(1);
    EXPECT_FALSE(flame) << "it went out on the floor";
    EXPECT_TRUE(Burning(15, 0));
    EXPECT_FALSE(Burning(12, 0));
    EXPECT_FALSE(Burning(18, 0));
}

// Without its flame template a molotov still burns the ground but throws nothing.
TEST_F(Molotovs, WithoutAFlameTemplateItThrowsNone) {
    GrenadeMolotov& m = Throw(160.0f, 40.0f, 0.0f, -50.0f);
    m.smallGrenadePrefab = nullptr;
    engine::Ref<GrenadeMolotov> ref = &m;
    for (int i = 0; i < 60 && ref; ++i) Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Flames().empty());
    EXPECT_TRUE(Burning(10, 0));
}

}  // namespace
