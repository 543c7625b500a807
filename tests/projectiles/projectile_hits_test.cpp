// A shot in a loaded level against what it meets: walls, barriers of either
// side, units (point-blank double damage), return zones; its drawn position and
// angle; and the once-only rule of its hit effects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../units/recording_world.hpp"
#include "damage_recorder.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/return_zone.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

// A shot that counts the effects it makes, and those with sparks.
struct EffectCount {
    int made = 0, sparks = 0;
};
class CountingShot : public Projectile {
    KAVOX_COMPONENT(CountingShot, Projectile)

  public:
    static EffectCount& count() {
        static EffectCount c;
        return c;
    }

  protected:
    void CreateEffects(bool particles, float x_, float y_, bool useRayCast, engine::Vector3 n,
                       engine::Vector3 p) override {
        ++count().made;
        if (particles) ++count().sparks;
        Projectile::CreateEffects(particles, x_, y_, useRayCast, n, p);
    }
};
KAVOX_REGISTER(CountingShot) {}

class ProjectileHits : public level_test::LevelFixture {
  protected:
    EffectCount* effects = &CountingShot::count();

    ProjectileHits() {
        *effects = {};
        // The hero's bullet, counting its effects.
        engine_.RegisterTemplate("Counting Bullet", [](engine::GameObject& go) {
            auto& p = go.AddComponent<CountingShot>();
            p.damage = 3;
            p.life = 0.55f;
            p.projectileSize = 8.0f;
        });
        Load(Draw({
            "..............................",
            "..............................",
            "..................#...........",
            "##############################",
        }));
    }

    Projectile* Shoot(float x, float y, float xI, float yI, int playerNum,
                      engine::Behaviour* firer = nullptr) {
        return ProjectileController::SpawnProjectileLocally(
            engine_.Template("Counting Bullet"), firer, x, y, xI, yI, playerNum, 0.0f, 42);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    // A barrier box on the named layer at (x, y), held by a unit of `playerNum`
    // (none below -1).
    engine::GameObject& Barrier(const char* layer, float x, float y, int playerNum) {
        auto& go = engine_.CreateObject("barrier");
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition({x, y, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({4.0f, 32.0f, 16.0f});
        if (playerNum >= -1) go.AddComponent<TestMarvadiAnim>().SetPlayerNum(playerNum);
        return go;
    }
    TestMarvadiAnim& Unit(float x, int playerNum) {
        auto& go = engine_.CreateObject("unit");
        go.transform().SetPosition({x, 8.0f, 0.0f});
        auto& u = go.AddComponent<TestMarvadiAnim>();
        u.SetPlayerNum(playerNum);
        u.SetXY(x, 8.0f);
        return u;
    }
};

// Barriers: a hero shot turns off a mobile barrier; an enemy shot turns off a
// friendly barrier (becoming side 5 without firer) and off a barrier of the
// players' side, but flies on past a barrier held by no player's unit.
TEST_F(ProjectileHits, BarriersTurnShotsByTheirSide) {
    struct Case {
        const char* layer;
        int barrierOwner;  // below -1: no unit
        int shotSide;
        bool reflected;
        int sideAfter;
    };
    const Case cases[] = {
        {"MobileBarriers", -2, 0, true, 0},
        {"FriendlyBarriers", -2, -1, true, 5},
        {"MobileBarriers", -1, -1, false, -1},  // enemy level shots test friendly barriers only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " side " + std::to_string(c.shotSide));
        auto& barrier = Barrier(c.layer, 200.0f, 40.0f, c.barrierOwner);
        Frames(1);
        engine::Ref<Projectile> shot = Shoot(150.0f, 40.0f, 400.0f, 0.0f, c.shotSide);
        Frames(12);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->xI < 0.0f, c.reflected);
        EXPECT_EQ(shot->playerNum, c.sideAfter);
        if (c.sideAfter == 5) {
            EXPECT_FALSE(shot->firedBy);
        }
        engine_.Destroy(shot->gameObject());
        engine_.Destroy(barrier);
        Frames(1);
    }
}

// A shot reflected off a barrier facing left at 400 leaves at 280 with a climb
// between -56 and 112, its damage raised to 3, and its effects already made: a
// later wall hit breaks it with no second pop.
TEST_F(ProjectileHits, AReflectedShotLeavesSlowerStrongerAndPopsOnce) {
    Barrier("MobileBarriers", 120.0f, 40.0f, -2);
    Frames(1);
    engine::Ref<Projectile> shot = Shoot(60.0f, 40.0f, 400.0f, 0.0f, 0);
    Frames(8);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->xI, -280.0f);
    EXPECT_GE(shot->yI, -56.0f);
    EXPECT_LE(shot->yI, 112.0f);
    EXPECT_EQ(shot->damageInternal, 3);
    EXPECT_TRUE(shot->hasMadeEffects);
    const int made = effects->made;
    EXPECT_EQ(made, 1);
    Frames(40);  // into the level's left or its life's end
    EXPECT_EQ(effects->made, made);
}

// Walls: a level shot hitting the block in its path damages it once with the
// shot's damage, makes sparks at the face and ends; a shot fired inside a wall
// damages it at the spawn point and never flies.
TEST_F(ProjectileHits, WallsTakeTheShotAndEndIt) {
    ASSERT_NE(Front(18, 1), nullptr);
    auto& wall = Front(18, 1)->gameObject().AddComponent<DamageRecorder>();
    engine::Ref<Projectile> shot = Shoot(240.0f, 16.0f, 400.0f, 0.0f, 0);
    Frames(10);
    EXPECT_FALSE(shot);
    ASSERT_EQ(wall.damage.size(), 1u);
    EXPECT_EQ(wall.damage[0].damage, 3);
    EXPECT_EQ(effects->sparks, 1);

    engine::Ref<Projectile> inside = Shoot(288.0f, 16.0f, 400.0f, 0.0f, 0);
    EXPECT_TRUE(inside->hasHit);
    EXPECT_EQ(wall.damage.size(), 2u);
    EXPECT_TRUE(Map::State().projectiles.Count() == 0u);
}

// Units: the shot hits the first enemy in its box for its damage and ends; at
// point-blank range (the spawn point) it deals double. The firer is spared.
TEST_F(ProjectileHits, UnitsTakeTheDamageAndPointBlankDoubles) {
    auto& firer = Unit(100.0f, 0);
    firer.SetUpHero(0, false);
    auto& far = Unit(160.0f, -1);
    auto& near = Unit(40.0f, -1);
    for (auto* u : {&firer, &far, &near}) {
        u->health = 20;
        u->SetInvulnerable(false);
    }
    Frames(1);
    for (auto* u : {&firer, &far, &near}) {
        u->health = 20;
        u->SetInvulnerable(false);
        u->SetInvulnerableTime(0.0f);
    }
    Shoot(110.0f, 16.0f, 400.0f, 0.0f, 0, &firer);
    Frames(10);
    EXPECT_EQ(far.health, 17);
    EXPECT_EQ(firer.health, 20);
    Shoot(44.0f, 16.0f, -400.0f, 0.0f, 0, &firer);
    EXPECT_EQ(near.health, 14);
}

// Return zones: a zone of another side turns the shot (its side, firer, doubled
// damage plus 12) and holds it still while it lives; a zone of the shot's own
// side, or one 32 away, does nothing.
TEST_F(ProjectileHits, ReturnZonesTurnShotsOfOtherSides) {
    auto world = std::make_shared<RecordingWorld>();
    world->alive = true;  // the zone's owner lives
    UnitWorld::Install(world);
    auto& owner = Unit(300.0f, 1);
    auto& zoneGo = engine_.CreateObject("zone");
    auto& zone = zoneGo.AddComponent<ProjectileReturnZone>();
    zone.SetXY(200.0f, 40.0f);
    zone.playerNum = 1;
    zone.radius = 32.0f;
    zone.life = 5.0f;
    zone.firedBy = &owner;
    zoneGo.transform().SetPosition({200.0f, 40.0f, 0.0f});
    Frames(1);  // the zone registers at its first frame
    int side = 0;
    ProjectileReturnZone* found = nullptr;
    engine::Behaviour* firer = nullptr;
    EXPECT_TRUE(ProjectileController::CheckReturnZone(231.0f, 71.0f, side, found, firer));
    EXPECT_EQ(side, 1);
    EXPECT_EQ(firer, &owner);
    side = 0;
    EXPECT_FALSE(ProjectileController::CheckReturnZone(232.0f, 40.0f, side, found, firer));
    side = 1;
    EXPECT_FALSE(ProjectileController::CheckReturnZone(200.0f, 40.0f, side, found, firer));

    engine::Ref<Projectile> shot = Shoot(150.0f, 40.0f, 300.0f, 0.0f, 0);
    shot->SetDamage(5);
    Frames(12);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->reversing);
    EXPECT_EQ(shot->playerNum, 1);
    EXPECT_EQ(shot->firedBy.get(), &owner);
    EXPECT_EQ(shot->damageInternal, 22);
    EXPECT_LT(std::abs(shot->xI), 60.0f);  // held, slowing to a stop (it came in at 300)
    UnitWorld::Install(nullptr);
}

// A zone is active for its life (3 s) and lingers 2.1 s more before it ends and
// leaves the registry; when its owner's player dies with 2 s of life left, it
// ends about a second later.
TEST_F(ProjectileHits, ReturnZonesLiveTheirLifeAndGraceAndEndEarlyWithTheirOwner) {
    auto world = std::make_shared<RecordingWorld>();
    world->alive = true;
    UnitWorld::Install(world);
    auto zone = [&] {
        auto& go = engine_.CreateObject("zone");
        go.transform().SetPosition({100.0f, 100.0f, 0.0f});
        auto& z = go.AddComponent<ProjectileReturnZone>();
        z.playerNum = 1;
        return engine::Ref<ProjectileReturnZone>(&z);
    };
    auto found = [] {
        int side = 0;
        ProjectileReturnZone* z = nullptr;
        engine::Behaviour* f = nullptr;
        return ProjectileController::CheckReturnZone(100.0f, 100.0f, side, z, f);
    };
    auto a = zone();
    Frames(60 * 3 - 6);
    EXPECT_GT(a->life, 0.0f);
    Frames(12);
    EXPECT_LE(a->life, 0.0f);
    EXPECT_TRUE(found());  // lingering, it still turns shots back
    Frames(60 * 2);
    EXPECT_TRUE(a);
    Frames(12);
    EXPECT_FALSE(a);
    EXPECT_FALSE(found());

    auto b = zone();
    Frames(60);
    world->alive = false;
    Frames(50);
    EXPECT_TRUE(b);
    Frames(20);
    EXPECT_FALSE(b);
    UnitWorld::Install(nullptr);
}

// The drawn position is whole units, halves to the even unit; a level shot is
// drawn at angle 0, mirrored when it flies right; one going straight up at -90.
TEST_F(ProjectileHits, DrawnPositionAndAngle) {
    engine::Ref<Projectile> shot = Shoot(100.0f, 60.0f, 0.0f, 100.0f, 0);
    shot->SetXY(2.5f, 60.0f);
    shot->SetPosition();
    EXPECT_EQ(shot->transform().position().x, 2.0f);
    shot->SetXY(3.5f, 60.0f);
    shot->SetPosition();
    EXPECT_EQ(shot->transform().position().x, 4.0f);
    shot->SetSpeed(0.0f, 100.0f);
    EXPECT_NEAR(shot->transform().rotation().eulerAngles().z, 270.0f, 0.01f);
    EXPECT_EQ(shot->transform().localScale().x, 1.0f);
    shot->SetSpeed(400.0f, 0.0f);
    EXPECT_NEAR(std::fmod(shot->transform().rotation().eulerAngles().z + 360.0f, 360.0f), 0.0f,
                0.01f);
    EXPECT_EQ(shot->transform().localScale().x, -1.0f);
}

// Fading damage follows the life left and never drops below 1; a double-speed
// shot keeps at most one second of life.
TEST_F(ProjectileHits, DamageFadesWithLifeAndDoubleSpeedCapsLife) {
    engine::Ref<Projectile> shot = Shoot(100.0f, 100.0f, 0.0f, 1.0f, 0);
    shot->fadeDamage = true;
    shot->fullDamage = 10;
    shot->fullLife = 1.0f;
    shot->life = 0.5f;
    shot->RunProjectile(0.0f);
    EXPECT_EQ(shot->damageInternal, 5);
    shot->life = 0.0f;
    shot->RunProjectile(0.0f);
    EXPECT_EQ(shot->damageInternal, 1);
    shot->life = 3.0f;
    shot->SetDoubleSpeed();
    EXPECT_EQ(shot->life, 1.0f);
    shot->life = 0.8f;
    shot->SetDoubleSpeed();
    EXPECT_EQ(shot->life, 0.8f);
}

}  // namespace
