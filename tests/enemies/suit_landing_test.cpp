// The armoured suit's landings: a fall from too high hurts it through its
// armour (to 10 health from -300, dead from -450) and leaves it two rows of
// ground to break; a hard landing breaks the ground under it, a soft one none.

#include <gtest/gtest.h>

#include <filesystem>
#include "ai/big_guy_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"

#include "../map/level_fixture.hpp"
#include "enemy_fixture.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"

namespace {
using namespace enemy_test;

using SuitLandings = EnemyTest;

TEST_F(SuitLandings, AFallFromTooHighHurtsTheSuitThroughItsArmour) {
    struct Case {
        float landingSpeed;
        int healthLeft;  // 0 or less: dead
    } cases[] = {{-300.0f, 10}, {-450.0f, -40}, {-200.0f, 50}};
    int column = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landingSpeed);
        auto [suit, brain] = Place<MookArmouredGuy, ArmouredMookAI>(column, 1, 50);
        column += 8;
        Frames(1);
        suit->FallDamage(c.landingSpeed);
        if (c.healthLeft > 0)
            EXPECT_EQ(suit->health, c.healthLeft);
        else
            EXPECT_LE(suit->health, 0);
        if (c.landingSpeed < -250.0f)
            EXPECT_GE(suit->crushingGroundLayers, 2);
        else
            EXPECT_EQ(suit->crushingGroundLayers, 0);
    }
}

// On the roster's ground: a hard landing breaks the block under the suit's
// feet and leaves two rows to break; a soft one breaks none.
class SuitLandingsInTheRoster : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/12_roster.bytes"));
        engine_.StepFrames(10);
    }
};

TEST_F(SuitLandingsInTheRoster, AHardLandingBreaksTheGroundUnderItAndASoftOneDoesNot) {
    struct Case {
        float landingSpeed;
        bool breaks;
        int layers;
    } cases[] = {{-100.0f, false, 0}, {-330.0f, true, 2}};
    MookArmouredGuy* suit = engine_.FindObjectsOfType<MookArmouredGuy>().at(0);
    const int c = suit->collumn, r = suit->row - 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.landingSpeed);
        Block* under = (*Map::State().blocks)(c, r).get();
        ASSERT_NE(under, nullptr);
        const int before = under->health;
        suit->yI = k.landingSpeed;
        suit->Land();
        engine_.StepFrames(2);
        EXPECT_EQ(suit->crushingGroundLayers, k.layers);
        Block* now = (*Map::State().blocks)(c, r).get();
        EXPECT_EQ(!now || now != under || !now->NotBroken() || now->health < before, k.breaks);
    }
}

}  // namespace
