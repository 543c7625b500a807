// The tear-gas and flash-bang grenades in a loaded level: where the tear gas
// bursts (on any touch, on floors only, or at the end of its fuse), where its
// cloud goes, and that neither hurts the ground or units by itself.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "damage_recorder.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grenades/tear_gas_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

// A room: a floor, a wall at column 18 and a low ceiling over columns 8 to 12.
class GasGrenades : public level_test::LevelFixture {
  protected:
    GasGrenades() {
        Load(Draw({
            "..............................",
            "..............................",
            "........#####.................",
            "..................#...........",
            "..................#...........",
            "##############################",
        }));
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    Grenade& Throw(const char* kind, float x, float y, float xI, float yI) {
        return *ProjectileController::SpawnGrenadeLocally(engine_.Template(kind), nullptr, x, y,
                                                          0.0f, 0.0f, xI, yI, 0, 8);
    }
    static std::size_t Blasts() {
        return engine::Engine::Current().FindObjectsOfType<FlashBangExplosion>().size();
    }
};

// Thrown at the wall: with both flags off it bursts at the wall; bouncing off
// walls and ceilings it comes back off the wall and bursts on the floor; bouncing
// like a grenade it is still flying (bouncing) long after, until its fuse ends.
TEST_F(GasGrenades, WhereATearGasGrenadeBurstsFollowsItsFlags) {
    struct Case {
        const char* name;
        bool offWalls, likeAGrenade;
        float burstXMin, burstXMax;  // where it burst; 0 for "still flying at 0.8 s"
        bool onTheFloor;
    };
    const Case cases[] = {
        {"any touch", false, false, 268.0f, 281.0f, false},
        {"walls and ceilings", true, false, 180.0f, 280.0f, true},
        {"like a grenade", false, true, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = dynamic_cast<GrenadeTearGas&>(
            Throw(projectile_templates::kTearGasGrenade, 240.0f, 30.0f, 300.0f, 60.0f));
        g.bounceOffWallsAndCeilings = c.offWalls;
        g.bounceLikeRegularGrenade = c.likeAGrenade;
        g.life = 3.0f;
        engine::Ref<GrenadeTearGas> ref = &g;
        float lastX = 0.0f, lastY = 0.0f;
        bool back = false;
        for (int i = 0; i < 48 && ref; ++i) {
            lastX = ref->x;
            lastY = ref->y;
            Frames(1);
            if (ref && ref->xI < 0.0f) back = true;
        }
        if (c.burstXMax == 0.0f) {
            EXPECT_TRUE(ref) << "it waits for its fuse";
            EXPECT_TRUE(back);
            ref->life = 0.01f;
            Frames(2);
            EXPECT_FALSE(ref);
            continue;
        }
        ASSERT_FALSE(ref);
        EXPECT_GE(lastX, c.burstXMin);
        EXPECT_LE(lastX, c.burstXMax);
        EXPECT_EQ(back, c.offWalls);
        if (c.onTheFloor) {
            EXPECT_LT(lastY, 20.0f);
        }
    }
}

// Under the ceiling a grenade that bounces off walls and ceilings bounces off it
// and comes down to burst on the floor.
TEST_F(GasGrenades, UnderACeilingItBouncesAndBurstsOnTheFloor) {
    auto& g = dynamic_cast<GrenadeTearGas&>(
        Throw(projectile_templates::kTearGasGrenade, 160.0f, 20.0f, 0.0f, 200.0f));
    g.bounceOffWallsAndCeilings = true;
    g.life = 3.0f;
    engine::Ref<GrenadeTearGas> ref = &g;
    bool fell = false;
    float lastY = 0.0f;
    for (int i = 0; i < 90 && ref; ++i) {
        Frames(1);
        if (ref) {
            lastY = ref->y;
            fell = fell || ref->yI < 0.0f;
        }
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(fell);
    EXPECT_LT(lastY, 20.0f);
}

// Bursting at (37, 21) it puts its cloud at the centre of the cell that holds
// the point, (32, 16), and lets out one gas blast there.
TEST_F(GasGrenades, TheGasCloudSitsAtTheCentreOfTheBurstsCell) {
    auto& g = dynamic_cast<GrenadeTearGas&>(
        Throw(projectile_templates::kTearGasGrenade, 37.0f, 21.0f, 0.0f, 0.0f));
    const std::size_t blasts = Blasts();
    g.Death();
    EXPECT_FLOAT_EQ(g.puffAt.x, 32.0f);
    EXPECT_FLOAT_EQ(g.puffAt.y, 16.0f);
    EXPECT_EQ(Blasts(), blasts + 1);
}

// Neither a tear-gas grenade nor a flash bang bursting beside a soldier on the
// floor damages him or the floor.
TEST_F(GasGrenades, NeitherHurtsTheGroundOrUnitsByItself) {
    for (const char* kind :
         {projectile_templates::kTearGasGrenade, projectile_templates::kFlashBang}) {
        SCOPED_TRACE(kind);
        auto& go = engine_.CreateObject("mook");
        go.transform().SetPosition({100.0f, 8.0f, 0.0f});
        auto& mook = go.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        mook.health = 5;
        std::vector<DamageRecorder*> floor;
        for (int c = 3; c < 10; ++c)
            floor.push_back(&Front(c, 0)->gameObject().AddComponent<DamageRecorder>());
        Frames(2);
        Grenade& g = Throw(kind, 104.0f, 12.0f, 0.0f, 0.0f);
        g.life = 0.02f;
        Frames(3);
        EXPECT_EQ(mook.health, 5);
        for (auto* f : floor) EXPECT_TRUE(f->damage.empty());
        engine_.DestroyImmediate(go);
        for (auto* f : floor) engine_.DestroyImmediate(*f);
    }
}

}  // namespace
