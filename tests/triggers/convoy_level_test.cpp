// "The convoy" played headless as the game loads it: a hero reaching the cells
// past the second bank of earth brings an ammo crate down under its parachute
// from high over the road ahead, and it lands there, once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "played_level.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

class Convoy : public trigger_test::PlayedLevel {
  protected:
    void SetUp() override { Play("17_convoy.bytes"); }
    // The ammo crates standing in column c.
    std::vector<Block*> CratesIn(int c) {
        std::vector<Block*> out;
        for (Block* b : e.FindObjectsOfType<Block>())
            if (b->groundType == GroundType::AmmoCrate && std::abs(b->x - 16.0f * c) < 4.0f)
                out.push_back(b);
        return out;
    }
};

}  // namespace

TEST_F(Convoy, ReachingThePlacePastTheSecondBankDropsOneAmmoCrateOntoTheRoadAhead) {
    TestMarvadiAnim* hero = Hero();
    ASSERT_NE(hero, nullptr) << "the player's hero plays";
    e.StepFrames(30);
    EXPECT_TRUE(CratesIn(67).empty()) << "no crate before anyone gets there";
    // Into the trigger's cells, standing on the road (the ground's top is row 3).
    hero->SetPosition({16.0f * 64, 16.0f * 3 - 8.0f, 0.0f});
    hero->SetSpeed(0.0f, 0.0f);
    e.StepFrames(4);
    std::vector<Block*> crates = CratesIn(67);
    ASSERT_EQ(crates.size(), 1u) << "the drop comes as the hero arrives";
    EXPECT_GT(crates[0]->y, 16.0f * 8) << "high over the road";
    engine::Ref<Block> crate = crates[0];
    // Under its parachute it comes down onto the road's first free row.
    e.StepFrames(60 * 8);
    ASSERT_TRUE(crate) << "it lands whole";
    EXPECT_NEAR(crate->y, 16.0f * 3, 2.0f);
    // Walking back and forth through the cells drops nothing more.
    hero->SetPosition({16.0f * 58, 16.0f * 3 - 8.0f, 0.0f});
    e.StepFrames(20);
    hero->SetPosition({16.0f * 64, 16.0f * 3 - 8.0f, 0.0f});
    e.StepFrames(20);
    EXPECT_EQ(CratesIn(67).size(), 1u);
}
