// The scene's effects controller as every effect asks for it: a scene without
// one answers null however often it is asked, and still finds one made later;
// a controller that goes is never handed out again.

#include <gtest/gtest.h>

#include "effects/effects_controller.hpp"
#include "engine/engine.hpp"

namespace {

class EffectsInstance : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};

    EffectsController& Make(const char* name, bool active = true) {
        auto& go = engine_.CreateObject(name);
        if (!active) go.SetActive(false);
        return go.AddComponent<EffectsController>();
    }
};

TEST_F(EffectsInstance, FollowsTheControllersOfTheSceneAsTheyComeAndGo) {
    // Asked twice with none: the second answer comes from the first search.
    EXPECT_EQ(EffectsController::instance(), nullptr);
    EXPECT_EQ(EffectsController::instance(), nullptr);

    // One made after the misses, asleep at first: found once it is switched on.
    EffectsController& first = Make("Effects", false);
    EXPECT_EQ(EffectsController::instance(), nullptr);
    first.gameObject().SetActive(true);
    EXPECT_EQ(EffectsController::instance(), &first);

    // A second one does not take the place of the first; once the first is
    // gone the second is found.
    EffectsController& second = Make("More effects");
    EXPECT_EQ(EffectsController::instance(), &first);
    engine_.DestroyImmediate(first.gameObject());
    EXPECT_EQ(EffectsController::instance(), &second);

    engine_.DestroyImmediate(second.gameObject());
    EXPECT_EQ(EffectsController::instance(), nullptr);
}

}  // namespace
