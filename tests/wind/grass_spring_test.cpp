// Grass and other swaying sprites: a push swings the top out, the spring pulls
// it back, and each swing through upright keeps 40 % of the speed until it
// stands still; a push only replaces a weaker sway, and pushes from the left
// count as those from the right.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.hpp"
#include "objects/vegetation.hpp"

namespace {

class GrassSpring : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    WobbleSprite& Sprite(float x = 0.0f, float y = 0.0f) {
        auto& go = engine_.CreateObject("grass");
        go.transform().SetPosition({x, y, 0.0f});
        return go.AddComponent<WobbleSprite>();
    }
};

}  // namespace

TEST_F(GrassSpring, APushOfFiftySwingsOutAndDiesAwayByFortyPercentACrossing) {
    WobbleSprite& w = Sprite();
    w.UpdateWindXI(50.0f);
    std::vector<float> kept;
    float most = 0.0f;
    bool upright = false;
    for (int f = 0; f < 6000 && !upright; ++f) {
        const float before = w.topXOffset;
        w.Step(1.0f / 600);
        most = std::max(most, w.topXOffset);
        if ((w.topXOffset >= 0.0f) != (before >= 0.0f) || (w.windXI == 0 && w.topXOffset == 0))
            kept.push_back(std::abs(w.windXI));
        upright = w.windXI == 0.0f && w.topXOffset == 0.0f;
    }
    EXPECT_NEAR(most, 5.0f, 0.1f) << "the spring swings at 10 radians a second";
    ASSERT_TRUE(upright) << "it came to stand upright";
    const float expected[] = {20.0f, 8.0f, 3.2f, 1.28f, 0.51f, 0.20f};
    ASSERT_GE(kept.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(kept[i], expected[i], 0.03f * expected[i] + 0.01f) << "crossing " << i;
    EXPECT_EQ(kept[6], 0.0f) << "less than 0.1 would remain: it stops";
}

TEST_F(GrassSpring, PushesReplaceOnlyWeakerSwaysAndLeftCountsAsRight) {
    WobbleSprite& w = Sprite(100.0f, 50.0f);
    w.UpdateWindXI(50.0f);
    w.UpdateWindXI(40.0f);
    EXPECT_EQ(w.windXI, 50.0f) << "a weaker push is ignored";
    w.UpdateWindXI(80.0f);
    EXPECT_EQ(w.windXI, 50.0f) << "within 0.3 s of a push a swaying sprite keeps its sway";
    for (int f = 0; f < 20; ++f) w.Step(1.0f / 60);  // a third of a second
    w.windXI = 30.0f;
    w.UpdateWindXI(200.0f);
    EXPECT_EQ(w.windXI, 100.0f) << "no push beyond 100 is taken";

    // A strong push from either side at a point within reach.
    for (float xI : {-350.0f, 350.0f}) {
        WobbleSprite& g = Sprite(100.0f, 50.0f);
        g.UpdateWindXI(100.0f - 10.0f, 52.0f, xI, 0.0f);
        EXPECT_EQ(g.windXI, xI < 0 ? -100.0f : 100.0f) << xI;
    }
    // Up to 16 units over its top still counts; 17 does not.
    WobbleSprite& high = Sprite(100.0f, 50.0f);
    high.UpdateWindXI(100.0f, 50.0f + 16.0f + 16.0f, 60.0f, 0.0f);
    EXPECT_EQ(high.windXI, 60.0f);
    WobbleSprite& higher = Sprite(100.0f, 50.0f);
    higher.UpdateWindXI(100.0f, 50.0f + 16.0f + 17.0f, 60.0f, 0.0f);
    EXPECT_EQ(higher.windXI, 0.0f);
}
