// Sand that pours away in a wave, skulls, and quicksand that only splashes and
// keeps the level's register of quicksand cells, which falling blocks and
// shrapnel ask.

#include <cmath>

#include "projectiles/shrapnel.hpp"
#include "terrain/falling_block.hpp"
#include "terrain/quicksand_controller.hpp"
#include "terrain/sand_blocks.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

class SandFixture : public TerrainFixture {
  protected:
    // A row of nine sand cells on steel, from column 2 to 10.
    void SandRow() {
        Level({std::string(14, '.'), std::string(14, '.'), std::string(14, 'T')});
        for (int c = 2; c <= 10; ++c) ASSERT_NE(Place<SandBlock>(GroundType::Sand, c, 1), nullptr);
        Frames(1);
    }
    static bool Gone(int c) { return At(c, 1) == nullptr || At(c, 1)->destroyed; }
};

TEST_F(SandFixture, ASteppedCellPoursAwayAndTheWaveMovesACellEveryPointThreeSeconds) {
    SandRow();
    At<SandBlock>(6, 1)->StepOnBlock();
    // Stepped: 0.24 s; the neighbours are asked 0.05 s later and go 0.15 s after
    // that (0.44 s); from there every 0.3 s (0.74 s, 1.04 s), each step a frame late
    // at most.
    struct Stage {
        float at;
        std::vector<int> gone, standing;
    };
    const Stage stages[] = {
        {0.20f, {}, {6}},           {0.28f, {6}, {5, 7}},    {0.40f, {6}, {5, 7}},
        {0.48f, {5, 6, 7}, {4, 8}}, {0.70f, {5, 7}, {4, 8}}, {0.78f, {4, 8}, {3, 9}},
        {1.14f, {3, 9}, {2, 10}},
    };
    float now = 0.0f;
    for (const Stage& s : stages) {
        Seconds(s.at - now);
        now = s.at;
        for (int c : s.gone) EXPECT_TRUE(Gone(c)) << "column " << c << " at " << s.at;
        for (int c : s.standing) EXPECT_FALSE(Gone(c)) << "column " << c << " at " << s.at;
    }
}

TEST_F(SandFixture, SandGoesEvenWithNoChanceAndOnlyOnceDisturbed) {
    SandRow();
    SandBlock* s = At<SandBlock>(2, 1);
    s->Collapse(0, 0, 0);  // a plain block would stand
    EXPECT_TRUE(s->destroyed);
    // A disturbed cell ignores a second request: its first timer holds.
    SandBlock* t = At<SandBlock>(10, 1);
    t->CrumbleBridge(1.0f);
    EXPECT_FLOAT_EQ(t->collapseDelay, SandBlock::kCrumbleDelay);
    t->CrumbleBridge(-1.0f);
    EXPECT_FLOAT_EQ(t->collapseDelay, SandBlock::kCrumbleDelay);
    // The request from above takes the shortest delay.
    SandBlock* u = At<SandBlock>(8, 1);
    u->CrumbleBridge(-1.0f);
    EXPECT_FLOAT_EQ(u->collapseDelay, SandBlock::kFastCrumbleDelay);
}

TEST(SkullCount, FollowsTheLiveShrapnel) {
    struct Case {
        int shrapnel;
        float draw;
        int skulls;
    };
    const Case cases[] = {{0, 0.0f, 2},    {0, 0.99f, 4},  {64, 0.5f, 3},   {65, 0.0f, 1},
                          {128, 0.99f, 3}, {129, 0.0f, 0}, {129, 0.99f, 1}, {1000, 0.6f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SkullsBlock::SkullCount(c.shrapnel, c.draw), c.skulls)
            << c.shrapnel << " pieces, draw " << c.draw;
}

class QuicksandFixture : public TerrainFixture {};

TEST_F(QuicksandFixture, TheRegisterAnswersOnlyForLiveQuicksandInsideTheLevel) {
    Level({"......", "......", "TTTTTT"});
    EXPECT_FALSE(QuicksandController::LevelHasQuicksand());
    EXPECT_FALSE(QuicksandController::PositionHasQuicksand(1, 1));

    Level({"......", ".QQ...", "TTTTTT"});
    EXPECT_TRUE(QuicksandController::PositionHasQuicksand(1, 1));
    EXPECT_TRUE(QuicksandController::PositionHasQuicksand(2, 1));
    for (auto [c, r] : {std::pair{3, 1}, {-1, 1}, {1, -1}, {6, 1}, {1, 3}})
        EXPECT_FALSE(QuicksandController::PositionHasQuicksand(c, r)) << c << ", " << r;

    auto* q = At<QuicksandBlock>(1, 1);
    ASSERT_NE(q, nullptr);
    // Bullets and knives only splash it.
    for (DamageType type : {DamageType::Bullet, DamageType::Melee, DamageType::Blade}) {
        const int gushes = effects_->Count(BlockEffect::Kind::BloodGush);
        q->Damage(Hit(20, type));
        EXPECT_FALSE(q->destroyed);
        EXPECT_EQ(effects_->Count(BlockEffect::Kind::BloodGush), gushes + 1);
    }
    EXPECT_TRUE(QuicksandController::PositionHasQuicksand(1, 1));
    // An explosion destroys it like earth, and the cell leaves the register.
    q->Damage(Hit(20, DamageType::Explosion));
    EXPECT_TRUE(q->destroyed);
    EXPECT_FALSE(QuicksandController::PositionHasQuicksand(1, 1));
    EXPECT_TRUE(QuicksandController::LevelHasQuicksand());
}

// Quicksand a level lays while it runs (a spawn trigger's block) is in the
// register though the level's own record of the cell says air: what falls or
// flies through the cell asks the register and sinks.
TEST_F(QuicksandFixture, AFallingBlockSplashesIntoQuicksandLaidWhileTheLevelRuns) {
    Level({"..F...", "......", "......", "......", "......", "......", "......", "......", "......",
           "TTTTTT"});
    auto* block = At<FallingBlock>(2, 9);
    ASSERT_NE(block, nullptr);
    Seconds(0.6f);  // past the start-up grace
    block->Disturb();
    for (int f = 0; f < 120 && block->y > 80.0f; ++f) Frames(1);
    ASSERT_LT(block->y, 80.0f);
    ASSERT_LT(block->yI, -100.0f);
    const int row = Map::GetRow(block->y - 8.0f);
    ASSERT_GT(row, 1);
    ASSERT_NE(Place<QuicksandBlock>(GroundType::Quicksand, 2, row), nullptr);
    ASSERT_TRUE(QuicksandController::PositionHasQuicksand(2, row));
    const std::size_t before = effects_->shown.size();
    Frames(1);
    EXPECT_TRUE(block->isInQuicksand);
    EXPECT_FLOAT_EQ(block->zOffset, 8.0f);
    int splashes = 0;
    for (std::size_t i = before; i < effects_->shown.size(); ++i) {
        const BlockEffect& e = effects_->shown[i];
        splashes += e.kind == BlockEffect::Kind::DirtParticles &&
                    e.bloodColor == BloodColor::Quicksand && e.count == 14 && e.yI == 130.0f;
    }
    EXPECT_EQ(splashes, 1);
}

TEST_F(QuicksandFixture, ShrapnelSinksInQuicksandLaidWhileTheLevelRuns) {
    Level({"......", "......", "......", "......", "TTTTTT"});
    auto& go = engine_.CreateObject("stone");
    auto& piece = go.AddComponent<Shrapnel>();
    piece.SetShouldKillIfNotVisible(false);
    // A piece of a kind that keeps going inside a block (most die in one at once).
    piece.destroyInsideWalls = false;
    piece.gravityM = 0.0f;
    // In cell (3, 2), drifting right fast.
    piece.Launch(48.0f, 32.0f, 200.0f, 0.0f);
    piece.life = 5.0f;
    engine::Ref<Shrapnel> alive = &piece;
    Frames(1);
    ASSERT_TRUE(alive);
    EXPECT_GT(piece.xI, 100.0f);  // still flying free
    ASSERT_EQ(Map::GetCollumn(piece.x), 3);
    ASSERT_EQ(Map::GetRow(piece.y), 2);
    ASSERT_NE(Place<QuicksandBlock>(GroundType::Quicksand, 3, 2), nullptr);
    Frames(1);
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(piece.zOffset, 9.0f);
    EXPECT_LE(std::abs(piece.xI), 5.0f);
}
