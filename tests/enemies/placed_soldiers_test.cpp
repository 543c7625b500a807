// The level's enemy doodads name the heavy soldiers through the jungle theme:
// a riot shield soldier and a big guy stand where they are placed, each with
// his brain, his sheet and the soldier's switches, and live through frames of
// the level.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "ai/big_guy_ai.hpp"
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

}  // namespace
