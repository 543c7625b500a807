#pragma once
// The rules of one level under the running game mode. The mode and the level's
// result are kept per engine, so the rest of the game can ask them from anywhere;
// the component in the level scene counts down the start, watches the versus
// modes' end, turns the shared result into an outcome two seconds after the
// finish, and once the switch delay has run out lets the host move every peer
// on (level_switch.cpp). Every peer works out the outcome itself from the same
// result; only the host's switch counts.

#include <array>
#include <string>

#include "ai/decision_time.hpp"
#include "engine/engine.hpp"
#include "heroes/hero_type.hpp"
#include "rules/game_mode.hpp"

struct GameState;

enum class LevelResult : int { Unknown = 0, Success = 1, Fail = 2, ForcedFail = 3 };

class GameModeController : public engine::Behaviour {
    KAVOX_COMPONENT(GameModeController, engine::Behaviour)

  public:
    // ---- per level (the component) ----
    bool switchingLevel = false;
    float switchLevelDelay = 1.5f;
    std::string nextScene;
    bool levelHasStarted = false;
    float winTimer = 2.0f;
    float levelStartCounter = 2.0f;
    int maxPlayersJoined = 0;
    bool forceDraw = false;
    bool waitingForAllPlayersToReady = false;
    bool resetWinsOnLevelSwitch = false;
    // The deathmatch reward phase, which only a scene's setting turns on: the
    // winner plays on while the beaten come back at once, unarmed.
    bool deathMatchRewarded = false;
    int deathMatchWinnerPlayerNum = -1;

    static GameModeController* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- the mode and its rules ----
    static GameMode GetGameMode();
    static void SetGameMode(GameMode mode);
    static bool IsDeathMatchMode() { return GetGameMode() == GameMode::DeathMatch; }
    // A save slot's campaign played under the one-life rules: the slot is a
    // hardcore campaign and the game is in that slot's campaign (an arcade
    // start afterwards is not).
    static bool IsHardcoreMode();
    // The level's reward phase runs, and whose it is (-1 without a controller).
    static bool InRewardPhase();
    static int GetWinnerNum();
    static constexpr int deathMatchLives = 5;
    // Whether a unit or shot of player number `fromNum` may hurt one of `toNum`
    // (0 to 3 the players, negative the rest) under the current mode.
    static bool DoesPlayerNumDamage(int fromNum, int toNum);
    static bool SpawnBeforeCountdown();
    // The opening of the modes whose heroes spawn before the countdown, run by
    // the level's triggers: a run swoops from its first checkpoint back to the
    // start and counts down two seconds in; the versus modes show each player's
    // hero in turn and count down after the last; the race counts at once.
    static void SetupIntroActions();
    // Whether the opening above schedules a start countdown.
    static bool IntroCountsDown();
    // Whether it shows each player's hero first.
    static bool IntroducesPlayers();
    static bool ShowStandardHUDS();

    // ---- the level's end ----
    // On the host: asks every peer to end the level with `result` (the host
    // first sends its statistics); further calls repeat the request until it has
    // come back. On a client: a success (its hero reached the way out) is asked
    // of the host; any other end the host finds itself.
    static void LevelFinish(LevelResult result);
    // Remote call from the host only, run on all: a call for another level
    // number is a late one and is dropped, and so is a result outside the list.
    static void LevelFinishRPC(int finishedLevelNum, LevelResult result);
    // Remote call to the host from a client whose hero reached the way out: the
    // host ends the level only when, in its own world, a hero is at the finish
    // of this very level (level_requests.cpp).
    static void RequestLevelFinish(int finishedLevelNum, LevelResult result);
    // Whether a hero of a playing slot is at the way out in this peer's world:
    // on the extraction helicopter's ladder or in the exit portal's pull.
    static bool AHeroIsAtTheFinish();
    static bool IsLevelFinished();
    static void SetLevelFinished(bool finished);
    static LevelResult GetLevelResult();
    // A new level: no result yet.
    static void ResetLevelResult();
    static bool InSwitchingScenesPhase();
    static void MakeFinishInstant();
    static void SetSwitchDelay(float delay);
    // The level ends without the victory fanfare and the level-over screen.
    static bool switchSilently();
    static void SetSwitchSilently(bool silently);

    // ---- outcome (level_outcome.cpp) ----
    void DetermineLevelOutcome();

    // ---- switching (level_switch.cpp) ----
    // Host only: the next level's state with a new session id and seed goes to
    // every peer, then loads here.
    void SwitchLevel();
    static void RestartLevel();
    // Remote call to the host from a client that asks for a restart: a request,
    // not an order. The host restarts once every peer that has a player in the
    // level has asked; a peer without one counts for nothing (level_requests.cpp).
    // Run on the host itself, it restarts at once.
    static void RequestHostRestartLevel();
    void ResetForNextLevel();
    // Remote calls from the host only: take its game state and load that scene
    // (through the loading screen; the second fades out first).
    static void LoadNextScene(GameState sceneAndGameState);
    static void LoadNextSceneFade(GameState sceneAndGameState);
    static void LoadSceneCore(const GameState& sceneAndGameState);

    // ---- votes and round wins ----
    static void SendReady();
    // Remote call, run on every peer: the voter is the connection's sender,
    // never an argument.
    static void VoteToSkipRPC();
    static bool HasEveryBodyVotedToSkip();
    static bool HasVotedToSkip(int slot);
    void WaitForAllPlayersToReadyBeforeSwitch();
    static void SetReady(int slot);
    static int GetPlayerRoundWins(int playerNum);
    static void AddPoint(int playerNum);
    // A new match: the round wins and the heroes picked for it are forgotten.
    static void ResetPlayerRoundWins();
    // The hero each slot plays in the versus modes (None until one is picked).
    // There is no hero selection screen: the host picks a slot's hero when it
    // first asks for one in a match and keeps it for the match.
    static HeroType GetDeathmatchHero(int playerNum);
    static void SetDeathmatchHero(int playerNum, HeroType hero);
    // The round wins that win a versus match: the round that brings a slot to
    // them ends the match, and the game goes back to the main menu.
    static constexpr int kWinsForMatch = 3;

    // The slots that fight the duel after a drawn round, and how many.
    static bool IsPlayerDoingVekdown(int playerNum);
    static int GetVekdownVekCount();

    // How many times in a row the current campaign level has been failed.
    static int campaignLevelFailCount();
    static void SetCampaignLevelFailCount(int count);
    static int explosionRunWinsInARow();
    static int explosionRunFailCount();
    // The explosion run's share of failed attempts (0 before any), from counts
    // that fade by a fifth each run level after the fourth attempt: the camera
    // scrolls a run that keeps failing more slowly.
    static float GetExplosionRunFailM();
    static int GetExplosionRunTotalAttempts();

  private:
    // Ends the level on this peer: its result, the figures, the win wait.
    static void FinishNow(int level, LevelResult result);

    // In network play the level ends the decision delay after the host's word,
    // on the host's clock, on every peer alike; the word waits here till then.
    decision_time::Pending finishWhen_;
    int finishLevel_ = 0;
    LevelResult finishResult_ = LevelResult::Unknown;

    void CampaignOutcome();
    // A lost hardcore level: played again with a shared life left, else the
    // campaign is over.
    void HardcoreFailure();
    void RunOutcome();
    void DeathMatchOutcome();
    void DuelOutcome();
    void CountHeroesInPlay(int& inPlay);
};
