// The way-out level's wall switch, pressed by a hero's melee, opens the stone
// lid over the prisoner's pit through its level trigger.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "objects/switches.hpp"
#include "units/character_controller.hpp"

namespace {

class ShippedSwitch : public level_test::LevelFixture {};

TEST_F(ShippedSwitch, TheWayOutsSwitchOpensThePrisonersPit) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                         "content/levels/06_the_way_out.bytes"));
    auto& go = engine_.CreateObject("hero");
    go.transform().SetPosition(Map::GetCenterPosition(6, 3) + engine::Vector3{-4.0f, -8.0f, 0});
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, false);
    for (int i = 0; i < 4; ++i) engine_.Step();
    ASSERT_TRUE(Map::IsBlockSolid(8, 2)) << "the lid is shut";

    hero.PressHighFiveMelee(false);
    for (int i = 0; i < 10; ++i) engine_.Step();
    EXPECT_FALSE(Map::IsBlockSolid(8, 2)) << "the lid has collapsed";
    EXPECT_TRUE(Map::IsBlockSolid(7, 1) && Map::IsBlockSolid(9, 1)) << "the pit's walls stand";
}

}  // namespace
