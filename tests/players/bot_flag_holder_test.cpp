// A bot that plays a level alone walks to its last checkpoint; while the enemy
// general holds that flag shut, the bot that has come within 48 of it turns on
// him, even with its back to him, shoots him down and then takes the flag.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook_general.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

class BotFlagHolder : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(1912);
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{false, 1});
    }
};

// The bot starts between the general and the flag, within 48 of the flag and
// facing it: the general is behind it, and nothing in front of it draws its
// fire.
TEST_F(BotFlagHolder, ABotAtTheBlockedLastFlagTurnsOnTheGeneralBehindIt) {
    std::shared_ptr<MapData> record = level_test::Draw({
        "................................................",
        "................................................",
        "................................................",
        ".......EX.P.....................................",
        "################################################",
    });
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    Load(record);
    // The first frame puts the hero down facing the flag; the bot turns from
    // the next one on.
    engine_.Step();
    Player* player = HeroController::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->UsingBotBrain());
    const engine::Ref<TestMarvadiAnim> bot(player->character.get());
    ASSERT_TRUE(bot);
    const engine::Ref<MookGeneral> general(engine_.FindObjectOfType<MookGeneral>());
    ASSERT_TRUE(general);
    const engine::Ref<CheckPoint> flag(engine_.FindObjectOfType<CheckPoint>());
    ASSERT_TRUE(flag);
    ASSERT_TRUE(flag->isFinal) << "the general stands by it";
    ASSERT_TRUE(flag->IsBlockedByUnit());
    ASSERT_LT(general->x, bot->x);
    ASSERT_LT(bot->x, flag->x);
    ASSERT_LE(flag->x - bot->x, 48.0f);
    EXPECT_GT(bot->Direction(), 0) << "it faces the flag, its back to him";

    // Ten seconds at the flag: the general falls and the bot takes the flag.
    for (int f = 0; f < 60 * 10 && !flag->activated; ++f) engine_.Step();
    EXPECT_TRUE(!general || general->health <= 0) << "he still holds the flag";
    EXPECT_TRUE(flag->activated);
    ASSERT_TRUE(bot);
    EXPECT_GT(bot->health, 0);
}

}  // namespace
