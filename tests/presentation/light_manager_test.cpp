// The grid light: daylight bleeds from open sky through background and solid
// cells; the texture repeats its last column and row; the map always covers the
// level it was worked out for.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/engine.hpp"
#include "presentation/weather/light_manager.hpp"

namespace {

struct LightFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    LightManager& light = engine.CreateObject("Lights").AddComponent<LightManager>();

    static LightManager::Grid Grid(int w, int h, std::set<std::pair<int, int>> solid,
                                   bool background) {
        LightManager::Grid g;
        g.width = w;
        g.height = h;
        g.solid = [solid](int i, int j) { return solid.count({i, j}) > 0; };
        g.background = [background](int, int) { return background; };
        return g;
    }
    std::uint8_t Alpha(int x, int y) const { return light.Pixels().At(x, y).a; }
};

TEST_F(LightFixture, AnOpenColumnIsLitThroughout) {
    light.Recalc(Grid(1, 6, {}, false));
    for (int r = 0; r < 6; ++r) {
        EXPECT_GE(light.LightAt(0, r), 4.0f) << r;
        EXPECT_EQ(Alpha(0, 6 - r), 0) << r;
    }
}

TEST_F(LightFixture, ACellDeepInsideSolidGroundStaysNearlyDark) {
    std::set<std::pair<int, int>> solid;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) solid.insert({i, j});
    light.Recalc(Grid(9, 9, solid, true));
    // 0.7 × 255 at no light; the middle keeps almost all of it.
    EXPECT_GE(Alpha(4, 9 - 4), 160);
    EXPECT_LE(Alpha(4, 9 - 4), 179);
    EXPECT_LT(Alpha(0, 9 - 8), Alpha(4, 9 - 4));  // an edge cell gets more light
}

TEST_F(LightFixture, TheTextureRepeatsItsLastColumnAndRow) {
    std::set<std::pair<int, int>> solid{{2, 0}, {2, 1}, {1, 2}};
    light.Recalc(Grid(3, 3, solid, true));
    ASSERT_EQ(light.Pixels().width, 4);
    ASSERT_EQ(light.Pixels().height, 4);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Alpha(3, 3 - r), Alpha(2, 3 - r)) << r;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Alpha(c, 0), Alpha(c, 1)) << c;
    EXPECT_EQ(Alpha(3, 0), 0);  // the corner is not written
}

TEST_F(LightFixture, ALargerLevelGetsAMapAsLargeAsItself) {
    light.Recalc(Grid(4, 3, {}, true));
    light.Recalc(Grid(10, 6, {{9, 5}}, true));
    EXPECT_EQ(light.MapWidth(), 10);
    EXPECT_EQ(light.MapHeight(), 6);
    EXPECT_EQ(light.Pixels().width, 11);
    EXPECT_EQ(light.Pixels().height, 7);
    // The far corner of the new level is worked out like any other cell.
    EXPECT_GT(light.LightAt(9, 5), 0.0f);
}

}  // namespace
