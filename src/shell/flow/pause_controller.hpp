#pragma once
// Game time in a level. The pause controller opens the pause with the pause,
// escape or P key: offline the level's objects are put to sleep (the music plays
// on, ducked, and the cover shows "PAUSED" over a still of the last frame, so
// the frozen level stays in sight), online the game runs on behind the list of
// players. Cutscenes and a lost connection hold their own pauses. The
// time controller lowers the time scale for slow motion and short time stops,
// at once or eased, holds it for a while in real time and brings it back.

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
struct Texture;
}  // namespace engine

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

enum class PauseStatus : int {
    UnPaused = 0,
    MenuPause = 1,
    CutscenePause = 2,
    ConfirmationPause = 3,
    DisconnectionPause = 4,
};

// Marks an object that is told about pauses instead of being put to sleep.
class PauseComponent : public engine::Behaviour {
    KAVOX_COMPONENT(PauseComponent, engine::Behaviour)

  public:
    bool PauseOnMenu = true;
    engine::Event<bool> gamePausedChangedEvent;
    void NotifyPause(bool paused) {
        if (!gamePausedChangedEvent.empty()) gamePausedChangedEvent(paused);
    }
};

class PauseController : public engine::Behaviour {
    KAVOX_COMPONENT(PauseController, engine::Behaviour)

  public:
    // How much the music keeps of its volume while paused.
    static constexpr float kDuckedVolume = 0.35f;
    // How dark the cover is over the frozen level (offline) and over the game
    // that runs on (online).
    static constexpr float kOfflineCoverAlpha = 0.55f;
    static constexpr float kOnlineCoverAlpha = 0.8f;
    float pauseTicker = 0.0f;
    float pauseInputDelay = 0.15f;
    float timescaleWhenPaused = 1.0f;
    float volumeWhenPaused = 1.0f;
    engine::Ref<engine::ui::Canvas> overlay;
    engine::Ref<engine::ui::Text> overlayText;
    engine::Ref<engine::ui::Image> cover;
    // The last frame before an offline pause, drawn under the cover: the level's
    // objects sleep and draw nothing, so without it the pause shows black.
    engine::Ref<engine::ui::Image> frozenLevel;
    // Online, the players under "PAUSED" while the game runs on.
    engine::Ref<engine::ui::Text> playerList;

    static PauseController& AddToScene(engine::Engine& e);
    static PauseController* Instance();
    static PauseStatus Status();
    static bool Paused() { return Status() != PauseStatus::UnPaused; }
    static bool DelayInput();
    static void SetPause(PauseStatus status);
    // The pause menu's yes/no question: from the menu pause to the
    // confirmation pause (the pause keys do nothing then) and back.
    static void SetConfirmationPause(bool asking);
    static void TogglePause();
    // Remote call: a finished cutscene releases every peer.
    static void SetIntermissionPause(bool pause);
    static void SetDisconnectionPause(bool pause);
    static bool PauseIsAllowed();
    // The controller that opened the menu pause (-1: none).
    static int PausedByController();
    // Raised when the menu pause opens (true) and closes (false): the pause
    // menu shows its choices then.
    static engine::Event<bool>& MenuPauseChanged();
    static void PauseGameObjects();
    static void UnpauseGameObjects();
    // The players online, in the order of their peers' ids: each one's name,
    // the host's marked " (HOST)".
    static std::vector<std::string> OnlinePlayerList();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void ShowPlayerList(bool shown);
    void ShowOverlay(bool shown, float alpha);
    // Takes the screen as last drawn into the frozen picture; false when the
    // renderer keeps no pixels (headless) or nothing was drawn yet.
    bool FreezeLastFrame();
    engine::Texture* frozenTexture_ = nullptr;
};

class TimeController : public engine::Behaviour {
    KAVOX_COMPONENT(TimeController, engine::Behaviour)

  public:
    bool scaleDown = false, scaleUp = false;

    static TimeController* Instance();
    static void StopTime(float duration, float toTimeScale, float audioFilterAmount, bool scaleDown,
                         bool alterSound, bool scaleUp);
    static bool TimeStopped();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
