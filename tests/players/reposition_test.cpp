// When a hero stuck below the screen may be put back on it: never in an
// explosion run, never while a player's steered projectile leads the camera,
// and after either only once the shared 0.6 s delay has run out.

#include "players/camera_framing.hpp"
#include "players_fixture.hpp"
#include "units/unit_world.hpp"

namespace {

using players_test::PlayerPeers;

class Reposition : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel({"..........", "..X.......", "##########"}, 1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(120);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }
};

TEST_F(Reposition, TheCameraFramingDecidesWhenAHeroBelowTheScreenComesBack) {
    TestMarvadiAnim* hero = HeroOn(0, 0);
    On(0, [&] {
        UnitWorld& world = UnitWorld::Current();
        HeroCameraFraming::Tick(1.0f);
        EXPECT_TRUE(world.CanLookForReposition());

        GameModeController::SetGameMode(GameMode::ExplosionRun);
        EXPECT_FALSE(world.CanLookForReposition()) << "never in an explosion run";
        GameModeController::SetGameMode(GameMode::Campaign);
        EXPECT_FALSE(world.CanLookForReposition()) << "the delay set by the last refusal";
        HeroCameraFraming::Tick(0.5f);
        EXPECT_FALSE(world.CanLookForReposition());
        HeroCameraFraming::Tick(0.2f);
        EXPECT_TRUE(world.CanLookForReposition());

        HeroCameraFraming::AddTemporaryPlayerTarget(0, &hero->transform());
        EXPECT_FALSE(world.CanLookForReposition()) << "a steered projectile leads the camera";
        HeroCameraFraming::RemoveTemporaryPlayerTarget(0);
        HeroCameraFraming::Tick(0.7f);
        EXPECT_TRUE(world.CanLookForReposition());
        return 0;
    });
}

}  // namespace
