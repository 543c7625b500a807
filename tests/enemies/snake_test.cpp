// The jungle snake: every jump it makes is a lunge at the face-hugger's attack
// speeds along its facing, wall jumps too; "The palm grove" holds one, with
// the face-hugger's brain.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "ai/facehugger_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/snake_enemy.hpp"
#include "enemy_fixture.hpp"
#include "map/level_file.hpp"

namespace {
using namespace enemy_test;

class SnakeTest : public EnemyTest {};

TEST_F(SnakeTest, EveryJumpIsALungeAlongItsFacing) {
    // Its brain is kept from thinking: an idle hugger's first move of its
    // patrol would turn it before the jump.
    struct NoThinking {
        NoThinking() { PolymorphicAI::thinkingEnabled = false; }
        ~NoThinking() { PolymorphicAI::thinkingEnabled = true; }
    } noThinking;
    struct Case {
        int facing;
        bool wallJump;
    };
    for (const Case& c : {Case{-1, false}, Case{1, false}, Case{-1, true}}) {
        auto [snake, brain] = Place<SnakeEnemy, FacehuggerAI>(10, c.facing, 1);
        (void)brain;
        Frames(2);
        snake->Jump(c.wallJump);
        EXPECT_FLOAT_EQ(snake->xI, 320.0f * static_cast<float>(c.facing)) << c.facing;
        EXPECT_FLOAT_EQ(snake->yI, 140.0f);
    }
}

class SnakeLevel : public level_test::LevelFixture {};

TEST_F(SnakeLevel, ThePalmGroveHasASnakeWithTheHuggersBrain) {
    RunSeeds::Fix(46);
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                         "46_palm_grove.bytes"));
    engine_.StepFrames(5);
    const auto snakes = engine_.FindObjectsOfType<SnakeEnemy>();
    ASSERT_EQ(snakes.size(), 1u);
    EXPECT_NE(snakes.front()->GetComponent<FacehuggerAI>(), nullptr);
    EXPECT_GT(snakes.front()->health, 0);
}

}  // namespace
