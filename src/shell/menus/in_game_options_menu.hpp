#pragma once
// The options a level offers from its pause menu: rumble, the camera shake,
// the volumes (the audio screen, back here when left), the touch layout editor
// and back. The shake moves by quarters with left and right (0 to 500 %); a
// shake left below 100 % creeps back to 100 % once the highlight leaves it
// (a fifth a second), and snaps to the nearest quarter when the highlight
// comes back to it. Leaving writes the options file and returns to the pause
// menu; Escape leaves whoever paused, a pad's cancel only for the pad that
// paused.

#include "menus/menu.hpp"

class InGameOptionsMenu : public Menu {
    KAVOX_COMPONENT(InGameOptionsMenu, Menu)

  public:
    InGameOptionsMenu() = default;
    InGameOptionsMenu(const InGameOptionsMenu& o) : Menu(o) {}

    engine::Ref<Menu> PauseMenu;
    engine::Ref<Menu> audioMenu;
    float cameraShakeCounter = 0.0f;

    void UpdateMenuText();
    // Item actions.
    void ToggleRumble();
    void DecreaseCameraShake();
    void IncreaseCameraShake();
    void RoundCameraShake();
    void GoBackToPauseMenu();
    void GoToTouchLayoutEditor();
    void GoToAudioMenu();
    // The audio screen opens on its first row next time.
    void ResetSubMenuHighlight();
    void GoBack() override {}

    void OnEnable() override;
    void OnItemRelocalised() override { UpdateMenuText(); }
    void OnLanguageChanged() override { UpdateMenuText(); }
    void Update() override;
};
