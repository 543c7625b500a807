// What a bot keeps clear of: a fireball of the burning sky, from the moment it
// starts falling far above the map's top, straight over where it lands; an
// enemy's homing rocket that hunts a hero, but not one that goes straight on.

#include <gtest/gtest.h>

#include <optional>

#include "../map/level_fixture.hpp"
#include "players/bot_brain_danger.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_seeking.hpp"
#include "triggers/actions/bombardment_shot.hpp"

namespace {

class BotDangersLevel : public level_test::LevelFixture {};

TEST_F(BotDangersLevel, AFireballFromTheSkyIsFledFromItsStartAboveTheMap) {
    Load(level_test::Draw({
        "..............................",
        "..............................",
        "..............................",
        "##############################",
    }));
    // Aimed at the floor of column 10: it starts 510 above its target, far
    // over the top of this four-row map.
    bombardment_shot::Fire({160.0f, 8.0f, 0.0f}, 0.0f, false, true);
    engine_.StepFrames(2);
    ASSERT_EQ(engine_.FindObjectsOfType<FireballBombardment>().size(), 1u);
    const float standing = 24.0f;
    const std::optional<BotDanger> under = BotDangers::Nearest(170.0f, standing);
    ASSERT_TRUE(under.has_value()) << "a hero ten units beside its line is under it";
    EXPECT_FLOAT_EQ(under->x, 160.0f);
    EXPECT_EQ(BotDangers::WayOut(*under, 170.0f), 1) << "away from its line";
    // A blast of 32 and 41 of fire round it, a hero's half width of 8 and a
    // margin of 16: 97 units off is beyond it.
    EXPECT_FALSE(BotDangers::Nearest(160.0f + 97.0f, standing).has_value());
}

TEST_F(BotDangersLevel, AHomingRocketHuntingAHeroIsFledButNotOneGoingStraightOn) {
    Load(level_test::Draw({
        "..............................",
        "..............................",
        "##############################",
    }));
    // An enemy's rocket flying left, as a mech's battery fires them.
    engine::Ref<RocketSeeking> rocket(
        dynamic_cast<RocketSeeking*>(ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kRocketSeeking), nullptr, 300.0f, 40.0f, -90.0f,
            0.0f, -1, 0.0f, 7)));
    ASSERT_TRUE(rocket);
    const float x = rocket->x, y = rocket->y;
    EXPECT_FALSE(BotDangers::Nearest(x - 40.0f, y).has_value())
        << "with no hero to hunt it keeps its line, which a hero steps off";
    rocket->Target(x - 800.0f, y, 0);
    const std::optional<BotDanger> hunted = BotDangers::Nearest(x - 40.0f, y - 16.0f);
    ASSERT_TRUE(hunted.has_value()) << "hunting a hero, it follows him";
    EXPECT_EQ(BotDangers::WayOut(*hunted, x - 40.0f), -1) << "ahead of it, the way it flies";
    EXPECT_EQ(BotDangers::WayOut(*hunted, x + 20.0f), 1)
        << "once it has passed, back the other way";
    // Its blast of 28 throws units half as far again (42); with a hero's half
    // width of 8 and a margin of 16 the bot runs from 66 off.
    EXPECT_TRUE(BotDangers::Nearest(x - 64.0f, y).has_value());
    EXPECT_FALSE(BotDangers::Nearest(x - 68.0f, y).has_value());
    // Shot down or turned back by a hero, it is his side's.
    rocket->playerNum = 0;
    EXPECT_FALSE(BotDangers::Nearest(x - 40.0f, y).has_value());
}

}  // namespace
