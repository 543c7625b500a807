// What a finished level means under each mode, with two players in a small
// level: the players' displays go as the outcome starts, the built-in
// campaign's levels that open with a mission screen, the drawn rounds that go
// to the duel on its campaign and the duel's return to what was drawn, and the
// death music of a won deathmatch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "map/map_data.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "rules/statistics_controller.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"
#include "units/cutscene_state.hpp"
#include "units/unit_world.hpp"

namespace {

// What the outcome hands the shell: the score screen's text, the mission
// screen's variables and the fader's scenes.
class OutcomeFlow final : public LevelFlowFeedback {
  public:
    std::vector<std::string> said;
    int levelOvers = 0;
    std::string operation = "unset";
    WeatherType weather = WeatherType::None;
    RainType rain = RainType::None;
    std::string faderNext, faderAfterNext;
    void ShowScore(float, const std::string& text, bool, bool, int, bool) override {
        said.push_back(text);
    }
    void ShowLevelOver(bool) override { ++levelOvers; }
    void SetMissionVariables(const std::string& op, WeatherType w, RainType r) override {
        operation = op;
        weather = w;
        rain = r;
    }
    void SetFaderScenes(const std::string& next, const std::string& afterNext) override {
        faderNext = next;
        faderAfterNext = afterNext;
    }
};

class HudSwitches final : public HudFeedback {
  public:
    std::vector<bool> enabled;
    void SetPlayerHudsEnabled(bool on) override { enabled.push_back(on); }
};

class DeathMusicHeard final : public SoundFeedback {
  public:
    int played = 0, cheers = 0, goesCancelled = 0;
    void DeathMusic() override { ++played; }
    void AnnounceCelebration() override { ++cheers; }
    void CancelCurrentDelayedGo() override { ++goesCancelled; }
};

// A campaign of `length` empty levels, each named by its index.
std::shared_ptr<Campaign> CampaignOf(const std::string& name, int length) {
    auto c = std::make_shared<Campaign>();
    c->name = name;
    c->header->name = name;
    for (int i = 0; i < length; ++i) {
        auto level = std::make_unique<MapData>();
        level->levelDescription = name + " " + std::to_string(i);
        c->levels.push_back(std::move(level));
    }
    return c;
}

class Outcome : public level_test::LevelFixture {
  protected:
    OutcomeFlow flow_;
    HudSwitches hud_;
    DeathMusicHeard sound_;
    GameModeController* modes_ = nullptr;

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        LevelSelectionController::RegisterBuiltInCampaign(
            LevelSelectionController::DefaultVekdown,
            [] { return CampaignOf(LevelSelectionController::DefaultVekdown, 2); });
        auto record = level_test::Draw({
            "................................",
            "..X.X...........................",
            "################################",
        });
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        modes_ = &engine_.CreateObject("modes").AddComponent<GameModeController>();
        engine_.StepFrames(10);
        ASSERT_EQ(HeroController::GetPlayersAliveCount(), 2);
        LevelFlowFeedback::Install(&flow_);
        HudFeedback::Install(&hud_);
        SoundFeedback::Install(&sound_);
    }
    void TearDown() override {
        LevelFlowFeedback::Uninstall(&flow_);
        HudFeedback::Uninstall(&hud_);
        SoundFeedback::Uninstall(&sound_);
    }
    static LevelSelectionController& Sel() { return LevelSelectionController::Current(); }
    static TestMarvadiAnim* Hero(int slot) {
        return HeroController::GetPlayer(slot)->character.get();
    }
    // The level ends with `result` under `mode` and the outcome is decided.
    void Decide(GameMode mode, LevelResult result = LevelResult::Unknown) {
        GameModeController::SetGameMode(mode);
        GameModeController::LevelFinishRPC(Sel().CurrentLevelNum, result);
        modes_->DetermineLevelOutcome();
    }
    static void Kill(int killer, DeathType type) {
        DeathObject d;
        d.deathType = type;
        d.killer = killer;
        StatisticsController::AddDeathmatchDeathObject(killer, d);
    }
};

TEST_F(Outcome, TheDisplaysGoAsTheOutcomeStartsAndComeBackWhenAFailIsWithdrawn) {
    CutsceneState::SetInCutscene(true);
    Decide(GameMode::Campaign, LevelResult::Fail);
    // Both heroes stand: the fail is withdrawn and the level goes on.
    EXPECT_EQ(hud_.enabled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(CutsceneState::InCutscene());
    EXPECT_FALSE(modes_->switchingLevel);
    EXPECT_FLOAT_EQ(modes_->switchLevelDelay, 3.0f);
    EXPECT_EQ(GameModeController::campaignLevelFailCount(), 1);

    hud_.enabled.clear();
    Decide(GameMode::DeathMatch);
    EXPECT_EQ(hud_.enabled, std::vector<bool>{false});
}

// A won level of the built-in campaign records, and saves, the level the
// players go on from (the next one); a custom or a save slot's campaign leaves
// the arcade's place alone; the campaign's last level forgets it, so the next
// arcade starts afresh.
TEST_F(Outcome, AWonArcadeLevelRecordsTheLevelToGoOnFromAndTheLastOneForgetsIt) {
    testing_support::TempFolder tmp;
    FileIO::SetDataRoot(tmp.path());
    PlayerProgress::Forget();
    PlayerProgress& p = PlayerProgress::Instance();
    const char* arcade = LevelSelectionController::OfflineCampaign;
    LevelSelectionController::LoadCampaign(CampaignOf(arcade, 3), 0);
    Decide(GameMode::Campaign, LevelResult::Success);
    EXPECT_EQ(p.lastFinishedLevelOffline, 1);
    EXPECT_EQ(p.maxLevelFinished, 1);
    EXPECT_EQ(p.CompletedArcadeMissions, std::vector<std::int32_t>{1});
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "Saves/progress.sav"));
    for (const bool worldMap : {false, true}) {
        GameState& s = GameState::Current();
        s.loadCustomCampaign = !worldMap;
        s.returnToWorldMap = worldMap;
        LevelSelectionController::LoadCampaign(CampaignOf("theirs", 3), 1);
        Decide(GameMode::Campaign, LevelResult::Success);
        s.loadCustomCampaign = s.returnToWorldMap = false;
        EXPECT_EQ(p.lastFinishedLevelOffline, 1) << worldMap;
        EXPECT_EQ(p.CompletedArcadeMissions, std::vector<std::int32_t>{1}) << worldMap;
    }
    LevelSelectionController::LoadCampaign(CampaignOf(arcade, 3), 2);
    Decide(GameMode::Campaign, LevelResult::Success);
    EXPECT_EQ(modes_->nextScene, LevelSelectionController::VictoryScene);
    PlayerProgress::Forget();
    const PlayerProgress& back = PlayerProgress::Instance();
    EXPECT_EQ(back.lastFinishedLevelOffline, -1) << "saved";
    EXPECT_EQ(back.maxLevelFinished, 3);
    EXPECT_EQ(back.CompletedArcadeMissions, (std::vector<std::int32_t>{1, 3}));
    PlayerProgress::Forget();
    FileIO::SetDataRoot(std::nullopt);
}

// The built-in campaign reaching one of these level numbers opens it with its
// mission screen, the fader going on to the level scene after it; a custom or a
// world-map campaign never does.
TEST_F(Outcome, TheBuiltInCampaignsLevelsOpenWithTheirMissionScreens) {
    struct Case {
        int finished;
        const char* scene;
        WeatherType weather;
    } cases[] = {
        {10, "MissionScreenCity", WeatherType::Day},
        {15, "MissionScreenBurningJungle", WeatherType::Burning},
        {18, "MissionScreenVietnam", WeatherType::Day},
        {22, "MissionScreenForest", WeatherType::Burning},
        {29, "MissionScreenVietnam", WeatherType::Day},
        {49, "MissionScreenHell", WeatherType::Overcast},
        {11, "Level", WeatherType::None},
        {0, "Level", WeatherType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        flow_ = OutcomeFlow{};
        LevelSelectionController::LoadCampaign(
            CampaignOf(LevelSelectionController::OfflineCampaign, 60), c.finished);
        Decide(GameMode::Campaign, LevelResult::Success);
        EXPECT_EQ(Sel().CurrentLevelNum, c.finished + 1);
        EXPECT_EQ(modes_->nextScene, c.scene);
        EXPECT_EQ(flow_.weather, c.weather);
        EXPECT_EQ(flow_.levelOvers, 1);
        EXPECT_FLOAT_EQ(modes_->switchLevelDelay, 100.0f);
        if (c.weather == WeatherType::None) {
            EXPECT_EQ(flow_.operation, "unset");
            EXPECT_EQ(flow_.faderNext, "");
            continue;
        }
        EXPECT_EQ(flow_.operation, "");
        EXPECT_EQ(flow_.rain, RainType::NoChange);
        EXPECT_EQ(flow_.faderNext, "Level");
        EXPECT_EQ(flow_.faderAfterNext, "Level");
    }
    for (const bool worldMap : {false, true}) {
        GameState& s = GameState::Current();
        s.loadCustomCampaign = !worldMap;
        s.returnToWorldMap = worldMap;
        LevelSelectionController::LoadCampaign(CampaignOf("theirs", 60), 10);
        Decide(GameMode::Campaign, LevelResult::Success);
        EXPECT_EQ(modes_->nextScene, "Level");
        s.loadCustomCampaign = s.returnToWorldMap = false;
    }
}

// Both players on no kills tie: both fight the duel, on the campaign's own
// duel level when it has one, else on the built-in duel campaign's level for
// two duellists.
TEST_F(Outcome, ADrawnDeathmatchGoesToTheDuelOnItsCampaign) {
    LevelSelectionController::LoadCampaign(CampaignOf("arenas", 4), 1);
    Kill(0, DeathType::Bullet);
    Kill(0, DeathType::Bullet);
    Kill(1, DeathType::Bullet);
    Kill(1, DeathType::Bullet);
    Decide(GameMode::DeathMatch);
    EXPECT_EQ(flow_.said.back(), "DRAW!");
    EXPECT_FLOAT_EQ(modes_->switchLevelDelay, 5.0f);
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::VekDown);
    EXPECT_TRUE(GameModeController::IsPlayerDoingVekdown(0));
    EXPECT_TRUE(GameModeController::IsPlayerDoingVekdown(1));
    EXPECT_EQ(Sel().campaignToLoad, "DefaultVekdown");
    EXPECT_EQ(Sel().loadMode, MapLoadMode::Campaign);
    EXPECT_EQ(GameState::Current().loadMode, MapLoadMode::Campaign);
    EXPECT_EQ(sound_.played, 0) << "no death music on a draw";
    auto duel = LevelSelectionController::GetCurrentMap();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->levelDescription, "DefaultVekdown 0");

    // The duel ends with both standing: slot 0 wins it and the deathmatch goes
    // on with the campaign's next level.
    flow_.said.clear();
    Decide(GameMode::VekDown);
    EXPECT_EQ(flow_.said.back(), "PLAYER 1 WINS!");
    EXPECT_FLOAT_EQ(modes_->switchLevelDelay, 3.0f);
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::DeathMatch);
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(), "arenas");
    EXPECT_EQ(Sel().CurrentLevelNum, 2);
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 1);

    // A campaign with a duel level of its own plays it.
    auto own = CampaignOf("with a duel", 4);
    own->vekdownLevel = 3;
    LevelSelectionController::LoadCampaign(own, 0);
    Decide(GameMode::DeathMatch);
    EXPECT_EQ(LevelSelectionController::CurrentCampaignName(), "with a duel");
    EXPECT_EQ(Sel().CurrentLevelNum, 3);
    EXPECT_EQ(LevelSelectionController::GetCurrentMap()->levelDescription, "with a duel 3");
    GameModeController::ResetPlayerRoundWins();
}

// A slot with 4 kills and 2 deathmatch suicides scores 2, beating one kill:
// its round win is told with the death music.
TEST_F(Outcome, ADeathmatchWonOnKillsLessSuicidesPlaysTheDeathMusic) {
    LevelSelectionController::LoadCampaign(CampaignOf("arenas", 4), 0);
    for (int i = 0; i < 4; ++i) Kill(1, DeathType::Bullet);
    Kill(1, DeathType::SuicideDeathmatch);
    Kill(1, DeathType::SuicideDeathmatch);
    Kill(0, DeathType::Bullet);
    Decide(GameMode::DeathMatch);
    EXPECT_EQ(flow_.said.back(), "PLAYER RED WINS!") << "the winner named by his colour";
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(1), 1);
    EXPECT_FALSE(GameModeController::IsPlayerDoingVekdown(1));
    EXPECT_EQ(sound_.played, 1);
    GameModeController::ResetPlayerRoundWins();
}

// The announcer cheers a campaign level won after more than four failed
// attempts, and only that: four failures, a lost level or a won round of
// another mode are not cheered.
TEST_F(Outcome, ACampaignLevelWonAfterMoreThanFourFailuresIsCheered) {
    struct Case {
        GameMode mode;
        int fails;
        LevelResult result;
        int cheers;
    } cases[] = {
        {GameMode::Campaign, 5, LevelResult::Success, 1},
        {GameMode::Campaign, 9, LevelResult::Success, 1},
        {GameMode::Campaign, 4, LevelResult::Success, 0},
        {GameMode::Campaign, 5, LevelResult::Fail, 0},
        {GameMode::DeathMatch, 5, LevelResult::Success, 0},
        {GameMode::ExplosionRun, 5, LevelResult::Success, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " after " +
                     std::to_string(c.fails) + " fails");
        sound_.cheers = 0;
        GameModeController::ResetLevelResult();
        GameModeController::SetGameMode(c.mode);
        GameModeController::SetCampaignLevelFailCount(c.fails);
        GameModeController::LevelFinish(c.result);
        EXPECT_TRUE(GameModeController::IsLevelFinished());
        EXPECT_EQ(sound_.cheers, c.cheers);
        // A finished level asked again is not cheered again.
        GameModeController::LevelFinish(c.result);
        EXPECT_EQ(sound_.cheers, c.cheers);
    }
    GameModeController::SetCampaignLevelFailCount(0);
    GameModeController::SetGameMode(GameMode::Campaign);
}

// A deathmatch's controller waking forgets every slot's special count (the
// last count stays, for the next hero); a campaign's keeps them.
TEST_F(Outcome, ADeathmatchStartsWithTheSpecialCountsForgotten) {
    struct Case {
        GameMode mode;
        int count;
    } cases[] = {{GameMode::Campaign, 3}, {GameMode::DeathMatch, -1}, {GameMode::Race, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (int p = 0; p < 4; ++p) HeroHudForwarders::SetSpecialAmmo(p, 3);
        GameModeController::SetGameMode(c.mode);
        engine::GameObject& go = engine_.CreateObject("next round");
        go.AddComponent<GameModeController>();
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(HeroHudForwarders::GetAmmoCount(p), c.count) << p;
            EXPECT_EQ(HeroHudForwarders::GetLastSpecialAmmo(p), 3) << p;
        }
        engine::DestroyImmediate(go);
    }
    GameModeController::SetGameMode(GameMode::Campaign);
}

// The host switching to the next level first stops every pad's rumble.
TEST_F(Outcome, SwitchingTheLevelStopsThePadsRumble) {
    auto& input = engine_.AddService(std::make_unique<engine::InputSystem>());
    input.script().ConnectPad(20, "Scripted Pad");
    engine_.StepFrames(1);
    input.SetVibration(20, 0.8f, 0.8f, 10.0f);
    ASSERT_EQ(input.vibration(20).first, 0.8f);
    modes_->nextScene = "Level";
    modes_->SwitchLevel();
    EXPECT_EQ(input.vibration(20), (std::pair<float, float>{0.0f, 0.0f}));
}

// Starting the countdown, from the level's start or a trigger, first drops a
// go line that may still wait to be called.
TEST_F(Outcome, StartingTheCountdownCancelsAWaitingGo) {
    HeroController::StartCountdown();
    EXPECT_EQ(sound_.goesCancelled, 1);
    HeroController::StartCountdown();
    EXPECT_EQ(sound_.goesCancelled, 2);
}

// Both heroes on the helicopter at once: a draw, and exactly those two fight
// the duel on its built-in campaign; the duel then goes back to the mode's own
// campaign at the run's next level.
TEST_F(Outcome, AnExplosionRunOrRaceWithTwoOnTheHelicopterGoesToTheDuelAndBack) {
    struct Case {
        GameMode mode;
        const char* back;
    } cases[] = {{GameMode::ExplosionRun, "DefaultExplosionRun"}, {GameMode::Race, "DefaultRace"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        flow_.said.clear();
        LevelSelectionController::LoadCampaign(CampaignOf("run", 3), 0);
        Hero(0)->isOnHelicopter = Hero(1)->isOnHelicopter = true;
        Decide(c.mode);
        Hero(0)->isOnHelicopter = Hero(1)->isOnHelicopter = false;
        EXPECT_EQ(flow_.said.back(), "TIED! SETTLE IT IN A DUEL!");
        EXPECT_FLOAT_EQ(modes_->switchLevelDelay, 2.5f);
        EXPECT_EQ(GameModeController::GetGameMode(), GameMode::VekDown);
        EXPECT_EQ(GameModeController::GetVekdownVekCount(), 2);
        EXPECT_EQ(Sel().campaignToLoad, "DefaultVekdown");
        EXPECT_EQ(Sel().CurrentLevelNum, 1);
        EXPECT_EQ(LevelSelectionController::GetCurrentMap()->levelDescription, "DefaultVekdown 0");

        Decide(GameMode::VekDown);
        EXPECT_EQ(GameModeController::GetGameMode(), c.mode);
        EXPECT_EQ(Sel().currentCampaign, nullptr);
        EXPECT_EQ(Sel().campaignToLoad, c.back);
        EXPECT_EQ(Sel().CurrentLevelNum, 1);
        EXPECT_EQ(modes_->nextScene, "Level");
        EXPECT_FALSE(GameState::Current().loadCustomCampaign);
        EXPECT_EQ(GameModeController::GetVekdownVekCount(), 0);
    }
    GameModeController::ResetPlayerRoundWins();
}

// Only the living count as aboard: with one of the two heroes on the
// helicopter dead, the run has a single winner instead of a duel.
TEST_F(Outcome, AHeroDeadOnTheHelicopterIsNotAboard) {
    LevelSelectionController::LoadCampaign(CampaignOf("run", 3), 0);
    Hero(0)->isOnHelicopter = Hero(1)->isOnHelicopter = true;
    const int health = Hero(1)->health;
    Hero(1)->health = 0;
    Decide(GameMode::ExplosionRun);
    Hero(1)->health = health;
    Hero(0)->isOnHelicopter = Hero(1)->isOnHelicopter = false;
    EXPECT_EQ(flow_.said.back(), "PLAYER 1 WINS THE ROUND!");
    EXPECT_EQ(GameModeController::GetGameMode(), GameMode::ExplosionRun);
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(0), 1);
    EXPECT_EQ(GameModeController::GetPlayerRoundWins(1), 0);
    GameModeController::ResetPlayerRoundWins();
}

}  // namespace
