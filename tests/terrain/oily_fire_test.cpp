// Fire on a block by what the block is: an oily block burns even when it is not
// flammable, and passes the fire to its neighbours; a flammable one burns alone;
// one that is neither takes the fire as ordinary damage. Alight, an oily block
// burns as oil, whether or not it is flammable.

#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

TEST_F(TerrainFixture, FireBurnsOilyBlocksEvenWhenTheyAreNotFlammable) {
    struct Case {
        const char* what;
        bool flamable, oily;
        int health;          // after a fire hit of 2 on earth of health 5
        float burnTime;      // a burn sets 8 s of fire
        int burnDamage;      // the hit's damage, gathered
        int neighbourBurns;  // the flammable neighbours' gathered fire
    };
    const Case cases[] = {
        {"oily earth", false, true, 5, 8.0f, 2, 1},
        {"oily and flammable", true, true, 5, 8.0f, 2, 1},
        {"flammable", true, false, 5, 8.0f, 2, 0},
        {"neither", false, false, 3, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three earth blocks on steel; the outer two burn.
        Level({".....", ".###.", "TTTTT"});
        Block* left = At(1, 1);
        Block* middle = At(2, 1);
        Block* right = At(3, 1);
        left->flamable = right->flamable = true;
        middle->flamable = c.flamable;
        middle->isOily = c.oily;
        ASSERT_EQ(middle->health, 5);
        middle->Damage(Hit(2, DamageType::Fire));
        EXPECT_EQ(middle->health, c.health);
        EXPECT_FALSE(middle->destroyed);
        EXPECT_FLOAT_EQ(middle->extras().burnTime, c.burnTime);
        EXPECT_EQ(middle->extras().burnDamage, c.burnDamage);
        for (Block* n : {left, right}) {
            EXPECT_EQ(n->extras().burnDamage, c.neighbourBurns);
            EXPECT_FLOAT_EQ(n->extras().burnTime, c.neighbourBurns > 0 ? 8.0f : 0.0f);
        }
    }
}

// Set alight by fire, an oily block that is not flammable burns as oil does: it
// passes the fire to its neighbours every 0.3 s from its first 0.1 s, so three
// times within its first second besides the hit's own spread (a block that burns
// otherwise spreads only after a second, then every 3 s).
TEST_F(TerrainFixture, AnOilyBlockSetAlightByFireBurnsAsOil) {
    Level({".....", ".###.", "TTTTT"});
    Block* left = At(1, 1);
    Block* middle = At(2, 1);
    Block* right = At(3, 1);
    left->flamable = right->flamable = true;
    middle->isOily = true;
    middle->Damage(Hit(2, DamageType::Fire));
    middle->DoEnabling();
    Seconds(1.0f);
    EXPECT_FALSE(middle->destroyed);
    EXPECT_GT(middle->extras().burnTime, 6.5f);
    for (Block* n : {left, right}) EXPECT_GE(n->extras().burnDamage, 4);
}
