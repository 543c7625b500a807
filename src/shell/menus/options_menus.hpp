#pragma once
// The options screen and its sub-screens: the yes/no popup for the reset and
// the clearing of the hero unlocks and the arcade progress, the
// audio menu (master and music volume, the announcer) and the resolution menu.
// Each change takes effect at once; the options are written when the options
// screen is left. The controls menus are in controls_menus.hpp.

#include <string>
#include <vector>

#include "menus/menu.hpp"

namespace engine {
class InputSystem;
}  // namespace engine

// A label: the key's localised text with "{0}" replaced by the value.
std::string FormatLabel(const std::string& key, const std::string& value);

// The options' own player name takes this frame's typed characters: a
// character is added only while the name is at most 14 long, backspace takes
// the last one off, and Return or carriage return ends the typing (true).
bool TypeIntoPlayerName(const engine::InputSystem& input);

// Between a window and the full screen; the window's size is remembered in
// `windowWidth` and `windowHeight` when the full screen is entered.
void SwitchFullscreen(engine::GameObject& go, int& windowWidth, int& windowHeight);

// The screen distortion's next level: off, low, high and off again.
int NextScreenDistortionLevel(int level);
// The screen distortion's value word of a level (high, low, else off).
std::string ScreenDistortionWord(int level);

class OptionsMenuConfirmationPopup : public Menu {
    KAVOX_COMPONENT(OptionsMenuConfirmationPopup, Menu)

  public:
    OptionsMenuConfirmationPopup() = default;
    OptionsMenuConfirmationPopup(const OptionsMenuConfirmationPopup& o) : Menu(o) {}
    engine::Ref<engine::GameObject> heading;

    void SetInvokeMethod(const std::string& methodToInvoke);
    void CancelConfirmationPopup();
    void ConfirmResetToDefaults();
    void ConfirmClearUnlocks();
    void ConfirmClearArcadeProgress();
    void GoBack() override;
    void SetMenuActive(bool value) override;
};

class OptionsMenu : public Menu {
    KAVOX_COMPONENT(OptionsMenu, Menu)

  public:
    OptionsMenu() = default;
    OptionsMenu(const OptionsMenu& o) : Menu(o) {}

    // A character is added to a typed name only while it is no longer than
    // this, so a name reaches one character more.
    static constexpr std::size_t kMaxPlayerNameLength = 14;
    engine::Ref<Menu> mainMenu, controlsMenu, resolutionMenu, audioMenu;
    engine::Ref<Menu> languageMenu;
    engine::Ref<OptionsMenuConfirmationPopup> confirmationMenu;
    float cameraShakeCounter = -1.0f;
    int windowWidth = 0, windowHeight = 0;
    bool settingPlayerName = false;

    void UpdateMenuText();
    void OnTransitioned() override { UpdateMenuText(); }
    void OnLanguageChanged() override { UpdateMenuText(); }
    void OnItemRelocalised() override { UpdateMenuText(); }

    // Item actions.
    void ToggleFullscreen();
    void ToggleVsync();
    void ToggleDifficulty();
    void ToggleRumble();
    void ToggleScreenDistortion();
    void ToggleDaisyWheel();
    void ToggleBubbles();
    void ToggleGermanKeyLayout();
    void SetPlayerName();
    void GoToAudioMenu();
    void GoToLanguageMenu();
    void GoToTouchLayoutEditor();
    void GoToResolutionMenu();
    void StartSettingUpKeys();
    void ResetOptions();
    void ClearUnlocks();
    void ClearArcadeProgress();
    void GoBackToMainMenu();
    void DecreaseCameraShake();
    void IncreaseCameraShake();
    void RoundCameraShake();

    void Awake() override;
    void Update() override;

  private:
    void SetLabel(const char* name, const std::string& key, const std::string& value);
    void TypeName();
    // Opens the yes/no popup with its question and the action of its "YES".
    void Confirm(const std::string& yesAction, const std::string& questionKey);
};

class AudioMenu : public Menu {
    KAVOX_COMPONENT(AudioMenu, Menu)

  public:
    AudioMenu() = default;
    AudioMenu(const AudioMenu& o) : Menu(o) {}

    // The music volume runs 0 to 0.5 in steps of 0.05, shown as 0 to 100 (the
    // master volume runs 0 to 1 in tenths).
    static constexpr float kMusicStep = 0.05f;
    static constexpr float kMusicCeiling = 0.5f;
    // The volumes' items, the same on the title screen and in the pause.
    static std::vector<MenuBarItem> Items() {
        return {
            {"MASTERVOLUME", "MENU_AUDIO_MASTER", "MasterVolume", 5},
            {"MUSICVOLUME", "MENU_AUDIO_MUSIC", "MusicVolume", 5},
            {"ANNOUNCER", "MENU_AUDIO_ANNOUNCER", "Announcer", 5},
            {"BACK", "MENU_BACK", "Back", 5},
        };
    }
    engine::Ref<Menu> optionsMenu;
    int masterVolIndex = -1, musicVolIndex = -1, announcerIndex = -1;
    std::string masterVolumeKey = "MENU_AUDIO_MASTER";
    std::string musicVolumeKey = "MENU_AUDIO_MUSIC";
    std::string announcerKey = "MENU_AUDIO_ANNOUNCER";
    float volumeSliderDelay = 0.2f;
    float volumeScaleFactor = 1.0f;
    double lastSliderInputTime = -1.0, lastToggleInputTime = -1.0;

    void SetAudioOptionTexts();
    void MasterVolume();
    void MusicVolume();
    void Announcer();
    void Back();
    void RunInput() override;
    void OnTransitioned() override { SetAudioOptionTexts(); }
    void OnLanguageChanged() override { SetAudioOptionTexts(); }
    void OnItemRelocalised() override { SetAudioOptionTexts(); }
    void Awake() override;
    // The volumes reach the game: the listener's and the music's.
    static void ApplyVolumes();

  private:
    void StepMaster(float by);
    void StepMusic(float by);
};

class ResolutionMenu : public Menu {
    KAVOX_COMPONENT(ResolutionMenu, Menu)

  public:
    ResolutionMenu() = default;
    ResolutionMenu(const ResolutionMenu& o) : Menu(o) {}

    engine::Ref<Menu> optionsMenu;
    std::vector<float> rowScales;
    struct Size {
        int width = 0, height = 0;
    };
    std::vector<Size> sizes;

    void SetupItems() override;
    void SetResolution();
    void GoBackToMainMenu();
};
