// A rescue in the first shipped level hands out the next hero of the unlock
// schedule: with four prisoners freed before, the fifth frees Hesparo, and the
// player goes on as him.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "heroes/rescue_vek.hpp"
#include "heroes/roster/hesparo.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "terrain/cage.hpp"

namespace {

// The fixture starts the game flow before any level is loaded. The progress record stays out of it
// until the test hands it over by pointer, so the rescue is counted in this very object.
class HeroRescueUnlock : public level_test::LevelFixture {
  protected:
    HeroUnlockProgress progress;
    void SetUp() override {
        RunSeeds::Fix(4);
        progress.freedVeks = 4;
        progress.unlockedHeroes = {HeroType::Kordath, HeroType::Velkis, HeroType::Tarnuk};
        app::RegisterHeroTemplates(engine_);
        app::InstallGameFlow(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
    }
    // The controller holds a pointer to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override { HeroUnlockController::SetProgress(nullptr); }
};

TEST_F(HeroRescueUnlock, TheFifthRescueGivesHesparo) {
    std::shared_ptr<MapData> record = LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                                      "content/levels/01_first_steps.bytes");
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cages
    record->propaneTankSpawnProbability = 0;
    Load(record);
    engine_.StepFrames(320);  // the countdown passes
    // The player's record from here on: four prisoners freed before.
    HeroUnlockController::SetProgress(&progress);
    Player* player = HeroController::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->character);
    // Without this check the expectations at the end could pass with no rescue at all.
    EXPECT_EQ(player->character->GetComponent<Hesparo>(), nullptr);

    Cage* cage = nullptr;
    // There is no break, so the last cage in the list that holds a prisoner is taken.
    for (const engine::Ref<Cage>& ref : Map::State().cages.Entries())
        if (ref && ref->rescueVek) cage = ref.get();
    ASSERT_NE(cage, nullptr) << "the level has a prisoner";
    // Taken before the collapse, so the prisoner can be followed without going through the cage
    // again.
    engine::Ref<RescueVek> prisoner(cage->rescueVek.get());
    cage->Collapse(0.0f, 0.0f, 1.0f);
    engine_.StepFrames(30);
    ASSERT_TRUE(prisoner);
    // The character is read anew each frame because the rescue changes who the player is; after
    // 600 frames the wait gives up.
    for (int f = 0; f < 600 && !(player->character && player->character->GetComponent<Hesparo>());
         ++f) {
        // On frames 0, 30, 60 and so on the hero is put 4 units left of the prisoner, wherever he
        // has moved; the frames between run undisturbed.
        if (TestMarvadiAnim* hero = player->character.get();
            hero && prisoner && !hero->GetComponent<Hesparo>() && f % 30 == 0) {
            const engine::Vector3 at = prisoner->transform().position();
            hero->SetXY(at.x - 4.0f, at.y);
            hero->SetPosition();
        }
        engine_.Step();
    }
    // 4 + 1: exactly one rescue was counted.
    EXPECT_EQ(progress.freedVeks, 5);
    ASSERT_TRUE(player->character);
    EXPECT_NE(player->character->GetComponent<Hesparo>(), nullptr) << "the player is Hesparo now";
    EXPECT_EQ(player->character->heroType, HeroType::Hesparo);
}

}  // namespace
