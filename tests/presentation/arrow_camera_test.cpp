// The off-screen arrows: where an arrow stands on the screen's edge and how it
// turns, and, in a shipped level played headless, when the rescue arrow shows
// toward a caged hero, and the falling boss's pulsing triangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../players/players_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "presentation/arrows/arrow_camera.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/cage.hpp"
#include "test_support.hpp"

namespace {

// Turns compared on the circle.
float Turn(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

TEST(ArrowPlacement, ArrowsStandFortyFivePixelsInsideTheEdgeTowardTheTarget) {
    struct Case {
        const char* what;
        float dx, dy;
        float px, py, degrees;
    };
    // A 1280 × 720 screen: the frame runs at x 45 and 1235, y 45 and 675.
    for (const Case& c :
         {Case{"right", 100, 0, 1235, 360, -45}, Case{"up and right", 100, 100, 955, 675, 0},
          Case{"left", -100, 0, 45, 360, 135}, Case{"down", 0, -100, 640, 45, 225},
          Case{"up", 0, 100, 640, 675, 45},
          Case{"far left, a little down", -1000, -100, 45, 300.5f, -219.2894f}}) {
        SCOPED_TRACE(c.what);
        const auto at = ArrowCamera::Place(c.dx, c.dy, 1280, 720);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->pixel.x, c.px, 0.01f);
        EXPECT_NEAR(at->pixel.y, c.py, 0.01f);
        EXPECT_NEAR(Turn(at->degrees), Turn(c.degrees), 0.01f);
    }
    // A target at the middle crosses neither line: no arrow.
    EXPECT_FALSE(ArrowCamera::Place(0, 0, 1280, 720).has_value());
}

TEST(ArrowPlacement, SegmentsThatDoNotCrossLeaveTheHitAlone) {
    engine::Vector2 hit{7, 7};
    // Parallel.
    EXPECT_FALSE(ArrowCamera::FindIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1}, hit));
    // The lines cross, but beyond the end of the first segment.
    EXPECT_FALSE(ArrowCamera::FindIntersect({0, 0}, {1, 0}, {5, -1}, {5, 1}, hit));
    EXPECT_FLOAT_EQ(hit.x, 7.0f);
    EXPECT_FLOAT_EQ(hit.y, 7.0f);
    ASSERT_TRUE(ArrowCamera::FindIntersect({0, 0}, {10, 0}, {5, -1}, {5, 1}, hit));
    EXPECT_FLOAT_EQ(hit.x, 5.0f);
    EXPECT_FLOAT_EQ(hit.y, 0.0f);
}

// One peer playing alone on a long floor, a caged hero to its right, off
// screen (the view ends at x 454) but within the live area 256 beyond it.
struct RescueArrow : players_test::PlayerPeers {
    void SetUp() override { Start(36); }
    void Start(int cageColumn) {
        std::string cells(64, '.');
        cells[2] = 'X';
        cells[static_cast<std::size_t>(cageColumn)] = 'C';
        StartLevel({std::string(64, '.'), std::string(64, '.'), cells, std::string(64, '#')}, 1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(300);  // the countdown
    }
    void Seconds(float s) { peers.Step(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::GameObject* Arrow() {
        return On(0, [] {
            ArrowCamera* a = ArrowCamera::Instance();
            return a ? a->arrowPlayer1.get() : nullptr;
        });
    }
    bool ArrowShown() {
        engine::GameObject* a = Arrow();
        return a && a->activeSelf();
    }
    // Some caged hero lies off screen.
    bool PrisonerOffScreen() {
        return On(0, [] {
            for (const engine::Ref<Cage>& c : Map::State().cages.Entries())
                if (c && c->rescueVek &&
                    !SortOfFollow::IsItSortOfVisible(c->rescueVek->transform().position()))
                    return true;
            return false;
        });
    }
    void Lives(int n) {
        On(0, [&] { HeroController::SetLives(0, n); });
    }
};

TEST_F(RescueArrow, AloneOnTheLastLifeTheArrowShowsTwoSecondsAfterTheFirstHalfMinute) {
    ASSERT_NE(Arrow(), nullptr);
    ASSERT_TRUE(PrisonerOffScreen());
    Lives(2);
    Seconds(33.0f);
    EXPECT_FALSE(ArrowShown()) << "two lives need no rescue";
    Lives(1);
    Seconds(1.5f);
    EXPECT_FALSE(ArrowShown()) << "the need must last two seconds first";
    Seconds(1.0f);
    ASSERT_TRUE(ArrowShown());
    // It stands on the right of the frame 45 pixels inside the screen's edge,
    // pointing right and a little down toward the caged hero on the floor.
    On(0, [&] {
        engine::Camera* cam = CameraController::MainCam();
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 px = cam->WorldToScreenPoint(Arrow()->transform().position());
        EXPECT_NEAR(px.x, static_cast<float>(cam->pixelWidth() - 45), 1.5f);
        EXPECT_LT(px.y, static_cast<float>(cam->pixelHeight()) / 2);
    });
}

TEST_F(RescueArrow, APrisonerWithinTwentyEightUnitsOfTheEdgeCountsAsSeen) {
    Lives(1);
    Seconds(33.0f);
    ASSERT_TRUE(ArrowShown());
    // The cage is moved so that its prisoner stands that far beyond the edge.
    const auto prisonerTo = [&](float beyondRightEdge) {
        On(0, [&] {
            for (const engine::Ref<Cage>& c : Map::State().cages.Entries()) {
                if (!c || !c->rescueVek) continue;
                engine::Vector3 p = c->transform().position();
                p.x +=
                    SortOfFollow::maxX() + beyondRightEdge - c->rescueVek->transform().position().x;
                c->transform().SetPosition(p);
            }
        });
        Seconds(0.1f);
    };
    prisonerTo(20.0f);
    EXPECT_FALSE(ArrowShown());
    prisonerTo(40.0f);
    EXPECT_TRUE(ArrowShown());
}

// A caged hero beyond the live area is switched off with his cage, and the
// search for the nearest prisoner passes over him: no arrow points his way.
struct FarRescueArrow : RescueArrow {
    void SetUp() override { Start(60); }
};

TEST_F(FarRescueArrow, APrisonerSwitchedOffWithHisCageGetsNoArrow) {
    ASSERT_TRUE(PrisonerOffScreen());
    Lives(1);
    Seconds(35.0f);
    EXPECT_FALSE(ArrowShown());
}

// While the boss falls its arrow shows the falling triangle, whose alpha
// pulses as 1 - ((sin(t x 1) + 1) / 2) x 0.2 with t the seconds it has fallen:
// between 0.8 and 1. The boss must say so every frame: a frame without its
// word shows the pointer again.
TEST_F(RescueArrow, AFallingBossesArrowPulsesItsTriangleBetweenPointEightAndOne) {
    Lives(2);  // no rescue arrow
    On(0, [&] {
        ArrowCamera* a = ArrowCamera::Instance();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->arrowBoss && a->arrowBossPointer);
        // This fixture loads no sprite sheets: the falling picture gets a
        // plain quad of its own.
        if (!a->arrowBossTriangle) {
            engine::Transform* falling = a->arrowBoss->transform().Find("Falling");
            ASSERT_NE(falling, nullptr);
            a->arrowBossTriangle = &falling->gameObject().AddComponent<engine::SpriteSM>();
        }
        // The boss stands far to the right, off screen.
        engine::GameObject& boss = engine::Engine::Current().CreateObject("Boss");
        boss.transform().SetPosition({SortOfFollow::maxX() + 600.0f, 40.0f, 0.0f});
        a->SetArrowBoss(&boss);
    });
    const auto triangle = [&] {
        return On(0, [] { return ArrowCamera::Instance()->arrowBossTriangle.get(); });
    };
    const auto pointerShown = [&] {
        return On(0, [] { return ArrowCamera::Instance()->arrowBossPointer->activeSelf(); });
    };
    peers.Step(1);
    EXPECT_TRUE(pointerShown());
    EXPECT_FALSE(triangle()->gameObject().activeSelf());
    EXPECT_TRUE(On(0, [] { return ArrowCamera::Instance()->arrowBoss->activeSelf(); }));

    double fallen = 0.0;
    float lowest = 2.0f, highest = -1.0f;
    for (int frame = 1; frame <= 60 * 7; ++frame) {
        On(0, [] { ArrowCamera::SetBossIsFalling(); });
        peers.Step(1);
        fallen += On(0, [] { return static_cast<double>(engine::Time::deltaTime()); });
        ASSERT_FALSE(pointerShown()) << "frame " << frame;
        ASSERT_TRUE(triangle()->gameObject().activeSelf()) << "frame " << frame;
        const float alpha = triangle()->color().a;
        EXPECT_NEAR(alpha, 1.0 - ((std::sin(fallen) + 1.0) / 2.0) * 0.2, 1e-4) << "frame " << frame;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    // Seven seconds hold a whole swing of the pulse.
    EXPECT_NEAR(lowest, 0.8f, 1e-3f);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);

    peers.Step(1);  // no word from the boss
    EXPECT_TRUE(pointerShown());
    EXPECT_FALSE(triangle()->gameObject().activeSelf());
}

}  // namespace
