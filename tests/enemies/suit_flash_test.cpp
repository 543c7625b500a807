// The armoured suit's minigun shows the big flash where each shot leaves,
// not the rifle's flash the big guy carries along.

#include <gtest/gtest.h>

#include <vector>

#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemy_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"

namespace {
using namespace enemy_test;

// A bare count is enough here, because the test expects no plain flash whatever its arguments.
struct PlainFlashLog : EffectFeedback {
    int plain = 0;
    void MuzzleFlash(float, float, float, float, float, engine::Transform*) override { ++plain; }
};
// Keeps the arguments of each big flash in call order, so both the number of flashes and their
// values can be checked after the shot.
struct BigFlashLog : WeaponLooksFeedback {
    struct Big {
        float x, y, z, xI, yI;
    };
    std::vector<Big> big;
    void MuzzleFlashBig(float x, float y, float z, float xI, float yI) override {
        big.push_back({x, y, z, xI, yI});
    }
};

using SuitFlash = EnemyTest;

TEST_F(SuitFlash, EachMinigunShotShowsTheBigFlashAtTheMuzzle) {
    auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(5, 1, 50);
    Frames(1);
    PlainFlashLog plain;
    BigFlashLog log;
    EffectFeedback::Install(&plain);
    WeaponLooksFeedback::Install(&log);
    // Position and speed are passed in directly, so the expected values below don't depend on
    // where the suit stands.
    suit->FireWeapon(100.0f, 30.0f, 700.0f, -20.0f);
    // Both logs are locals, so they are uninstalled before the checks: a failing ASSERT_EQ returns
    // from the test at once.
    EffectFeedback::Install(nullptr);
    WeaponLooksFeedback::Install(nullptr);
    EXPECT_EQ(plain.plain, 0);
    ASSERT_EQ(log.big.size(), 1u);
    EXPECT_FLOAT_EQ(log.big[0].x, 100.0f);
    EXPECT_FLOAT_EQ(log.big[0].y, 30.0f);
    EXPECT_FLOAT_EQ(log.big[0].z, -25.0f);
    // The flash drifts at a hundredth of the shot's speed: 700 gives 7 and -20 gives -0.2.
    EXPECT_FLOAT_EQ(log.big[0].xI, 7.0f);
    EXPECT_FLOAT_EQ(log.big[0].yI, -0.2f);
}

}  // namespace
