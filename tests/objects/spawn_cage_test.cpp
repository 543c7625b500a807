// The cage over a player's spawn point cannot break before play starts: in the
// campaign it may break at once, in the other modes only once the start
// countdown is over, and a cage broken meanwhile goes down then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/level_rules.hpp"
#include "objects/level_components.hpp"
#include "players/hero_controller.hpp"
#include "terrain/cage.hpp"

namespace {

using D = DoodadType;

class SpawnCage : public level_test::LevelFixture {
  protected:
    Map* map_ = nullptr;
    void SetUp() override {
        std::vector<std::string> rows(8, std::string(16, '.'));
        rows.back() = std::string(16, '#');
        map_ = &Load(level_test::Draw(rows));
    }
    void TearDown() override {
        LevelRules::Current() = LevelRules{};
        HeroController::SetCountdownFinished(false);
    }
    CageTemporary& Cage(GameMode mode) {
        LevelRules::Current().gameMode = mode;
        DoodadInfo d(GridPoint::New(10, 1), D::SpawnPoint, 0);
        engine::GameObject* placed = map_->PlaceDoodad(d);
        CageTemporary* cage = placed->GetComponent<SpawnPoint>()->cage.get();
        EXPECT_NE(cage, nullptr);
        return *cage;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
};

TEST_F(SpawnCage, InVersusItHoldsUntilTheCountdownEndsThenGoesIfBroken) {
    HeroController::SetCountdownFinished(false);
    for (GameMode mode : {GameMode::DeathMatch, GameMode::ExplosionRun}) {
        SCOPED_TRACE(static_cast<int>(mode));
        CageTemporary& cage = Cage(mode);
        Step(2);
        cage.Collapse(0.0f, 0.0f, 1.0f);
        cage.health = 0;
        Step(10);
        EXPECT_TRUE(cage.invulnerableCage);
        EXPECT_FALSE(cage.destroyed);
        EXPECT_EQ(Front(9, 2), &cage);
        HeroController::SetCountdownFinished(true);
        Step(1);
        EXPECT_FALSE(cage.invulnerableCage);
        EXPECT_TRUE(cage.destroyed);
        HeroController::SetCountdownFinished(false);
    }
}

TEST_F(SpawnCage, InTheCampaignItMayBreakAtOnce) {
    HeroController::SetCountdownFinished(false);
    CageTemporary& cage = Cage(GameMode::Campaign);
    Step(1);
    EXPECT_FALSE(cage.invulnerableCage);
    cage.Collapse(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(cage.destroyed);
}

}  // namespace
