// The climber on drawn grids, driven by held keys (no brain): it takes an inner
// corner from a ceiling onto a wall, climbs up a wall over the block's open top
// onto it, climbs down a wall onto the underside of its block, climbs up a wall
// into the ceiling it meets and off a ceiling's end onto the block's side, and
// takes the first three of those moves mirrored; down a wall that ends in
// mid-air it lets go, keeping its sideways speed only off a wall on its left;
// it lets go when hit and keeps off surfaces for damage x 0.2 + 0.1 s, lets go
// when the block it holds breaks, and crawls along a ceiling with a pause on
// every sixth frame unless its speed share is raised (the hugger's 1.5). Its
// corner moves show the rows and offsets of their own frames.

#include <gtest/gtest.h>

#include "enemies/aliens/alien_climber.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/block.hpp"

namespace {

using namespace enemy_test;
using D = DirectionEnum;

class ClimberTest : public EnemyTest {
  protected:
    AlienClimber* climber = nullptr;
    // A climber without a brain at (x, y): the test holds its keys.
    void Climber(float x, float y) {
        auto& go = engine_.CreateObject("climber");
        climber = &go.AddComponent<AlienClimber>();
        climber->health = climber->maxHealth = 3;
        climber->SetXY(x, y);
        climber->SetPosition();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(1);
        climber->speed = 100.0f;
    }
    void Keys(bool climb, bool up, bool down, bool left, bool right) {
        climber->climbButton = climb;
        climber->up = up;
        climber->down = down;
        climber->left = left;
        climber->right = right;
    }
    // Frames until the climber clings to `d` (at most n); true when it does.
    bool Until(D d, int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (climber->wallAttachDirection == d && !climber->Transitioning()) return true;
        }
        return false;
    }
};

// A ceiling on row 5 (its underside at y 72) from column 5 to 15 and a wall
// in column 14 below it (its left face at x 216).
TEST_F(ClimberTest, ACeilingCrawlTakesTheInnerCornerOntoTheWall) {
    Fill(engine_, 5, 15, 5, 5);
    Fill(engine_, 14, 14, 1, 4);
    Climber(190.0f, 58.0f);
    Keys(true, true, false, false, false);
    ASSERT_TRUE(Until(D::Up, 10)) << "clings to the ceiling";
    EXPECT_FLOAT_EQ(climber->y, 72.0f - 12.0f);
    EXPECT_EQ(climber->actionState(), ActionState::Hanging);
    Keys(true, false, false, false, true);
    bool sawTransition = false;
    for (int i = 0; i < 120 && climber->wallAttachDirection != D::Right; ++i) {
        Frames(1);
        if (climber->Transitioning()) {
            sawTransition = true;
            EXPECT_EQ(climber->wallTransitionToAttachDirection, D::Right);
            EXPECT_EQ(climber->wallTransitionTravelDirection, D::Down);
            EXPECT_FLOAT_EQ(climber->wallTransistionToPoint.x, 216.0f - 8.0f);
        }
    }
    EXPECT_TRUE(sawTransition);
    ASSERT_EQ(climber->wallAttachDirection, D::Right);
    EXPECT_NEAR(climber->x, 208.0f, 1.0f);
    EXPECT_LE(climber->y, 60.0f - 6.0f + 0.01f);
}

// A wall in column 14, rows 1 to 3 (its top at y 56, its left face at 216):
// the climber climbs it and, at the open top, climbs onto the block and
// walks away from the edge.
TEST_F(ClimberTest, UpAWallWithAnOpenTopEndsStandingOnTheBlock) {
    Fill(engine_, 14, 14, 1, 3);
    Climber(207.0f, kFloor);
    Keys(true, false, false, false, true);
    ASSERT_TRUE(Until(D::Right, 10));
    Keys(true, true, false, false, true);
    bool overTheTop = false;
    for (int i = 0; i < 180 && !(overTheTop && climber->wallAttachDirection == D::None); ++i) {
        Frames(1);
        if (climber->wallTransitionToAttachDirection == D::Down) {
            overTheTop = true;
            EXPECT_EQ(climber->wallTransitionTravelDirection, D::Up);
            EXPECT_FLOAT_EQ(climber->wallTransistionToPoint.y, 56.0f);
        }
    }
    ASSERT_TRUE(overTheTop);
    EXPECT_EQ(climber->wallAttachDirection, D::None);
    EXPECT_NEAR(climber->y, 56.0f, 1.0f);
    EXPECT_GT(climber->x, 213.0f) << "moved over the edge onto the top";
    const float x0 = climber->x;
    Keys(false, false, false, false, false);
    Frames(6);
    EXPECT_GT(climber->x, x0 + 2.0f) << "walks on away from the edge";
}

// A wall hanging from a ceiling: blocks in column 10, rows 4 to 6 (the lowest
// one's underside at 56). Down its left-hand side the climber reaches the end
// and crawls round onto the underside.
TEST_F(ClimberTest, DownAWallItCrawlsRoundOntoTheBlocksUnderside) {
    Fill(engine_, 10, 10, 4, 6);
    Fill(engine_, 0, 39, 7, 7);
    Climber(177.0f, 86.0f);
    Keys(true, false, false, true, false);
    ASSERT_TRUE(Until(D::Left, 20)) << "clings to the wall on its left";
    Keys(true, false, true, true, false);
    bool round = false;
    for (int i = 0; i < 180 && !(round && !climber->Transitioning()); ++i) {
        Frames(1);
        if (climber->wallTransitionToAttachDirection == D::Up) {
            round = true;
            EXPECT_EQ(climber->wallTransitionTravelDirection, D::Down);
        }
    }
    ASSERT_TRUE(round);
    EXPECT_EQ(climber->wallAttachDirection, D::Up);
    EXPECT_NEAR(climber->y, 56.0f - 12.0f + 1.0f, 1.0f);
    EXPECT_LT(climber->x, 176.0f);
}

// The corner rows the tests above leave: up a wall into the ceiling it meets
// (an inner corner, either side), and off the end of a ceiling round onto the
// block's side (an outer corner, either way). Each row gives the surface the
// move makes for, its travel, its target and where the climber clings at the
// end. Walls in columns 6 and 14 (faces at 104 and 216) hold up a ceiling on
// row 5 (underside 72); a short ceiling on the same row, columns 20 to 25
// (ends at 312 and 408), has nothing under it.
TEST_F(ClimberTest, TheWallToCeilingAndCeilingEndCornersEndWhereTheirRowsSay) {
    Fill(engine_, 5, 15, 5, 5);
    Fill(engine_, 6, 6, 1, 4);
    Fill(engine_, 14, 14, 1, 4);
    Fill(engine_, 20, 25, 5, 5);
    const struct {
        const char* row;
        float x, y;
        bool onWall;  // starts clinging to a wall, else hanging from the ceiling
        bool right;   // the side key held
        D onto, travel;
        float dx;      // the target's x from the X the move starts at
        float startX;  // that X: on the wall, or where the up-ray passes the ceiling's end
        float targetY;
    } rows[] = {
        // Right wall, travel Up, onto the ceiling: up, then left to (X - 4, 72 - 12).
        {"right wall into the ceiling", 207.0f, kFloor, true, true, D::Up, D::Up, -4.0f, 208.0f,
         60.0f},
        // Left wall, travel Up, onto the ceiling: up, then right to (X + 4, 72 - 12).
        {"left wall into the ceiling", 113.0f, kFloor, true, false, D::Up, D::Up, 4.0f, 112.0f,
         60.0f},
        // The ceiling ends on the right (X + 2 past 408): right, then up to
        // (X + 8, Y + 5), clinging to the block's side on its left.
        {"off the ceiling's right end", 380.0f, 58.0f, false, true, D::Left, D::Up, 8.0f, 406.0f,
         65.0f},
        // The ceiling ends on the left (X - 2 past 312): left, then up to
        // (X - 8, Y + 5), clinging to the block's side on its right.
        {"off the ceiling's left end", 340.0f, 58.0f, false, false, D::Right, D::Up, -8.0f, 314.0f,
         65.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Climber(r.x, r.y);
        const bool l = !r.right;
        if (r.onWall) {
            Keys(true, false, false, l, r.right);
            ASSERT_TRUE(Until(r.right ? D::Right : D::Left, 20)) << "clings to the wall";
            Keys(true, true, false, l, r.right);
        } else {
            Keys(true, true, false, false, false);
            ASSERT_TRUE(Until(D::Up, 10)) << "hangs from the ceiling";
            EXPECT_FLOAT_EQ(climber->y, 60.0f);
            Keys(true, false, false, l, r.right);
        }
        bool seen = false;
        engine::Vector3 target{};
        for (int i = 0; i < 240 && !(seen && !climber->Transitioning()); ++i) {
            Frames(1);
            if (!seen && climber->Transitioning()) {
                seen = true;
                target = climber->wallTransistionToPoint;
                EXPECT_EQ(climber->wallTransitionToAttachDirection, r.onto);
                EXPECT_EQ(climber->wallTransitionTravelDirection, r.travel);
            }
        }
        ASSERT_TRUE(seen) << "no corner move started";
        EXPECT_FLOAT_EQ(target.y, r.targetY);
        const float from = target.x - r.dx;
        if (r.onWall)
            EXPECT_NEAR(from, r.startX, 0.01f) << "the move starts from the wall";
        else if (r.right)
            EXPECT_TRUE(from > r.startX && from < r.startX + 3.0f) << from;
        else
            EXPECT_TRUE(from < r.startX && from > r.startX - 3.0f) << from;
        EXPECT_EQ(climber->wallAttachDirection, r.onto) << "clings where the move made for";
        EXPECT_NEAR(climber->x, target.x, 1.0f);
        EXPECT_NEAR(climber->y, target.y, 1.0f);
        climber->gameObject().SetActive(false);
    }
}

// The mirror images of the first three moves: along a ceiling into a wall on
// its left, up a wall on its left over the block's open top, and down a wall
// on its right round onto the underside. Each row: the start, the surface it
// first clings to, the corner move's target surface and travel, and where it
// ends.
TEST_F(ClimberTest, TheMirroredCornersEndWhereTheirRowsSay) {
    // Each row has its own columns: a ceiling on row 5 over columns 5 to 15
    // (underside 72) with a wall in column 6 under it (right face 104); a wall
    // in column 24, rows 1 to 3 (top 56, right face 392); a wall hanging in
    // column 32, rows 4 to 6 (underside 56, left face 504), from a ceiling on row 7.
    Fill(engine_, 5, 15, 5, 5);
    Fill(engine_, 6, 6, 1, 4);
    Fill(engine_, 24, 24, 1, 3);
    Fill(engine_, 28, 36, 7, 7);
    Fill(engine_, 32, 32, 4, 6);
    const struct {
        const char* row;
        float x, y;
        D first;   // clinging first to
        D onto;    // the move makes for
        D travel;  // its travel
        float endX, endY;
        D endClinging;
    } rows[] = {
        // Left to (104 + 8, Y - 6).
        {"ceiling into the wall on its left", 130.0f, 58.0f, D::Up, D::Left, D::Down, 112.0f, 54.0f,
         D::Left},
        // Clinging at 400, over the top to (X - 6, 56), then off it walking left.
        {"up a wall on its left over the top", 401.0f, kFloor, D::Left, D::Down, D::Up, 394.0f,
         56.0f, D::None},
        // Clinging at 496, round onto the underside to (X + 8, 56 - 12 + 1).
        {"down a wall on its right onto the underside", 495.0f, 86.0f, D::Right, D::Up, D::Down,
         504.0f, 45.0f, D::Up},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Climber(r.x, r.y);
        const bool wallLeft = r.first == D::Left, wallRight = r.first == D::Right;
        if (r.first == D::Up) {
            Keys(true, true, false, false, false);
        } else {
            Keys(true, false, false, wallLeft, wallRight);
        }
        ASSERT_TRUE(Until(r.first, 20)) << "clings first";
        if (r.first == D::Up)
            Keys(true, false, false, true, false);
        else
            Keys(true, r.travel == D::Up, r.travel == D::Down, wallLeft, wallRight);
        bool seen = false;
        engine::Vector3 target{};
        for (int i = 0; i < 240 && !(seen && !climber->Transitioning()); ++i) {
            Frames(1);
            if (!seen && climber->Transitioning()) {
                seen = true;
                target = climber->wallTransistionToPoint;
                EXPECT_EQ(climber->wallTransitionToAttachDirection, r.onto);
                EXPECT_EQ(climber->wallTransitionTravelDirection, r.travel);
            }
        }
        ASSERT_TRUE(seen) << "no corner move started";
        EXPECT_NEAR(target.x, r.endX, 1.0f);
        EXPECT_NEAR(target.y, r.endY, 1.0f);
        EXPECT_EQ(climber->wallAttachDirection, r.endClinging);
        if (r.endClinging == D::None) {
            EXPECT_NEAR(climber->y, 56.0f, 1.0f) << "standing on the top";
            const float x0 = climber->x;
            Keys(false, false, false, false, false);
            Frames(6);
            EXPECT_LT(climber->x, x0 - 2.0f) << "walks on left, away from the edge";
        } else {
            EXPECT_NEAR(climber->x, target.x, 1.0f);
            EXPECT_NEAR(climber->y, target.y, 1.0f);
        }
        climber->gameObject().SetActive(false);
    }
}

// Down a wall that ends in mid-air with no underside within reach: the
// climber lets go. Off a wall on its left it keeps the sideways speed this
// frame's keys gave it; off a wall on its right its sideways speed is zeroed.
// A wall hangs in column 10, rows 4 to 6 (faces at 152 and 168, underside at
// 56) from a ceiling on row 7; the climber's feet are set 16 below its end, so
// neither the feet ray nor the underside ray (reach 12) finds anything.
TEST_F(ClimberTest, AWallEndingInMidAirDropsItKeepingItsSpeedOnlyOffALeftWall) {
    Fill(engine_, 10, 10, 4, 6);
    Fill(engine_, 0, 39, 7, 7);
    const struct {
        const char* row;
        float x;
        D wall;
        bool keepsSpeed;
    } rows[] = {
        {"wall on its left", 177.0f, D::Left, true},
        {"wall on its right", 143.0f, D::Right, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Climber(r.x, 86.0f);
        const bool left = r.wall == D::Left;
        Keys(true, false, false, left, !left);
        ASSERT_TRUE(Until(r.wall, 20)) << "clings to the wall";
        Keys(true, false, true, left, !left);
        Frames(2);
        ASSERT_EQ(climber->wallAttachDirection, r.wall) << "still on the wall going down";
        climber->SetXY(climber->x, 40.0f);
        climber->SetPosition();
        Frames(1);
        EXPECT_EQ(climber->wallAttachDirection, D::None) << "let go at the wall's end";
        EXPECT_FALSE(climber->Transitioning()) << "no underside to crawl round onto";
        if (r.keepsSpeed)
            EXPECT_LT(climber->xI, 0.0f) << "the left key's speed kept";
        else
            EXPECT_FLOAT_EQ(climber->xI, 0.0f);
        climber->gameObject().SetActive(false);
    }
}

TEST_F(ClimberTest, AHitShakesItOffAndKeepsItOffForAWhile) {
    Fill(engine_, 0, 39, 5, 5);
    Climber(160.0f, 58.0f);
    Keys(true, true, false, false, false);
    ASSERT_TRUE(Until(D::Up, 10));
    climber->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, climber->x, climber->y);
    EXPECT_FLOAT_EQ(climber->climbStunTime, 0.3f);
    EXPECT_FALSE(climber->CanClimb());
    Frames(1);
    EXPECT_EQ(climber->wallAttachDirection, D::None) << "lets go on its next step";
    Frames(14);  // 0.25 s
    EXPECT_FALSE(climber->CanClimb());
    Frames(6);  // 0.35 s
    EXPECT_TRUE(climber->CanClimb());
}

TEST_F(ClimberTest, ItLetsGoWhenTheCeilingBlockItHoldsBreaks) {
    Block& roof = Put(engine_, 10, 5);
    Climber(160.0f, 58.0f);
    Keys(true, true, false, false, false);
    ASSERT_TRUE(Until(D::Up, 10));
    Frames(2);
    EXPECT_EQ(climber->wallAttachDirection, D::Up);
    roof.health = 0;
    roof.gameObject().SetActive(false);
    (*Map::State().blocks)(10, 5) = nullptr;
    Frames(2);
    EXPECT_EQ(climber->wallAttachDirection, D::None);
    Frames(10);
    EXPECT_LT(climber->y, 58.0f) << "it falls";
}

// The crawl's speed cap follows the frame: with the default share 0.8 it is
// zero on every frame whose number is a multiple of 6; with 1.5 never.
TEST_F(ClimberTest, ACeilingCrawlPausesOnEverySixthFrameAtTheDefaultShare) {
    for (float share : {0.8f, 1.5f}) {
        SCOPED_TRACE(share);
        Fill(engine_, 0, 39, 5, 5);
        Climber(100.0f, 58.0f);
        climber->maxRoofClimbSpeedMod = share;
        Keys(true, true, false, false, false);
        ASSERT_TRUE(Until(D::Up, 10));
        Keys(true, false, false, false, true);
        Frames(10);
        int pausedFrames = 0, checked = 0;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            if (climber->frame() % 6 != 0) continue;
            ++checked;
            if (std::abs(climber->xI) < 1e-3f) ++pausedFrames;
        }
        ASSERT_GT(checked, 0);
        if (share == 0.8f)
            EXPECT_EQ(pausedFrames, checked);
        else
            EXPECT_EQ(pausedFrames, 0);
        climber->gameObject().SetActive(false);
    }
}

// The corner move's frame, by where it clings, the surface it makes for and
// its travel: column 24 + the frame (at most 6), the row, the sprite offset
// (with f = frame / 6, at most 1) and the frame time (0.05; 0.06 round onto an
// underside). Rows that leave the offset keep the one drawn before, (5, 7).
TEST_F(ClimberTest, ACornerMovesFramesFollowTheirTransitionRows) {
    auto& go = engine_.CreateObject("drawn climber");
    go.AddComponent<engine::SpriteSM>().Setup(32, 32, {0, 32}, {32, 32});
    auto& c = go.AddComponent<AlienClimber>();
    c.health = c.maxHealth = 3;
    c.SetXY(100.0f, kFloor);
    c.SetPosition();
    Registry::RegisterDeterminsiticGameObject(go);
    Frames(1);
    auto* sprite = go.GetComponent<engine::SpriteSM>();
    ASSERT_NE(sprite, nullptr);
    const struct {
        const char* name;
        D clinging, onto, travel;
        int frame, column, row;
        float ox, oy, frameTime;
    } kRows[] = {
        {"wall, over the top", D::Right, D::Down, D::Up, 3, 27, 3, 0.0f, -15.0f, 0.05f},
        {"wall, over the top, f held at 1", D::Left, D::Down, D::Up, 9, 30, 3, 0.0f, -16.0f, 0.05f},
        {"wall, round onto the underside", D::Right, D::Up, D::Down, 3, 27, 3, -10.0f, -11.0f,
         0.06f},
        {"wall, round onto the underside, at frame 0", D::Left, D::Up, D::Down, 0, 24, 3, -8.0f,
         -8.0f, 0.06f},
        {"wall, up into the ceiling", D::Right, D::Up, D::Up, 3, 27, 2, 5.0f, 7.0f, 0.05f},
        {"ceiling, off its end onto a wall", D::Up, D::Left, D::Up, 3, 27, 3, -3.0f, -15.0f, 0.05f},
        {"ceiling, off its end, the other way", D::Up, D::Right, D::Up, 6, 30, 3, -6.0f, -16.0f,
         0.05f},
        {"ceiling, into a wall", D::Up, D::Right, D::Down, 3, 27, 2, 5.0f, 7.0f, 0.05f},
        {"any other", D::Up, D::Up, D::Down, 2, 26, 1, 5.0f, 7.0f, 0.05f},
    };
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.name);
        c.wallAttachDirection = r.clinging;
        c.wallTransitionToAttachDirection = r.onto;
        c.wallTransitionTravelDirection = r.travel;
        c.SetFrame(r.frame);
        sprite->SetOffset({5.0f, 7.0f, 0.0f});
        c.AnimateWallClimbTransition();
        EXPECT_EQ(static_cast<int>(sprite->lowerLeftPixel().x) / c.spritePixelWidth, r.column);
        EXPECT_EQ(static_cast<int>(sprite->lowerLeftPixel().y) / c.spritePixelHeight, r.row);
        EXPECT_NEAR(sprite->offset().x, r.ox, 1e-4f);
        EXPECT_NEAR(sprite->offset().y, r.oy, 1e-4f);
        EXPECT_FLOAT_EQ(c.frameRate, r.frameTime);
    }
}

}  // namespace
