// What the world hash takes of a climber's animation: a climber hanging still
// shows one still cell whatever its hidden step counter is at, so two peers
// whose counters differ there show the same world; once it moves along the
// ceiling, its step shows and the hash takes it.

#include <gtest/gtest.h>

#include <string>

#include "enemies/aliens/alien_melter.hpp"
#include "enemy_fixture.hpp"
#include "rules/world_hash.hpp"

namespace {
using namespace enemy_test;

class ClimberHash : public EnemyTest {
  protected:
    // The units part's items of the running world.
    std::vector<std::string> Units() {
        for (const WorldHashPart& p : WorldHash::Parts(engine_, true))
            if (p.name == "units") return p.items;
        return {};
    }
};

TEST_F(ClimberHash, AClimberHangingStillShowsOneLookWhateverItsCountAndMovingShowsItsStep) {
    auto& melter = engine::GameObject::Create("melter").AddComponent<AlienMelter>();
    melter.SetXY(160.0f, 64.0f);
    melter.wallAttachDirection = DirectionEnum::Up;
    melter.SetActionState(ActionState::Hanging);
    melter.SetFrame(12);
    const auto at12 = Units();
    melter.SetFrame(30);
    EXPECT_EQ(Units(), at12) << "hanging still, the count is not seen";
    ASSERT_EQ(at12.size(), 1u);
    EXPECT_NE(at12[0].find(" frame still"), std::string::npos) << at12[0];

    melter.left = true;  // moving along the ceiling
    const auto moving30 = Units();
    melter.SetFrame(31);
    EXPECT_NE(Units(), moving30) << "moving, each step shows";
}

}  // namespace
