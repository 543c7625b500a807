// Backdrop buildings put together when they start: floors and a roof stacked
// by their pixel heights on a base, a tower's supports stacked from the ground
// to its height (never more than 32), and lit windows that blink on, off and on
// before they stay lit.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/random/effects_random.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "presentation/backdrop/building_builders.hpp"

namespace {

struct BuildingFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};

    // A template that is one quad `height` pixels high.
    void Piece(const std::string& name, float height) {
        engine.RegisterTemplate(name, [height](engine::GameObject& go) {
            go.AddComponent<engine::SpriteSM>().Setup(64, height, {0, height}, {64, height});
        });
    }
    engine::GameObject& Base(float x, float y, float height) {
        auto& go = engine.CreateObject("Base");
        go.transform().SetPosition({x, y, 8});
        go.AddComponent<engine::SpriteSM>().Setup(64, height, {0, height}, {64, height});
        return go;
    }
};

TEST_F(BuildingFixture, FloorsAndARoofStackOnTheBaseByTheirPixelHeights) {
    Piece("Floor", 24);
    Piece("Roof", 10);
    auto& go = Base(100, 50, 16);
    auto& b = go.AddComponent<ParalaxBuildingBuilder>();
    b.buildingMiddles = {"Floor"};
    b.buildingTops = {"Roof"};
    b.minMiddleCount = 1;
    b.maxMiddleCount = 2;  // always exactly one floor
    engine.Step();
    ASSERT_EQ(b.Pieces().size(), 2u);
    engine::GameObject* floor = b.Pieces()[0].get();
    engine::GameObject* roof = b.Pieces()[1].get();
    ASSERT_TRUE(floor && roof);
    EXPECT_FLOAT_EQ(floor->transform().position().y, 66.0f);  // 50 + the base's 16
    EXPECT_FLOAT_EQ(roof->transform().position().y, 90.0f);   // and the floor's 24
    EXPECT_FLOAT_EQ(roof->transform().position().x, 100.0f);
    EXPECT_EQ(roof->transform().parent(), &go.transform());
}

TEST_F(BuildingFixture, ADefaultBuildingHasOneToSixFloors) {
    Piece("Floor", 20);
    Piece("Roof", 20);
    std::set<std::size_t> counts;
    for (int i = 0; i < 80; ++i) {
        auto& b = Base(0, 0, 20).AddComponent<ParalaxBuildingBuilder>();
        b.buildingMiddles = {"Floor"};
        b.buildingTops = {"Roof"};
        engine.Step();
        counts.insert(b.Pieces().size() - 1);
    }
    EXPECT_EQ(*counts.begin(), 1u);
    EXPECT_EQ(*counts.rbegin(), 6u);
}

TEST_F(BuildingFixture, SupportsStackFromTheGroundToTheObjectsHeight) {
    Piece("Strut", 20);
    Piece("Flat", 0);
    struct Case {
        float height;
        const char* piece;
        std::size_t pieces;
    };
    // 60 high: pieces at 0, 20 and 40; 50 high: the third reaches past it;
    // at or below the ground nothing; a flat piece is stopped at 32.
    for (const Case& c : {Case{60, "Strut", 3}, Case{50, "Strut", 3}, Case{0, "Strut", 0},
                          Case{-20, "Strut", 0}, Case{5, "Flat", 32}}) {
        auto& ground = engine.CreateObject("Ground");
        ground.transform().SetPosition({10, 100, 8});
        auto& tower = ground.CreateChild("Tower");
        tower.transform().SetLocalPosition({0, c.height, 0});
        auto& s = tower.AddComponent<ParallaxStructureBuilder>();
        s.structurePieces = {c.piece};
        engine.Step();
        ASSERT_EQ(s.Pieces().size(), c.pieces) << c.height << " " << c.piece;
        for (std::size_t i = 0; i < s.Pieces().size() && c.piece == std::string("Strut"); ++i)
            EXPECT_FLOAT_EQ(s.Pieces()[i]->transform().position().y,
                            100.0f + 20.0f * static_cast<float>(i))
                << c.height;
    }
}

struct WindowFixture : BuildingFixture {
    ParalaxBuildingWindowsFlicker* flicker = nullptr;
    std::vector<engine::GameObject*> panes;
    void Make(int windows) {
        auto& go = engine.CreateObject("Floor");
        flicker = &go.AddComponent<ParalaxBuildingWindowsFlicker>();
        for (int i = 0; i < windows; ++i) {
            panes.push_back(&go.CreateChild("Window"));
            flicker->windows.emplace_back(panes.back());
        }
    }
    int Lit() const {
        int n = 0;
        for (auto* p : panes) n += p->activeSelf();
        return n;
    }
};

TEST_F(WindowFixture, AtStartAtMostAQuarterOfTheWindowsAreLit) {
    // Twelve windows: R(0, 3) picks, so 0 to 2 lit, and some floors have one.
    int most = 0, floorsLit = 0;
    for (int floor = 0; floor < 40; ++floor) {
        panes.clear();
        Make(12);
        engine.Step();
        most = std::max(most, Lit());
        floorsLit += Lit() > 0;
        flicker->SetEnabled(false);
    }
    EXPECT_LE(most, 2);
    EXPECT_GT(floorsLit, 0);
}

TEST_F(WindowFixture, ABlinkingWindowStaysDarkUntilPointTwoThenGoesOnOffAndOn) {
    Make(4);
    engine.Step();
    // Keep the random switching out of the way and start a blink of 0.5 s.
    flicker->turnOnCounter = flicker->turnOffCounter = -1000.0f;
    for (auto* p : panes) p->SetActive(false);
    flicker->currentWindow = 2;
    flicker->flickerCounter = 0.5f;
    std::vector<bool> seen;
    while (flicker->flickerCounter > 0.0f) {
        const float before = flicker->flickerCounter;
        engine.Step();
        if (before - 1.0f / 60.0f > 0.2f) {
            EXPECT_FALSE(panes[2]->activeSelf()) << before;
        }
        if (seen.empty() || seen.back() != panes[2]->activeSelf())
            seen.push_back(panes[2]->activeSelf());
    }
    EXPECT_TRUE(panes[2]->activeSelf());
    EXPECT_EQ(flicker->currentWindow, -1);
    // Dark, on at 0.2, off at 0.1, on at 0 (the extra taken at a crossing is
    // less than the 0.1 between crossings, so each phase shows).
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Lit(), 1);
}

}  // namespace
