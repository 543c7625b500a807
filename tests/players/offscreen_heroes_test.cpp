// While the triggers (a camera move, the helicopter boss) say so, the game's
// own world tells a hero's owner to gib him once he falls 30 behind the left
// of the screen; otherwise he waits there for the camera.

#include "players_fixture.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

using players_test::PlayerPeers;

class OffscreenHeroes : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel({"..............................", "..X...........................",
                    "##############################"},
                   1);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(120);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }
    void TearDown() override {
        On(0, [] {
            TriggerManager::SetDestroyOffscreenPlayers(false);
            return 0;
        });
    }
};

TEST_F(OffscreenHeroes, AHeroLeftBehindTheScreenIsGibbedOnlyWhileTheTriggersSaySo) {
    for (bool destroy : {false, true}) {
        engine::Ref<TestMarvadiAnim> hero(HeroOn(0, 0));
        ASSERT_TRUE(hero);
        On(0, [&] {
            hero->SetXY(hero->screenMinX - 40.0f, hero->y);
            hero->SetPosition();
            TriggerManager::SetDestroyOffscreenPlayers(destroy);
            return 0;
        });
        peers.Step(1);
        EXPECT_EQ(!hero || hero->health <= 0, destroy) << "destroy " << destroy;
    }
}

}  // namespace
