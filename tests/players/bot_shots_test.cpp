// A bot that sees an enemy's shot about to hit it gets out of its way: it
// jumps a shot that comes at its legs, its middle or its head just in time for
// the shot to pass under its feet, and lets a shot that passes over its head
// go by on the ground. With a step down behind it, it steps back under the
// shot's line instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/mook.hpp"
#include "players/bot_brain_shots.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

// The keyboard's hero stands still on flat ground with a bot behind it; a
// soldier stands far off on the bot's side.
class BotShotsLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(4242);
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
    }
    void Start(const std::vector<std::string>& rows) {
        std::shared_ptr<MapData> record = level_test::Draw(rows);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
        Load(record);
    }
    static TestMarvadiAnim* Hero(int slot) {
        Player* p = HeroController::GetPlayer(slot);
        return p != nullptr ? p->character.get() : nullptr;
    }
};

const std::vector<std::string> kFlat = {
    "................................................",
    "................................................",
    "................................................",
    "M...................X.X.........................",
    "################################################",
};

struct ShotHeight {
    const char* what;
    // Over the bot's feet. A soldier's bullet hits a hero whose feet are
    // within 3 above it and 19 below it (a box of 8 each way round a point 8
    // over the feet, with half the bullet's size of 6 more); lower than 6, it
    // meets the ground.
    float height;
    bool jumps;
};

class BotShotsHeights : public BotShotsLevel, public testing::WithParamInterface<ShotHeight> {};

TEST_P(BotShotsHeights, TheBotKeepsOutOfASoldiersShot) {
    Start(kFlat);
    // The countdown, the bot walking to its place behind the still leader.
    for (int f = 0; f < 60 * 4; ++f) engine_.Step();
    const engine::Ref<TestMarvadiAnim> bot(Hero(1));
    ASSERT_TRUE(bot);
    ASSERT_TRUE(HeroController::GetPlayer(1)->UsingBotBrain());
    ASSERT_LT(bot->x, Hero(0)->x) << "the bot stands on the soldier's side of its leader";
    ASSERT_TRUE(bot->IsOnGround());
    Mook* soldier = engine_.FindObjectOfType<Mook>();
    ASSERT_NE(soldier, nullptr);
    // He fires his gun from 160 off (his bullet lives 0.8 s, at 250 a second), out of the bot's
    // reach, at the height asked.
    const float floor = bot->y;
    const int health = bot->health;
    soldier->FireWeapon(bot->x - 160.0f, floor + GetParam().height, 250.0f, 0.0f);
    const auto& shots = Map::State().projectiles;
    ASSERT_EQ(shots.Count(), 1u);
    const engine::Ref<Projectile> shot = shots[0];
    float highest = floor;
    bool passed = false;
    for (int f = 0; f < 90 && bot && bot->health == health; ++f) {
        engine_.Step();
        if (bot) highest = std::max(highest, bot->y);
        passed |= shot && bot && shot->x > bot->x;
    }
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->health, health) << GetParam().what << ": the shot hit the bot";
    EXPECT_TRUE(passed) << "the shot flew on past the bot (to its leader)";
    if (GetParam().jumps)
        EXPECT_GT(highest, floor + 12.0f) << "it jumped the shot";
    else
        EXPECT_LT(highest, floor + 1.0f) << "it stayed on the ground";
}

INSTANTIATE_TEST_SUITE_P(
    ShotsOnFlatGround, BotShotsHeights,
    testing::Values(ShotHeight{"at its legs", 6.0f, true},
                    ShotHeight{"at its middle, as a soldier fires on its level", 8.0f, true},
                    ShotHeight{"at its head", 18.0f, true},
                    ShotHeight{"just over its head", 21.0f, false}),
    [](const testing::TestParamInfo<ShotHeight>& info) {
        return std::string(info.index == 0   ? "Legs"
                           : info.index == 1 ? "Middle"
                           : info.index == 2 ? "Head"
                                             : "OverTheHead");
    });

// The edge a hero stands on is his cover from a shot at him: one column behind
// him (away from the shooter) the ground lies lower, and down there the shot
// passes over his head, when he can walk the cell and drop before it comes.
TEST_F(BotShotsLevel, AStepDownRightBehindTheHeroIsCover) {
    Start({
        "................................................",
        "................................................",
        "..X.X...........................................",
        "####################..#########.################",
        "#####################.#########.################",
        "###############################.################",
        "###############################.################",
    });
    engine_.Step();
    TestMarvadiAnim* hero = Hero(0);
    ASSERT_NE(hero, nullptr);
    // On the top floor, whose surface is 56 up. Column 20 (312 to 328) is a
    // step of one cell down, column 21 (328 to 344) of two; column 31 a pit
    // to the level's bottom.
    const float floor = 56.0f;
    struct Case {
        const char* what;
        float x;
        int from;
        float height, arrival;
        std::optional<float> cover;
    } cases[] = {
        {"a soldier's shot at his middle, a step down behind", 304.0f, -1, 8.0f, 0.5f, 320.0f},
        {"the same shot from the other side", 304.0f, 1, 8.0f, 0.5f, std::nullopt},
        // His feet past the edge (12 on) from 25 a second, gaining twice his
        // run speed of 110 a second, take 0.236 s; a fall of 16 under gravity
        // of 1100 0.171 s; with a margin of 0.05.
        {"a shot that comes before he is down", 304.0f, -1, 8.0f, 0.45f, std::nullopt},
        // His feet 6 from the edge take 0.146 s, two cells down 0.241 s.
        {"at the edge, two steps down, in time", 346.0f, 1, 8.0f, 0.45f, 336.0f},
        {"two steps down, too late", 346.0f, 1, 8.0f, 0.4f, std::nullopt},
        {"a pit", 512.0f, 1, 8.0f, 0.5f, std::nullopt},
    };
    for (const Case& c : cases) {
        hero->SetXY(c.x, floor);
        const std::optional<float> cover =
            BotShots::Cover(*hero, ShotComing{c.arrival, c.arrival + 0.1f, c.height, c.from, 6.0f});
        EXPECT_EQ(cover, c.cover) << c.what;
    }
}

// With a step down right behind it, away from the soldier, the bot steps back
// down under the edge it stood on and lets the shot pass over its head; then
// it climbs back to its place. Its leader stands between it and the shot, out
// of the shot's reach for the test (a shot passes through a hero who cannot be
// hurt).
TEST_F(BotShotsLevel, TheBotStepsBackDownUnderTheEdge) {
    Start({
        "................................................................",
        "................................................................",
        "..X.X...........................................................",
        "#######################.########################################",
        "################################################################",
    });
    for (int f = 0; f < 60 * 2; ++f) engine_.Step();
    TestMarvadiAnim* leader = Hero(0);
    const engine::Ref<TestMarvadiAnim> bot(Hero(1));
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(bot);
    // The floor's surface is 24 up; column 23 is a step of one cell down.
    const float floor = 24.0f;
    leader->SetXY(408.0f, floor);
    leader->SetPosition();
    leader->SetInvulnerable(60.0f, false, false);
    for (int f = 0; f < 60 * 5; ++f) engine_.Step();
    ASSERT_NEAR(bot->x, 384.0f, 6.0f) << "the bot stands 24 behind its leader, by the step";
    ASSERT_FLOAT_EQ(bot->y, floor);
    // A soldier's bullet from 160 off, as he fires it on his level.
    ProjectileController::SpawnProjectileLocally(
        engine_.Template(projectile_templates::kMookBullet), nullptr, bot->x + 160.0f, floor + 8.0f,
        -250.0f, 0.0f, -1);
    ASSERT_EQ(Map::State().projectiles.Count(), 1u);
    const engine::Ref<Projectile> shot = Map::State().projectiles[0];
    const int health = bot->health;
    float lowest = floor;
    bool passed = false;
    for (int f = 0; f < 60 && bot->health == health; ++f) {
        engine_.Step();
        lowest = std::min(lowest, bot->y);
        passed |= shot && shot->x < bot->x;
    }
    EXPECT_EQ(bot->health, health) << "the shot hit the bot";
    EXPECT_TRUE(passed) << "the shot flew on over the bot";
    EXPECT_LE(lowest, floor - 16.0f) << "it stepped down";
    for (int f = 0; f < 60 * 3; ++f) engine_.Step();
    EXPECT_FLOAT_EQ(bot->y, floor) << "back up at its place";
    EXPECT_NEAR(bot->x, 384.0f, 6.0f);
}

}  // namespace
