// The level's end as the map serves it: how the heroes arrive, the explosions
// once they leave, the deathmatch collapse and a few questions about the level.

#include <gtest/gtest.h>

#include "level_fixture.hpp"
#include "objects/hidden_explosives.hpp"
#include "units/damage_object.hpp"

namespace {

using level_test::Draw;
using level_test::LevelFixture;

class DamageLog : public engine::Behaviour {
    KAVOX_COMPONENT(DamageLog, engine::Behaviour)

  public:
    std::vector<DamageObject> damage;
    void Damage(DamageObject d) { damage.push_back(d); }
};
KAVOX_REGISTER(DamageLog) {
    t.Method("Damage", &DamageLog::Damage);
}

TEST_F(LevelFixture, TheHeroesArriveByTruckAlongAFlooredCorridorElseByHelicopter) {
    Load(Draw({
        "......",
        "......",
        "######",
    }));
    // Start at x 40 on row 1: the cells at x 40, 24, 8 are empty with floor under.
    EXPECT_FALSE(Map::ShouldTheVeksArriveByHeli({40.0f, 16.0f, 0.0f}));
    EXPECT_FALSE(Map::ShouldTheVeksArriveByHeli({0.0f, 16.0f, 0.0f}));
    Map::ClearForegroundBlock(2, 0);  // a gap under x 24 (column 2)
    EXPECT_TRUE(Map::ShouldTheVeksArriveByHeli({40.0f, 16.0f, 0.0f}));
    EXPECT_FALSE(Map::ShouldTheVeksArriveByHeli({8.0f, 16.0f, 0.0f}));
}

TEST_F(LevelFixture, UltraToughReachesEveryBlockOfTheGrid) {
    std::vector<std::string> rows(10, std::string(10, '#'));
    Load(Draw(rows));
    Map::MakeAllBlocksUltraTough();
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) ASSERT_EQ(Front(c, r)->health, 1000000) << c << "," << r;
}

TEST_F(LevelFixture, TheCollapseEatsOneRowBelowTheTopAndNeverBelowRowEleven) {
    std::vector<std::string> rows(16, std::string(4, '.'));
    rows[16 - 1 - 12] = "#H##";  // row 12
    Load(Draw(rows));
    for (int c = 0; c < 4; ++c) Front(c, 12)->gameObject().AddComponent<DamageLog>();
    Map::State().highestSolidBlock = 11;
    EXPECT_EQ(Map::CollapseTop(), 11);
    EXPECT_EQ(Front(0, 12)->GetComponent<DamageLog>()->damage.size(), 1u);
    const DamageObject& d = Front(0, 12)->GetComponent<DamageLog>()->damage.front();
    EXPECT_EQ(d.damage, 1);
    EXPECT_EQ(d.damageType, DamageType::InstaGib);
    EXPECT_TRUE(Front(1, 12)->GetComponent<DamageLog>()->damage.empty());  // a ladder is spared
    Map::State().highestSolidBlock = 10;
    EXPECT_EQ(Map::CollapseTop(), 11);
    // The ladder collapse takes the ladders of its own row (17 here: none left).
    Map::State().highestSolidBlockLadder = 12;
    Map::CollapseTopLadders();
    EXPECT_EQ(Map::State().highestSolidBlockLadder, 16);
}

TEST_F(LevelFixture, OpenSkyAboveACrateAndSandstormTriggers) {
    std::vector<std::string> rows(12, std::string(8, '.'));
    rows[11] = std::string(8, '#');
    auto record = Draw(rows);
    auto action = std::make_shared<TriggerActionInfo>();
    action->type = TriggerActionType::CallSandworm;
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->actions->push_back(action);
    record->TriggerList().push_back(trigger);
    Load(record);
    EXPECT_TRUE(Map::IsMapOpenAboveCrate(5, 1));
    EXPECT_TRUE(Map::HasSandStormTrigger());
    auto& fg = *Map::GetMapData()->foregroundBlocks;
    for (int r = 4; r < 4 + 4; ++r) fg(5, r) = TerrainType::Stone;
    EXPECT_TRUE(Map::IsMapOpenAboveCrate(5, 1));  // four closed cells
    fg(5, 10) = TerrainType::Stone;
    EXPECT_FALSE(Map::IsMapOpenAboveCrate(5, 1));  // the fifth
    EXPECT_TRUE(Map::IsMapOpenAboveCrate(5, 10));  // row 13 is off the grid
}

TEST_F(LevelFixture, TheLevelEndExplosionsStartOnceAndGoOffOverTheScreen) {
    std::vector<std::string> rows(12, std::string(40, '.'));
    for (int r = 8; r < 12; ++r) rows[static_cast<std::size_t>(r)] = std::string(40, '#');
    Map& map = Load(Draw(rows));
    Map::StartLevelEndExplosionsOverNetwork();
    EXPECT_TRUE(map.explosionsHaveStarted);
    Map::StartLevelEndExplosionsOverNetwork();  // nothing more
    for (int i = 0; i < 120; ++i) engine_.Step();
    const auto& active = Map::State().LevelEndExplosionActiveList;
    EXPECT_GE(active.size(), 3u);
    EXPECT_LE(active.size(), 10u * 2u);
    for (const auto& e : active) EXPECT_TRUE(e->exploded);
}

}  // namespace
