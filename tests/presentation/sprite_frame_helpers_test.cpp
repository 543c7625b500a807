// The frame wrapper other code drives and the decoration helpers that pick a
// cell once.
#include <string>

#include "animator_fixture.hpp"
#include "presentation/sprite_frame_helpers.hpp"
#include "terrain/block.hpp"

using engine::SpriteSM;

using SpriteFrameHelpersTest = AnimatorFixture;

// Cells are 32 pixels square and addressed by their lower edge, so row r has y = 32 (r + 1): row
// 1, frame 3 is (96, 64) and the first cell is (0, 32). The quad starts at (200, 200), which is
// neither.
TEST_F(SpriteFrameHelpersTest, WrapperCellsAndFrameCounter) {
    SpriteSM& q = Quad({200, 200});
    auto& w = q.gameObject().AddComponent<SimpleSpriteWrapper>();
    w.SetRow(1);
    w.SetFrame(3);
    ExpectCell(q, 96, 64, "row 1 frame 3");
    w.SetSpriteFrame(0, 0);
    ExpectCell(q, 0, 32, "first cell");

    EXPECT_FALSE(w.RunFrameCounter(0.02f, 0.05f));
    EXPECT_FALSE(w.RunFrameCounter(0.02f, 0.05f));
    // Three times 0.02 makes 0.06, past the rate of 0.05. The remaining 0.01 stays in the counter,
    // so no time is lost between frames.
    EXPECT_TRUE(w.RunFrameCounter(0.02f, 0.05f));
    EXPECT_NEAR(w.frameCounter, 0.01f, 1e-6f);
    SimpleSpriteWrapper fresh;
    EXPECT_FALSE(fresh.RunFrameCounter(0.05f, 0.05f));  // equal to the rate: not yet
}

// The column is the x position divided by 16, and its remainder by the tiling picks the cell:
// columns 5, 6, 7 and 8 leave 1, 2, 3 and 0, so x is 16, 32, 48 and 0.
TEST_F(SpriteFrameHelpersTest, ColumnTilingRepeatsEveryFewColumns) {
    const float expected[] = {16, 32, 48, 0};
    for (int column = 5; column <= 8; ++column) {
        auto& go = engine.CreateObject("Tile" + std::to_string(column));
        go.transform().SetPosition({16.0f * static_cast<float>(column), 0, 0});
        auto& s = go.AddComponent<SpriteSM>();
        s.Setup(16, 16, {0, 16}, {16, 16}, material);
        go.AddComponent<SetLowerLeftBasedOnCollumn>().collumnsTiling = 4;
        engine.Step(0.02f);
        ExpectCell(s, expected[column - 5], 16, "column " + std::to_string(column));
    }
}

// The shift is the parent's column modulo the frequency, times 16: column 3 by 2 gives 16, column
// 4 gives 0. A frequency of 0 means no modulo, so column 3 gives 48. The row stays at 16 despite
// RandomRowOffset.
TEST_F(SpriteFrameHelpersTest, OffsetByTheParentBlocksColumn) {
    struct Case {
        int column, frequency;
        float x;
    } cases[] = {{3, 2, 16}, {4, 2, 0}, {3, 0, 48}};
    for (const Case& c : cases) {
        auto& parent = engine.CreateObject("Block");
        parent.AddComponent<Block>().collumn = c.column;
        auto& go = engine.CreateObject("Decoration");
        go.transform().SetParent(&parent.transform(), false);
        auto& s = go.AddComponent<SpriteSM>();
        s.Setup(16, 16, {0, 16}, {16, 16}, material);
        auto& o = go.AddComponent<OffsetSprite>();
        o.RandomRowOffset = 2;
        o.modulateColumns = true;
        o.modulationFrequency = c.frequency;
        engine.Step(0.02f);
        engine.Step(0.02f);  // only the first update moves it
        ExpectCell(s, c.x, 16, "column " + std::to_string(c.column));
        EXPECT_FALSE(o.onFirstFrame);
    }
}

TEST_F(SpriteFrameHelpersTest, ReplicaShowsWithItsOriginalUnlessHidden) {
    SpriteSM& original = Quad({64, 32}, "Original");
    for (bool hide : {false, true}) {
        SpriteSM& clone = Quad({0, 32}, "Clone");
        auto& r = clone.gameObject().AddComponent<ReplicateSprite>();
        r.original = &original;
        r.clone = &clone;
        r.hide = hide;
        for (bool shown : {true, false}) {
            original.SetEnabled(shown);
            // The cell differs between the two passes, so a clone that stopped copying while
            // disabled would still show the old one.
            original.SetLowerLeftPixel(shown ? 96.0f : 128.0f, 64.0f);
            engine.Step(0.02f);
            EXPECT_EQ(clone.enabled(), shown && !hide) << "hide " << hide << " shown " << shown;
            ExpectCell(clone, shown ? 96.0f : 128.0f, 64.0f, "copies the cell");
        }
    }
}
