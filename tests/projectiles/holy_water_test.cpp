// The holy-water flow over levels drawn as text: it runs along the ground both
// ways, climbs or drops one block, stops at a higher wall and never pours into
// the air; a cell whose ground is broken away stops.

#include <set>
#include <utility>

#include "../map/level_fixture.hpp"
#include "projectiles/holy_water_explosion.hpp"
#include "terrain/block.hpp"

namespace {

using Cells = std::set<std::pair<int, int>>;

class HolyWater : public level_test::LevelFixture {};

// Ten rows of air over two of earth, 30 wide; a wall two blocks high at column
// 4, a step one block high at column 14, and a ledge in the air at 20 to 22.
std::vector<std::string> Floor() {
    std::vector<std::string> rows(10, std::string(30, '.'));
    rows[9][4] = rows[8][4] = '#';
    rows[9][14] = '#';
    for (int c = 20; c <= 22; ++c) rows[5][c] = '#';
    rows.push_back(std::string(30, '#'));
    rows.push_back(std::string(30, '#'));
    return rows;
}

}  // namespace

TEST_F(HolyWater, FlowsAlongTheGroundOverOneBlockSteps) {
    Load(level_test::Draw(Floor()));
    engine_.Step();
    auto& go = engine_.CreateObject("holy water");
    go.transform().SetPosition({16.0f * 10, 16.0f * 2, 0.0f});
    auto& flow = go.AddComponent<HolyWaterExplosion>();
    flow.blindUnits = false;
    flow.Setup(5, nullptr, DirectionEnum::Any);
    engine::Ref<HolyWaterExplosion> ref(&flow);
    Cells cells;
    for (int f = 0; f < 60 * 3 && ref && ref->gameObject().activeSelf(); ++f) {
        for (const auto& p : ref->Reached()) cells.insert({p.collumn, p.row});
        engine_.Step(1.0f / 60);
    }
    Cells expected;
    for (int c = 5; c <= 9; ++c) expected.insert({c, 2});  // up to the two-block wall
    for (int c = 11; c <= 13; ++c) expected.insert({c, 2});
    expected.insert({14, 3});                                // over the step
    for (int c = 15; c <= 29; ++c) expected.insert({c, 2});  // and down again
    EXPECT_EQ(cells, expected) << "never onto the ledge in the air, nor past the wall";
}

TEST_F(HolyWater, ACellWhoseGroundIsBrokenAwayStops) {
    Load(level_test::Draw(Floor()));
    engine_.Step();
    auto& go = engine_.CreateObject("holy water");
    go.transform().SetPosition({16.0f * 10, 16.0f * 2, 0.0f});
    auto& flow = go.AddComponent<HolyWaterExplosion>();
    flow.blindUnits = false;
    flow.maxTimeOverride = 5.0f;
    flow.Setup(5, nullptr, DirectionEnum::Any);
    for (int f = 0; f < 30; ++f) engine_.Step(1.0f / 60);
    const auto holds = [&](int c, int r) {
        for (const auto& p : flow.persistentPoints)
            if (p.collumn == c && p.row == r) return true;
        return false;
    };
    ASSERT_TRUE(holds(8, 2) && holds(12, 2));
    Block* under = Map::GetBlock(8, 1);
    ASSERT_NE(under, nullptr);
    under->DestroyBlockInternal(false);
    engine_.Step(1.0f / 60);
    engine_.Step(1.0f / 60);
    EXPECT_FALSE(holds(8, 2)) << "the cell over the broken block";
    EXPECT_TRUE(holds(12, 2));
}
