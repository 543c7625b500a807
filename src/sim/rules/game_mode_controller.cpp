#include "rules/game_mode_controller.hpp"

#include <algorithm>

#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/played_level_saver.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/exploding_world.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/player.hpp"
#include "rules/arena_pressure.hpp"
#include "rules/game_state.hpp"
#include "rules/mode_state.hpp"
#include "rules/statistics_controller.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"

namespace {
engine::EngineLocal<ModeState> modeState;
engine::EngineLocal<engine::Ref<GameModeController>> g_instance;
}  // namespace

ModeState& Modes() {
    return modeState.get();
}

KAVOX_REGISTER(GameModeController) {
    // Only the host moves every peer to a scene.
    AllowedRPC(t, "LoadNextScene", &GameModeController::LoadNextScene, RpcRule::HostOnly);
    AllowedRPC(t, "LoadNextSceneFade", &GameModeController::LoadNextSceneFade, RpcRule::HostOnly);
    // A client's restart is a request the host counts, not an order: the level
    // restarts once every peer with a player in it has asked (checked in the call).
    AllowedRPC(t, "RequestHostRestartLevel", &GameModeController::RequestHostRestartLevel,
               RpcRule::Anyone);
    // A client whose hero reached the way out asks the host, which looks for a
    // hero at the finish in its own world (checked in the call).
    AllowedRPC(t, "RequestLevelFinish", &GameModeController::RequestLevelFinish, RpcRule::Anyone);
    // Only the host ends the level, from what happened in its own world.
    AllowedRPC(t, "LevelFinishRPC", &GameModeController::LevelFinishRPC, RpcRule::HostOnly);
    // The vote is the sender's own: it carries no voter.
    AllowedRPC(t, "VoteToSkipRPC", &GameModeController::VoteToSkipRPC, RpcRule::Anyone);
}

GameModeController* GameModeController::Instance() {
    auto& slot = g_instance.get();
    if (!slot) slot = engine::Engine::Current().FindObjectOfType<GameModeController>();
    return slot.get();
}

void GameModeController::Awake() {
    g_instance.get() = this;
    Modes().result = LevelResult::Unknown;
    Modes().levelFinished = false;
    Modes().votedToSkip = {};
    ModeState& m = Modes();
    // A deathmatch round starts with every slot's special count forgotten.
    if (GetGameMode() == GameMode::DeathMatch) HeroHudForwarders::DecreaseAmmo();
    if (GetGameMode() == GameMode::ExplosionRun && m.explosionRunTotalAttempts > 4.0f) {
        m.explosionRunTotalAttempts *= 0.8f;
        m.explosionRunFailTotalFails *= 0.8f;
    }
}

void GameModeController::Start() {
    ResetForNextLevel();
    StatisticsController::ClearDeathmatchDeathObjects();
    // The pressure of the versus modes: the race's kill zone, the shrinking arena.
    const GameMode mode = GetGameMode();
    if (mode == GameMode::Race && !GetComponent<RaceModeController>())
        gameObject().AddComponent<RaceModeController>();
    if ((mode == GameMode::DeathMatch || mode == GameMode::SuicideHorde) &&
        !GetComponent<CollapsingDeathmatchLevel>())
        gameObject().AddComponent<CollapsingDeathmatchLevel>();
    // The explosion run's wall of explosions chasing the heroes.
    if (mode == GameMode::ExplosionRun && !GetComponent<ExplodingWorld>())
        gameObject().AddComponent<ExplodingWorld>();
}

void GameModeController::CountHeroesInPlay(int& inPlay) {
    inPlay = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlayerPlaying(p)) continue;
        Player* player = HeroController::GetPlayer(p);
        if (!player || player->firstDeployment) continue;
        if (GetGameMode() == GameMode::VekDown && !Modes().isPlayerDoingVekdown[p]) continue;
        ++inPlay;
    }
}

void GameModeController::Update() {
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // The start wait runs on the level's own clock, which a joiner of a
    // running level takes from the host, so that it ends at the same moment of
    // the level on every peer; it never winds back up (a super checkpoint
    // starts the level's tally afresh).
    if (const LevelStats* stats = StatisticsController::PeekStats())
        levelStartCounter = std::min(levelStartCounter, kLevelStartWait - stats->elapsedTime);
    else
        levelStartCounter -= t;
    int inPlay = 0;
    CountHeroesInPlay(inPlay);
    maxPlayersJoined = std::max(maxPlayersJoined, inPlay);
    if (finishWhen_.TakeDue()) FinishNow(finishLevel_, finishResult_);
    const GameMode mode = GetGameMode();
    if (levelStartCounter <= 0.0f && !IsLevelFinished()) {
        const int alive = HeroController::GetPlayersAliveCount();
        if (mode == GameMode::DeathMatch || mode == GameMode::VekDown) {
            if (inPlay >= 2) {
                if (alive < 2) {
                    int withLives = 0;
                    for (int p = 0; p < PlayerSlots::kSlots; ++p)
                        if (Player* player = HeroController::GetPlayer(p);
                            player && player->Lives() > 0)
                            ++withLives;
                    if (withLives < 2 || mode == GameMode::VekDown)
                        LevelFinish(LevelResult::Unknown);
                } else {
                    levelHasStarted = true;
                }
            } else if (levelHasStarted || maxPlayersJoined > 1) {
                LevelFinish(LevelResult::Unknown);
            }
        } else if (mode == GameMode::Race && inPlay >= 2 && alive <= 1) {
            LevelFinish(LevelResult::Unknown);
            winTimer = 2.0f;
        }
    }
    if (IsLevelFinished() && !switchingLevel) {
        winTimer -= t;
        if (winTimer <= 0.0f) {
            winTimer = 1000.0f;
            // A level-end trigger that fires decides the outcome with its actions.
            if (!TriggerManager::CheckAndTriggerLevelEndTriggers()) DetermineLevelOutcome();
        }
    }
    if (switchingLevel) {
        switchLevelDelay -= t;
        const auto& need = Modes().stillNeedToReady;
        const bool someoneToReady = std::any_of(need.begin(), need.end(), [](bool b) { return b; });
        if (switchLevelDelay <= 0.0f && (!waitingForAllPlayersToReady || !someoneToReady)) {
            if (resetWinsOnLevelSwitch) ResetPlayerRoundWins();
            SwitchLevel();
        }
    }
}

bool GameModeController::InRewardPhase() {
    GameModeController* c = Instance();
    return c != nullptr && c->deathMatchRewarded;
}
int GameModeController::GetWinnerNum() {
    GameModeController* c = Instance();
    return c != nullptr ? c->deathMatchWinnerPlayerNum : -1;
}

GameMode GameModeController::GetGameMode() {
    return Modes().mode;
}
void GameModeController::SetGameMode(GameMode mode) {
    Modes().mode = mode;
    GameState::Current().gameMode = mode;
}

bool GameModeController::SpawnBeforeCountdown() {
    const GameMode mode = GetGameMode();
    return mode != GameMode::Campaign && mode != GameMode::Race;
}

bool GameModeController::IntroCountsDown() {
    switch (GetGameMode()) {
        case GameMode::ExplosionRun:
        case GameMode::DeathMatch:
        case GameMode::Race:
        case GameMode::VekDown:
        case GameMode::SuicideHorde:
            return true;
        default:
            return false;
    }
}

bool GameModeController::IntroducesPlayers() {
    const GameMode mode = GetGameMode();
    return mode == GameMode::DeathMatch || mode == GameMode::VekDown ||
           mode == GameMode::SuicideHorde;
}

namespace {

// Each player with a hero is shown in turn, a second apart from his slot's
// number plus one seconds on; the count comes a second after the last one
// (at once without anybody to show).
float IntroducePlayers() {
    TriggerManager* triggers = TriggerManager::Instance();
    if (!triggers) return 0;
    float countAt = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        if (!player || !player->character.get()) continue;
        triggers->AddPlayerIntroAction(*player, 0);
        countAt = static_cast<float>(p + 2);
    }
    return countAt;
}

}  // namespace

void GameModeController::SetupIntroActions() {
    if (!IntroCountsDown()) return;
    const bool editing = Map::State().isEditing;
    if (GetGameMode() == GameMode::ExplosionRun) {
        // The camera cuts to the first checkpoint and swoops back to the start
        // while the count waits for it.
        if (TriggerManager* triggers = TriggerManager::Instance(); triggers && !editing)
            triggers->AddExplosionRunSwoopAction();
        TriggerManager::AddCountdownAction(editing ? 0.0f : 2.0f);
    } else if (IntroducesPlayers()) {
        TriggerManager::AddCountdownAction(IntroducePlayers());
    } else {
        TriggerManager::AddCountdownAction(0);
    }
}

bool GameModeController::ShowStandardHUDS() {
    switch (GetGameMode()) {
        case GameMode::DeathMatch:
        case GameMode::VekDown:
        case GameMode::ExplosionRun:
        case GameMode::Race:
            return false;
        default:
            // The Vektality scoreboard takes the standard HUDs' place.
            return !StatisticsController::ShowVektalityScore();
    }
}

void GameModeController::LevelFinish(LevelResult result) {
    if (Modes().levelFinished) return;
    if (const GameModeController* c = Instance(); c != nullptr && c->finishWhen_.waiting) return;
    // A campaign level won after more than four failed attempts is cheered.
    if (GetGameMode() == GameMode::Campaign && result == LevelResult::Success &&
        campaignLevelFailCount() > 4)
        SoundFeedback::Get().AnnounceCelebration();
    const int level = LevelSelectionController::Current().CurrentLevelNum;
    if (Connect::IsHost() || Connect::IsOffline()) {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<GameModeController>("LevelFinishRPC"), true, level,
                        result);
        return;
    }
    // A client's hero at the way out is seen first by its own peer: it asks the
    // host, which checks. Every other end (a lost level, a forced fail, a round
    // won) the host finds in its own world, so a client sends nothing for it.
    if (result == LevelResult::Success)
        Networking::RPC(PID::TargetServer(),
                        RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                        level, result);
}

void GameModeController::LevelFinishRPC(int finishedLevelNum, LevelResult result) {
    if (finishedLevelNum != LevelSelectionController::Current().CurrentLevelNum) return;
    const int value = static_cast<int>(result);
    if (value < 0 || value > 3) return;
    GameModeController* c = Instance();
    if (c != nullptr && decision_time::Waits()) {
        // The first word stands; the level ends on its moment.
        if (Modes().levelFinished || c->finishWhen_.waiting) return;
        c->finishWhen_.DecideFromCallOrNow();
        c->finishLevel_ = finishedLevelNum;
        c->finishResult_ = result;
        return;
    }
    FinishNow(finishedLevelNum, result);
}

void GameModeController::FinishNow(int finishedLevelNum, LevelResult result) {
    // The host's figures go to everyone, whichever peer ended the level; they
    // arrive after this call and replace each peer's own.
    if (Connect::IsHost() && !Connect::IsOffline() && !Modes().levelFinished) {
        StatisticsController::CalculateTotalTime();
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<StatisticsController>("ReceiveStatsFromMaster"), false,
                        StatisticsController::SerializeStats());
    }
    Modes().levelFinished = true;
    Modes().result = result;
    StatisticsController::NotifyLevelFinished(result);
    if (GameModeController* c = Instance()) {
        c->winTimer = 2.0f;
        c->levelHasStarted = false;
    }
    // A level that records its destruction keeps what was recorded under its number.
    if (const MapData* data = Map::GetMapData(); data != nullptr && data->recordDestruction)
        if (World::PlayedLevelSaver* saver = World::PlayedLevelSaver::Instance())
            saver->SaveRPCs(finishedLevelNum);
}

bool GameModeController::IsLevelFinished() {
    return Modes().levelFinished;
}
void GameModeController::SetLevelFinished(bool finished) {
    Modes().levelFinished = finished;
}
LevelResult GameModeController::GetLevelResult() {
    return Modes().result;
}
void GameModeController::ResetLevelResult() {
    Modes().result = LevelResult::Unknown;
    Modes().levelFinished = false;
}
bool GameModeController::InSwitchingScenesPhase() {
    GameModeController* c = Instance();
    return c && c->switchingLevel;
}
void GameModeController::MakeFinishInstant() {
    if (GameModeController* c = Instance()) c->winTimer = 0.0001f;
}
void GameModeController::SetSwitchDelay(float delay) {
    if (GameModeController* c = Instance()) c->switchLevelDelay = delay;
}
bool GameModeController::switchSilently() {
    return Modes().switchSilently;
}
void GameModeController::SetSwitchSilently(bool silently) {
    Modes().switchSilently = silently;
}
int GameModeController::campaignLevelFailCount() {
    return Modes().failCount;
}
void GameModeController::SetCampaignLevelFailCount(int count) {
    Modes().failCount = count;
}
bool GameModeController::IsPlayerDoingVekdown(int playerNum) {
    return playerNum >= 0 && playerNum < 4 &&
           Modes().isPlayerDoingVekdown[static_cast<std::size_t>(playerNum)];
}
int GameModeController::GetVekdownVekCount() {
    int n = 0;
    for (bool in : Modes().isPlayerDoingVekdown) n += in ? 1 : 0;
    return n;
}
int GameModeController::explosionRunWinsInARow() {
    return Modes().explosionRunWinsInARow;
}
int GameModeController::explosionRunFailCount() {
    return Modes().explosionRunFailCount;
}

float GameModeController::GetExplosionRunFailM() {
    const ModeState& m = Modes();
    return m.explosionRunTotalAttempts > 0.0f
               ? m.explosionRunFailTotalFails / m.explosionRunTotalAttempts
               : 0.0f;
}

int GameModeController::GetExplosionRunTotalAttempts() {
    return static_cast<int>(Modes().explosionRunTotalAttempts);
}

void GameModeController::SendReady() {
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<GameModeController>("VoteToSkipRPC"),
                    false);
}

void GameModeController::VoteToSkipRPC() {
    const PID sender = RPCController::LastSender();
    const PID voter = sender.present() ? sender : PID::MyID();
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!(Slots().PIDS[p] == voter)) continue;
        Modes().votedToSkip[p] = true;
        Modes().stillNeedToReady[p] = false;
        LevelFlowFeedback::Get().VoteToSkip(p);
    }
}

bool GameModeController::HasEveryBodyVotedToSkip() {
    bool anyone = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        anyone = true;
        if (!Modes().votedToSkip[p]) return false;
    }
    return anyone;
}

bool GameModeController::HasVotedToSkip(int slot) {
    return slot >= 0 && slot < 4 && Modes().votedToSkip[slot];
}

void GameModeController::WaitForAllPlayersToReadyBeforeSwitch() {
    waitingForAllPlayersToReady = true;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        Modes().stillNeedToReady[p] = HeroController::IsPlaying(p);
}

void GameModeController::SetReady(int slot) {
    if (slot >= 0 && slot < 4) Modes().stillNeedToReady[slot] = false;
}

int GameModeController::GetPlayerRoundWins(int playerNum) {
    if (playerNum < 0 || playerNum >= 4) return 0;
    return Modes().roundWins[playerNum];
}
void GameModeController::AddPoint(int playerNum) {
    if (playerNum >= 0 && playerNum < 4) ++Modes().roundWins[playerNum];
}
void GameModeController::ResetPlayerRoundWins() {
    Modes().roundWins = {};
    Modes().deathmatchHero.fill(HeroType::None);
}
HeroType GameModeController::GetDeathmatchHero(int playerNum) {
    if (playerNum < 0 || playerNum >= 4) return HeroType::None;
    return Modes().deathmatchHero[static_cast<std::size_t>(playerNum)];
}
void GameModeController::SetDeathmatchHero(int playerNum, HeroType hero) {
    if (playerNum >= 0 && playerNum < 4)
        Modes().deathmatchHero[static_cast<std::size_t>(playerNum)] = hero;
}

bool GameModeController::DoesPlayerNumDamage(int fromNum, int toNum) {
    if ((fromNum == -1 && toNum == -2) || (fromNum == -2 && toNum == -1)) return true;
    GameMode mode = GetGameMode();
    if (static_cast<int>(mode) > 7 || static_cast<int>(mode) < 0) return true;
    switch (mode) {
        case GameMode::Campaign:
        case GameMode::ExplosionRun:
        case GameMode::Race:
            return ((fromNum < 0) != (toNum < 0)) || fromNum < -5;
        case GameMode::DeathMatch:
        case GameMode::VekDown:
        case GameMode::SuicideHorde:
            return fromNum != toNum && !(fromNum >= 6 && toNum >= 0);
        case GameMode::NotSet:
            return true;
        case GameMode::Cutscene:
            return toNum < -5;
    }
    return true;
}
