#pragma once
// The round result of the versus and explosion-run modes: a heading (who won
// the round or the match, a tie, a failure), and when asked one line per
// playing player with the kills made this round, the round wins, the winner's
// badge and a ready mark once the player confirmed, or at the latest 12 s after
// the scores showed. The game-mode controller waits on those ready marks.

#include <array>
#include <string>

#include "engine/engine.hpp"
#include "scenes/results_panel.hpp"

class ScoreScreen : public engine::Behaviour {
    KAVOX_COMPONENT(ScoreScreen, engine::Behaviour)

  public:
    int lastPlayerToWin = -1;
    float textTime = 15.0f;
    bool showing = false, showScores = false, hideKillsBox = false;
    float shownFor = 0.0f;
    std::string heading;
    std::array<bool, 4> ready{};
    ResultsPanel panel;

    static constexpr float kReadyAtTheLatest = 12.0f;

    static ScoreScreen* Instance();
    static ScoreScreen& AddToScene(engine::Engine& e);
    static void Appear(float time, const std::string& text, bool showScores, bool showWinnerText,
                       int winningPlayer, bool hideKillsBox);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();
    FirePresses fire_;
};
