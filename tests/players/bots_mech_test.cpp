// A bot that plays the mechs' level alone meets the walking mech on its way:
// it stands off the mech on its own side and shoots it down rather than
// walking on under its feet.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "players/bot_brain.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "vehicles/mech.hpp"

namespace {

class BotMeetsMech : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{false, 1});
    }
    TestMarvadiAnim* Bot() {
        Player* p = HeroController::GetPlayer(0);
        return p != nullptr ? p->character.get() : nullptr;
    }
};

TEST_F(BotMeetsMech, TheLeadingBotStandsOffTheMechAndShootsItDown) {
    RunSeeds::Fix(2025);
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                         "content/levels/25_the_mechs.bytes"));
    engine_.StepFrames(2);
    auto mechs = engine_.FindObjectsOfType<Mech>();
    ASSERT_EQ(mechs.size(), 1u);
    Mech& mech = *mechs.front();
    ASSERT_NE(Bot(), nullptr);
    ASSERT_LT(Bot()->x, mech.x) << "the bot starts left of the mech";
    bool passedItAlive = false, stoodOff = false;
    for (int f = 0; f < 60 * 30 && mech.health > 0; ++f) {
        engine_.Step();
        TestMarvadiAnim* hero = Bot();
        if (hero == nullptr || !hero->IsAlive()) continue;
        passedItAlive |= hero->x > mech.x;
        stoodOff |= std::abs(mech.x - BotBrain::kMechStandOff - hero->x) <= 16.0f;
    }
    EXPECT_FALSE(passedItAlive) << "it does not walk on under the mech";
    EXPECT_TRUE(stoodOff) << "it stands the mech's stand-off away on its own side";
    ASSERT_LE(mech.health, 0) << "the bot's shots bring the mech down";
}

}  // namespace
