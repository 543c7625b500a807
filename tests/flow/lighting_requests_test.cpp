// The game's requests to the keyboard lights: a menu asks for Menu, a won
// level for Victory and a lost one for Dark, a strong camera shake for a flash
// of 0.05 s.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "flow/level_flow.hpp"
#include "menus/menu.hpp"
#include "persistence/lighting_requests.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {

using Lights = AlienFXControllerManaged;
using Mode = Lights::LightEffectsMode;

TEST(LightingRequests, MenusLevelEndsAndStrongShakesAskTheLights) {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    LevelFlow flow;
    flow.ShowLevelOver(true);
    EXPECT_EQ(Lights::switchToLightMode, Mode::Victory);
    flow.ShowLevelOver(false);
    EXPECT_EQ(Lights::switchToLightMode, Mode::Dark);
    engine.CreateObject("menu").AddComponent<Menu>();
    EXPECT_EQ(Lights::switchToLightMode, Mode::Menu);
    EXPECT_EQ(Lights::LightMode(), Mode::Menu);  // no controller shows it

    Lights::flashTime = 0;
    SortOfFollow::Shake(0.3f);
    EXPECT_FLOAT_EQ(Lights::flashTime, 0.0f);
    SortOfFollow::Shake(0.31f);
    EXPECT_FLOAT_EQ(Lights::flashTime, 0.05f);
    Lights::flashTime = 0;
}

}  // namespace
