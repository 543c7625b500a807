/*
 * Turns each call from the level rules into calls on the shell's static screens, fader and
 * controllers. Most methods pass their arguments on unchanged; decisions are made only where a
 * save slot is dropped, a way of loading is chosen, a pause is released or the camera's screen is
 * read. Nothing is stored here, so every answer reflects the state of the part that is asked at
 * that moment. Install hands both sinks to the feedback interfaces, which is how the rules reach
 * them.
 */
#include "flow/level_flow.hpp"

#include "effects/sound/announcer.hpp"
#include "flow/fader.hpp"
#include "flow/game_flow.hpp"
#include "flow/pause_controller.hpp"
#include "menus/pause_menu.hpp"
#include "persistence/lighting_requests.hpp"
#include "persistence/player_progress.hpp"
#include "presentation/camera/letter_box_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "scenes/level_over_screen.hpp"
#include "scenes/mission_screen.hpp"
#include "scenes/score_screen.hpp"

void LevelFlow::ShowLevelOver(bool success) {
    using Mode = AlienFXControllerManaged::LightEffectsMode;
    AlienFXControllerManaged::SetLightMode(success ? Mode::Victory : Mode::Dark);
    LevelOverScreen::Show(success);
}

void LevelFlow::ShowScore(float seconds, const std::string& text, bool showScores, bool showWinner,
                          int winner, bool hideKills) {
    ScoreScreen::Appear(seconds, text, showScores, showWinner, winner, hideKills);
}

void LevelFlow::AnnounceFailure(float delay, float volume) {
    Announcer::AnnounceFailure(delay, volume);
}

void LevelFlow::VoteToSkip(int slot) {
    LevelOverScreen::VoteToSkip(slot);
}

// The range check covers -1, the value for no slot, as well as an index past the array. Once a
// slot is emptied the current slot becomes -1, so a second call drops nothing more. The progress
// is saved in either case.
void LevelFlow::HardcoreCampaignLost() {
    const int slot = PlayerProgress::currentWorldMapSaveSlot;
    if (slot >= 0 && slot < PlayerProgress::kSaveSlots) {
        PlayerProgress::Instance().saveSlots[static_cast<std::size_t>(slot)].reset();
        PlayerProgress::currentWorldMapSaveSlot = -1;
    }
    PlayerProgress::Save(true);
}

void LevelFlow::ApplyGameState(const GameState& state) {
    GameFlow::Apply(state);
}

// Both ways open the scene the game state already names, since an empty name leaves it unchanged.
void LevelFlow::LoadLevel(bool fade) {
    if (fade)
        GameFlow::FadeToNextScene("");
    else
        GameFlow::LoadLevel();
}

void LevelFlow::ReturnToMainMenu() {
    GameFlow::ReturnToMainMenu();
}

void LevelFlow::SetMissionVariables(const std::string& operation, WeatherType weather,
                                    RainType rain) {
    MissionScreenController::SetVariables(operation, weather, rain);
}

void LevelFlow::SetFaderScenes(const std::string& next, const std::string& afterNext) {
    Fader::NextScene() = next;
    Fader::NextNextScene() = afterNext;
}

void LevelFlow::FadeToBlack(float fadeSpeed) {
    Fader::FadeToBlack(fadeSpeed);
}

void LevelFlow::FadeFromBlack(float fadeSpeed) {
    Fader::FadeFromBlack(fadeSpeed);
}

void LevelFlow::FadeToBlackInstant() {
    Fader::FadeToBlackInstant();
}

void LevelFlow::StopFading() {
    Fader::StopFading();
}

void LevelFlow::StopTime(float duration, float toTimeScale, float audioFilterAmount, bool scaleDown,
                         bool alterSound, bool scaleUp) {
    TimeController::StopTime(duration, toTimeScale, audioFilterAmount, scaleDown, alterSound,
                             scaleUp);
}

// Does nothing unless this very controller holds the pause, so one player cannot end another's. An
// open pause menu is closed through the menu itself. Otherwise SetPause is used, and that ends
// only a menu pause, because TogglePause leaves the other kinds alone.
void LevelFlow::ReleasePauseHeldBy(int controllerID) {
    if (!PauseController::Paused() || PauseController::PausedByController() != controllerID) return;
    if (PauseMenu* menu = PauseMenu::Instance(); menu && menu->MenuActive())
        menu->CloseMenu();
    else
        PauseController::SetPause(PauseStatus::UnPaused);
}

bool LevelFlow::Unpaused() {
    return PauseController::Status() == PauseStatus::UnPaused;
}

bool LevelFlow::DelayInput() {
    return PauseController::DelayInput();
}

void LevelFlow::Install() {
    // Neither sink has state: one of each serves every engine.
    static LevelFlow flow;
    static LevelScreenView screen;
    // The pointers stay valid after this returns because both sinks are function statics.
    LevelFlowFeedback::Install(&flow);
    LevelViewFeedback::Install(&screen);
}

bool LevelScreenView::ShowingLetterBox() {
    return LetterBoxController::IsShowingLetterBox(false);
}

std::optional<LevelViewFeedback::Screen> LevelScreenView::CurrentScreen() {
    // Without a follow camera there is no screen to report, and the caller gets an empty optional
    // instead of made-up bounds.
    if (!SortOfFollow::GetInstance()) return std::nullopt;
    Screen screen;
    screen.minX = SortOfFollow::GetScreenMinX();
    screen.minY = SortOfFollow::GetScreenMinY();
    screen.maxX = SortOfFollow::GetScreenMaxX();
    screen.maxY = SortOfFollow::GetScreenMaxY();
    switch (SortOfFollow::GetFollowMode()) {
        case CameraFollowMode::Vertical:
            screen.scroll = Screen::Scroll::Vertical;
            break;
        case CameraFollowMode::Horizontal:
            screen.scroll = Screen::Scroll::Horizontal;
            break;
        // Every other follow mode counts as not scrolling.
        default:
            screen.scroll = Screen::Scroll::None;
            break;
    }
    return screen;
}
