// Shrapnel bursts: how many pieces a count makes, the fan on a circle, and the
// time-slicing that lets each piece run every second or third frame when many
// are out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "effects_fixture.hpp"
#include "projectiles/shrapnel.hpp"
#include "projectiles/shrapnel_manager.hpp"

namespace {

class Shrapnels : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    void ClearAll() {
        Effects::EffectsControllerPool::Instance()->ReturnAllPooledObjects();
        Frames(1);
    }
};

TEST_F(Shrapnels, ACountMakesThatManyPiecesRoundedUp) {
    struct Case {
        float count;
        int pieces;
    } cases[] = {{0, 0}, {1, 1}, {2.5f, 3}, {12, 12}};
    for (const Case& c : cases) {
        EffectsController::CreateShrapnel(fx_->shrapnelStonePrefab.get(), 100, 100, 4, 50, c.count,
                                          0, 0);
        EXPECT_EQ(Alive(fx_->shrapnelStonePrefab), c.pieces) << c.count;
        for (Shrapnel* s : AliveOf(fx_->shrapnelStonePrefab))
            EXPECT_LE(std::hypot(s->x - 100.0f, s->y - 100.0f), 4.0f + 1e-3f);
        ClearAll();
    }
    EffectsController::CreateShrapnel(static_cast<Shrapnel*>(nullptr), 0, 0, 1, 1, 5, 0, 0);
    EffectsController::CreateStoneShrapnel(100, 100, 3, 4);
    EXPECT_EQ(Alive(fx_->shrapnelStonePrefab), 4);
}

TEST_F(Shrapnels, ACircleFansPiecesEvenlyOnItsRimOpeningUpwards) {
    EffectsController::CreateShrapnelCircle(fx_->shrapnelStonePrefab.get(), 100, 100, 10, 80, 5, 0,
                                            0);
    auto pieces = AliveOf(fx_->shrapnelStonePrefab);
    ASSERT_EQ(pieces.size(), 5u);
    // Five pieces spread over half a turn (0.18 of a half turn each, plus 0.1).
    std::vector<float> angles;
    for (Shrapnel* s : pieces) {
        EXPECT_NEAR(std::hypot(s->x - 100.0f, s->y - 100.0f), 10.0f, 0.05f);
        EXPECT_NEAR(std::hypot(s->xI, s->yI), 80.0f, 0.5f);
        EXPECT_GT(s->y, 99.9f);  // the fan opens up
        angles.push_back(std::atan2(s->y - 100.0f, s->x - 100.0f));
    }
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 3.1415927f / 5.0f, 0.01f);
}

TEST_F(Shrapnels, ManyPiecesRunEverySecondOrThirdFrameWithALongerStep) {
    struct Case {
        int pieces;
        int slice;
    } cases[] = {{256, 1}, {257, 2}, {768, 2}, {769, 3}};
    auto* manager = Effects::ShrapnelManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        EffectsController::CreateShrapnel(fx_->shrapnelStonePrefab.get(), 160, 100, 20, 0,
                                          static_cast<float>(c.pieces), 0, 0);
        Frames(2);  // the count of one frame applies to the next
        EXPECT_EQ(manager->TimeSliceAmount, c.slice) << c.pieces;
        // Over six frames every piece runs 6 / slice times.
        auto pieces = AliveOf(fx_->shrapnelStonePrefab);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
        std::map<Shrapnel*, int> runs;
        std::map<Shrapnel*, float> lastY;
        for (Shrapnel* s : pieces) lastY[s] = s->y;
        for (int f = 0; f < 6; ++f) {
            Frames(1);
            for (Shrapnel* s : pieces) {
                if (s->y != lastY[s]) {
                    ++runs[s];
                    EXPECT_NEAR(s->t, c.slice / 60.0f, 1e-4f);
                }
                lastY[s] = s->y;
            }
        }
        for (Shrapnel* s : pieces) EXPECT_EQ(runs[s], 6 / c.slice) << c.pieces;
        ClearAll();
        Frames(1);
    }
}

}  // namespace
