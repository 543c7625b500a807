#pragma once
// The shell's side of the level rules' sinks: what the rules decided at a
// level's end is shown on the level-over and score screens and announced, a
// lost hardcore campaign's save slot is dropped, and the next scene is loaded
// through the game flow; the fader, the time controller and the pause take the
// level's fades, slow motion and pauses; whether the game is paused, whether a
// letter box shows and where the camera's screen is are answered from the
// pause controller and the camera. InstallGameFlow installs both sinks on every
// engine it sets up; a test that sets the shell's parts up by hand installs them
// with LevelFlow::Install().

#include "engine/engine.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/level_view_feedback.hpp"

class LevelFlow final : public LevelFlowFeedback {
  public:
    void ShowLevelOver(bool success) override;
    void ShowScore(float seconds, const std::string& text, bool showScores, bool showWinner,
                   int winner, bool hideKills) override;
    void AnnounceFailure(float delay, float volume) override;
    void VoteToSkip(int slot) override;
    void HardcoreCampaignLost() override;
    void ApplyGameState(const GameState& state) override;
    void LoadLevel(bool fade) override;
    void ReturnToMainMenu() override;
    void SetMissionVariables(const std::string& operation, WeatherType weather,
                             RainType rain) override;
    void SetFaderScenes(const std::string& next, const std::string& afterNext) override;
    void FadeToBlack(float fadeSpeed) override;
    void FadeFromBlack(float fadeSpeed) override;
    void FadeToBlackInstant() override;
    void StopFading() override;
    void StopTime(float duration, float toTimeScale, float audioFilterAmount, bool scaleDown,
                  bool alterSound, bool scaleUp) override;
    void ReleasePauseHeldBy(int controllerID) override;
    bool Unpaused() override;
    bool DelayInput() override;

    // Installs this sink and the screen's on the running engine.
    static void Install();
};

class LevelScreenView final : public LevelViewFeedback {
  public:
    bool ShowingLetterBox() override;
    std::optional<Screen> CurrentScreen() override;
};
