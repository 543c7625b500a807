#pragma once
// The overlay that ends a campaign level. A win shows the level's tally: a
// figure for every unit that fell, one after another; the level time counted
// up from zero, then its leaderboard rank when there is one; the prisoners
// rescued and the heroes lost; and, every other two seconds in place of the
// continue line, the rescues still needed for the next hero. It waits for the
// players to vote to go on, or for the time-out; then it fades out and lets
// the game-mode controller switch to the next level. Online, once the time has
// counted up, each slot's skip state comes 0.1 s after the last ("1 SKIP?", or
// "1 READY" once it voted), then the hint to press fire. A loss shows the failure
// banner while the level restarts half a second later. Timing runs on real
// time, not on the game's time scale (the bottom line's turns excepted).

#include <array>

#include "engine/engine.hpp"
#include "scenes/death_tally.hpp"
#include "scenes/results_panel.hpp"

class LevelOverScreen : public engine::Behaviour {
    KAVOX_COMPONENT(LevelOverScreen, engine::Behaviour)

  public:
    bool hold = true;
    float delay = 0.0f;
    float delayInterval = 0.4f;
    float waitForVotesTimer = 8.0f;
    bool victory = false;
    bool hasStartedShowingScores = false;
    bool waitingForVote = false;
    bool everyoneSaidContinue = false;
    bool TransitionHasBegun = false;
    std::array<bool, 4> readyFlags{};
    // Rescues still needed for the next hero; -1 when every hero is unlocked.
    float numberOfVeksTarget = 0.0f;
    ResultsPanel panel;
    DeathTally deaths;
    // The panel's lines.
    enum Line { Kills, Fallen, Time, Rank, Rescues, HeroesLost, Bottom, kLines };

    // The time rank's text: " #3!!" for the first ten, else the share of
    // players beaten (" FASTER THAN 87.3%"); empty while the leaderboard has
    // not answered.
    static std::string TimeRankText(int rank, float percentile);
    // "3 MORE RESCUES UNTIL THE NEXT HERO".
    static std::string RescuesLeftText(float target);
    // The online skip states as far as they have come: `shown` of the four
    // slots, then the hint when `shown` is 5; empty for a slot nobody plays.
    static std::string SkipStatesText(int shown);

    static LevelOverScreen* Instance();
    static LevelOverScreen& AddToScene(engine::Engine& e);
    // The controller settled a campaign level: won or lost.
    static void Show(bool victory);
    // A player of the voting peer is ready.
    static void VoteToSkip(int playerNum);
    void Hide();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowTally();
    void ShowReadyLine();
    void StepTally(float dt);
    void StepSkip(float dt);
    void BuildFigures();
    FirePresses fire_;
    // After the figures: the time counting up, the wait for the rank, its blink.
    enum class Stage { None, Figures, Time, WaitRank, Blink, Done };
    Stage stage_ = Stage::None;
    float timeLerp_ = 0.0f, stageTime_ = 0.0f;
    int blinks_ = 0;
    std::string readyLine_;
    // The online skip states shown so far (-1 before they begin, the first at
    // once; 5 with the hint).
    int skipShown_ = -1;
    float skipTimer_ = 0.0f;
};
