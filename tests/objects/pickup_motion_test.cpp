// Pickups on the move: a hero pulls the near ones, harder the nearer, unless a
// wall stands between; they are taken only once their delay is over; an
// ammunition box stays with a hero whose ammunition is full; the taking sounds
// climb a pitch ladder; notes flutter down like leaves; money sprays fan out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../map/level_fixture.hpp"
#include "effects/effects_feedback.hpp"
#include "engine/time/time.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/map.hpp"
#include "objects/level_object_templates.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"

namespace {

class PickupMotion : public level_test::LevelFixture {
  protected:
    Block* wall = nullptr;

    void SetUp() override {
        Load(level_test::Draw({
            "................",
            "................",
            "................",
            "........#.......",
            "........#.......",
            "................",
            "################",
        }));
        engine_.StepFrames(2);
        wall = Map::GetBlock(8, 3);
        ASSERT_NE(wall, nullptr);
    }

    // A pickup hanging in the air, ready and still.
    Pickupable& Still(PickupType type, float x, float y) {
        Pickupable* p = PickupCreators::Create(type, x, y);
        p->pickupDelay = 0.0f;
        p->xI = p->yI = 0.0f;
        return *p;
    }
    TestMarvadiAnim& Hero() {
        auto& go = engine_.CreateObject("hero");
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        return hero;
    }
    static float T() { return std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f); }
};

TEST_F(PickupMotion, AHeroPullsTheNearOnesTheHarderTheNearerButNotThroughAWall) {
    // Open air left of the wall, a hero at (hx, hy); the pull's strength is
    // 1 - (d - extra) / 32, full within the extra range.
    const float hx = wall->x - 80.0f, hy = wall->y;
    struct Case {
        const char* what;
        float dx, dy, extra, delay;
        bool attractable;
        float m;  // the expected strength, 0 for no pull
    } cases[] = {
        {"20 away", 20, 0, 0, 0, true, 1.0f - 20.0f / 32.0f},
        {"32 away: out of reach", 32, 0, 0, 0, true, 0.0f},
        {"diagonal, near", -10, 6, 0, 0, true, 1.0f - std::sqrt(136.0f) / 32.0f},
        {"36 away with 8 more reach", 36, 0, 8, 0, true, 1.0f - 28.0f / 32.0f},
        {"within its extra range", 6, 0, 8, 0, true, 1.0f},
        {"its delay still runs", 10, 0, 0, 0.1f, true, 0.0f},
        {"not attractable", 10, 0, 0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pickupable& p = Still(PickupType::Ammo, hx + c.dx, hy + c.dy);
        p.extraAttractRange = c.extra;
        p.pickupDelay = c.delay;
        p.canBeAttracted = c.attractable;
        PickupableController::AttractPickupables(nullptr, 32.0f, hx, hy);
        EXPECT_NEAR(p.xI, T() * -c.dx * c.m * 100.0f, 1e-3f);
        EXPECT_NEAR(p.yI, T() * -c.dy * c.m * 100.0f * 1.3f, 1e-3f);
        EXPECT_EQ(p.hasBeenAttracted, c.m > 0.0f);
        if (c.m > 0.0f) {
            EXPECT_FLOAT_EQ(p.attractedForcesM, 0.3f);
        }
        engine::DestroyImmediate(p.gameObject());
    }

    // Across the wall 20 away: no pull; the same 20 in the open pulled above.
    Pickupable& behind = Still(PickupType::Ammo, wall->x + 12.0f, wall->y);
    PickupableController::AttractPickupables(nullptr, 32.0f, wall->x - 8.0f - 0.5f, wall->y);
    EXPECT_FALSE(behind.hasBeenAttracted);
    EXPECT_EQ(behind.xI, 0.0f);
}

TEST_F(PickupMotion, ATakeWaitsForTheDelayAndAFullHeroLeavesTheAmmunition) {
    TestMarvadiAnim& hero = Hero();
    // The box's sign shows through the effects, as a level's effects install them.
    EffectFeedback::Install(&EffectsFeedback::Shared());
    const float x = wall->x - 60.0f, y = wall->y;
    Pickupable* box = PickupCreators::CreateAmmoBox(x, y);
    box->gravityTime = 0.0f;  // it floats where it is
    EXPECT_FLOAT_EQ(box->pickupDelay, 0.3f);
    PickupableController::UsePickupables(&hero, 4.0f, x, y, false);
    EXPECT_FALSE(box->collected) << "0.3 s before it can be taken";
    engine_.StepFrames(25);
    ASSERT_TRUE(box->Ready());

    // The collection box: less than range + radius (8) on each axis.
    PickupableController::UsePickupables(&hero, 4.0f, box->x + 8.0f, box->y, false);
    EXPECT_FALSE(box->collected);
    hero.SetSpecialAmmo(hero.originalSpecialAmmo);
    PickupableController::UsePickupables(&hero, 4.0f, box->x + 7.5f, box->y, false);
    EXPECT_FALSE(box->collected) << "a hero with full ammunition leaves it";
    EXPECT_TRUE(box->gameObject().activeSelf());
    ASSERT_TRUE(box->pickupFullBubble);
    auto* sign = dynamic_cast<ReactionBubble*>(box->pickupFullBubble.get());
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->IsHidden()) << "and is told so";
    hero.SetSpecialAmmo(0);
    PickupableController::UsePickupables(&hero, 4.0f, box->x + 7.5f, box->y, false);
    EXPECT_TRUE(box->collected);
    EXPECT_EQ(hero.SpecialAmmo(), hero.originalSpecialAmmo);
    EXPECT_FALSE(box->gameObject().activeSelf());

    // Only ammunition boxes for the armoured suit's reach.
    Pickupable& slow = Still(PickupType::TimeSlow, x, y);
    slow.gravityTime = 0.0f;
    PickupableController::UsePickupables(&hero, 7.0f, x, y, true);
    EXPECT_FALSE(slow.collected);
    PickupableController::UsePickupables(&hero, 7.0f, x, y, false);
    EXPECT_TRUE(slow.collected);
    EffectFeedback::Uninstall(&EffectsFeedback::Shared());
}

TEST_F(PickupMotion, TakingSoundsClimbAPitchLadder) {
    // Eight coins 0.1 s apart, then more in the same run, then a pause.
    double now = 100.0;
    std::vector<float> pitches;
    for (int i = 0; i < 18; ++i, now += 0.1) pitches.push_back(Pickupable::CollectionPitch(now));
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(pitches[i], 0.8f + 0.05f * i, 1e-5f) << i;
    EXPECT_NEAR(pitches[15], 1.55f, 1e-5f);
    EXPECT_NEAR(pitches[17], 1.55f, 1e-5f) << "held at the top";
    now += 0.25 - 0.1;
    EXPECT_NEAR(Pickupable::CollectionPitch(now), 0.8f, 1e-5f) << "a pause starts again";
}

TEST_F(PickupMotion, NotesFlutterDownWhileCoinsDrop) {
    Pickupable& stone = Still(PickupType::Dollars, wall->x - 100.0f, 90.0f);
    Pickupable& leaf = Still(PickupType::Dollars, wall->x - 60.0f, 90.0f);
    leaf.flutterMovement = true;
    const float leafX = leaf.x;
    float minX = leafX, maxX = leafX;
    for (int f = 0; f < 30; ++f) {
        engine_.StepFrames(1);
        minX = std::min(minX, leaf.x);
        maxX = std::max(maxX, leaf.x);
    }
    EXPECT_LT(stone.y, 90.0f - 60.0f) << "a coin falls like a stone";
    EXPECT_GT(leaf.y, 90.0f - 20.0f) << "a note drifts";
    EXPECT_GT(maxX - minX, 1.0f) << "and sways";
}

TEST_F(PickupMotion, AMoneySprayFansOutEvenlyAboutStraightUp) {
    level_object_templates::MoneyTemplates(engine_);
    const float x = wall->x - 100.0f, y = 60.0f;
    auto money = [] {
        std::vector<Pickupable*> out;
        for (const auto& p : PickupableController::Pickupables())
            if (p && p->pickupType == PickupType::Dollars && p->gameObject().activeSelf())
                out.push_back(p.get());
        return out;
    };
    PickupCreators::CreateCoinsSpray(x, y, 0);
    EXPECT_TRUE(money().empty()) << "none for none";

    struct Case {
        void (*spray)(float, float, int);
        int count;
        float speed, lift, halfFan;
    } cases[] = {{PickupCreators::CreateCoinsSpray, 4, 160.0f, 50.0f, 0.14f * 3.14159265f},
                 {PickupCreators::CreateCashSpray, 5, 50.0f, 0.0f, 0.2f * 3.14159265f}};
    for (const Case& c : cases) {
        c.spray(x, y, c.count);
        std::vector<Pickupable*> thrown = money();
        ASSERT_EQ(thrown.size(), static_cast<std::size_t>(c.count));
        std::vector<float> angles;
        for (Pickupable* p : thrown) {
            const float vx = p->xI, vy = p->yI - c.lift;
            EXPECT_NEAR(std::hypot(vx, vy), c.speed, 0.01f);
            angles.push_back(std::atan2(vx, vy));  // 0 straight up
            // Thrown from 4 out along its way.
            EXPECT_NEAR(std::hypot(p->x - x, p->y - y), 4.0f, 0.01f);
        }
        std::sort(angles.begin(), angles.end());
        for (std::size_t i = 1; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i] - angles[i - 1], 2.0f * c.halfFan / c.count, 1e-4f);
        EXPECT_GE(angles.front(), -c.halfFan - 1e-4f);
        EXPECT_LE(angles.back(), c.halfFan + 1e-4f);
        for (Pickupable* p : thrown) engine::DestroyImmediate(p->gameObject());
    }
}

}  // namespace
