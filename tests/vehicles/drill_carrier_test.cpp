// The drill carrier buried under a road five blocks deep: it waits at the
// level's foot, drills up at 40 a second through the ground once activated,
// stops 12 under the surface, opens its hatch in three cells and throws its
// eight soldiers right and left in turn at the speeds of its count (to the
// open side when one side is walled in); drilling through a unit bloodies
// its drill; under a floating ledge it comes loose and falls inert; its
// wreck shows the shut or the open hatch.

#include <gtest/gtest.h>

#include <set>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "vehicles/big_guns_templates.hpp"
#include "vehicles/drill_carrier.hpp"

namespace {

using level_test::Draw;

// Rows top first: five of earth under the road (its top at 72).
std::vector<std::string> Road(const std::string& above = "") {
    std::vector<std::string> rows(6, std::string(40, '.'));
    if (!above.empty()) rows.back() = above;
    for (int i = 0; i < 5; ++i) rows.push_back(std::string(40, '#'));
    return rows;
}

class DrillCarrierRoad : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(26);
    }
    DrillCarrier& Place(const std::vector<std::string>& rows, int c, float y = 72.0f) {
        Load(Draw(rows));
        engine_.StepFrames(6);
        auto& go = engine_.Instantiate(engine_.Template(vehicle_templates::kMookDrillCarrier),
                                       {16.0f * c, y, 0.0f}, engine::Quaternion::identity());
        engine_.StepFrames(1);
        return *go.GetComponent<DrillCarrier>();
    }
    // The soldiers thrown so far, with their speeds when first seen.
    struct Thrown {
        float xI, yI;
    };
    std::vector<Thrown> RunThrows(DrillCarrier& carrier, int frames) {
        std::vector<Thrown> out;
        std::set<Mook*> seen;
        for (Mook* m : engine_.FindObjectsOfType<Mook>()) seen.insert(m);
        for (int f = 0; f < frames; ++f) {
            engine_.Step();
            for (Mook* m : engine_.FindObjectsOfType<Mook>())
                if (seen.insert(m).second) out.push_back({m->xI, m->yI});
        }
        (void)carrier;
        return out;
    }
};

TEST_F(DrillCarrierRoad, ItWaitsAtTheFootDrillsUpAtFortyAndStopsTwelveUnderTheSurface) {
    DrillCarrier& carrier = Place(Road(), 20);
    EXPECT_FLOAT_EQ(carrier.targetY, 60.0f) << "12 under the road's top";
    // Ground all the way down: it waits below the level.
    EXPECT_FLOAT_EQ(carrier.y, -64.0f);
    if (!carrier.activated) carrier.Activate();
    ASSERT_TRUE(carrier.activated);
    const float y0 = carrier.y;
    engine_.StepFrames(30);  // half a second of the clamped clock
    EXPECT_NEAR(carrier.y - y0, 40.0f * 0.5f, 2.0f) << "it rises at 40 a second";
    for (int f = 0; f < 60 * 6 && carrier.activated; ++f) engine_.Step();
    EXPECT_FALSE(carrier.activated);
    EXPECT_FLOAT_EQ(carrier.y, 60.0f);
    EXPECT_TRUE(carrier.throwing);
    EXPECT_GT(carrier.drillCount, 0) << "it broke the ground on its way";
}

TEST_F(DrillCarrierRoad, ItOpensItsHatchAndThrowsEightSoldiersRightAndLeftInTurn) {
    DrillCarrier& carrier = Place(Road(), 20);
    if (!carrier.activated) carrier.Activate();
    std::vector<int> cells;
    for (int f = 0; f < 60 * 6 && carrier.activated; ++f) engine_.Step();
    ASSERT_FALSE(carrier.activated);
    for (int f = 0; f < 10; ++f) {
        engine_.Step();
        const int cell = carrier.CellPixelShown();
        if (cell != 0 && (cells.empty() || cells.back() != cell)) cells.push_back(cell);
    }
    // The hatch's three cells, then the throw's first two.
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[0], 64);
    EXPECT_EQ(cells[1], 128);
    EXPECT_EQ(cells[2], 192);
    const auto thrown = RunThrows(carrier, 60 * 6);
    ASSERT_EQ(thrown.size(), 8u);
    const float speeds[8] = {125, -150, 175, -200, 100, -125, 150, -175};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(thrown[i].xI, speeds[i], 2.0f) << "soldier " << i + 1;
        EXPECT_GT(thrown[i].yI, 120.0f) << "thrown up at 150, soldier " << i + 1;
    }
    EXPECT_EQ(carrier.mookSpawnCount, 8);
    EXPECT_FALSE(carrier.throwing) << "empty after eight";
}

TEST_F(DrillCarrierRoad, AWalledSideSendsTheThrowsToTheOpenOneAndTwoWallsKeepThemAlternating) {
    struct Case {
        const char* name;
        std::string above;  // the row on the road
        int rightThrows, leftThrows;
    };
    // The carrier stands at column 20; the wall two columns to its right lies
    // within 56, the one three to its left too.
    std::string right(40, '.'), both(40, '.');
    right[22] = '#';
    both[22] = '#';
    both[17] = '#';
    for (const Case& c :
         {Case{"a wall on the right", right, 0, 8}, Case{"both walled", both, 4, 4}}) {
        DrillCarrier& carrier = Place(Road(c.above), 20);
        if (!carrier.activated) carrier.Activate();
        for (int f = 0; f < 60 * 6 && carrier.activated; ++f) engine_.Step();
        const auto thrown = RunThrows(carrier, 60 * 6);
        int r = 0, l = 0;
        for (const Thrown& t : thrown) (t.xI > 0 ? r : l)++;
        EXPECT_EQ(r, c.rightThrows) << c.name;
        EXPECT_EQ(l, c.leftThrows) << c.name;
    }
}

TEST_F(DrillCarrierRoad, DrillingThroughAUnitBloodiesTheDrill) {
    DrillCarrier& carrier = Place(Road(), 20);
    auto& mookGo = engine_.Instantiate(engine_.Template("Jungle Mook"), {320.0f, 72.0f, 0.0f},
                                       engine::Quaternion::identity());
    engine::Ref<Mook> mook = mookGo.GetComponent<Mook>();
    engine_.StepFrames(2);
    ASSERT_GT(mook->health, 0);
    if (!carrier.activated) carrier.Activate();
    for (int f = 0; f < 60 * 6 && carrier.activated; ++f) engine_.Step();
    EXPECT_TRUE(carrier.drillBloodied);
    EXPECT_TRUE(!mook || mook->health <= 0) << "20 crush a frame in the drill's box";
}

TEST_F(DrillCarrierRoad, UnderAFloatingLedgeItComesLooseAndFallsWithoutDying) {
    // A ledge three blocks wide and two thick (its top at 152) high over an
    // empty floor: the carrier's side rays find nothing under them.
    std::vector<std::string> rows(12, std::string(40, '.'));
    for (int c = 19; c <= 21; ++c) rows[4][c] = rows[5][c] = '#';
    rows.push_back(std::string(40, '#'));
    DrillCarrier& carrier = Place(rows, 20, 152.0f);
    engine_.StepFrames(3);
    EXPECT_TRUE(carrier.dislodged);
    EXPECT_EQ(carrier.health, -1) << "inert, not killed";
    EXPECT_FALSE(carrier.isDead);
    const float y0 = carrier.y;
    engine_.StepFrames(30);
    EXPECT_LT(carrier.y, y0) << "it falls";
    carrier.Damage(50, DamageType::Explosion, 0, 0, 0, nullptr, carrier.x, carrier.y);
    EXPECT_EQ(carrier.health, -1) << "damage no longer reaches it";
}

TEST_F(DrillCarrierRoad, ItsWreckShowsTheShutOrTheOpenHatch) {
    for (bool open : {false, true}) {
        DrillCarrier& carrier = Place(Road(), 20);
        if (open) {
            if (!carrier.activated) carrier.Activate();
            for (int f = 0; f < 60 * 8 && carrier.openingFrame < 3; ++f) engine_.Step();
        }
        carrier.Damage(carrier.health + 5, DamageType::Explosion, 0, 0, 0, nullptr, carrier.x,
                       carrier.y);
        EXPECT_EQ(carrier.CellPixelShown(), open ? 448 : 384) << open;
    }
}

}  // namespace
