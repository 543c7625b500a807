#include "menus/in_game_options_menu.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_layout_editor.hpp"
#include "localisation/language_manager.hpp"
#include "menus/options_access.hpp"
#include "menus/options_menus.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(InGameOptionsMenu) {
    t.Method("ToggleRumble", &InGameOptionsMenu::ToggleRumble);
    t.Method("GoBackToPauseMenu", &InGameOptionsMenu::GoBackToPauseMenu);
    t.Method("GoToTouchLayoutEditor", &InGameOptionsMenu::GoToTouchLayoutEditor);
    t.Method("GoToAudioMenu", &InGameOptionsMenu::GoToAudioMenu);
}

namespace {
double Now() {
    return engine::Time::unscaledTime();
}
// A whole number, halves to the even neighbour.
std::string Whole(float v) {
    return std::to_string(static_cast<long>(std::nearbyint(v)));
}
std::string OnOff(bool on) {
    return Localisation::Localise(on ? "MENU_OPTIONS_ENABLED" : "MENU_OPTIONS_DISABLED");
}
}  // namespace

void InGameOptionsMenu::OnEnable() {
    Menu::OnEnable();
    UpdateMenuText();
}

void InGameOptionsMenu::UpdateMenuText() {
    auto label = [this](const char* name, const std::string& text) {
        const int i = FindIndexOf(name);
        if (i >= 0 && i < static_cast<int>(items.size()) && items[static_cast<std::size_t>(i)])
            items[static_cast<std::size_t>(i)]->SetText(text);
    };
    label("RUMBLE", FormatLabel("MENU_OPTIONS_RUMBLE", OnOff(OptionsAccess::Rumble())));
    label("CAMERA SHAKE",
          FormatLabel("MENU_OPTIONS_CAMERA_SHAKE", Whole(OptionsAccess::CameraShake() * 100.0f)));
}

void InGameOptionsMenu::ToggleRumble() {
    OptionsAccess::SetRumble(!OptionsAccess::Rumble());
    InputReader::StopAllRumble();
    UpdateMenuText();
}

void InGameOptionsMenu::DecreaseCameraShake() {
    OptionsAccess::SetCameraShake(std::max(0.0f, OptionsAccess::CameraShake() - 0.25f));
    UpdateMenuText();
}

void InGameOptionsMenu::IncreaseCameraShake() {
    OptionsAccess::SetCameraShake(std::min(5.0f, OptionsAccess::CameraShake() + 0.25f));
    UpdateMenuText();
}

void InGameOptionsMenu::RoundCameraShake() {
    const float a = OptionsAccess::CameraShake();
    OptionsAccess::SetCameraShake(static_cast<float>(static_cast<int>((a + 0.125f) * 4.0f)) / 4.0f);
}

void InGameOptionsMenu::GoToTouchLayoutEditor() {
    // The editor brings this screen back when it is done.
    SetMenuActive(false);
    TouchLayoutEditor::Open(gameObject().engine(), this);
}

void InGameOptionsMenu::GoToAudioMenu() {
    if (!audioMenu) return;
    audioMenu->PrevMenu = this;
    HandOver(audioMenu.get());
}

void InGameOptionsMenu::ResetSubMenuHighlight() {
    if (audioMenu) audioMenu->ResetHighlightIndex();
}

void InGameOptionsMenu::GoBackToPauseMenu() {
    OptionsAccess::Persist();
    SetMenuActive(false);
    PauseController::SetConfirmationPause(false);
    if (!PauseMenu) return;
    PauseMenu->SetMenuActive(true);
    PauseMenu->TransitionIn();
}

void InGameOptionsMenu::Update() {
    if (MenuActive() && !activatedThisFrame) {
        auto* input = gameObject().engine().FindService<engine::InputSystem>();
        const int pressing = InputReader::GetControllerPressingCancel();
        const bool padCancel = pressing >= 0 && pressing == PauseController::PausedByController();
        if ((input && input->GetKeyDown(engine::KeyCode::Escape)) || padCancel) {
            PlayDrumSound(1);
            GoBackToPauseMenu();
            return;
        }
    }
    Menu::Update();
    const int shakeIndex = FindIndexOf("CAMERA SHAKE");
    const bool onShake = shakeIndex >= 0 && highlightIndex == shakeIndex;
    if (MenuActive() && onShake && (left || right) && Now() - cameraShakeCounter > 0.2) {
        if (left) DecreaseCameraShake();
        if (right) IncreaseCameraShake();
        PlayDrumSound(1);
        SetLastInputTime(Now());
        cameraShakeCounter = static_cast<float>(Now());
    }
    // A lowered shake creeps back to the full amount once left alone.
    if (OptionsAccess::CameraShake() < 1.0f) {
        if (onShake) {
            RoundCameraShake();
        } else {
            OptionsAccess::SetCameraShake(std::min(
                1.0f, OptionsAccess::CameraShake() + engine::Time::unscaledDeltaTime() * 0.2f));
        }
        UpdateMenuText();
    }
}
