// The level's enemy doodads name the heavy soldiers through the jungle theme:
// a riot shield soldier and a big guy stand where they are placed, each with
// his brain, his sheet and the soldier's switches, and live through frames of
// the level.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/big_guy_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_riot_shield.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/doodad_info.hpp"

namespace {

using level_test::LevelFixture;

TEST_F(LevelFixture, ALevelPlacesTheShieldSoldierAndTheBigGuyWithTheirBrains) {
    std::vector<std::string> rows(8, std::string(24, '.'));
    rows.back() = std::string(24, '#');
    Map& map = Load(level_test::Draw(rows));
    DoodadInfo shield(GridPoint::New(6, 1), DoodadType::Mook, 2);
    DoodadInfo big(GridPoint::New(14, 1), DoodadType::Mook, 3);
    engine::GameObject* s = map.PlaceDoodad(shield);
    engine::GameObject* b = map.PlaceDoodad(big);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(b, nullptr);
    auto* shieldSoldier = s->GetComponent<MookRiotShield>();
    auto* bigGuy = b->GetComponent<MookBigGuy>();
    ASSERT_NE(shieldSoldier, nullptr);
    ASSERT_NE(bigGuy, nullptr);
    EXPECT_NE(s->GetComponent<PolymorphicAI>(), nullptr);
    EXPECT_NE(b->GetComponent<BigGuyAI>(), nullptr);
    EXPECT_TRUE(shieldSoldier->hasShield);
    EXPECT_TRUE(shieldSoldier->canBackSomersault);
    EXPECT_FALSE(bigGuy->canTumble);
    EXPECT_TRUE(bigGuy->IsHeavy());
    for (int i = 0; i < 60; ++i) engine_.Step();
    EXPECT_GT(shieldSoldier->health, 0);
    EXPECT_GT(bigGuy->health, 0);
    EXPECT_FLOAT_EQ(bigGuy->headHeight, 26.0f);
}

// A rifle soldier set in the long grass starts out hidden in it; one beside
// the grass, and a grenadier in it (his kind cannot hide), do not.
TEST_F(LevelFixture, ARifleSoldierSetInLongGrassStartsHidden) {
    std::vector<std::string> rows(8, std::string(24, '.'));
    rows.back() = std::string(24, '#');
    Map& map = Load(level_test::Draw(rows));
    // The jungle's third bush, its second variation: the long grass.
    for (int col : {6, 16}) {
        DoodadInfo grass(GridPoint::New(col, 1), DoodadType::TreeBushes, 2);
        ASSERT_NE(map.PlaceDoodad(grass), nullptr);
    }
    struct Case {
        int column, variation;
        MentalState expected;
    };
    const Case cases[] = {{6, 0, MentalState::Hiding},  // a trooper in the grass
                          {11, 0, MentalState::Idle},   // a trooper on bare ground
                          {16, 7, MentalState::Idle}};  // a grenadier in the grass
    std::vector<PolymorphicAI*> brains;
    for (const Case& c : cases) {
        DoodadInfo soldier(GridPoint::New(c.column, 1), DoodadType::Mook, c.variation);
        engine::GameObject* go = map.PlaceDoodad(soldier);
        ASSERT_NE(go, nullptr);
        brains.push_back(go->GetComponent<PolymorphicAI>());
        ASSERT_NE(brains.back(), nullptr);
    }
    for (int i = 0; i < 10; ++i) engine_.Step();
    for (std::size_t i = 0; i < brains.size(); ++i)
        EXPECT_EQ(brains[i]->GetThinkState(), cases[i].expected) << "soldier " << i;
}

}  // namespace
