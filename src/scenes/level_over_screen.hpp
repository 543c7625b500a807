#pragma once
// The overlay that ends a campaign level. A win shows the level's tally (the
// enemies killed, the level time, the prisoners rescued and the heroes lost)
// and waits for the players to vote to go on, or for the time-out; then it
// fades out and lets the game-mode controller switch to the next level. A loss
// shows the failure banner while the level restarts half a second later.
// Timing runs on real time, not on the game's time scale.

#include <array>

#include "engine/engine.hpp"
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
    ResultsPanel panel;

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
    FirePresses fire_;
};
