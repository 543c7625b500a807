/*
 * Runs the options screen, its yes/no popup, the audio menu and the resolution menu. Rows are
 * found by name, and their actions are methods registered under a text name. An action changes the
 * options record, applies the change where something has to follow at once, and rewrites the
 * labels. The audio and resolution menus hand back to the options screen without saving; the
 * record is written when that screen goes back to the main menu, or after a confirmed reset.
 */
#include "menus/options_menus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects/sound/announcer.hpp"
#include "effects/sound/sound.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_layout_editor.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/options_access.hpp"
#include "menus/typed_text.hpp"
#include "persistence/player_progress.hpp"
#include "persistence/store_switches.hpp"
#include "players/hero_unlocks.hpp"
#include "players/input_reader.hpp"
#include "presentation/camera/camera_controller.hpp"

// The options screen passes the three Confirm names as plain text when it opens the popup, so a
// name changed here has to be changed there as well.
KAVOX_REGISTER(OptionsMenuConfirmationPopup) {
    t.Method("CancelConfirmationPopup", &OptionsMenuConfirmationPopup::CancelConfirmationPopup);
    t.Method("ConfirmResetToDefaults", &OptionsMenuConfirmationPopup::ConfirmResetToDefaults);
    t.Method("ConfirmClearUnlocks", &OptionsMenuConfirmationPopup::ConfirmClearUnlocks);
    t.Method("ConfirmClearArcadeProgress",
             &OptionsMenuConfirmationPopup::ConfirmClearArcadeProgress);
}
KAVOX_REGISTER(OptionsMenu) {
    t.Method("ToggleFullscreen", &OptionsMenu::ToggleFullscreen);
    t.Method("ToggleVsync", &OptionsMenu::ToggleVsync);
    t.Method("ToggleDifficulty", &OptionsMenu::ToggleDifficulty);
    t.Method("ToggleRumble", &OptionsMenu::ToggleRumble);
    t.Method("ToggleScreenDistortion", &OptionsMenu::ToggleScreenDistortion);
    t.Method("ToggleDaisyWheel", &OptionsMenu::ToggleDaisyWheel);
    t.Method("ToggleBubbles", &OptionsMenu::ToggleBubbles);
    t.Method("ToggleGermanKeyLayout", &OptionsMenu::ToggleGermanKeyLayout);
    t.Method("SetPlayerName", &OptionsMenu::SetPlayerName);
    t.Method("GoToAudioMenu", &OptionsMenu::GoToAudioMenu);
    t.Method("GoToLanguageMenu", &OptionsMenu::GoToLanguageMenu);
    t.Method("GoToTouchLayoutEditor", &OptionsMenu::GoToTouchLayoutEditor);
    t.Method("GoToResolutionMenu", &OptionsMenu::GoToResolutionMenu);
    t.Method("StartSettingUpKeys", &OptionsMenu::StartSettingUpKeys);
    t.Method("ResetOptions", &OptionsMenu::ResetOptions);
    t.Method("ClearUnlocks", &OptionsMenu::ClearUnlocks);
    t.Method("ClearArcadeProgress", &OptionsMenu::ClearArcadeProgress);
    t.Method("GoBackToMainMenu", &OptionsMenu::GoBackToMainMenu);
}
KAVOX_REGISTER(AudioMenu) {
    t.Method("MasterVolume", &AudioMenu::MasterVolume);
    t.Method("MusicVolume", &AudioMenu::MusicVolume);
    t.Method("Announcer", &AudioMenu::Announcer);
    t.Method("Back", &AudioMenu::Back);
}
KAVOX_REGISTER(ResolutionMenu) {
    t.Method("SetResolution", &ResolutionMenu::SetResolution);
    t.Method("GoBackToMainMenu", &ResolutionMenu::GoBackToMainMenu);
}

namespace {
double Now() {
    // Unscaled time keeps the delays between slider steps the same whatever the game's time scale
    // is, for instance in a pause.
    return engine::Time::unscaledTime();
}

std::string OnOff(bool on) {
    return Localisation::Localise(on ? "MENU_OPTIONS_ENABLED" : "MENU_OPTIONS_DISABLED");
}
std::string YesNo(bool yes) {
    return Localisation::Localise(yes ? "MENU_OVERWRITE_SAVE_DATA_YES"
                                      : "MENU_OVERWRITE_SAVE_DATA_NO");
}

// A whole number, halves to the even neighbour.
std::string Whole(float v) {
    // With the usual rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::to_string(static_cast<long>(std::nearbyint(v)));
}

engine::Window* WindowOf(engine::GameObject& go) {
    return go.engine().FindService<engine::Window>();
}
}  // namespace

// The two integers belong to the caller and remember the window's size from one switch to the
// next. Entering full screen fills them and takes the display's current mode; leaving it uses them
// to restore the window.
void SwitchFullscreen(engine::GameObject& go, int& windowWidth, int& windowHeight) {
    engine::Window* w = WindowOf(go);
    MenuOptions& o = OptionsAccess::Extra();
    if (!w) {
        // Without a window only the stored choice flips.
        o.fullscreen = !o.fullscreen;
        return;
    }
    if (w->fullScreen()) {
        // The product is 0 when no size was remembered, as when the game was already in full
        // screen before the first switch. The size is then left to the window.
        if (windowWidth * windowHeight < 1) {
            w->SetFullScreen(false);
        } else {
            w->SetResolution(windowWidth, windowHeight, false);
        }
        o.fullscreen = false;
    } else {
        // Read before the switch: afterwards the window would report the full-screen size, and the
        // old one would be lost.
        windowWidth = w->width();
        windowHeight = w->height();
        const engine::DisplayMode mode = w->currentResolution();
        w->SetResolution(mode.width, mode.height, true);
        o.fullscreen = true;
    }
}

bool TypeIntoPlayerName(const engine::InputSystem& input) {
    // The options' own name is typed into, kept through the options' setter;
    // leaving the screen writes it to the options file.
    PlayerOptions& options = OptionsAccess::Extra();
    // The typing works on a copy, and the setter gets the result once, after the frame's
    // characters are used up.
    std::string playerName = options.playerName;
    bool ended = false;
    for (char c : TypedThisFrame(input)) {
        if (c == '\n' || c == '\r') {
            ended = true;
            // Characters that follow the line end in the same frame are dropped.
            break;
        }
        if (c == '\b') {
            // Backspace on an empty name does nothing; pop_back on an empty string would be
            // undefined.
            if (!playerName.empty()) playerName.pop_back();
        } else if (playerName.size() <= OptionsMenu::kMaxPlayerNameLength) {
            playerName.push_back(c);
        }
    }
    options.SetPlayerName(playerName);
    return ended;
}

int NextScreenDistortionLevel(int level) {
    // The levels go round: 0 gives 1, 1 gives 2, and 2 would give 3, which is past the end, so it
    // gives 0.
    return level + 1 > 2 ? 0 : level + 1;
}

// A level other than 1 or 2 reads as off.
std::string ScreenDistortionWord(int level) {
    if (level == 2) return Localisation::Localise("MENU_OPTIONS_QUALITY_HIGH");
    if (level == 1) return Localisation::Localise("MENU_OPTIONS_QUALITY_LOW");
    return Localisation::Localise("MENU_OPTIONS_QUALITY_OFF");
}

// Puts the value in place of the first "{0}" in the localised text: "Shake: {0}" with 75 becomes
// "Shake: 75". A text without the mark is returned unchanged, so a translation that lacks it shows
// no value.
std::string FormatLabel(const std::string& key, const std::string& value) {
    std::string text = Localisation::Localise(key);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// ---- the yes/no popup ----

void OptionsMenuConfirmationPopup::SetInvokeMethod(const std::string& methodToInvoke) {
    // The row is found by its name and not by its displayed text, so this works in every language.
    // A popup without such a row is left alone.
    const int yes = FindIndexOf("YES");
    if (yes >= 0) masterItems[static_cast<std::size_t>(yes)].invokeMethod = methodToInvoke;
}

void OptionsMenuConfirmationPopup::SetMenuActive(bool value) {
    Menu::SetMenuActive(value);
    // The question is an object outside the rows, so it has to be shown and hidden along with
    // them.
    if (heading) heading->SetActive(value);
}

// Closes the popup for both answers: the Confirm methods do their work first and then call this to
// get back to the screen before.
void OptionsMenuConfirmationPopup::CancelConfirmationPopup() {
    SetMenuActive(false);
    if (PrevMenu) {
        PrevMenu->SetMenuActive(true);
        PrevMenu->TransitionIn();
    }
    // Clearing the action keeps YES from repeating this question's answer the next time the popup
    // opens.
    SetInvokeMethod("");
    ResetHighlightIndex();
}

void OptionsMenuConfirmationPopup::GoBack() {
    if (MenuActive()) CancelConfirmationPopup();
}

// The defaults (the name, screen and a few others stay) are written and read
// back, as at a start: the pads go back to the game's own buttons.
void OptionsMenuConfirmationPopup::ConfirmResetToDefaults() {
    PlayerOptions::Instance().ResetToDefault();
    OptionsAccess::Persist();
    PlayerOptions::ReInitializeOptions();
    // The reset changes only the record, so the audio system and the music player have to be told
    // the new volumes.
    AudioMenu::ApplyVolumes();
    PlayDrumSound(0);
    CancelConfirmationPopup();
}

void OptionsMenuConfirmationPopup::ConfirmClearUnlocks() {
    HeroUnlockController::ClearUnlocks();
    CancelConfirmationPopup();
}

void OptionsMenuConfirmationPopup::ConfirmClearArcadeProgress() {
    PlayerProgress::Instance().ClearArcadeProgress();
    CancelConfirmationPopup();
}

// ---- the options screen ----

void OptionsMenu::Awake() {
    // The base class goes first, since SetLabel skips a row that has no element in items yet.
    Menu::Awake();
    UpdateMenuText();
}

// A row that this menu does not have, or whose element is not there, is passed over.
// UpdateMenuText can therefore name every label without knowing which rows were set up.
void OptionsMenu::SetLabel(const char* name, const std::string& key, const std::string& value) {
    const int i = FindIndexOf(name);
    if (i < 0 || i >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(i)]) return;
    items[static_cast<std::size_t>(i)]->SetText(FormatLabel(key, value));
}

void OptionsMenu::UpdateMenuText() {
    // Without a language manager the rows keep the text they already have.
    if (!Localisation::LanguageManager::InstanceExists()) return;
    SetLabel("VSYNC", "MENU_OPTIONS_VSYNC", OnOff(OptionsAccess::Extra().vSync));
    SetLabel("DIFFICULTY", "MENU_OPTIONS_DIFFICULTY", OnOff(OptionsAccess::Extra().hardMode));
    SetLabel("RUMBLE", "MENU_OPTIONS_RUMBLE", OnOff(OptionsAccess::Rumble()));
    SetLabel("SCREENDISTORTION", "MENU_OPTIONS_SCREEN_DISTORTION",
             ScreenDistortionWord(CameraController::ScreenPostFXLevel()));
    SetLabel("GERMANKEYBOARD", "MENU_OPTIONS_GERMAN_KEYBOARD",
             YesNo(OptionsAccess::Extra().GermanKeyboardLayout));
    // The option is stored the other way round, as "disabled", so it is negated for the label.
    SetLabel("DAISY WHEEL", "MENU_OPTIONS_DAISY_WHEEL",
             OnOff(!OptionsAccess::Extra().disableDaisywheel));
    SetLabel("ALWAYS SHOW PLAYER BUBBLES", "MENU_OPTIONS_PLAYER_BUBBLES",
             OnOff(OptionsAccess::Extra().alwaysShowBubbles));
    // The factor is shown as a percentage: 1.25 reads as 125.
    SetLabel("CAMERA SHAKE", "MENU_OPTIONS_CAMERA_SHAKE",
             Whole(OptionsAccess::CameraShake() * 100.0f));
    // While the name is being typed the row shows the bare name with an underscore as its cursor;
    // otherwise it shows the localised label around the name.
    const int name = FindIndexOf("PLAYERNAME");
    if (name >= 0 && items[static_cast<std::size_t>(name)]) {
        const std::string playerName = OptionsAccess::Extra().PlayerName();
        items[static_cast<std::size_t>(name)]->SetText(
            settingPlayerName ? playerName + "_"
                              : FormatLabel("MENU_OPTIONS_PLAYER_NAME", playerName));
    }
}

void OptionsMenu::ToggleFullscreen() {
    SwitchFullscreen(gameObject(), windowWidth, windowHeight);
}

void OptionsMenu::ToggleVsync() {
    MenuOptions& o = OptionsAccess::Extra();
    o.vSync = !o.vSync;
    // The window is told at once, so the change shows without a restart.
    if (engine::Window* w = WindowOf(gameObject())) w->SetVSync(o.vSync);
    UpdateMenuText();
}

void OptionsMenu::ToggleDifficulty() {
    OptionsAccess::Extra().hardMode = !OptionsAccess::Extra().hardMode;
    UpdateMenuText();
}

void OptionsMenu::ToggleRumble() {
    OptionsAccess::SetRumble(!OptionsAccess::Rumble());
    UpdateMenuText();
}

void OptionsMenu::ToggleScreenDistortion() {
    // The level is read from and written to the camera controller, not the options record as with
    // the other toggles.
    CameraController::SetScreenPostFXLevel(
        NextScreenDistortionLevel(CameraController::ScreenPostFXLevel()));
    UpdateMenuText();
}

void OptionsMenu::ToggleDaisyWheel() {
    OptionsAccess::Extra().disableDaisywheel = !OptionsAccess::Extra().disableDaisywheel;
    UpdateMenuText();
}

void OptionsMenu::ToggleBubbles() {
    OptionsAccess::Extra().alwaysShowBubbles = !OptionsAccess::Extra().alwaysShowBubbles;
    UpdateMenuText();
}

void OptionsMenu::ToggleGermanKeyLayout() {
    OptionsAccess::Extra().GermanKeyboardLayout = !OptionsAccess::Extra().GermanKeyboardLayout;
    UpdateMenuText();
}

void OptionsMenu::SetPlayerName() {
    // With the store's integration on, the name is the store's.
    if (SteamController::IsSteamEnabled()) return;
    // From the next Update on, input goes to the name instead of the menu, until the line is
    // ended.
    settingPlayerName = true;
    UpdateMenuText();
}

void OptionsMenu::GoToLanguageMenu() {
    HandOver(languageMenu.get());
}

void OptionsMenu::GoToTouchLayoutEditor() {
    // The editor brings this screen back when it is done.
    SetMenuActive(false);
    TouchLayoutEditor::Open(gameObject().engine(), this);
}

void OptionsMenu::GoToAudioMenu() {
    HandOver(audioMenu.get());
}
void OptionsMenu::GoToResolutionMenu() {
    HandOver(resolutionMenu.get());
}
void OptionsMenu::StartSettingUpKeys() {
    HandOver(controlsMenu.get());
}

// Opens the yes/no popup with this question and makes YES call the named popup method. The popup
// is shared by the three questions, so the heading and the action are set anew each time.
void OptionsMenu::Confirm(const std::string& yesAction, const std::string& questionKey) {
    // Without a popup nothing happens at all: a reset or a clearing is not carried out unasked.
    if (!confirmationMenu) return;
    confirmationMenu->PrevMenu = this;
    if (confirmationMenu->heading)
        if (auto* question = confirmationMenu->heading->GetComponent<Localisation::LocalisedText>())
            question->SetKey(questionKey);
    HandOver(confirmationMenu.get());
    confirmationMenu->SetInvokeMethod(yesAction);
}

void OptionsMenu::ResetOptions() {
    Confirm("ConfirmResetToDefaults", "MENU_OPTIONS_CONFIRM_RESET");
}
void OptionsMenu::ClearUnlocks() {
    Confirm("ConfirmClearUnlocks", "MENU_OPTIONS_CONFIRM_CLEAR_UNLOCKS");
}
void OptionsMenu::ClearArcadeProgress() {
    Confirm("ConfirmClearArcadeProgress", "MENU_OPTIONS_CONFIRM_CLEAR_ARCADE");
}

void OptionsMenu::GoBackToMainMenu() {
    // Raised before the save, so the file gets the raised value: leaving the screen at 0.5 stores
    // 1. A shake below 1 lasts only while this screen is in use.
    if (OptionsAccess::CameraShake() < 1.0f) OptionsAccess::SetCameraShake(1.0f);
    OptionsAccess::Persist();
    HandOver(mainMenu.get());
}

void OptionsMenu::DecreaseCameraShake() {
    // Steps are a quarter and stop at 0, so 0.25 goes to 0 and stays there.
    OptionsAccess::SetCameraShake(std::max(0.0f, OptionsAccess::CameraShake() - 0.25f));
    UpdateMenuText();
}

void OptionsMenu::IncreaseCameraShake() {
    // From 4.75 a step gives 5, which passes the test below. A step that only reaches 4.75 does
    // not, because the comparison is strict.
    OptionsAccess::SetCameraShake(std::min(5.0f, OptionsAccess::CameraShake() + 0.25f));
    // Every step that reaches the top is cheered, one pressed at the top too.
    if (OptionsAccess::CameraShake() > 4.75f) Announcer::AnnounceRightOn(0.5f, 1.0f, 0.0f);
    UpdateMenuText();
}

void OptionsMenu::RoundCameraShake() {
    const float a = OptionsAccess::CameraShake();
    // Rounds to the nearest quarter by adding half a step and cutting off the fraction: 0.6 gives
    // 0.725 * 4 = 2.9, cut to 2, so 0.5; 0.7 gives 3.3, cut to 3, so 0.75. Cutting off works as
    // rounding down here because the steps keep the value at 0 or above.
    OptionsAccess::SetCameraShake(static_cast<float>(static_cast<int>((a + 0.125f) * 4.0f)) *
                                  0.25f);
}

void OptionsMenu::TypeName() {
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    if (!input) return;
    if (TypeIntoPlayerName(*input)) {
        settingPlayerName = false;
        // The last input is dated 0.2 seconds ahead, not at the present moment as in the other
        // calls here, so that the key that ended the name is less likely to act on the row as
        // well.
        SetLastInputTime(Now() + 0.2);
    }
    UpdateMenuText();
}

void OptionsMenu::Update() {
    // The base update is skipped while typing, so letters that are also menu keys do not move the
    // highlight.
    if (settingPlayerName) {
        TypeName();
        return;
    }
    // Cancel is handled before the base update. The check on activatedThisFrame keeps the press
    // that closed a sub-menu from leaving this screen too in the same frame.
    if (MenuActive() && !activatedThisFrame && CancelPressed()) {
        GoBackToMainMenu();
        return;
    }
    Menu::Update();
    const int shakeIndex = FindIndexOf("CAMERA SHAKE");
    const bool onShake = shakeIndex >= 0 && highlightIndex == shakeIndex;
    if (MenuActive() && onShake) {
        const double now = Now();
        // A held key steps about five times a second. Both directions share the counter and left
        // is tested first, so with both held the shake only goes down: the left step sets the
        // counter to now, and the right test then fails.
        if (left && now - cameraShakeCounter > 0.2) {
            DecreaseCameraShake();
            PlayDrumSound(1);
            SetLastInputTime(now);
            cameraShakeCounter = static_cast<float>(now);
        }
        if (right && now - cameraShakeCounter > 0.2) {
            IncreaseCameraShake();
            PlayDrumSound(1);
            SetLastInputTime(now);
            cameraShakeCounter = static_cast<float>(now);
        }
    }
    if (OptionsAccess::CameraShake() < 1.0f && onShake) RoundCameraShake();
}

// ---- the audio menu ----

void AudioMenu::ApplyVolumes() {
    if (auto* audio = engine::AudioSystem::Find()) {
        const float master = OptionsAccess::MasterVolume();
        // In the pause the sound stays ducked, and the new volume is the one
        // that comes back when play resumes.
        PauseController* pause = PauseController::Instance();
        const PauseStatus status = PauseController::Status();
        if (pause &&
            (status == PauseStatus::MenuPause || status == PauseStatus::ConfirmationPause)) {
            pause->volumeWhenPaused = master;
            audio->SetVolume(master * PauseController::kDuckedVolume);
        } else {
            audio->SetVolume(master);
        }
    }
    // Outside the test for the audio system, so the music volume is passed on even without one.
    if (Sound* sound = Sound::GetInstance()) sound->SetMusicVolume(OptionsAccess::MusicVolume());
}

void AudioMenu::Awake() {
    Menu::Awake();
    // A row that is missing gives a negative index, which the label code below skips.
    masterVolIndex = FindIndexOf("MASTERVOLUME");
    musicVolIndex = FindIndexOf("MUSICVOLUME");
    announcerIndex = FindIndexOf("ANNOUNCER");
    SetAudioOptionTexts();
}

void AudioMenu::SetAudioOptionTexts() {
    auto set = [this](int i, const std::string& text) {
        if (i >= 0 && i < static_cast<int>(items.size()) && items[static_cast<std::size_t>(i)])
            items[static_cast<std::size_t>(i)]->SetText(text);
    };
    char number[16];
    // At least two digits are shown: 0.05 reads as 05, 0.5 as 50 and 1 as 100.
    std::snprintf(number, sizeof number, "%02ld",
                  static_cast<long>(std::nearbyint(OptionsAccess::MasterVolume() * 100.0f)));
    set(masterVolIndex, FormatLabel(masterVolumeKey, number));
    // Music is shown at twice its stored value: 0.25 reads as 50 and 0.5 as 100.
    std::snprintf(number, sizeof number, "%02ld",
                  static_cast<long>(std::nearbyint(OptionsAccess::MusicVolume() * 200.0f)));
    set(musicVolIndex, FormatLabel(musicVolumeKey, number));
    set(announcerIndex, FormatLabel(announcerKey, OnOff(!OptionsAccess::SuppressAnnouncer())));
}

// The step is taken only once the slider delay has passed, so a held key does not race to the end.
// The setter keeps the result between 0 and 1. Volumes and labels are refreshed on every call,
// also when no step was due.
void AudioMenu::StepMaster(float by) {
    const double now = Now();
    if (now - lastSliderInputTime > volumeSliderDelay) {
        OptionsAccess::SetMasterVolume(OptionsAccess::MasterVolume() + by);
        PlayDrumSound(1);
        lastSliderInputTime = now;
        SetLastInputTime(now);
    }
    ApplyVolumes();
    SetAudioOptionTexts();
}

void AudioMenu::StepMusic(float by) {
    const double now = Now();
    const float music = OptionsAccess::MusicVolume();
    // At an end (or past the top, from a settings file) it stays there.
    if (by > 0.0f && music >= kMusicCeiling) {
        // At either end no drum sounds and the delay is not restarted, so a step the other way can
        // follow at once.
        OptionsAccess::SetMusicVolume(kMusicCeiling);
    } else if (by < 0.0f && music <= 0.0f) {
        OptionsAccess::SetMusicVolume(0.0f);
    } else if (now - lastSliderInputTime > volumeSliderDelay) {
        // The clamp catches a last step that is larger than the room left, and puts the value
        // exactly on the end.
        OptionsAccess::SetMusicVolume(std::clamp(music + by, 0.0f, kMusicCeiling));
        PlayDrumSound(1);
        lastSliderInputTime = now;
        SetLastInputTime(now);
    }
    ApplyVolumes();
    SetAudioOptionTexts();
}

// Also the row's own action, so choosing the row raises the volume just as pressing right does.
void AudioMenu::MasterVolume() {
    StepMaster(+0.1f);
}
void AudioMenu::MusicVolume() {
    StepMusic(+kMusicStep);
}

void AudioMenu::Announcer() {
    OptionsAccess::SetSuppressAnnouncer(!OptionsAccess::SuppressAnnouncer());
    SetAudioOptionTexts();
}

void AudioMenu::Back() {
    // Nothing is saved here; the options screen writes the record when it is left for the main
    // menu.
    HandOver(optionsMenu.get());
}

void AudioMenu::RunInput() {
    Menu::RunInput();
    // Tested after the base input and not before, because that input may have just closed this
    // menu.
    if (!MenuActive()) return;
    // Left and right step the highlighted slider; the down step resets the
    // delay, so both held make one step down.
    if (highlightIndex == masterVolIndex) {
        if (left) StepMaster(-0.1f);
        if (right) MasterVolume();
    } else if (highlightIndex == musicVolIndex) {
        if (left) StepMusic(-kMusicStep);
        if (right) MusicVolume();
    } else if (highlightIndex == announcerIndex && (left || right) &&
               Now() - lastToggleInputTime > toggleDelay) {
        // The toggle has a delay of its own, so a held key does not flip it every frame, and left
        // and right do the same.
        Announcer();
        PlayDrumSound(1);
        lastToggleInputTime = Now();
        SetLastInputTime(Now());
    }
}

// ---- the resolution menu ----

void ResolutionMenu::SetupItems() {
    // The lists are emptied first because the rows are rebuilt from the start, and entries left
    // from an earlier call would no longer match them.
    rowScales.clear();
    sizes.clear();
    std::vector<MenuBarItem> list;
    if (engine::Window* w = WindowOf(gameObject())) {
        for (const engine::DisplayMode& mode : w->resolutions()) {
            list.push_back({std::to_string(mode.width) + "x" + std::to_string(mode.height), "",
                            "SetResolution", characterSizes});
            rowScales.push_back(1.0f);
            // Each display mode adds one size in the order of the rows, so a row's index is also
            // its size's index. BACK adds a scale but no size: with three modes there are four
            // rows, four scales and three sizes.
            sizes.push_back({mode.width, mode.height});
        }
    }
    // BACK has to stay last, since a row before the modes would shift their indices. Without a
    // window it is the only row.
    list.push_back({"BACK", "MENU_BACK", "GoBackToMainMenu", characterSizes});
    rowScales.push_back(1.0f);
    masterItems = std::move(list);
}

void ResolutionMenu::SetResolution() {
    const int i = highlightIndex;
    engine::Console::Log(
        "[ResolutionMenu] SetResolution invoked highlightIndex=" + std::to_string(i) +
        " rows=" + std::to_string(rowScales.size()) + " platform=Linux");
    // Turns away BACK's index and a negative one, neither of which has a size.
    if (i < 0 || i >= static_cast<int>(sizes.size())) {
        engine::Console::Log("[ResolutionMenu] aborted: index out of range");
        return;
    }
    const Size s = sizes[static_cast<std::size_t>(i)];
    MenuOptions& o = OptionsAccess::Extra();
    // The choice is kept in the record even when there is no window to resize.
    o.resolutionW = s.width;
    o.resolutionH = s.height;
    engine::Console::Log("[ResolutionMenu] desktop SetResolution " + std::to_string(s.width) + "x" +
                         std::to_string(s.height));
    // The present full-screen state is passed back in, so choosing a size does not switch between
    // window and full screen.
    if (engine::Window* w = WindowOf(gameObject()))
        w->SetResolution(s.width, s.height, w->fullScreen());
}

void ResolutionMenu::GoBackToMainMenu() {
    // From here the way back is the options screen, which saves the chosen size when it is left in
    // turn.
    HandOver(optionsMenu.get());
}
