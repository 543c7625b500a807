// The wind grid: adding wind, spreading, suction, ending and the blowing-sand tiles.

#include <set>

#include "wind_fixture.hpp"

using wind_test::WindFixture;

namespace {
// The same value VolumeAt returns for a cell without wind, so a table can expect "no wind" with
// the same comparison as a volume.
constexpr float kNone = -99.0f;
}

TEST_F(WindFixture, SidewaysWindSpreadsBothWaysEachNeighbourTwoWeaker) {
    struct Case {
        const char* name;
        float volume;
        bool wallLeft;
        bool spreadRight;
        float self, left, right;
    };
    // The numbers fit a step that first weakens the cell by 1, then spreads left and then right,
    // each time only while the volume is above 3, giving the neighbour 2 less and losing 1 itself.
    // So 10 becomes 9, left gets 7, the cell falls to 8, right gets 6 and the cell ends at 7. From
    // 4 it is exactly 3 and spreads nowhere; from 4.5 it is 3.5, feeds the left with 1.5, and at
    // 2.5 has too little for the right.
    const Case cases[] = {
        {"open", 10, false, true, 7, 7, 6},
        {"wall on the left", 10, true, true, 8, kNone, 7},
        {"may not spread right", 10, false, false, 8, 7, kNone},
        {"exactly 3 when it spreads", 4, false, true, 3, kNone, kNone},
        {"3.5 when it spreads", 4.5f, false, true, 2.5f, 1.5f, kNone},
    };
    for (const Case& c : cases) {
        MakeWindLevel(20, 5);
        if (c.wallLeft) Put(9, 2, GroundType::Earth);
        WindObject* w = WindController::AddWind(10, 2, 5, 0, c.volume, false, 1, false);
        ASSERT_NE(w, nullptr) << c.name;
        // Set before the step, because the neighbours are filled during the step and not when the
        // wind is added.
        w->willSpreadRight = c.spreadRight;
        Step();
        EXPECT_FLOAT_EQ(VolumeAt(10, 2), c.self) << c.name;
        EXPECT_FLOAT_EQ(VolumeAt(9, 2), c.left) << c.name;
        EXPECT_FLOAT_EQ(VolumeAt(11, 2), c.right) << c.name;
    }
}

TEST_F(WindFixture, VerticalWindSpreadsUpAndDown) {
    MakeWindLevel(5, 10);
    WindController::AddWind(2, 5, 0, -8, 10, false, 1, false);
    Step();
    // Up is served before down even though this wind blows down: 9 gives 7 above, then 8 gives 6
    // below.
    EXPECT_FLOAT_EQ(VolumeAt(2, 6), 7);
    EXPECT_FLOAT_EQ(VolumeAt(2, 4), 6);
    EXPECT_FALSE(WindController::PositionHasWind(1, 5));
    EXPECT_FALSE(WindController::PositionHasWind(3, 5));
}

TEST_F(WindFixture, AddingWindIsRefusedOffTheGridAndOnSolidCells) {
    MakeWindLevel(6, 4);
    Put(3, 1, GroundType::Earth);
    // One refusal for each reason: a solid cell, a column before the first, and column 6 where the
    // last is 5. Below, row 4 is one past the top row, 3.
    EXPECT_EQ(WindController::AddWind(3, 1, 5, 0, 5, false, 1, false), nullptr);
    EXPECT_EQ(WindController::AddWind(-1, 1, 5, 0, 5, false, 1, false), nullptr);
    EXPECT_EQ(WindController::AddWind(6, 1, 5, 0, 5, false, 1, false), nullptr);
    EXPECT_FALSE(WindController::SetWindIfLessVolume(3, 1, 5, 1, 0, 0, false, 1));
    EXPECT_FALSE(WindController::AddWindIfLessVolume(0, 4, 5, 1, 0, 1, false, 1));
    EXPECT_TRUE(WindController::WindList().empty());

    // On a cell with wind the speeds add and the volume stays.
    WindObject* w = WindController::AddWind(1, 1, 5, 0, 5, false, 1, false);
    // The second call returns the cell already there: 5 + 2 and 0 + 3 for the speeds, while its
    // volume of 9 is ignored.
    EXPECT_EQ(WindController::AddWind(1, 1, 2, 3, 9, false, 1, false), w);
    EXPECT_FLOAT_EQ(w->xSpeed, 7);
    EXPECT_FLOAT_EQ(w->ySpeed, 3);
    EXPECT_FLOAT_EQ(w->volume, 5);
}

TEST_F(WindFixture, SettingWindOnlyOverwritesAWeakerCellAndKeepsItsTurn) {
    MakeWindLevel(6, 4);
    WindObject* w = WindController::AddWind(1, 1, 5, 0, 5, false, 1, false);
    const float turn = w->rotation;
    // An equal volume is not weaker, so 5 against 5 changes nothing, not even the speed.
    EXPECT_FALSE(WindController::SetWindIfLessVolume(1, 1, 5, 0, 9, 0, false, 1));
    EXPECT_FLOAT_EQ(w->volume, 5);
    EXPECT_TRUE(WindController::SetWindIfLessVolume(1, 1, 6, 0, 9, 0, false, 1));
    EXPECT_FLOAT_EQ(w->volume, 6);
    EXPECT_FLOAT_EQ(w->ySpeed, 9);
    // The wind now blows up, which SetRotation would turn to -90, but overwriting leaves the old
    // turn.
    EXPECT_FLOAT_EQ(w->rotation, turn);
    // The cell's 6 is below 7, so the 2 is added to it. The 7 is only the limit for the test and
    // not a cap: the result is 8.
    EXPECT_TRUE(WindController::AddWindIfLessVolume(1, 1, 7, 0, 9, 2, false, 1));
    EXPECT_FLOAT_EQ(w->volume, 8);
}

TEST_F(WindFixture, ACustomSpeedOfOneStepsOncePerStepNeverTwice) {
    MakeWindLevel(6, 4);
    WindObject* w = WindController::AddWind(2, 1, 5, 0, 10, true, 1, false);
    // Without spreading, a step costs the cell just 1, so the volume counts the steps: 10 down to
    // 7 is three.
    w->windWillSpread = false;
    for (int i = 0; i < 3; ++i) WindController::RunWinds(0.001f);
    EXPECT_FLOAT_EQ(w->volume, 7);
}

TEST_F(WindFixture, CellsStepOnTheFixedWindStepGatheredFromFrames) {
    MakeWindLevel(6, 4);
    WindObject* w = WindController::AddWind(2, 1, 5, 0, 10, false, 1, false);
    w->windWillSpread = false;
    // Four fixed steps (0.132 s) are not yet a step of the cell's clock; the fifth is.
    for (int i = 0; i < 8; ++i) WindController::FrameStep(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(w->volume, 10);
    // Ten frames make 0.1667 s, just past the 0.165 s of five fixed steps; the eight before made
    // 0.1333 s, past four.
    for (int i = 0; i < 2; ++i) WindController::FrameStep(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(w->volume, 9);
    // A long frame counts 0.033 s of push.
    WindController::FrameStep(0.5f);
    EXPECT_FLOAT_EQ(WindController::t(), 0.033f);
}

TEST_F(WindFixture, SuctionPullsTowardThePointOverItsRadius) {
    MakeWindLevel(20, 20);
    // The point is the centre of cell (10, 10).
    WindController::AddWindSuction(160, 160, 40, 90);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) {
            // The edges of the pull are 160 - 40 = 120 and 160 + 40 = 200. Divided by 16 they are
            // 7.5 and 12.5, and without the fraction 7 and 12, so there is one more column on the
            // low side. The area is a square: its corners have wind too.
            const bool inside = c >= 7 && c <= 12 && r >= 7 && r <= 12;
            EXPECT_EQ(WindController::PositionHasWind(c, r), inside) << c << "," << r;
        }
    WindObject* centre = WindController::WindAt(10, 10);
    // A cell at the point itself has no direction to be pulled in.
    EXPECT_FLOAT_EQ(centre->xSpeed, 0);
    EXPECT_FLOAT_EQ(centre->ySpeed, 0);
    EXPECT_FLOAT_EQ(WindController::WindAt(9, 10)->xSpeed, 90);  // within 16: full pull
    EXPECT_FLOAT_EQ(WindController::WindAt(10, 11)->ySpeed, -90);
    // Suction cells hold: they neither spread nor weaken.
    Step();
    EXPECT_FLOAT_EQ(VolumeAt(7, 7), 3);
    EXPECT_FALSE(WindController::PositionHasWind(6, 7));
}

TEST_F(WindFixture, SuctionAgainListsEveryCellOnce) {
    MakeWindLevel(20, 20);
    WindController::AddWindSuction(160, 160, 40, 90);
    WindController::AddWindSuction(160, 160, 40, 90);
    const auto& list = WindController::WindList();
    // Six columns by six rows. The second suction has to reuse the cells of the first and not list
    // them again.
    EXPECT_EQ(list.size(), 36u);
    EXPECT_EQ(std::set<WindObject*>(list.begin(), list.end()).size(), list.size());
    // Each cell keeps its own place in the list, and the two must agree.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) EXPECT_EQ(list[i]->windListIndex, i);
    // Each steps once a step: a cell listed twice would gather twice the time.
    WindController::RunWinds(0.05f);
    // 0.05 s is short of a step of the cell's clock, so the counter still holds the gathered time;
    // a second listing would make it 0.1.
    EXPECT_FLOAT_EQ(WindController::WindAt(10, 10)->counter, 0.05f);
}

TEST_F(WindFixture, ARecycledCellSpreadsRightAgain) {
    MakeWindLevel(20, 5);
    WindObject* first = WindController::AddWind(10, 2, 5, 0, 10, false, 1, false);
    first->willSpreadRight = false;  // as a flow's cell
    WindController::KillAllWinds();
    WindObject* again = WindController::AddWind(4, 2, 5, 0, 10, false, 1, false);
    // If another cell came back, the check below would say nothing about a flag left over from the
    // first use.
    ASSERT_EQ(again, first);  // the bank hands the same cell back
    Step();
    EXPECT_TRUE(WindController::PositionHasWind(5, 2));
}

TEST_F(WindFixture, KillingAllWindsEmptiesListAndGridIntoTheBank) {
    MakeWindLevel(20, 5);
    WindController::AddWind(10, 2, 5, 0, 10, false, 1, false);
    Step();
    const int made = WindController::CellsMade();
    // The cell added and the two neighbours it spread to.
    EXPECT_EQ(made, 3);
    WindController::KillAllWinds();
    EXPECT_TRUE(WindController::WindList().empty());
    for (int c = 0; c < 20; ++c) EXPECT_FALSE(WindController::PositionHasWind(c, 2));
    EXPECT_EQ(WindController::CellsBanked(), made);
    // A cell whose volume runs out leaves too.
    WindController::AddWind(1, 1, 0, 0, 1, false, 1, false);
    Step();
    EXPECT_TRUE(WindController::WindList().empty());
    EXPECT_EQ(WindController::CellsMade(), made);  // taken from the bank
}

TEST_F(WindFixture, QueriesAndPushes) {
    MakeWindLevel(6, 4);
    Put(0, 0, GroundType::Earth);
    EXPECT_TRUE(WindController::PositionHasWindOrGround(0, 0));
    EXPECT_FALSE(WindController::PositionHasWindOrGround(-1, 0));  // outside is open
    EXPECT_FALSE(WindController::PositionHasWindOrGround(1, 0));
    WindController::AddWind(1, 0, 30, -60, 5, false, 1, false);
    EXPECT_TRUE(WindController::PositionHasWindOrGround(1, 0));
    // The pushes are the speed times the time of the last frame, so a frame has to run first: 30
    // for 0.02 s adds 0.6 and -60 takes off 1.2.
    WindController::FrameStep(0.02f);
    float xI = 1, yI = 2;
    WindController::AddWindSpeedSafe(1, 0, xI, yI);
    EXPECT_FLOAT_EQ(xI, 1 + 0.02f * 30);
    EXPECT_FLOAT_EQ(yI, 2 - 0.02f * 60);
    // This one replaces both values with the plain speeds, where the call before added to them.
    WindController::GetWindSpeedSafe(1, 0, xI, yI);
    EXPECT_FLOAT_EQ(xI, 30);
    EXPECT_FLOAT_EQ(yI, -60);
    xI = yI = 7;
    WindController::AddWindSpeedSafe(2, 0, xI, yI);  // no wind there: untouched
    EXPECT_FLOAT_EQ(xI, 7);
}

TEST_F(WindFixture, TurnFollowsTheDirection) {
    MakeWindLevel(6, 4);
    struct Case {
        float x, y, turn;
    };
    // Left and right share the turn 0; only a vertical wind turns the cell.
    for (Case c : {Case{5, 0, 0}, Case{-5, 0, 0}, Case{0, 5, -90}, Case{0, -5, 90}}) {
        WindObject w;
        w.xSpeed = c.x;
        w.ySpeed = c.y;
        w.SetRotation();
        // -90 and 270 are one turn.
        EXPECT_NEAR(std::remainder(w.rotation - c.turn, 360.0f), 0.0f, 1e-3) << c.x << "," << c.y;
    }
}

TEST(BlowingTiles, MaskChoosesTheTile) {
    struct Case {
        int mask;
        float x, y, turn;
        bool shown;
    };
    // The bits run clockwise from up: up is the lowest, then up-right, right and so on to up-left.
    // A corner counts only when both edges beside it are set.
    const Case cases[] = {
        {0, 32, 32, 0, false},
        {0b00000010, 32, 32, 0, false},   // a corner alone is dropped
        {0b00000011, 0, 160, 0, true},    // up, up-right: the corner needs right too
        {0b00000111, 32, 160, 0, true},   // up, up-right, right
        {0b01000100, 0, 128, 90, true},   // right and left
        {0b11010001, 96, 64, 180, true},  // up, down, left, up-left
        {0b11111111, 192, 96, 0, true},
        {0b11011111, 160, 96, 90, true},  // all but down-left
    };
    for (const Case& c : cases) {
        // Both outputs start with wrong values, so a case passes only if the call writes them.
        bool shown = !c.shown;
        float turn = -1;
        const engine::Vector2 p = WindObject::GetBlowingPixelFromMask(c.mask, shown, turn);
        EXPECT_EQ(p.x, c.x) << c.mask;
        EXPECT_EQ(p.y, c.y) << c.mask;
        EXPECT_EQ(turn, c.turn) << c.mask;
        EXPECT_EQ(shown, c.shown) << c.mask;
    }
    // Every mask of the 256 reduces to a shown tile unless it has no edge.
    for (int m = 0; m < 256; ++m) {
        bool shown = false;
        float turn = 0;
        WindObject::GetBlowingPixelFromMask(m, shown, turn);
        // 0b01010101 holds the four edges. A mask of corners alone, such as 0b10101010, shows
        // nothing.
        EXPECT_EQ(shown, (m & 0b01010101) != 0) << m;
    }
}

TEST_F(WindFixture, ShownTilesFollowTheirNeighbours) {
    MakeWindLevel(8, 4);
    WindObject* lone = WindController::AddWind(1, 1, 5, 0, 5, false, 1, true);
    EXPECT_FALSE(lone->tileShown);  // isolated
    WindObject* next = WindController::AddWind(2, 1, 5, 0, 5, false, 1, true);
    EXPECT_TRUE(lone->tileShown);  // its neighbour's creation refreshed it
    // The same picture as for a single neighbour above, turned to face the neighbour.
    EXPECT_EQ(lone->tilePixel, (engine::Vector2{0, 160}));
    EXPECT_EQ(lone->tileRotation, 270);  // right
    EXPECT_EQ(next->tileRotation, 90);   // left
    // Two columns away from the others, so it touches neither. The last argument, false, is what
    // hides its sand.
    WindObject* hidden = WindController::AddWind(5, 1, 5, 0, 5, false, 1, false);
    EXPECT_TRUE(hidden->hideSandstorm);
}
