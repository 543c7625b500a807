// Three scripted bots play "The trap village" through on ten seeds: past the
// ground spikes, over the three bridges, through the mine field, past the
// spring spike and the spike on the floor, to the helicopter at its end. They
// play "The village" the same way, whose way out holds the same traps.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/proctol_spike.hpp"
#include "objects/spikes.hpp"
#include "objects/wall_spike.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/crushing_wall.hpp"
#include "units/character_controller.hpp"

namespace {

class BotsTrapVillage : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{false, 3});
    }
};

// Three heroes stand in the level, and its traps are there to be met: ground
// spikes, the mines of the sign, a spring spike and a floor spike, the wall on
// the roof.
void ExpectTheTrapsAndThreeHeroes(engine::Engine& e) {
    int ground = 0;
    for (Spikes* s : e.FindObjectsOfType<Spikes>()) ground += !s->barbedWire;
    EXPECT_EQ(ground, 1);
    EXPECT_EQ(e.FindObjectsOfType<WallSpike>().size(), 1u);
    ASSERT_EQ(e.FindObjectsOfType<MineFieldSign>().size(), 1u);
    EXPECT_FALSE(e.FindObjectsOfType<MineFieldSign>()[0]->plantedMines.empty());
    EXPECT_EQ(e.FindObjectsOfType<ProctolSpike>().size(), 1u);
    EXPECT_EQ(e.FindObjectsOfType<CrushingWall>().size(), 1u);
    int heroes = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = HeroController::GetPlayer(p); player && player->character) ++heroes;
    EXPECT_EQ(heroes, 3);
}

TEST_F(BotsTrapVillage, ThreeBotsWinTheTrapVillageAndTheVillageOnTenSeedsEach) {
    const struct {
        const char* file;
        int seeds;
    } levels[] = {{"39_the_trap_village.bytes", 3900}, {"08_village.bytes", 800}};
    for (const auto& level : levels)
        for (int seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(level.file);
            SCOPED_TRACE(seed);
            RunSeeds::Fix(level.seeds + seed);
            Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                                 level.file));
            engine_.StepFrames(2);
            ExpectTheTrapsAndThreeHeroes(engine_);
            for (int f = 0; f < 5400 && !GameModeController::IsLevelFinished(); ++f) engine_.Step();
            ASSERT_TRUE(GameModeController::IsLevelFinished());
            EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
            EXPECT_GE(HeroController::GetPlayersOnHelicopterAmount(), 1) << "won at the helicopter";
        }
}

}  // namespace
