#pragma once
// What the rules of a level ask of the shell around the world once they have
// decided: the level-over and score screens, the announcer's word on a lost
// level, the end of a lost hardcore campaign's save slot, and the road to the
// next scene; and the level's fades, slow motion and pause. The rules decide
// who won, what comes next and when; the shell only shows it, loads the scene
// and keeps the pause. Every function does nothing until the shell installs its
// sink (flow/level_flow.cpp): a run with no shell plays the same level to the
// same end and simply stays in it, as it has no fader, no time controller and
// no pause. The queries answer as such a run would: never paused.

#include <string>

#include "feedback/feedback_sink.hpp"
#include "map/environment_types.hpp"

struct GameState;

class LevelFlowFeedback : public FeedbackSink<LevelFlowFeedback> {
  public:
    // ---- the level's end ----

    // The level-over screen, won or lost.
    virtual void ShowLevelOver(bool /*success*/) {}
    // The versus modes' score screen for `seconds`, headed by `text`.
    virtual void ShowScore(float /*seconds*/, const std::string& /*text*/, bool /*showScores*/,
                           bool /*showWinner*/, int /*winner*/, bool /*hideKills*/) {}
    // The announcer's word on a lost level.
    virtual void AnnounceFailure(float /*delay*/, float /*volume*/) {}
    // The player in `slot` voted to skip the level-over screen.
    virtual void VoteToSkip(int /*slot*/) {}
    // The last hardcore life is lost: the campaign's save slot goes.
    virtual void HardcoreCampaignLost() {}

    // ---- the road to the next scene ----

    // The host's game state becomes this peer's own (its session, seed, mode,
    // campaign and level).
    virtual void ApplyGameState(const GameState& /*state*/) {}
    // The state's scene opens through the loading screen, after a solid fade
    // when `fade`.
    virtual void LoadLevel(bool /*fade*/) {}
    // Back to the main menu.
    virtual void ReturnToMainMenu() {}
    // What the next mission screen shows: the operation's name (empty for the
    // screen's own) and the weather and rain it shows it under.
    virtual void SetMissionVariables(const std::string& /*operation*/, WeatherType /*weather*/,
                                     RainType /*rain*/) {}
    // The scenes the fader goes on to: the next one, and the one after it.
    virtual void SetFaderScenes(const std::string& /*next*/, const std::string& /*afterNext*/) {}

    // ---- the level's fades, slow motion and pause ----

    virtual void FadeToBlack(float /*fadeSpeed*/) {}
    virtual void FadeFromBlack(float /*fadeSpeed*/) {}
    // The screen goes black at once, holds, and uncovers again; nothing loads.
    virtual void FadeToBlackInstant() {}
    // Whatever fade the screen is in stops at once, the screen clear.
    virtual void StopFading() {}
    // The time scale goes down to `toTimeScale` for `duration` seconds of real
    // time (eased down when `scaleDown`, eased back up when `scaleUp`), the
    // sound's pitch with it when `alterSound`.
    virtual void StopTime(float /*duration*/, float /*toTimeScale*/, float /*audioFilterAmount*/,
                          bool /*scaleDown*/, bool /*alterSound*/, bool /*scaleUp*/) {}
    // The player with this controller leaves: a pause he holds goes with him,
    // as nobody else could lift it.
    virtual void ReleasePauseHeldBy(int /*controllerID*/) {}

    // ---- asked back ----

    // Whether the game runs unpaused (the level time counts only then).
    virtual bool Unpaused() { return true; }
    // Just after unpausing: the press that closed the pause menu does not reach
    // the game.
    virtual bool DelayInput() { return false; }
};
