// What a bot keeps clear of: a fireball of the burning sky, from the moment it
// starts falling far above the map's top, straight over where it lands.

#include <gtest/gtest.h>

#include <optional>

#include "../map/level_fixture.hpp"
#include "players/bot_brain_danger.hpp"
#include "projectiles/fireball.hpp"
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

}  // namespace
