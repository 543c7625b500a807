// The vault, as the game loads it: its climber hangs from the ceiling over the
// pit; a hero on the far ledge, out of reach along the floor (the pit's far
// wall, then a ledge under a ceiling too high to jump to), is reached along
// the ceiling: the climber's route runs under it, and the climber crawls it
// across the pit, hanging all the way, to above the hero. From the pit's floor
// it climbs the far wall and over its top.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/facehugger_ai.hpp"
#include "ai/path_agent.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "units/face_hugger.hpp"
#include "units/unit_input_source.hpp"

namespace {

// The level's cells: the pit spans columns 12 to 25 and its floor stands in
// row 3; the ceiling's underside is row 12, so a climber hangs in row 11; the
// far ledge stands in row 9.
constexpr int kPitFarColumn = 25, kHangRow = 11, kLedgeRow = 9, kHeroColumn = 32, kPitFloorRow = 3;

class VaultLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "36_the_vault.bytes"));
        engine_.StepFrames(30);
    }
    TestMarvadiAnim& HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        Registry::RegisterDeterminsiticGameObject(go);
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        engine_.StepFrames(3);
        hero->SetInvulnerable(false);
        hero->health = 100;
        return *hero;
    }
};

TEST_F(VaultLevel, TheClimberCrawlsTheCeilingOverThePitToTheHeroOnTheFarLedge) {
    AlienClimber* climber = nullptr;
    for (AlienClimber* a : engine_.FindObjectsOfType<AlienClimber>())
        if (dynamic_cast<AlienFaceHugger*>(a) == nullptr) climber = a;
    ASSERT_NE(climber, nullptr);
    ASSERT_EQ(climber->wallAttachDirection, DirectionEnum::Up) << "it hangs from the ceiling";
    ASSERT_LT(Map::GetCollumn(climber->x), kPitFarColumn);
    auto* agent = climber->GetComponent<PathAgent>();
    ASSERT_NE(agent, nullptr);

    TestMarvadiAnim& hero = HeroAt(16.0f * kHeroColumn, 16.0f * kLedgeRow - 8.0f);
    bool ceilingRoute = false, crossedHanging = false, overHero = false;
    int lostHold = 0;
    for (int f = 0; f < 1800 && !overHero; ++f) {
        engine_.Step();
        if (const NavPath* p = agent->CurrentPath()) {
            int roofSteps = 0;
            for (const PathNode& n : p->nodes)
                roofSteps += n.move == PathMove::RoofClimb && n.cell.row == kHangRow &&
                             n.cell.collumn > kPitFarColumn - 6 && n.cell.collumn <= kHeroColumn;
            ceilingRoute |= roofSteps >= 4;
        }
        const int col = Map::GetCollumn(climber->x);
        const bool hanging = climber->wallAttachDirection == DirectionEnum::Up;
        if (col > 12 && col <= kPitFarColumn && !hanging && !climber->Transitioning()) ++lostHold;
        crossedHanging |= hanging && col > kPitFarColumn;
        overHero |= hanging && std::abs(col - kHeroColumn) <= 1;
    }
    EXPECT_TRUE(ceilingRoute) << "its route runs under the ceiling past the pit";
    EXPECT_TRUE(crossedHanging) << "it crossed the pit on the ceiling";
    EXPECT_EQ(lostHold, 0) << "never off the ceiling over the pit";
    EXPECT_TRUE(overHero) << "it came to hang above the hero";
    EXPECT_GT(hero.health, 0);
}

// Sent from the pit's floor to the far ledge (the aliens take no ladders), the
// climber climbs the pit's far wall and over its top onto the ledge.
TEST_F(VaultLevel, FromThePitFloorTheClimberClimbsTheFarWallAndOverItsTop) {
    AlienClimber* climber = nullptr;
    for (AlienClimber* a : engine_.FindObjectsOfType<AlienClimber>())
        if (dynamic_cast<AlienFaceHugger*>(a) == nullptr) climber = a;
    ASSERT_NE(climber, nullptr);
    PolymorphicAI* brain = climber->enemyAI.get();
    ASSERT_NE(brain, nullptr);
    climber->wallAttachDirection = DirectionEnum::None;
    climber->SetXY(16.0f * 20, 16.0f * kPitFloorRow - 8.0f);
    climber->SetPosition();
    engine_.StepFrames(60);  // it settles on the pit's floor
    ASSERT_EQ(Map::GetRow(climber->y), kPitFloorRow);
    const GridPoint ledge(kPitFarColumn + 5, kLedgeRow);
    brain->AddAction(EnemyActionType::FollowPath, ledge, QueueMode::Clear);
    bool onTheWall = false, onTheLedge = false;
    for (int f = 0; f < 1200 && !onTheLedge; ++f) {
        engine_.Step();
        onTheWall |= climber->wallAttachDirection == DirectionEnum::Right &&
                     Map::GetCollumn(climber->x) == kPitFarColumn && Map::GetRow(climber->y) > 4;
        onTheLedge |= climber->IsOnGround() && Map::GetRow(climber->y) == kLedgeRow &&
                      Map::GetCollumn(climber->x) > kPitFarColumn;
        if (brain->actionQueue.empty())
            brain->AddAction(EnemyActionType::FollowPath, ledge, QueueMode::Clear);
    }
    EXPECT_TRUE(onTheWall) << "it clung to the pit's far wall";
    EXPECT_TRUE(onTheLedge) << "and stands on the ledge above it";
}

}  // namespace
