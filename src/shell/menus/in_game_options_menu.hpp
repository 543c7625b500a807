#pragma once
// The options a level offers from its pause menu, a part of the title's
// options: rumble (which also stops every pad's vibration), the camera shake,
// the text wheel, the players' bubbles (every present hero shows its start
// bubble again), the screen distortion, the player's name, the full screen,
// the volumes (the audio screen, back here when left), the reset of the
// options (its yes/no answers this screen's controller), the touch layout
// editor and back. The list drops the store-only online row and adds EDIT
// TOUCH CONTROLS before BACK when the layout has none. The shake moves by
// quarters with left and right (0 to 500 %); a shake left below 100 % creeps
// back to 100 % once the highlight leaves it (a fifth a second), and snaps to
// the nearest quarter when the highlight comes back to it. Leaving writes the
// options file and returns to the pause menu; Escape leaves whoever paused, a
// pad's cancel only for the pad that paused.

#include "menus/menu.hpp"
#include "menus/options_menus.hpp"

class InGameOptionsMenu : public Menu {
    KAVOX_COMPONENT(InGameOptionsMenu, Menu)

  public:
    InGameOptionsMenu() = default;
    InGameOptionsMenu(const InGameOptionsMenu& o) : Menu(o) {}

    static constexpr const char* DaisyWheelItemName = "DAISY WHEEL";
    // The open screen, if any.
    static InGameOptionsMenu* Instance();

    engine::Ref<Menu> PauseMenu;
    engine::Ref<Menu> audioMenu;
    engine::Ref<OptionsMenuConfirmationPopup> confirmationMenu;
    engine::Ref<engine::GameObject> logo;
    float cameraShakeCounter = 0.0f;
    int windowWidth = 0, windowHeight = 0;
    bool playingInSteam = false;
    bool settingPlayerName = false;
    float keyPressDelay = 0.1f;

    void UpdateMenuText();
    // Item actions.
    void ToggleRumble();
    void ToggleDaisyWheel();
    void ToggleBubbles();
    void ToggleScreenDistortion();
    void TogglePlayOnlineWithFnet();
    void ToggleFullscreen();
    void SetPlayerName();
    void ResetOptions();
    void ShowMenu();
    void HideMenu();
    void DecreaseCameraShake();
    void IncreaseCameraShake();
    void RoundCameraShake();
    void GoBackToPauseMenu();
    void GoToTouchLayoutEditor();
    void GoToAudioMenu();
    // The audio screen opens on its first row next time.
    void ResetSubMenuHighlight();
    void GoBack() override {}

    void SetupItems() override;
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    // Back from a sub-screen or the reset's question, the labels show what
    // the options hold now.
    void OnTransitioned() override { UpdateMenuText(); }
    void OnItemRelocalised() override { UpdateMenuText(); }
    void OnLanguageChanged() override { UpdateMenuText(); }
    void Update() override;

  private:
    void Label(const char* name, const std::string& text);
    void TypeName();
};
