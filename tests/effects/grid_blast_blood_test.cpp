// A grid blast that bloodies the blocks around it: each solid neighbour of a
// cell the flood grows from gets blood on the face turned towards that cell.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "terrain/block.hpp"
#include "terrain/block_piece.hpp"

namespace {

// Whether a face of the block shows blood: its flag, or the piece drawn on
// that face bloodied.
bool Bloodied(const Block& b, bool flag, const engine::Ref<BlockPiece>& piece) {
    return flag || (piece.get() != nullptr && piece->bloodied);
}
bool Top(const Block& b) {
    return Bloodied(b, b.bloodyTop, b.extras().bloodSprayTopPiece);
}
bool Bottom(const Block& b) {
    return Bloodied(b, b.bloodyBottom, b.extras().bloodSprayBottomPiece);
}
bool Left(const Block& b) {
    return Bloodied(b, b.bloodyLeft, b.extras().bloodSprayLeftPiece);
}
bool Right(const Block& b) {
    return Bloodied(b, b.bloodyRight, b.extras().bloodSprayRightPiece);
}

class GridBlastBlood : public level_test::LevelFixture {
  protected:
    // A corridor one cell high from column 2 to 7 at row 3: earth above, below
    // and at both ends.
    void LoadCorridor() {
        std::vector<std::string> rows(6, std::string(12, '#'));
        for (int c = 2; c <= 7; ++c) rows[6 - 1 - 3][c] = '.';
        Load(level_test::Draw(rows));
        engine_.Step(1.0f / 60);
    }
    void Blast(bool bloody) {
        auto& go = engine_.CreateObject("blast");
        go.transform().SetPosition({16.0f * 2, 16.0f * 3, 0.0f});
        auto& blast = go.AddComponent<FlashBangExplosion>();
        blast.blindUnits = false;
        blast.randomExtraGrow = false;
        blast.bloodySurroundingBlocks = bloody;
        blast.Setup(5, nullptr, DirectionEnum::Any);
        engine::Ref<FlashBangExplosion> ref(&blast);
        for (int f = 0; f < 60 * 3; ++f) {
            if (ref) reached = std::max(reached, ref->Reached().size());
            engine_.Step(1.0f / 60);
        }
    }
    std::size_t reached = 0;
};

}  // namespace

TEST_F(GridBlastBlood, TheBlocksAroundTheFloodGetBloodOnTheFacesTurnedToIt) {
    LoadCorridor();
    Blast(true);
    EXPECT_EQ(reached, 5u) << "the flood ran along the corridor, cells 3 to 7";
    struct Want {
        int c, r;
        bool top, bottom, left, right;
    };
    const Want wants[] = {
        // The roof on its bottom and the floor on its top, over the corridor's
        // cells the flood grew from (2 to 6; the last cell, 7, grows nowhere).
        {2, 4, false, true, false, false},
        {6, 4, false, true, false, false},
        {2, 2, true, false, false, false},
        {6, 2, true, false, false, false},
        {7, 4, false, false, false, false},
        // The ends: the left end on its right face (beside cell 2); the right
        // end is beside cell 7 only, which grows nowhere.
        {1, 3, false, false, false, true},
        {8, 3, false, false, false, false},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(testing::Message() << w.c << ", " << w.r);
        Block* b = Front(w.c, w.r);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Top(*b), w.top);
        EXPECT_EQ(Bottom(*b), w.bottom);
        EXPECT_EQ(Left(*b), w.left);
        EXPECT_EQ(Right(*b), w.right);
    }
}

TEST_F(GridBlastBlood, ABlastThatDoesNotBloodyLeavesTheBlocksClean) {
    LoadCorridor();
    Blast(false);
    for (int c = 1; c <= 8; ++c)
        for (int r = 2; r <= 4; ++r)
            if (Block* b = Front(c, r)) {
                EXPECT_FALSE(Top(*b) || Bottom(*b) || Left(*b) || Right(*b)) << c << ", " << r;
            }
}
