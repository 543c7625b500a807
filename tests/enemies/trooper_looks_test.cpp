// The rifle soldier's looks: while his brain is suspicious he looks about him
// (row 8), when it turns alert he brings his rifle up (row 15, columns 1 to 6),
// a hit makes him stumble (row 7), and a dance picks one of three rows.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {
using namespace enemy_test;

class TrooperLooks : public EnemyTest {
  protected:
    MookTrooper* trooper = nullptr;
    MookTrooperAI* brain = nullptr;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        std::tie(trooper, brain) = Place<MookTrooper, MookTrooperAI>(10, 1, 3);
        body = &trooper->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        body->SetPixelDimensions(32.0f, 32.0f);
        Frames(2);
    }
    // The sheet cell (column, row counted from 1) the body shows after one
    // update of the idle frames.
    std::pair<int, int> IdleCell() {
        trooper->AnimateActualIdleFrames();
        const engine::Vector2 p = body->lowerLeftPixel();
        return {static_cast<int>(p.x) / 32, static_cast<int>(p.y) / 32};
    }
};

TEST_F(TrooperLooks, ASuspiciousTrooperHoldsHisFirstLookThenTurnsThroughTenCells) {
    brain->mentalState = MentalState::Suspicious;
    std::vector<int> columns;
    for (int update = 1; update <= 57; ++update) {
        const auto [column, row] = IdleCell();
        ASSERT_EQ(row, 8) << "update " << update;
        columns.push_back(column);
    }
    // From -28 the counter reaches 0 on the 28th update: column 0 until then,
    // columns 1 to 9 next, 9 held until the counter passes 28, then 0 again.
    for (int u = 1; u <= 28; ++u) EXPECT_EQ(columns[u - 1], 0) << "update " << u;
    for (int u = 29; u <= 37; ++u) EXPECT_EQ(columns[u - 1], u - 28) << "update " << u;
    for (int u = 38; u <= 56; ++u) EXPECT_EQ(columns[u - 1], 9) << "update " << u;
    EXPECT_EQ(columns[56], 0);
}

TEST_F(TrooperLooks, TurningAlertRaisesTheRifleOverSixUpdatesEachTime) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        brain->mentalState = MentalState::Alerted;
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(IdleCell(), std::make_pair(column, 15));
        EXPECT_EQ(IdleCell(), std::make_pair(0, 1));  // raised: the plain stance
        // Calm again, the next alert raises it once more.
        brain->mentalState = MentalState::Idle;
        EXPECT_EQ(IdleCell(), std::make_pair(0, 1));
    }
}

TEST_F(TrooperLooks, AStumbleOutranksTheLookAround) {
    brain->mentalState = MentalState::Suspicious;
    trooper->Damage(1, DamageType::Bullet, 100.0f, 0.0f, 1, nullptr, trooper->x, trooper->y);
    // Seven frames of stumble, one counted off at once: the second cell.
    EXPECT_EQ(IdleCell(), std::make_pair(21, 7));
    EXPECT_EQ(trooper->lookAroundFrames, -5);
}

TEST_F(TrooperLooks, EachDancePicksOneOfTheThreeRowsBelowTheDanceCell) {
    trooper->randomizeDancingFramesRow = true;
    const engine::Vector2 original = trooper->originalDancingFrames;
    EXPECT_EQ(original, (engine::Vector2{15.0f, 14.0f}));
    std::set<int> rows;
    for (int i = 0; i < 40; ++i) {
        trooper->dancingTime = 0.0f;
        trooper->Dance(0.5f);
        EXPECT_EQ(trooper->dancingFramesSheetPosition.x, 15.0f);
        rows.insert(static_cast<int>(trooper->dancingFramesSheetPosition.y));
    }
    EXPECT_EQ(rows, (std::set<int>{14, 15, 16}));
    // A dance that goes on keeps its row.
    const float row = trooper->dancingFramesSheetPosition.y;
    for (int i = 0; i < 10; ++i) {
        trooper->Dance(0.5f);
        EXPECT_EQ(trooper->dancingFramesSheetPosition.y, row);
    }
}

}  // namespace
