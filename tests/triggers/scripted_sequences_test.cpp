// Sequences the trigger runtime runs without a trigger: the versus modes' start
// countdown at its offset, a player's intro, a run's opening swoop, and the
// component that cuts running camera moves short.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "../players/players_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/game_hud.hpp"
#include "hud/info_bar.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_mode_controller.hpp"
#include "triggers/actions/camera_move_action.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/actions/snap_camera_move_action.hpp"
#include "triggers/trigger_factory.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"

namespace {

const std::vector<std::string> kFlat = {
    "............................................................",
    "............................................................",
    "..X.X...............................P.......................",
    "############################################################",
};

class CountdownModes : public level_test::LevelFixture {
  protected:
    CountdownModes() { app::InstallGameFlow(engine_); }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
};

using Sequences = players_test::PlayerPeers;

engine::Vector3 Follow() {
    return SortOfFollow::followPos();
}

}  // namespace

// The versus modes' start countdown is a system action of the trigger runtime,
// at once in deathmatch, the duel and the horde (with nobody to show first),
// two seconds on in a run; a campaign schedules none (its level start counts
// down itself).
TEST_F(CountdownModes, TheVersusModesScheduleTheirCountdownAtTheirOffsets) {
    const struct {
        GameMode mode;
        float offset;  // -1: none
    } cases[] = {{GameMode::Campaign, -1},    {GameMode::DeathMatch, 0},   {GameMode::VekDown, 0},
                 {GameMode::SuicideHorde, 0}, {GameMode::ExplosionRun, 2}, {GameMode::Race, 0}};
    Load(level_test::Draw(kFlat));
    TriggerManager* m = TriggerManager::Instance();
    ASSERT_NE(m, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m->activeActions.clear();
        GameModeController::SetGameMode(c.mode);
        GameModeController::SetupIntroActions();
        if (c.offset < 0) {
            EXPECT_TRUE(m->activeActions.empty());
            continue;
        }
        auto counts = m->GetActiveActions(TriggerActionType::System);
        ASSERT_EQ(counts.size(), 1u);
        auto* system = dynamic_cast<SystemActionInfo*>(&counts[0]->Info());
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->systemType, SystemActionType::StartCountdown);
        EXPECT_FLOAT_EQ(counts[0]->timeOffsetLeft, c.offset);
    }
    m->activeActions.clear();
}

// In deathmatch the level's start hands the countdown to the trigger runtime,
// which starts it.
TEST_F(CountdownModes, ADeathmatchCountsDownThroughTheTriggers) {
    GameModeController::SetGameMode(GameMode::DeathMatch);
    Load(level_test::Draw(kFlat));
    HeroController* heroes = HeroController::Instance();
    ASSERT_NE(heroes, nullptr);
    bool counted = false;
    for (int f = 0; f < 60 && !counted; ++f) {
        engine_.StepFrames(1);
        counted = heroes->countdownText == "3";
    }
    EXPECT_TRUE(counted);
}

// From the player's number plus one seconds on (plus the offset asked), the
// camera closes in on the cell above his hero at zoom 0.6, and the info bar
// names his hero.
TEST_F(Sequences, APlayersIntroClosesInOnHisHeroAndNamesHisHero) {
    StartLevel(kFlat, 1);
    InfoBar* bar = peers.On(0, [] {
        GameHud::AddToLevel(engine::Engine::Current());
        HeroController::AutoJoinLocalHost();
        return InfoBar::Instance();
    });
    ASSERT_NE(bar, nullptr);
    peers.Step(60);
    Player* player = PlayerOn(0, 0);
    ASSERT_NE(player, nullptr);
    TestMarvadiAnim* hero = player->character.get();
    ASSERT_NE(hero, nullptr);
    const float cellX = 16.0f * Map::GetCollumn(hero->x) - 8;
    const float cellY = 16.0f * (Map::GetRow(hero->y) + 1) - 8;
    peers.On(0, [&] {
        TriggerManager::Instance()->AddPlayerIntroAction(*player, 0.5f);
        return 0;
    });
    // 1.5 s: nothing before.
    bool early = false;
    for (int f = 0; f < 84; ++f) {
        peers.Step();
        early = early || peers.On(0, [] { return SortOfFollow::ControlledByTriggerAction(); });
    }
    EXPECT_FALSE(early);
    float closest = 1;
    engine::Vector3 at{};
    for (int f = 0; f < 90; ++f) {
        peers.Step();
        const float zoom = peers.On(0, [] { return SortOfFollow::S().zoomLevel; });
        if (zoom < closest) {
            closest = zoom;
            at = peers.On(0, Follow);
        }
    }
    EXPECT_NEAR(closest, 0.6f, 0.01f);
    EXPECT_NEAR(at.x, cellX, 1.0f);
    EXPECT_NEAR(at.y, cellY, 1.0f);
    EXPECT_EQ(bar->textMesh->text(), HeroController::GetHeroName(player->heroType));
    EXPECT_FALSE(peers.On(0, [] { return SortOfFollow::ControlledByTriggerAction(); }))
        << "the camera is handed back";
    // A player without a hero has no intro.
    Player nobody;
    EXPECT_TRUE(peers.On(0, [&] {
        TriggerManager* m = TriggerManager::Instance();
        const std::size_t before = m->activeActions.size();
        m->AddPlayerIntroAction(nobody, 0);
        return m->activeActions.size() == before;
    }));
}

// In a duel each player's hero is shown in turn, his slot's number plus one
// seconds in: the camera closes in above him at zoom 0.6 and the info bar
// names his hero; the count follows a second after the last one, and nobody
// acts before it.
TEST_F(Sequences, ADuelShowsEachPlayersHeroInTurnThenCountsDown) {
    StartLevel(kFlat, 1);
    peers.On(0, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalPlayer(-1, 1);
        return 0;
    });
    peers.Step(60);
    // The duel's level: the players play on.
    InfoBar* bar = peers.On(0, [] {
        GameModeController::SetGameMode(GameMode::VekDown);
        LevelSelectionController::LoadFromMapData(level_test::Draw(kFlat));
        engine::Engine& e = engine::Engine::Current();
        e.LoadScene(LevelSceneLayout::kName);
        GameHud::AddToLevel(e);
        return InfoBar::Instance();
    });
    ASSERT_NE(bar, nullptr);
    int started[2] = {-1, -1}, three = -1;
    bool reached[2] = {false, false}, early = false;
    for (int f = 0; f < 360 && three < 0; ++f) {
        peers.Step();
        peers.On(0, [&] {
            if (HeroController::Instance()->countdownText == "3") three = f;
            early = early || (three < 0 && HeroController::isCountdownFinished());
            for (int p : {0, 1}) {
                Player* player = HeroController::GetPlayer(p);
                if (!player || !player->character.get()) continue;
                const float cellX = 16.0f * Map::GetCollumn(player->character->x) - 8;
                for (const auto& a :
                     TriggerManager::Instance()->GetActiveActions(TriggerActionType::CameraMove)) {
                    auto* move = dynamic_cast<CameraMoveAction*>(a.get());
                    if (started[p] < 0 && move->state == TriggerActionState::Busy &&
                        std::abs(move->targetPos.x - cellX) < 0.5f)
                        started[p] = f;
                }
                if (started[p] >= 0 && !reached[p] && SortOfFollow::S().zoomLevel < 0.65f &&
                    std::abs(Follow().x - cellX) < 1.0f) {
                    reached[p] = true;
                    EXPECT_EQ(bar->textMesh->text(), HeroController::GetHeroName(player->heroType))
                        << "slot " << p;
                }
            }
            return 0;
        });
    }
    ASSERT_GE(started[0], 0);
    EXPECT_NEAR(started[1] - started[0], 60, 2) << "a second apart, slot 0 first";
    EXPECT_TRUE(reached[0] && reached[1]) << "each close up";
    ASSERT_GE(three, 0);
    EXPECT_NEAR(three - started[0], 132, 3) << "a second after the last, then 0.2 s to the 3";
    EXPECT_FALSE(early);
}

// A run opens with a cut to the checkpoint nearest the origin, then, a second
// on, a three-second swoop to the cell right of the camera's start.
TEST_F(Sequences, ARunsOpeningCutsToTheFirstCheckpointAndSwoopsBackRightOfTheStart) {
    StartLevel(kFlat, 1);
    const engine::Vector3 start =
        peers.On(0, [] { return SortOfFollow::GetInstance()->GetStartPosition(); });
    peers.On(0, [] {
        TriggerManager::Instance()->AddExplosionRunSwoopAction();
        return 0;
    });
    // The cut lasts its one frame: the camera shows the checkpoint's column
    // and blends back from there until the swoop.
    float cut = 0;
    for (int f = 0; f < 3; ++f) {
        peers.Step();
        cut = std::max(
            cut, peers.On(0, [] { return SortOfFollow::GetInstance()->transform().position().x; }));
    }
    EXPECT_NEAR(cut, 16.0f * 36 - 8, 8.0f) << "the checkpoint's column (a frame of blend)";
    peers.Step(60);
    EXPECT_TRUE(peers.On(0, [] { return SortOfFollow::ControlledByTriggerAction(); }))
        << "the swoop has begun";
    const float endX = 16.0f * (Map::GetCollumn(start.x) + 1) - 8;
    float last = 0;
    int frames = 0;
    for (; frames < 240 && peers.On(0, [] { return SortOfFollow::ControlledByTriggerAction(); });
         ++frames) {
        last = peers.On(0, Follow).x;
        peers.Step();
    }
    EXPECT_NEAR(frames, 3 * 60, 6) << "three seconds";
    EXPECT_NEAR(last, endX, 2.0f);
}

// A snap ends a busy three-segment move during its second segment at that
// segment's target with the list's last zoom, and the camera skips its
// snap-back; a waiting move is left alone; the component acts once.
TEST_F(Sequences, ASnapEndsTheBusyMoveAtItsCurrentTargetAndLeavesAWaitingOne) {
    StartLevel(kFlat, 1);
    auto record = std::make_shared<CameraActionInfo>();
    record->targetPoint = GridPoint::New(10, 2);
    record->time = 0.2f;
    record->posList = std::vector<GridPointPtr>{GridPoint::New(20, 2), GridPoint::New(30, 2)};
    record->times = std::vector<float>{1.0f, 1.0f};
    record->zooms = std::vector<float>{0.8f, 0.7f};
    auto later = std::make_shared<CameraActionInfo>();
    later->timeOffset = 10;
    std::shared_ptr<TriggerAction> busy, waiting;
    SnapCameraMoveAction* snap = peers.On(0, [&] {
        engine::Engine& e = engine::Engine::Current();
        // Added before any move: it waits for one.
        auto& c = e.CreateObject("Snap").AddComponent<SnapCameraMoveAction>();
        busy = TriggerFactory::CreateAction(record);
        waiting = TriggerFactory::CreateAction(later);
        return &c;
    });
    peers.Step(3);
    EXPECT_TRUE(snap->enabled());
    snap->SetEnabled(false);
    peers.On(0, [&] {
        auto& list = TriggerManager::Instance()->activeActions;
        list.push_back(busy);
        list.push_back(waiting);
        return 0;
    });
    peers.Step(12 + 30);  // the first segment, then half the second
    auto* move = dynamic_cast<CameraMoveAction*>(busy.get());
    ASSERT_EQ(move->currentPos, 0);
    // The component's frame, then the move's: it ends there and then.
    SortOfFollow* camera = peers.On(0, [&] {
        snap->SetEnabled(true);
        snap->Update();
        busy->Update();
        return SortOfFollow::GetInstance();
    });
    EXPECT_EQ(busy->state, TriggerActionState::Done);
    EXPECT_EQ(waiting->state, TriggerActionState::Waiting);
    EXPECT_NEAR(peers.On(0, Follow).x, 16.0f * 20 - 8, 0.5f);
    EXPECT_NEAR(camera->snapBackFromZoom, 0.7f, 1e-4f) << "the last zoom of the list";
    EXPECT_FALSE(camera->snappingBackPosition) << "straight back to the players";
    EXPECT_TRUE(snap->didSetupActions);
    EXPECT_FALSE(snap->enabled());
}

// On a rail the camera stands where the heroes stand along the segment (their
// projection onto it), never goes back when they do, and the segment ends once
// they pass its end.
TEST_F(Sequences, ARailMoveFollowsTheHeroesProjectionAndNeverGoesBack) {
    StartLevel(kFlat, 1);
    peers.On(0, [] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    peers.Step(60);
    Player* player = PlayerOn(0, 0);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->character.get(), nullptr);
    auto record = std::make_shared<CameraActionInfo>();
    record->targetPoint = GridPoint::New(10, 2);
    record->time = 0.2f;
    record->posList = std::vector<GridPointPtr>{GridPoint::New(50, 2)};
    record->times = std::vector<float>{1.0f};
    record->rail = true;
    std::shared_ptr<TriggerAction> move = peers.On(0, [&] {
        auto action = TriggerFactory::CreateAction(record);
        TriggerManager::Instance()->activeActions.push_back(action);
        return action;
    });
    auto hero = [&] { return player->character.get(); };
    auto place = [&](float x) {
        peers.On(0, [&] {
            TestMarvadiAnim* h = hero();
            h->SetXY(x, h->y);
            return 0;
        });
    };
    peers.Step(12 + 2);  // the timed first segment to cell 10, then the rail
    auto* rail = dynamic_cast<CameraMoveAction*>(move.get());
    ASSERT_EQ(rail->currentPos, 0);
    // The rail runs from cell 10 (x 152) to cell 50 (x 792).
    place(472.0f);
    peers.Step();
    EXPECT_NEAR(rail->lerpAmt, (472.0f - 152.0f) / 640.0f, 1e-3f);
    EXPECT_NEAR(peers.On(0, Follow).x, 472.0f, 0.5f);
    place(312.0f);
    peers.Step();
    EXPECT_NEAR(rail->lerpAmt, 0.5f, 1e-3f) << "rail progress never goes back";
    EXPECT_NEAR(peers.On(0, Follow).x, 472.0f, 0.5f);
    place(808.0f);
    peers.Step();
    EXPECT_EQ(move->state, TriggerActionState::Done) << "past the rail's end";
}
