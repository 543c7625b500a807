/*
 * Runs the options screen that a level opens from its pause menu. SetupItems shapes the rows, and
 * their actions change values held by OptionsAccess or CameraController; UpdateMenuText then reads
 * those values back into the labels, so the rows keep no copies of their own. Update first serves
 * name typing, then the keys that leave, then the base menu, and last the camera shake.
 * Sub-screens get this menu as their way back, while GoBackToPauseMenu writes the options and
 * shows the pause menu again.
 */
#include "menus/in_game_options_menu.hpp"

#include <algorithm>
#include <cmath>

#include "effects/sound/announcer.hpp"
#include "engine/input/input_system.hpp"
#include "flow/pause_controller.hpp"
#include "input/touch_layout_editor.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/options_access.hpp"
#include "persistence/store_switches.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "units/character_controller.hpp"

// Rows name their action by these strings, as the touch row made in SetupItems does with
// "GoToTouchLayoutEditor", so a renamed entry has to change in both places.
KAVOX_REGISTER(InGameOptionsMenu) {
    t.Method("ToggleRumble", &InGameOptionsMenu::ToggleRumble);
    t.Method("ToggleDaisyWheel", &InGameOptionsMenu::ToggleDaisyWheel);
    t.Method("ToggleBubbles", &InGameOptionsMenu::ToggleBubbles);
    t.Method("ToggleScreenDistortion", &InGameOptionsMenu::ToggleScreenDistortion);
    t.Method("TogglePlayOnlineWithFnet", &InGameOptionsMenu::TogglePlayOnlineWithFnet);
    t.Method("ToggleFullscreen", &InGameOptionsMenu::ToggleFullscreen);
    t.Method("SetPlayerName", &InGameOptionsMenu::SetPlayerName);
    t.Method("GoToAudioMenu", &InGameOptionsMenu::GoToAudioMenu);
    t.Method("GoToTouchLayoutEditor", &InGameOptionsMenu::GoToTouchLayoutEditor);
    t.Method("ResetOptions", &InGameOptionsMenu::ResetOptions);
    t.Method("GoBackToPauseMenu", &InGameOptionsMenu::GoBackToPauseMenu);
    t.Method("ShowMenu", &InGameOptionsMenu::ShowMenu);
    t.Method("HideMenu", &InGameOptionsMenu::HideMenu);
    t.Method("DecreaseCameraShake", &InGameOptionsMenu::DecreaseCameraShake);
    t.Method("IncreaseCameraShake", &InGameOptionsMenu::IncreaseCameraShake);
    t.Method("RoundCameraShake", &InGameOptionsMenu::RoundCameraShake);
}

namespace {
// Holds the menu that woke last; Instance gives null once that one is destroyed.
engine::EngineLocal<engine::Ref<InGameOptionsMenu>> g_inGameOptions;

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
// Both names are compared with the upper-cased name of a row, so they must stay in capitals to
// match.
constexpr const char* kPlayOnlineWithFnet = "PLAY ONLINE WITH NON STEAM USERS";
constexpr const char* kEditTouchControls = "EDIT TOUCH CONTROLS";
}  // namespace

InGameOptionsMenu* InGameOptionsMenu::Instance() {
    return g_inGameOptions->get();
}

void InGameOptionsMenu::Awake() {
    g_inGameOptions.get() = this;
    Menu::Awake();
}

void InGameOptionsMenu::OnDestroy() {
    // If another instance has woken since, the reference is already that one's and must not be
    // cleared.
    if (g_inGameOptions->get() == this) g_inGameOptions.get() = nullptr;
    Menu::OnDestroy();
}

// The layout's list, less the store-only online row, with the touch layout
// editor's row before BACK (once: a rebuild finds it there).
void InGameOptionsMenu::SetupItems() {
    // Kept for the colour of the name row below and for SetPlayerName, which refuses typing when
    // it is set.
    playingInSteam = SteamController::IsSteamEnabled();
    std::erase_if(masterItems,
                  [](const MenuBarItem& item) { return Upper(item.name) == kPlayOnlineWithFnet; });
    const auto named = [](const char* name) {
        return [name](const MenuBarItem& item) { return Upper(item.name) == name; };
    };
    if (std::none_of(masterItems.begin(), masterItems.end(), named(kEditTouchControls))) {
        auto at = std::find_if(masterItems.begin(), masterItems.end(), named("BACK"));
        MenuBarItem touch(kEditTouchControls, "", "GoToTouchLayoutEditor");
        // The new row copies its look from the row above BACK. When BACK comes first or the list
        // is empty there is no such row, and stepping back from the beginning would be invalid.
        // Without a BACK row the new one goes last.
        if (at != masterItems.begin()) {
            touch.size = std::prev(at)->size;
            touch.color = std::prev(at)->color;
        }
        // The row shows the language's words for it.
        touch.localisedKey = "MENU_OPTIONS_EDIT_TOUCH";
        masterItems.insert(at, touch);
    }
    // The name row is grey while the store supplies the name, since choosing it then does nothing.
    for (MenuBarItem& item : masterItems)
        if (Upper(item.name) == "PLAYERNAME")
            item.color =
                playingInSteam ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color::white();
}

void InGameOptionsMenu::OnEnable() {
    Menu::OnEnable();
    UpdateMenuText();
    // Whoever controlled the previous menu goes on controlling this one.
    if (PrevMenu) SetControlledByControllerID(PrevMenu->ControlledByControllerID());
}

// Sets the text of one row found by its name. A layout may lack the row, and a slot may be empty;
// both are passed over, so UpdateMenuText can name every row without checking.
void InGameOptionsMenu::Label(const char* name, const std::string& text) {
    const int i = FindIndexOf(name);
    if (i >= 0 && i < static_cast<int>(items.size()) && items[static_cast<std::size_t>(i)])
        items[static_cast<std::size_t>(i)]->SetText(text);
}

void InGameOptionsMenu::UpdateMenuText() {
    if (!Localisation::LanguageManager::InstanceExists()) return;
    const PlayerOptions& o = OptionsAccess::Extra();
    Label("SCREENDISTORTION",
          FormatLabel("MENU_OPTIONS_SCREEN_DISTORTION",
                      ScreenDistortionWord(CameraController::ScreenPostFXLevel())));
    // While the name is being typed the row shows the bare name with an underscore as its cursor,
    // so BOB reads "BOB_". Otherwise the name stands behind its localised caption.
    Label("PLAYERNAME", settingPlayerName
                            ? o.PlayerName() + "_"
                            : FormatLabel("MENU_OPTIONS_PLAYER_NAME", o.PlayerName()));
    // The stored flag says disabled, so it is inverted for the label.
    Label(DaisyWheelItemName, FormatLabel("MENU_OPTIONS_DAISY_WHEEL", OnOff(!o.disableDaisywheel)));
    Label("RUMBLE", FormatLabel("MENU_OPTIONS_RUMBLE", OnOff(OptionsAccess::Rumble())));
    Label("ALWAYS SHOW PLAYER BUBBLES",
          FormatLabel("MENU_OPTIONS_PLAYER_BUBBLES", OnOff(o.alwaysShowBubbles)));
    // The shake is a factor shown as a percentage: 0.25 reads 25 and the upper limit of 5 reads
    // 500.
    Label("CAMERA SHAKE",
          FormatLabel("MENU_OPTIONS_CAMERA_SHAKE", Whole(OptionsAccess::CameraShake() * 100.0f)));
}

void InGameOptionsMenu::ToggleRumble() {
    OptionsAccess::SetRumble(!OptionsAccess::Rumble());
    // Runs whichever way the switch went, so a vibration already under way does not outlast
    // turning rumble off.
    InputReader::StopAllRumble();
    UpdateMenuText();
}

void InGameOptionsMenu::ToggleDaisyWheel() {
    PlayerOptions& o = OptionsAccess::Extra();
    o.disableDaisywheel = !o.disableDaisywheel;
    UpdateMenuText();
}

// Every present hero shows its start bubble again, so the change is seen.
void InGameOptionsMenu::ToggleBubbles() {
    PlayerOptions& o = OptionsAccess::Extra();
    o.alwaysShowBubbles = !o.alwaysShowBubbles;
    HeroController::RestartAllHeroesBubbles();
    UpdateMenuText();
}

void InGameOptionsMenu::ToggleScreenDistortion() {
    CameraController::SetScreenPostFXLevel(
        NextScreenDistortionLevel(CameraController::ScreenPostFXLevel()));
    UpdateMenuText();
}

// Only with the store's integration on, which this game never has.
void InGameOptionsMenu::TogglePlayOnlineWithFnet() {
    if (!SteamController::IsSteamEnabled()) return;
    PlayerOptions& o = OptionsAccess::Extra();
    o.playOnlineWithFnet = !o.playOnlineWithFnet;
    UpdateMenuText();
}

void InGameOptionsMenu::ToggleFullscreen() {
    SwitchFullscreen(gameObject(), windowWidth, windowHeight);
}

// Only sets the flag. From the next Update on, TypeName takes the keys until the name is finished.
void InGameOptionsMenu::SetPlayerName() {
    // With the store's integration on, the name is the store's.
    settingPlayerName = !playingInSteam;
    UpdateMenuText();
}

// Nothing is reset here: the popup gets its question, the name of the method to invoke and this
// menu as the one to return to. Without a popup the row does nothing.
void InGameOptionsMenu::ResetOptions() {
    if (!confirmationMenu) return;
    confirmationMenu->PrevMenu = this;
    if (confirmationMenu->heading)
        if (auto* question = confirmationMenu->heading->GetComponent<Localisation::LocalisedText>())
            question->SetKey("MENU_OPTIONS_CONFIRM_RESET");
    HandOver(confirmationMenu.get());
    confirmationMenu->SetInvokeMethod("ConfirmResetToDefaults");
    // The question answers whoever owns this screen.
    confirmationMenu->SetControlledByControllerID(ControlledByControllerID());
}

void InGameOptionsMenu::ShowMenu() {
    if (logo) logo->SetActive(true);
    SetMenuActive(true);
}

void InGameOptionsMenu::HideMenu() {
    // The shake may be part of the way through its creep, so it is put on a quarter before the
    // menu goes: 0.83 becomes 0.75.
    RoundCameraShake();
    if (logo) logo->SetActive(false);
    SetMenuActive(false);
}

void InGameOptionsMenu::DecreaseCameraShake() {
    OptionsAccess::SetCameraShake(std::max(0.0f, OptionsAccess::CameraShake() - 0.25f));
    UpdateMenuText();
}

void InGameOptionsMenu::IncreaseCameraShake() {
    // At the top the value stays at 5 and still passes the test below, so another press there
    // cheers again.
    OptionsAccess::SetCameraShake(std::min(5.0f, OptionsAccess::CameraShake() + 0.25f));
    // Every step that reaches the top is cheered, as on the title's options.
    if (OptionsAccess::CameraShake() > 4.75f) Announcer::AnnounceRightOn(0.5f, 1.0f, 0.0f);
    UpdateMenuText();
}

// Adding half a step before the cut rounds to the nearest quarter. For 0.65, 0.775 times 4 is 3.1,
// cut to 3, giving 0.75; for 0.6 it is 2.9, cut to 2, giving 0.5. The cast cuts toward zero, which
// suits a shake that is not negative.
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

// The options are written and the confirmation pause is lifted before the pause menu is looked at,
// so both happen even when none is set.
void InGameOptionsMenu::GoBackToPauseMenu() {
    OptionsAccess::Persist();
    SetMenuActive(false);
    PauseController::SetConfirmationPause(false);
    if (!PauseMenu) return;
    PauseMenu->SetMenuActive(true);
    PauseMenu->TransitionIn();
}

// Called once a frame while the name is typed. When TypeIntoPlayerName reports the end, the last
// input time is set 0.2 seconds ahead of now, unlike the shake step in Update, which sets it to
// the present.
void InGameOptionsMenu::TypeName() {
    auto* input = gameObject().engine().FindService<engine::InputSystem>();
    if (!input) return;
    if (TypeIntoPlayerName(*input)) {
        settingPlayerName = false;
        SetLastInputTime(Now() + 0.2);
    }
    UpdateMenuText();
}

void InGameOptionsMenu::Update() {
    // Typing takes the whole frame: Escape does not leave the menu, the rows do not move and the
    // shake does not creep.
    if (settingPlayerName) {
        TypeName();
        return;
    }
    // The frame that opened the menu is left out, so the press that opened it cannot close it
    // again.
    if (MenuActive() && !activatedThisFrame) {
        auto* input = gameObject().engine().FindService<engine::InputSystem>();
        const int pressing = InputReader::GetControllerPressingCancel();
        // A negative result is ruled out first, as it could otherwise equal a negative
        // PausedByController and close the menu with no pad pressing.
        const bool padCancel = pressing >= 0 && pressing == PauseController::PausedByController();
        if ((input && input->GetKeyDown(engine::KeyCode::Escape)) || padCancel) {
            PlayDrumSound(1);
            GoBackToPauseMenu();
            return;
        }
    }
    Menu::Update();
    // The row is looked up by name because its place depends on the layout and on the rows
    // SetupItems removes or adds. If it is missing, the shake counts as not highlighted.
    const int shakeIndex = FindIndexOf("CAMERA SHAKE");
    const bool onShake = shakeIndex >= 0 && highlightIndex == shakeIndex;
    // A held direction steps again only after more than 0.2 seconds, so going from 100 to 0
    // percent takes four steps and at least 0.6 seconds.
    if (MenuActive() && onShake && (left || right) && Now() - cameraShakeCounter > 0.2) {
        if (left) DecreaseCameraShake();
        if (right) IncreaseCameraShake();
        PlayDrumSound(1);
        SetLastInputTime(Now());
        cameraShakeCounter = static_cast<float>(Now());
    }
    // A lowered shake creeps back to the full amount once left alone.
    if (OptionsAccess::CameraShake() < 1.0f) {
        // On the row the value is held to quarters, so a chosen 50 percent stays there. Off the
        // row it gains 0.2 a second, taking 2.5 seconds from 0.5 to 1, where it is capped.
        if (onShake) {
            RoundCameraShake();
        } else {
            OptionsAccess::SetCameraShake(std::min(
                1.0f, OptionsAccess::CameraShake() + engine::Time::unscaledDeltaTime() * 0.2f));
        }
        UpdateMenuText();
    }
}
