// Bots alone play a shipped level through the game's own level loop, from the
// start (out of the spawn points' empty cages where a level has them) to the
// extraction helicopter at its end.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_file.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/cage.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

class BotsPlay : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        // The same run every time: the looks and shots' seeds come from one stream.
        RunSeeds::Fix(1912);
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{false, 3});
    }
    // The spawn points' cages stand empty: no prisoner to free in them.
    static bool StartCaged() {
        for (const engine::Ref<Cage>& ref : Map::State().cages.Entries())
            if (ref && !ref->rescueVek) return true;
        return false;
    }
};

TEST_F(BotsPlay, ThreeBotsPlayAShippedLevelToTheHelicopter) {
    struct Case {
        const char* file;
        bool startCages;
    } cases[] = {{"01_first_steps.bytes", false},
                 {"06_the_way_out.bytes", true},
                 {"06_the_way_out.bytes", false},
                 {"08_village.bytes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::shared_ptr<MapData> record =
            LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / c.file);
        // The level may leave the spawn points' look to chance: here they stand
        // in their empty cages, or not, for sure.
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = c.startCages ? 0 : 1;
        Load(record);
        engine_.StepFrames(2);
        int heroes = 0;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character) {
                ++heroes;
                EXPECT_TRUE(player->UsingBotBrain());
            }
        EXPECT_EQ(heroes, 3);
        if (c.startCages) {
            EXPECT_TRUE(StartCaged()) << "the heroes start caged";
        }
        // A minute of play at most; the bots take well under it.
        for (int f = 0; f < 3600 && !GameModeController::IsLevelFinished(); ++f) engine_.Step();
        ASSERT_TRUE(GameModeController::IsLevelFinished());
        EXPECT_EQ(GameModeController::GetLevelResult(), LevelResult::Success);
        EXPECT_GE(HeroController::GetPlayersOnHelicopterAmount(), 1) << "won at the helicopter";
    }
}

// The bot that leads frees the prisoners near its way: it goes to the cage,
// on whichever side of the spawn points it stands, and shoots it open.
TEST_F(BotsPlay, TheLeadingBotShootsNearbyCagesOpen) {
    const std::vector<std::vector<std::string>> levels = {
        {
            "................................",
            "................................",
            "................................",
            "..X.X.X.............C...........",
            "################################",
        },
        {
            "................................",
            "................................",
            "................................",
            "...C.........X.X.X..............",
            "################################",
        },
    };
    for (const auto& rows : levels) {
        SCOPED_TRACE(rows[3]);
        std::shared_ptr<MapData> record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cages
        Load(record);
        engine_.StepFrames(2);
        RescueVek* prisoner = nullptr;
        for (const engine::Ref<Cage>& ref : Map::State().cages.Entries())
            if (ref && ref->rescueVek) prisoner = ref->rescueVek.get();
        ASSERT_NE(prisoner, nullptr);
        for (int f = 0; f < 1200 && !prisoner->freed; ++f) engine_.Step();
        EXPECT_TRUE(prisoner->freed) << "the cage held";
    }
}

}  // namespace
