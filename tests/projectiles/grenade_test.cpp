// Grenades in a loaded level: the seeded fuse, bounces off walls and floors,
// knocks and throws, the warning flashes, and the explosion that damages the
// ground on every peer and the units only on the thrower's.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "damage_recorder.hpp"
#include "heroes/hero_templates.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

class Grenades : public level_test::LevelFixture {
  protected:
    Grenades() {
        Load(Draw({
            "..............................",
            "..............................",
            "..............................",
            "..................#...........",
            "##############################",
        }));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    Grenade& Throw(float x, float y, float xI, float yI, int seed,
                   engine::Behaviour* thrower = nullptr, int playerNum = 0) {
        return *ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenade), thrower, x, y, 0.001f, 0.011f, xI, yI,
            playerNum, seed);
    }
};

// A grenade's own blast type is Bullet until its template names another; the
// thrown special's template makes it an explosion.
TEST_F(Grenades, TheBlastTypeIsBulletUnlessTheTemplateSetsIt) {
    auto& bare = engine_.CreateObject("bare").AddComponent<Grenade>();
    EXPECT_EQ(bare.damageType, DamageType::Bullet);
    EXPECT_EQ(bare.damage, 5);
    EXPECT_EQ(bare.range, 48.0f);
    EXPECT_EQ(bare.blastForce, 50.0f);
    EXPECT_EQ(Throw(100.0f, 40.0f, 0.0f, 0.0f, 1).damageType, DamageType::Explosion);
}

// Bounces: a floor met falling at -100 sends it up at 40 and keeps 0.8 of the
// horizontal speed (times the friction); a wall met at 100 sends it back at 60
// with 0.8 of its vertical speed; met rising, a floor or ceiling keeps 0.8.
TEST_F(Grenades, BouncesOffFloorsAndWalls) {
    struct Case {
        bool wall, floor;
        float xI, yI, frictionM;
        float xAfter, yAfter;
    };
    const Case cases[] = {
        {false, true, 50.0f, -100.0f, 1.0f, 40.0f, 40.0f},
        {false, true, 50.0f, -100.0f, 0.5f, 20.0f, 40.0f},
        {true, false, 100.0f, 30.0f, 1.0f, -60.0f, 24.0f},
        {false, true, 50.0f, 100.0f, 0.5f, 40.0f, -40.0f},
    };
    for (const Case& c : cases) {
        Grenade& g = Throw(100.0f, 100.0f, 0.0f, 0.0f, 1);
        g.xI = c.xI;
        g.yI = c.yI;
        g.frictionM = c.frictionM;
        g.Bounce(c.wall, c.floor);
        EXPECT_FLOAT_EQ(g.xI, c.xAfter);
        EXPECT_FLOAT_EQ(g.yI, c.yAfter);
        engine_.Destroy(g.gameObject());
    }
}

// The fuse is 2 to 3 s from the seed alone: two grenades of one seed share it.
// ReduceLife halves it (0 leaves 0.01 s); a throw keeps at least 0.7 s; a knock
// of 300 at rest moves it at 11.25, up at 60, lifted 2.
TEST_F(Grenades, TheFuseComesFromTheSeedAndKnocksAndThrowsFollowTheirRules) {
    Grenade& a = Throw(100.0f, 120.0f, 0.0f, 0.0f, 77);
    Grenade& b = Throw(200.0f, 120.0f, 0.0f, 0.0f, 77);
    EXPECT_EQ(a.life, b.life);
    EXPECT_GE(a.life, 2.0f);
    EXPECT_LE(a.life, 3.0f);
    const float fuse = a.life;
    a.ReduceLife(0.5f);
    EXPECT_FLOAT_EQ(a.life, fuse / 2.0f);
    a.ReduceLife(0.0f);
    EXPECT_FLOAT_EQ(a.life, 0.01f);
    a.life = 0.2f;
    a.ThrowGrenade(10.0f, 10.0f, 100.0f, 120.0f, 1);
    EXPECT_FLOAT_EQ(a.life, 0.7f);
    EXPECT_EQ(a.playerNum, 1);
    b.xI = b.yI = 0.0f;
    const float y = b.y;
    b.Knock(0.0f, 0.0f, 300.0f, 0.0f);
    EXPECT_FLOAT_EQ(b.xI, 11.25f);
    EXPECT_FLOAT_EQ(b.yI, 60.0f);
    EXPECT_FLOAT_EQ(b.y, y + 2.0f);
}

// A grenade thrown at the wall bounces back off it and comes to the floor, then
// explodes at the end of its fuse: the blocks near it are sent the blast, and
// an enemy within the range of the thrower's blast dies.
TEST_F(Grenades, ItBouncesThenExplodesDamagingGroundAndEnemies) {
    auto& heroGo = engine_.CreateObject("hero");
    heroGo.transform().SetPosition({240.0f, 8.0f, 0.0f});
    auto& hero = heroGo.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    auto& mookGo = engine_.CreateObject("mook");
    mookGo.transform().SetPosition({270.0f, 8.0f, 0.0f});
    auto& mook = mookGo.AddComponent<TestMarvadiAnim>();
    mook.SetPlayerNum(-1);
    Frames(2);
    std::vector<DamageRecorder*> floor;
    for (int c = 0; c < 30; ++c)
        floor.push_back(&Front(c, 0)->gameObject().AddComponent<DamageRecorder>());
    engine::Ref<Grenade> g = &Throw(250.0f, 16.0f, 200.0f, 0.0f, 5, &hero, 0);
    float maxX = 0.0f;
    bool wentBack = false;
    float lastX = 0.0f;
    for (int i = 0; i < 240 && g; ++i) {
        Frames(1);
        if (!g) break;
        maxX = std::max(maxX, g->x);
        lastX = g->x;
        wentBack = wentBack || g->xI < 0.0f;
    }
    EXPECT_FALSE(g);  // exploded within 4 s
    EXPECT_TRUE(wentBack);
    EXPECT_LT(maxX, 288.0f - 8.0f);  // never entered the wall
    // The floor blocks within half the range of where it blew up are sent the blast.
    for (int c = 0; c < 30; ++c) {
        const bool near = std::abs(16.0f * c - lastX) < 16.0f;
        if (near) {
            EXPECT_FALSE(floor[c]->damage.empty()) << "column " << c;
        }
        if (std::abs(16.0f * c - lastX) > 40.0f) {
            EXPECT_TRUE(floor[c]->damage.empty()) << c;
        }
    }
    EXPECT_LT(mook.health, 1);
}

// Thrown from inside a wall (its launch point 3 units into the block), it comes
// out on the free side the probes find, and flies on instead of blowing up in
// the wall.
TEST_F(Grenades, AGrenadeLaunchedInsideAWallComesOutOnItsFreeSide) {
    engine::Ref<Grenade> g = &Throw(283.0f, 16.0f, 200.0f, 0.0f, 9);
    EXPECT_FALSE(Map::InsideWall(g->x, g->y, g->size, false));
    EXPECT_LE(g->x, 280.0f - g->size + 0.01f);
    EXPECT_GT(g->x, 270.0f);
    Frames(5);
    EXPECT_TRUE(g);
}

// In its last second it flashes: every 0.133 s until half a second is left, then
// every 0.0667 s.
TEST_F(Grenades, WarningsFlashFasterInTheLastHalfSecond) {
    Grenade& g = Throw(100.0f, 8.0f + 3.0f, 0.0f, 0.0f, 3);
    g.life = 0.99f;
    int switches = 0;
    bool showing = g.mainMaterialShowing;
    for (int i = 0; i < 29; ++i) {  // 0.48 s
        Frames(1);
        if (g.mainMaterialShowing != showing) ++switches;
        showing = g.mainMaterialShowing;
    }
    EXPECT_EQ(switches, 3);
    switches = 0;
    for (int i = 0; i < 24; ++i) {  // 0.4 s
        Frames(1);
        if (g.mainMaterialShowing != showing) ++switches;
        showing = g.mainMaterialShowing;
    }
    EXPECT_GE(switches, 5);  // 6, give or take the counter carried over
    EXPECT_LE(switches, 7);
}

// A fire trail drops a spark every 3 units flown, the last at the grenade; after
// a jump of more than 64 the trail starts again where the grenade is (the sparks
// of that step all fall there, none across the gap).
TEST_F(Grenades, AFireTrailSparksEveryThreeUnitsAndRestartsAfterAJump) {
    struct Case {
        float behind;
        int sparks;
    };
    for (const Case c : {Case{30.0f, 10}, Case{63.0f, 21}, Case{100.0f, 33}}) {
        Grenade& g = Throw(100.0f, 100.0f, 200.0f, 0.0f, 4);
        g.trailType = TrailType::FireTrail;
        g.trailDrawDelay = 0;
        g.lastTrailX = g.x - c.behind;
        g.lastTrailY = g.y;
        g.RunTrail();
        EXPECT_EQ(g.trailSparks, c.sparks) << c.behind;
        EXPECT_FLOAT_EQ(g.lastTrailX, g.x);
        engine_.Destroy(g.gameObject());
    }
}

// Falling faster than 120 onto a soldier it bounces off him with 4 points of
// bounce damage, up at 140 (weight 1); the next soldier of the same fall sends it
// up at 70, and the first is not hit again.
TEST_F(Grenades, AFallingGrenadeBouncesOffEachSoldierOnce) {
    std::vector<TestMarvadiAnim*> mooks;
    for (int i = 0; i < 2; ++i) {
        auto& go = engine_.CreateObject("mook");
        go.transform().SetPosition({100.0f, 8.0f, 0.0f});
        auto& m = go.AddComponent<TestMarvadiAnim>();
        m.SetPlayerNum(-1);
        m.health = 10;
        mooks.push_back(&m);
    }
    Frames(2);
    Grenade& g = Throw(100.0f, 20.0f, 0.0f, 0.0f, 6);
    g.bounceOffEnemies = true;
    g.yI = -100.0f;
    g.BounceOffEnemies();  // too slow
    EXPECT_FLOAT_EQ(g.yI, -100.0f);
    g.yI = -200.0f;
    g.xI = 40.0f;
    g.BounceOffEnemies();
    EXPECT_FLOAT_EQ(g.yI, 140.0f);
    EXPECT_FLOAT_EQ(g.xI, 10.0f);
    EXPECT_EQ(mooks[0]->health + mooks[1]->health, 16);
    g.yI = -200.0f;
    g.BounceOffEnemies();
    EXPECT_FLOAT_EQ(g.yI, 70.0f);
    EXPECT_EQ(mooks[0]->health, 6);
    EXPECT_EQ(mooks[1]->health, 6);
    g.yI = -200.0f;
    g.BounceOffEnemies();  // both bounced off already
    EXPECT_FLOAT_EQ(g.yI, -200.0f);
}

}  // namespace
