// Three scripted bots play "The trap village" through on ten seeds: past the
// ground spikes, over the three bridges, through the mine field, past the
// spring spike and the spike on the floor, to the helicopter at its end.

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

TEST_F(BotsTrapVillage, ThreeBotsWinTheTrapVillageOnTenSeeds) {
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        RunSeeds::Fix(3900 + seed);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/39_the_trap_village.bytes"));
        engine_.StepFrames(2);
        // The traps are there to be met: ground spikes, the mines of the sign,
        // a spring spike and a floor spike, the wall on the roof.
        int ground = 0, floorSpikes = 0;
        for (Spikes* s : engine_.FindObjectsOfType<Spikes>()) ground += !s->barbedWire;
        floorSpikes = static_cast<int>(engine_.FindObjectsOfType<WallSpike>().size());
        EXPECT_EQ(ground, 1);
        EXPECT_EQ(floorSpikes, 1);
        ASSERT_EQ(engine_.FindObjectsOfType<MineFieldSign>().size(), 1u);
        EXPECT_FALSE(engine_.FindObjectsOfType<MineFieldSign>()[0]->plantedMines.empty());
        EXPECT_EQ(engine_.FindObjectsOfType<ProctolSpike>().size(), 1u);
        EXPECT_EQ(engine_.FindObjectsOfType<CrushingWall>().size(), 1u);
        int heroes = 0;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character)
                ++heroes;
        EXPECT_EQ(heroes, 3);
        for (int f = 0; f < 5400 && !GameModeController::IsLevelFinished(); ++f) engine_.Step();
        ASSERT_TRUE(GameModeController::IsLevelFinished());
        EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
        EXPECT_GE(HeroController::GetPlayersOnHelicopterAmount(), 1) << "won at the helicopter";
    }
}

}  // namespace
