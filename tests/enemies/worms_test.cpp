// Worms and maggots against the world around them: a blast bursts every grown
// worm inside its square and spares the young and those outside it; a small
// maggot resting on a corpse does not fall, and climbs over the body.

#include <gtest/gtest.h>

#include "ai/polymorphic_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "enemy_fixture.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/worms.hpp"
#include "units/unit_blasts.hpp"

namespace {
using namespace enemy_test;

constexpr float kDt = 1.0f / 30.0f;

class WormsTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(55);
        projectile_templates::Register(engine_);
        engine::GameObject::Create("Map").AddComponent<MapController>();
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }
    // A worm of template `name` held still at (x, y): this bare level's floor
    // is the grid's alone, which the debris does not meet.
    template <class W>
    W& Drop(const char* name, float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template(name), {x, y, 0.0f},
                                       engine::Quaternion::identity());
        auto& w = *go.GetComponent<W>();
        w.Launch(x, y, 0.0f, 0.0f);
        return w;
    }
    template <class W>
    static void Hold(W& w, float x, float y) {
        w.curGravity = 0.0f;
        w.xI = w.yI = 0.0f;
        w.SetXY(x, y);
    }
};

// Blast at (200, 40), range 50: the square reaches 150..250 and -10..90.
TEST_F(WormsTest, ABlastBurstsTheGrownWormsInItsSquareOnly) {
    struct Case {
        const char* what;
        float x, y;
        bool young;
        bool burst;
    };
    const Case cases[] = {
        {"at the blast", 200.0f, 40.0f, false, true},
        {"in a corner of the square, outside the circle", 245.0f, 85.0f, false, true},
        {"just outside the square", 252.0f, 40.0f, false, false},
        {"above the square", 200.0f, 95.0f, false, false},
        {"at the blast but younger than 4 s", 205.0f, 40.0f, true, false},
    };
    std::vector<engine::Ref<Maggot>> grown;
    for (const Case& c : cases)
        if (!c.young) grown.emplace_back(&Drop<Maggot>(hell_templates::kMaggot, c.x, c.y));
    Step(2);
    // 4.5 s later the first ones are grown; the young one comes now.
    for (int f = 0; f < 135; ++f) {
        std::size_t i = 0;
        for (const Case& c : cases)
            if (!c.young) Hold(*grown[i++], c.x, c.y);
        Step();
    }
    Maggot& young = Drop<Maggot>(hell_templates::kMaggot, 205.0f, 40.0f);
    Step();
    std::size_t i = 0;
    for (const Case& c : cases)
        if (!c.young) Hold(*grown[i++], c.x, c.y);
    Hold(young, 205.0f, 40.0f);
    const int before = *Worm::squashedHere;
    MapUnitBlasts::ExplodeUnits(nullptr, 5, DamageType::Explosion, 50.0f, 30.0f, 200.0f, 40.0f,
                                100.0f, 100.0f, 0, false, false, false);
    i = 0;
    int burst = 0;
    for (const Case& c : cases) {
        const bool dead = c.young ? young.isDead : grown[i++]->isDead;
        EXPECT_EQ(dead, c.burst) << c.what;
        burst += c.burst ? 1 : 0;
    }
    EXPECT_EQ(*Worm::squashedHere, before + burst);
}

// A small maggot above a body does not fall while it is within 8 across and
// under 14 above the body's feet; beside the body it falls.
TEST_F(WormsTest, ASmallMaggotRestsOnACorpseAndClimbsIt) {
    auto [corpse, brain] = Place<Mook, PolymorphicAI>(12, 1, 1);
    (void)brain;
    Step(2);
    corpse->health = 0;
    const float feet = corpse->y;
    MaggotSmall& onIt = Drop<MaggotSmall>(hell_templates::kMaggotSmall, corpse->x, feet + 2.0f);
    engine::Ref<MaggotSmall> beside(
        &Drop<MaggotSmall>(hell_templates::kMaggotSmall, corpse->x + 40.0f, feet + 2.0f));
    engine::Ref<MaggotSmall> stays(&onIt);
    onIt.xI = onIt.yI = beside->xI = beside->yI = 0.0f;
    float highest = onIt.y, lowest = onIt.y;
    bool besideFell = false;
    for (int f = 0; f < 150 && stays; ++f) {
        Step();
        besideFell = besideFell || !beside || beside->y < feet;
        if (!stays) break;
        highest = std::max(highest, onIt.y);
        lowest = std::min(lowest, onIt.y);
    }
    ASSERT_TRUE(stays);
    EXPECT_TRUE(besideFell) << "away from a body it falls";
    EXPECT_GE(lowest, feet) << "on the body it does not fall";
    EXPECT_GE(highest, feet + 6.0f) << "it climbs the body while it nibbles";
    EXPECT_LE(highest, feet + 14.0f);
}

}  // namespace
