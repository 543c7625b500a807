// Rebinding a pad player's buttons in the key-binding menu: what a capture
// does to the pad's map, what the rows read, the controls menu's pad items,
// and the map saved in the options and given back to the pad at the next start.

#include <gtest/gtest.h>

#include "../persistence/data_folder_fixture.hpp"
#include "screen_fixture.hpp"

#include "engine/input/input_system.hpp"
#include "engine/resources/asset_system.hpp"
#include "input/saved_pad_maps.hpp"
#include "localisation/language_manager.hpp"
#include "menus/controls_menus.hpp"
#include "menus/options_access.hpp"
#include "players/input_reader.hpp"

namespace {

using engine::KeyCode;
using engine::PadAxis;
using engine::PadButton;
using Target = KeyBindingMenu::ControlToBind;

constexpr int kPad = 20;  // pad player 0's pad

class PadBinding : public DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        input = &engine_.AddService(std::make_unique<engine::InputSystem>());
        engine_.AddService(std::make_unique<SavedPadMaps>(engine_));
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_SOURCE_DIR "/content/none"}));
        Localisation::LanguageManager::Create(engine_);
        PlayerOptions::Instance();
        InputReader::LoadKeys();  // the game's own pad layout
        input->script().ConnectPad(kPad);
        Steps(1);
    }
    template <class M>
    M& Make(std::vector<MenuBarItem> items = {}) {
        return MakeScreen<M>(engine_, std::move(items));
    }
    KeyBindingMenu& PadMenu() {
        auto& m = Make<KeyBindingMenu>();
        m.SetControlToBind(Target::Gamepad1);
        return m;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    std::string Row(InputKey k) { return KeyBindingMenu::GetCurrentBinding(Target::Gamepad1, k); }
    std::string Text(Menu& m, int i) { return m.items[static_cast<std::size_t>(i)]->text(); }

    engine::InputSystem* input = nullptr;
};

TEST_F(PadBinding, ASecondButtonJoinsTheFirstAndAThirdPushReplacesBoth) {
    KeyBindingMenu& m = PadMenu();
    EXPECT_EQ(Text(m, 0), "CLEAR ALL BUTTONS");
    EXPECT_EQ(Text(m, 6), "FIRE: BUTTON X");
    EXPECT_EQ(Text(m, 11), "START: START");

    m.SetKeyFire();
    input->script().PressPadButton(kPad, PadButton::RightShoulder);
    Steps(2);
    EXPECT_FALSE(m.bindingKey);
    EXPECT_EQ(Text(m, 6), "FIRE: BUTTON X / RIGHT SHOULDER");
    input->script().PadButtonDown(kPad, PadButton::RightShoulder);
    Steps(1);
    EXPECT_TRUE(input->GetPlayerAction(0, "Fire")) << "the game reads the new button";
    input->script().PadButtonUp(kPad, PadButton::RightShoulder);

    // Two already: the next push replaces them, and the button leaves jump.
    m.SetKeyFire();
    input->script().PressPadButton(kPad, PadButton::A);
    Steps(2);
    EXPECT_EQ(Row(InputKey::fire), "Button A");
    EXPECT_EQ(Row(InputKey::jump), "");

    // Escape binds nothing; the pad's buttons are not looked at once it ends.
    m.SetKeyFire();
    input->script().PressKey(KeyCode::Escape);
    Steps(2);
    EXPECT_FALSE(m.bindingKey);
    input->script().PressPadButton(kPad, PadButton::Y);
    Steps(2);
    EXPECT_EQ(Row(InputKey::fire), "Button A");
}

TEST_F(PadBinding, AStickHalfCarriesItsOwnAction) {
    KeyBindingMenu& m = PadMenu();
    ASSERT_EQ(Row(InputKey::up), "-Left Stick Y / D-Pad Up");
    m.SetKeyUp();
    input->script().PadAxis(kPad, PadAxis::LeftX, -0.8f);
    Steps(2);
    EXPECT_EQ(Row(InputKey::up), "-Left Stick X");
    EXPECT_EQ(Row(InputKey::left), "D-Pad Left") << "the pushed half leaves left";
    EXPECT_EQ(Row(InputKey::right), "+Left Stick X / D-Pad Right") << "the other half stays";

    // A stick held where it was when the capture began is not a push.
    m.SetKeyDown();
    Steps(3);
    EXPECT_TRUE(m.bindingKey);
    input->script().PressKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(Row(InputKey::down), "+Left Stick Y / D-Pad Down");
}

TEST_F(PadBinding, OnlyPlayersWithAPadCanBeChosen) {
    auto& controls = Make<ControlsMenu>({{"SETUP GAMEPAD 1", "", "SetGamePad1"},
                                         {"SETUP GAMEPAD 2", "", "SetGamePad2"},
                                         {"BACK", "MENU_BACK", "GoBackToMainMenu"}});
    controls.TransitionIn();
    EXPECT_TRUE(controls.itemEnabled[0]);
    EXPECT_FALSE(controls.itemEnabled[1]) << "pad player 1 has no pad";
    input->script().ConnectPad(kPad + 1);
    Steps(1);
    controls.TransitionIn();
    EXPECT_TRUE(controls.itemEnabled[1]);
}

TEST_F(PadBinding, LeavingSavesThePadsMapAndTheNextStartGivesItBack) {
    KeyBindingMenu& m = PadMenu();
    m.ClearGamepadControls();
    for (InputKey k : {InputKey::up, InputKey::fire, InputKey::jump, InputKey::start})
        EXPECT_EQ(Row(k), "") << "a cleared pad has no bindings";
    EXPECT_EQ(Text(m, 6), "FIRE: ");
    m.SetKeyFire();
    input->script().PressPadButton(kPad, PadButton::A);
    Steps(2);
    m.GoBackToMainMenu();

    PlayerOptions::ReInitializeOptions();  // read back from the file
    EXPECT_EQ(PlayerOptions::Instance().gamePadMapping1, "Fire=Button A");
    EXPECT_EQ(PlayerOptions::Instance().gamePadMapping2, "");
    // The pad comes again (as at a new start) and gets the saved map.
    input->script().DisconnectPad(kPad);
    Steps(1);
    input->script().ConnectPad(kPad);
    input->script().PadButtonDown(kPad, PadButton::A);
    Steps(2);
    EXPECT_EQ(input->PadMapOf(kPad).ToText(), "Fire=Button A");
    EXPECT_TRUE(input->GetPlayerAction(0, "Fire"));
    EXPECT_FALSE(input->GetPlayerAction(0, "Jump"));

    // Leaving a keyboard target writes nothing.
    m.SetControlToBind(Target::Keyboard1);
    m.Bind(InputKey::fire, KeyCode::M);
    m.GoBackToMainMenu();
    PlayerOptions::ReInitializeOptions();
    EXPECT_EQ(OptionsAccess::Keys()[0].Fire, DefaultPlayerKeys()[0].Fire);
}

TEST_F(PadBinding, ASavedMapThatCannotBeReadLeavesThePadOnTheGamesButtons) {
    PlayerOptions::Instance().gamePadMapping2 = "Fire=Nonsense";
    input->script().ConnectPad(kPad + 1);
    Steps(2);
    EXPECT_EQ(input->PadMapOf(kPad + 1).ToText(), input->PlayerPadMap(1).ToText());
    EXPECT_FALSE(input->PlayerPadMap(1).entries.empty());
    EXPECT_EQ(PlayerOptions::Instance().gamePadMapping2, "Fire=Nonsense") << "kept as it was";
}

}  // namespace
