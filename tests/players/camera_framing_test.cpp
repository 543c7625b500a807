// What the camera frames once the level is over: a living hero on the
// extraction helicopter draws it up and on to twelve cells right and two up of
// the hero; a hero that died on board does not, and the view holds.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/time.hpp"
#include "players/camera_framing.hpp"
#include "players_fixture.hpp"

namespace {

using players_test::PlayerPeers;

class HelicopterFraming : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(120);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }

    // One framing step of the finished level with the last point at `last`,
    // `since` seconds after the end; the caller's point starts at `pos`.
    engine::Vector3 Frame(engine::Vector3 last, float since, engine::Vector3 pos) {
        return On(0, [&] {
            GameModeController::SetLevelFinished(true);
            HeroCameraFraming::State& s = HeroCameraFraming::S();
            s.lastCameraFollowPos = last;
            s.timeSinceFinish = since;
            EXPECT_TRUE(HeroCameraFraming::GetGetFollowPosition(pos));
            GameModeController::SetLevelFinished(false);
            return pos;
        });
    }
    // Whether the camera may follow the helicopter past the map's right edge.
    bool Victory() {
        return On(0, [] {
            GameModeController::SetLevelFinished(true);
            const bool v = HeroCameraFraming::IsHelicopterVictory();
            GameModeController::SetLevelFinished(false);
            return v;
        });
    }
};

TEST_F(HelicopterFraming, OnlyALivingHeroOnBoardLeadsTheCameraAway) {
    TestMarvadiAnim* hero = HeroOn(0, 0);
    hero->isOnHelicopter = true;
    const engine::Vector3 last{100.0f, 50.0f, 20.0f};
    const float dt = On(0, [] { return engine::Time::deltaTime(); });
    ASSERT_GT(dt, 0.0f);

    // The first half second: the point rises 12 a second from where it was.
    const engine::Vector3 rising = Frame(last, 0.0f, last);
    EXPECT_FLOAT_EQ(rising.y, 50.0f + 12.0f * dt);
    EXPECT_FLOAT_EQ(rising.x, 100.0f);

    // Then it eases toward the hero plus (192, 32) by twice the clamped step.
    const engine::Vector3 at = hero->transform().position();
    const float f = 2.0f * std::min(dt, 0.0333334f);
    const engine::Vector3 easing = Frame(last, 1.0f, last);
    EXPECT_NEAR(easing.x, 100.0f + (at.x + 192.0f - 100.0f) * f, 1e-3f);
    EXPECT_NEAR(easing.y, 50.0f + (at.y + 32.0f - 50.0f) * f, 1e-3f);
    EXPECT_TRUE(Victory());

    // Dead on board: nobody is on the helicopter, and the view keeps its point.
    Kill(0, 0);
    ASSERT_FALSE(PlayerOn(0, 0)->IsAlive());
    hero->isOnHelicopter = true;
    const engine::Vector3 held = Frame(last, 1.0f, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(held.x, last.x);
    EXPECT_EQ(held.y, last.y);
    EXPECT_FALSE(Victory());
}

}  // namespace
