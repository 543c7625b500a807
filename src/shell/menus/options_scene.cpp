/*
 * Assembles the options screen and the screens reached from it as sibling menu objects under one
 * canvas. Each menu gets its component, the shared hidden start state and its own layout, and is
 * then linked both ways: the parent holds a reference to open it, and its PrevMenu leads back. The
 * rows carry method names as text, which tie a menu item to its action. Activation comes last,
 * once the whole web of links stands.
 */
#include "menus/options_scene.hpp"

#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "menus/controls_menus.hpp"
#include "menus/language_menu.hpp"
#include "menus/menu_scene.hpp"
#include "menus/options_menus.hpp"

namespace options_scene {

OptionsMenu* Build(engine::GameObject& canvas, Menu& mainMenu, engine::Texture* sheet) {
    // Collects every object that make creates, so that the loop at the end can switch them all on.
    // A screen made without it would miss that step.
    std::vector<engine::GameObject*> made;
    auto make = [&](const char* name) -> engine::GameObject& {
        engine::GameObject& go = menu_scene::MenuElement(canvas, name, 170).gameObject();
        made.push_back(&go);
        return go;
    };
    // The shared settings of a sub-screen. It writes verticalSpacing, so a menu with its own
    // spacing must set that after this call, as the options and the key bindings do.
    auto hidden = [sheet](Menu& m) {
        m.startActive = false;
        m.menuSheet = sheet;
        m.verticalSpacing = 46.0f;
    };

    auto& options = make("Options Menu").AddComponent<OptionsMenu>();
    hidden(options);
    // Nineteen rows at 27 come to 513, where the shared 46 would make 874.
    options.verticalSpacing = 27.0f;  // nineteen rows under the title
    // Each row holds its name, its text key, the method it invokes and its character size. The
    // order here is the order of the list.
    options.desktopItems = {
        {"AUDIO OPTIONS", "MENU_OPTIONS_AUDIO", "GoToAudioMenu", 4.0f},
        {"RESOLUTION", "MENU_OPTIONS_RESOLUTION", "GoToResolutionMenu", 4.0f},
        {"FULLSCREEN", "MENU_OPTIONS_FULLSCREEN", "ToggleFullscreen", 4.0f},
        {"VSYNC", "MENU_OPTIONS_VSYNC", "ToggleVsync", 4.0f},
        {"SCREENDISTORTION", "MENU_OPTIONS_SCREEN_DISTORTION", "ToggleScreenDistortion", 4.0f},
        {"CAMERA SHAKE", "MENU_OPTIONS_CAMERA_SHAKE", "", 4.0f},
        {"RUMBLE", "MENU_OPTIONS_RUMBLE", "ToggleRumble", 4.0f},
        {"DAISY WHEEL", "MENU_OPTIONS_DAISY_WHEEL", "ToggleDaisyWheel", 4.0f},
        {"ALWAYS SHOW PLAYER BUBBLES", "MENU_OPTIONS_PLAYER_BUBBLES", "ToggleBubbles", 4.0f},
        {"DIFFICULTY", "MENU_OPTIONS_DIFFICULTY", "ToggleDifficulty", 4.0f},
        {"PLAYERNAME", "MENU_OPTIONS_PLAYER_NAME", "SetPlayerName", 4.0f},
        {"CONFIGURE CONTROLS", "MENU_OPTIONS_CONTROLS", "StartSettingUpKeys", 4.0f},
        {"GERMANKEYBOARD", "MENU_OPTIONS_GERMAN_KEYBOARD", "ToggleGermanKeyLayout", 4.0f},
        {"EDIT TOUCH CONTROLS", "MENU_OPTIONS_EDIT_TOUCH", "GoToTouchLayoutEditor", 4.0f},
        {"CLEAR UNLOCKS", "MENU_OPTIONS_CLEAR_UNLOCKS", "ClearUnlocks", 4.0f},
        {"CLEAR ARCADE PROGRESS", "MENU_OPTIONS_CLEAR_ARCADE", "ClearArcadeProgress", 4.0f},
        {"RESET OPTIONS", "MENU_OPTIONS_RESET", "ResetOptions", 4.0f},
        // The only way to the language screen, so the row stays.
        {"LANGUAGE", "MENU_OPTIONS_LANGUAGE", "GoToLanguageMenu", 4.0f},
        {"BACK", "MENU_BACK", "GoBackToMainMenu", 4.0f},
    };
    options.mainMenu = &mainMenu;
    options.PrevMenu = &mainMenu;

    // One popup serves the reset and both clearing questions: the options screen hands it the
    // question and the action of YES each time it opens.
    auto& popupGo = make("Options Popup");
    auto& popup = popupGo.AddComponent<OptionsMenuConfirmationPopup>();
    hidden(popup);
    popup.initialVerticalOffset = 160.0f;
    // The safe answer first: the question opens on it.
    popup.desktopItems = {
        {"NO", "MENU_NO", "CancelConfirmationPopup", 6},
        {"YES", "MENU_YES", "", 6},
    };
    // The reset question is only the starting text.
    auto& heading = menu_scene::Label(popupGo, "Heading", "MENU_OPTIONS_CONFIRM_RESET", 40,
                                      {0.5f, 0.95f}, {900, 60});
    // The heading is an object of its own, so it is hidden separately from the popup's items.
    heading.gameObject().SetActive(false);
    popup.heading = &heading.gameObject();
    popup.PrevMenu = &options;
    options.confirmationMenu = &popup;

    auto& audio = make("Audio Menu").AddComponent<AudioMenu>();
    hidden(audio);
    audio.desktopItems = AudioMenu::Items();
    audio.optionsMenu = &options;
    audio.PrevMenu = &options;
    options.audioMenu = &audio;

    // This menu gets no item list here, because ResolutionMenu overrides SetupItems.
    auto& resolution = make("Resolution Menu").AddComponent<ResolutionMenu>();
    hidden(resolution);
    resolution.characterSizes = 4.0f;
    resolution.moveHighlight = false;
    resolution.hideDistance = 6;
    resolution.fadeDistance = 1;
    resolution.optionsMenu = &options;
    resolution.PrevMenu = &options;
    options.resolutionMenu = &resolution;

    auto& controls = make("Controls Menu").AddComponent<ControlsMenu>();
    hidden(controls);
    controls.desktopItems = {
        {"SETUP KEYBOARD 1", "MENU_CONTROLS_KEYBOARD_1", "SetKeyboard1", 5},
        {"SETUP KEYBOARD 2", "MENU_CONTROLS_KEYBOARD_2", "SetKeyboard2", 5},
        {"SETUP KEYBOARD 3", "MENU_CONTROLS_KEYBOARD_3", "SetKeyboard3", 5},
        {"SETUP KEYBOARD 4", "MENU_CONTROLS_KEYBOARD_4", "SetKeyboard4", 5},
        {"SETUP GAMEPAD 1", "MENU_CONTROLS_GAMEPAD_1", "SetGamePad1", 5},
        {"SETUP GAMEPAD 2", "MENU_CONTROLS_GAMEPAD_2", "SetGamePad2", 5},
        {"SETUP GAMEPAD 3", "MENU_CONTROLS_GAMEPAD_3", "SetGamePad3", 5},
        {"SETUP GAMEPAD 4", "MENU_CONTROLS_GAMEPAD_4", "SetGamePad4", 5},
        {"BACK", "MENU_BACK", "GoBackToMainMenu", 5},
    };
    controls.optionsMenu = &options;
    controls.PrevMenu = &options;
    options.controlsMenu = &controls;

    // This screen lies one level deeper: both its PrevMenu and its optionsMenu point at the
    // controls menu, not at the options screen.
    auto& binding = make("Key Binding Menu").AddComponent<KeyBindingMenu>();
    hidden(binding);
    binding.characterSizes = 4.0f;
    binding.verticalSpacing = 36.0f;  // a pad's thirteen rows under the title
    binding.PrevMenu = &controls;
    binding.optionsMenu = &controls;
    controls.bindingMenu = &binding;

    auto& language = make("Language Menu").AddComponent<LanguageMenu>();
    hidden(language);
    language.characterSizes = 5.0f;
    language.optionsMenu = &options;
    language.PrevMenu = &options;
    options.languageMenu = &language;

    // Must stay after all the links above, so that no menu wakes with its items or neighbours
    // still unset.
    for (engine::GameObject* go : made) go->SetActive(true);
    return &options;
}

}  // namespace options_scene
