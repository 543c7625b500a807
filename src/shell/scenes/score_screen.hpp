#pragma once
// The round result of the versus and explosion-run modes: a heading (who won
// the round or the match, a tie, a failure) that slides in from the left, and
// when asked a panel per playing player, 0.3 s apart, sliding in with the
// player's face: in the kill modes a row of falling figures for the kills that
// player made this round with a running score, one every 0.7 s; 1.5 s later the
// round winner's badge with a puff, a stamp and a shake; then a ready mark once
// the player confirms (fire or jump on the player's own controller), at the
// latest 12 s of real time after. The game-mode controller waits on those
// ready marks.

#include <array>
#include <string>

#include "engine/engine.hpp"
#include "scenes/results_panel.hpp"
#include "scenes/score_panel.hpp"

class ScoreScreen : public engine::Behaviour {
    KAVOX_COMPONENT(ScoreScreen, engine::Behaviour)

  public:
    // One player's panel as its routine runs.
    struct PlayerScoreDisplay {
        enum class Step { Hidden, Showing, Kills, Badge, Ready, Done };
        Step step = Step::Hidden;
        float wait = 0.0f;      // seconds until the routine's next step
        float readyFor = 0.0f;  // real seconds in the ready wait
        int killsShown = 0;
        int score = 0;
        bool scoreShown = false;  // the kill modes show the running score
        bool badge = false;
        bool ready = false;
        float shake = 0.0f;  // the badge's shake magnitude
        float phaseX = 0.0f, phaseY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
    };

    int lastPlayerToWin = -1;
    float textTime = 15.0f;
    float tweenTime = 0.5f;
    bool showing = false, showScores = false, hideKillsBox = false, showWinnerText = true;
    std::string heading;
    // The heading: hidden until its delay has passed, then sliding from 300
    // to the left of its place.
    bool headingShown = false, textFadingIn = false, growing = false;
    float headingDelay = 0.0f, headingX = 0.0f, textCounter = 0.0f, timeCounter = 0.0f;
    std::array<PlayerScoreDisplay, 4> scoredisplays{};
    ResultsPanel panel;

    static constexpr float kReadyAtTheLatest = 12.0f;
    static constexpr float kBetweenPlayers = 0.3f;
    static constexpr float kPerKill = 0.7f;
    static constexpr float kBeforeBadge = 1.5f;

    static ScoreScreen* Instance();
    static ScoreScreen& AddToScene(engine::Engine& e);
    static void Appear(float time, const std::string& text, bool showScores, bool showWinnerText,
                       int winningPlayer, bool hideKillsBox);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // What a player's panel reads now ("P1  + + -  2  WINNER  READY").
    std::string PanelText(int player) const;
    // How a player's panel looks (nothing is built without a renderer).
    const ScorePanel& Looks(int player) const { return looks_[static_cast<std::size_t>(player)]; }

  private:
    void StepPanel(int player, float dt);
    void StepHeading(float t);
    void Refresh();
    // Where the heading and the four panels rest.
    std::array<engine::Vector2, 5> rest_{};
    ScorePanelArt art_;
    std::array<ScorePanel, 4> looks_;
};
