// The guided warlock orb: cast under a roof it does not open its portal on the
// roof, as the plain orb does, but hunts the hero and opens it on the floor by
// him; before it has seen him it stops against what it meets, after that it
// bounces; and a hero who leaves the game leaves it aiming where he was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/hell/warlock_orb_guided.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemy_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace enemy_test;

constexpr float kDt = 1.0f / 30.0f;

class GuidedOrbTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(55);
        projectile_templates::Register(engine_);
        engine_.RegisterTemplate(hell_templates::kUndeadTrooper, [](engine::GameObject& go) {
            auto& u = go.AddComponent<UndeadTrooper>();
            u.health = u.maxHealth = 3;
            go.AddComponent<PathAgent>();
            go.AddComponent<UndeadTrooperAI>();
        });
        engine::GameObject::Create("Map").AddComponent<MapController>();
        InstantiationController::SetSpawnables(
            {{hell_templates::kUndeadTrooper, hell_templates::kUndeadTrooper}});
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }
    WarlockPortalProjectileGuided& Orb(float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template(hell_templates::kWarlockOrbGuided),
                                       {x, y, 0.0f}, engine::Quaternion::identity());
        auto& orb = *go.GetComponent<WarlockPortalProjectileGuided>();
        orb.SetXY(x, y);
        orb.Setup(nullptr, GridPoint(0, 0), 0, Registry::AllocatePlayerUniqueID(),
                  Registry::AllocatePlayerUniqueID());
        return orb;
    }
};

TEST_F(GuidedOrbTest, CastUnderARoofItHuntsTheHeroAndOpensOnTheFloorByHim) {
    Fill(engine_, 8, 30, 3, 3);  // a roof on row 3, as the plain orb's test has
    Character hero = Hero(12);
    auto [w, brain] = Place<Warlock, MookWarlockAI>(19, -1, 3);
    w->warlockPortalProjectile = hell_templates::kWarlockOrbGuided;
    Step(2);
    brain->FullyAlert(hero.unit->x, hero.unit->y, 0);
    w->fire = true;
    w->RunFiring();
    w->fire = false;
    w->startSummonFrames = 3;
    w->RunFiring();
    ASSERT_EQ(w->orbsCast, 1);
    ASSERT_EQ(engine_.FindObjectsOfType<WarlockPortalProjectileGuided>().size(), 1u);
    for (int f = 0; f < 600 && !w->activePortal; ++f) Step();
    ASSERT_TRUE(w->activePortal);
    EXPECT_EQ(w->activePortal->direction, DirectionEnum::Up) << "only ever on a floor";
    EXPECT_FLOAT_EQ(w->activePortal->transform().position().y, 16.0f) << "the cell over the floor";
    EXPECT_LT(std::abs(w->activePortal->transform().position().x - hero.unit->x), 70.0f);
}

TEST_F(GuidedOrbTest, BeforeItSeesTheHeroItStopsAgainstSurfacesAfterItBounces) {
    // No hero in the game: it cannot see one.
    struct Case {
        bool everSaw;
        engine::Vector2 normal;
        float xI, yI;  // after meeting it, from (40, -30)
    };
    const Case cases[] = {
        {false, {1.0f, 0.0f}, 0.0f, -30.0f}, {false, {0.0f, 1.0f}, 40.0f, 0.0f},
        {false, {0.0f, -1.0f}, 40.0f, 0.0f}, {true, {-1.0f, 0.0f}, -40.0f, -30.0f},
        {true, {0.0f, -1.0f}, 40.0f, 30.0f},
    };
    for (const Case& c : cases) {
        WarlockPortalProjectileGuided& orb = Orb(200.0f, 60.0f);
        orb.couldEverSeeTarget = c.everSaw;
        orb.xI = 40.0f;
        orb.yI = -30.0f;
        orb.MeetSurface(200.0f, 60.0f, c.normal);
        EXPECT_FALSE(orb.transforming);
        EXPECT_FLOAT_EQ(orb.xI, c.xI) << c.everSaw << " " << c.normal.x << "," << c.normal.y;
        EXPECT_FLOAT_EQ(orb.yI, c.yI) << c.everSaw << " " << c.normal.x << "," << c.normal.y;
    }
    // Having seen him, a floor is where it lands.
    WarlockPortalProjectileGuided& orb = Orb(200.0f, 60.0f);
    orb.couldEverSeeTarget = true;
    orb.MeetSurface(200.0f, 60.0f, {0.0f, 1.0f});
    EXPECT_TRUE(orb.transforming);
    EXPECT_EQ(orb.portalDirection, DirectionEnum::Up);
}

TEST_F(GuidedOrbTest, AHeroWhoLeavesLeavesItAimingWhereHeWas) {
    WarlockPortalProjectileGuided& orb = Orb(300.0f, 100.0f);
    orb.couldEverSeeTarget = true;
    orb.targetPoint = {100.0f, 100.0f};  // far to its left, level with it
    orb.xI = orb.yI = 0.0f;
    orb.RunProjectile(kDt);
    EXPECT_EQ(orb.targetPoint, (engine::Vector2{100.0f, 100.0f}));
    EXPECT_LT(orb.xI, 0.0f) << "it steers for the last point";
    EXPECT_FALSE(orb.gotNearTarget);
}

// In flight it trails sparks of summoning magic, one each 0.034 s, within 2 of
// it, drifting at a fifth of its speed times -0.1 to 1.5 on each axis.
TEST_F(GuidedOrbTest, ItTrailsMagicSparksAtAFifthOfItsSpeed) {
    struct Magic : EffectFeedback {
        ~Magic() override { Uninstall(this); }
        struct Spark {
            float x, y, xI, yI;
        };
        std::vector<Spark> sparks;
        void SummonMagicParticle(float x, float y, float xI, float yI) override {
            sparks.push_back({x, y, xI, yI});
        }
    } log;
    EffectFeedback::Install(&log);
    WarlockPortalProjectileGuided& orb = Orb(300.0f, 100.0f);
    orb.couldEverSeeTarget = true;
    orb.targetPoint = {100.0f, 100.0f};
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    // A second in steps of 0.01 s, the orb set to (100, 50) before each.
    for (int f = 0; f < 100; ++f) {
        orb.xI = 100.0f;
        orb.yI = 50.0f;
        const float x = orb.x, y = orb.y;
        const std::size_t before = log.sparks.size();
        orb.RunProjectile(0.01f);
        if (log.sparks.size() == before) continue;
        const auto& s = log.sparks.back();
        EXPECT_LE(std::abs(s.x - x), 2.0f);
        EXPECT_LE(std::abs(s.y - y), 2.0f);
        lowX = std::min(lowX, s.xI);
        highX = std::max(highX, s.xI);
        lowY = std::min(lowY, s.yI);
        highY = std::max(highY, s.yI);
    }
    EffectFeedback::Install(nullptr);
    EXPECT_GE(log.sparks.size(), 29u);
    EXPECT_LE(log.sparks.size(), 30u);
    EXPECT_GE(lowX, 20.0f * -0.1f);
    EXPECT_LE(highX, 20.0f * 1.5f);
    EXPECT_GE(lowY, 10.0f * -0.1f);
    EXPECT_LE(highY, 10.0f * 1.5f);
    EXPECT_GT(highX - lowX, 20.0f) << "the drift is drawn afresh each time";
}

}  // namespace
