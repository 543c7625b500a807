// The cage over a player's spawn point cannot break before play starts: in the
// campaign it may break at once, in the other modes only once the start
// countdown is over, and a cage broken meanwhile goes down then. In the
// campaign its prisoner shows just out of view while a partner is dead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_rules.hpp"
#include "objects/level_components.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "terrain/cage.hpp"
#include "view_at.hpp"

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
        Slots().playersPlaying.fill(false);
        Slots().players.fill({});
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

// Every 0.1 s in the campaign, a spawn-point cage just out of the following
// camera's view (outside it widened by 28 world units, inside it widened by 320
// by 192, edges included) shows its prisoner only while more than one player
// plays and one of them is dead.
TEST_F(SpawnCage, JustOutOfViewItShowsItsPrisonerOnlyWhileAPartnerIsDead) {
    CageTemporary& cage = Cage(GameMode::Campaign);
    auto& vek = engine_.CreateObject("prisoner");
    cage.rescueVek = &vek.AddComponent<RescueVek>();
    test_views::ViewAt camera;
    CameraFeedback::Install(&camera);
    // A dead player: his slot holds a player with no hero, no life left and
    // no hero on its way.
    auto& deadGo = engine_.CreateObject("dead player");
    deadGo.SetActive(false);
    Player& dead = deadGo.AddComponent<Player>();
    dead.firstDeployment = false;
    dead.SetLivesRPC(0);
    const engine::Vector3 at = cage.transform().position();
    // The view moves so that the cage stands `beyond` right of it.
    auto view = [&](float beyond) {
        camera.cx = at.x - test_views::ViewAt::kHalfWidth - beyond;
        camera.cy = at.y;
    };
    struct Case {
        float beyond;
        int playing;
        bool oneDead;
        bool shown;
    } cases[] = {
        {100.0f, 2, true, true}, {100.0f, 1, true, false}, {100.0f, 2, false, false},
        {28.5f, 2, true, true},  {200.0f, 2, true, true},  {28.5f, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beyond << " " << c.playing << " " << c.oneDead);
        Slots().playersPlaying = {true, c.playing > 1, false, false};
        Slots().players[1] = c.oneDead ? engine::Ref<Player>(&dead) : engine::Ref<Player>();
        vek.SetActive(!c.shown);
        view(c.beyond);
        Step(8);
        EXPECT_EQ(vek.activeSelf(), c.shown);
    }
    // Within the view widened by 28 the check leaves it, though a partner is
    // dead. (Far beyond the view the map switches the cage off itself, before
    // the outer bound of 320 could matter.)
    for (float beyond : {28.0f, 20.0f}) {
        SCOPED_TRACE(beyond);
        vek.SetActive(false);
        view(beyond);
        Step(8);
        EXPECT_FALSE(vek.activeSelf());
    }
    CameraFeedback::Uninstall(&camera);
}

}  // namespace
