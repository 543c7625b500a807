/*
 * Turns the held keys, touch controls and pad actions of controller ids 0 to 7 into UnitButtons
 * records. GetInput clears the record, applies the gates for scenes, blocking, pausing and chat,
 * then hands over to GetInputIgnoreBlock, which picks the keyboard or pad reader by id. The
 * combined readings run GetInput over many ids and merge the results, while Update skips those
 * gates to note the active controller. Reader and chat state are kept per engine, and nothing is
 * read until LoadKeys has found the input service.
 */
#include "players/input_reader.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "net/ids.hpp"
#include "players/chat_input_block.hpp"
#include "players/hero_controller.hpp"
#include "players/input_options.hpp"
#include "players/player_slots.hpp"
#include "players/touch_input.hpp"
#include "units/cutscene_state.hpp"

namespace {
struct ReaderState {
    bool BlockInput = false;
    int ActiveInputID = 0;
    bool hasLoadedKeys = false;
};
engine::EngineLocal<ReaderState> g_reader;

engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

// An action with an empty key list is never held, as any_of over nothing is false.
bool AnyHeld(const engine::InputSystem& in, const std::vector<engine::KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](auto k) { return in.GetKey(k); });
}

// Sprint is left out, so holding dash alone does not count as input, neither for the combined
// readings nor for the active controller in Update.
bool AnyOfNine(const UnitButtons& b) {
    return b.up || b.down || b.left || b.right || b.fire || b.buttonJump || b.special ||
           b.highFive || b.buttonGesture;
}

// Sprint is not merged either; the combined readings hand back the sprint value their caller
// passed in.
void OrNine(UnitButtons& into, const UnitButtons& from) {
    into.up |= from.up;
    into.down |= from.down;
    into.left |= from.left;
    into.right |= from.right;
    into.fire |= from.fire;
    into.buttonJump |= from.buttonJump;
    into.special |= from.special;
    into.highFive |= from.highFive;
    into.buttonGesture |= from.buttonGesture;
}

// The actions every pad player starts with.
engine::PadMap DefaultPadMap() {
    // An action may be listed more than once, so that either the stick or the d-pad triggers it.
    // Stick down reads as positive, which is why Up takes the negative half of the Y axis.
    return engine::PadMap::FromText(
        "Up=-Left Stick Y;Up=D-Pad Up;Down=+Left Stick Y;Down=D-Pad Down;"
        "Left=-Left Stick X;Left=D-Pad Left;Right=+Left Stick X;Right=D-Pad Right;"
        "Fire=Button X;Jump=Button A;Special=Button B;Melee=Button Y;Flex=Right Shoulder;"
        "Dash=Left Shoulder;Start=Start;"
        "Chat=Back;Send=Right Stick Button;Backspace=Left Shoulder;Spacebar=Right Shoulder;"
        "CursorLeft=-Right Stick X;CursorRight=+Right Stick X;NumWheel=+Right Trigger");
}
}  // namespace

bool InputReader::IsBlocked() {
    return g_reader->BlockInput;
}
void InputReader::SetIsBlocked(bool blocked) {
    g_reader->BlockInput = blocked;
}
int InputReader::ActiveInputID() {
    return g_reader->ActiveInputID;
}

void InputReader::LoadKeys() {
    ReaderState& s = g_reader.get();
    // Once this has succeeded the default map is not set again, so a pad map cleared later stays
    // cleared and the pad can be read by its element names.
    if (s.hasLoadedKeys) return;
    engine::InputSystem* in = Input();
    // The flag stays false without the service, so the next call tries again.
    if (!in) return;
    // The player options always exist here; the pads get the game's actions.
    if (in->PlayerPadMap(0).entries.empty()) in->SetDefaultPadMap(DefaultPadMap());
    s.hasLoadedKeys = true;
}

void InputReader::GetInput(int controllerNum, UnitButtons& b, bool isInChat, bool allowInCutscene) {
    // Cleared before the gates, so a gated controller reads as all released rather than keeping
    // the caller's old flags. The readers further down only or into the record.
    b = UnitButtons{};
    // The block switch stops everything; a cutscene stops all but the readers
    // that ask to go on through it; and just after unpausing, the press that
    // closed the pause menu does not reach the game. Players held still by a
    // scripted scene get nothing either.
    if (!CutsceneState::PlayersCanMove()) return;
    if (IsBlocked()) return;
    if (CutsceneState::InCutscene() && !allowInCutscene) return;
    if (LevelFlowFeedback::Get().DelayInput()) return;
    // A controller that types into the chat moves no hero.
    if (!isInChat && chat_input::IsChatting(controllerNum)) return;
    GetInputIgnoreBlock(controllerNum, b, isInChat);
}

UnitButtons InputReader::GetInput(int controllerNum) {
    UnitButtons b;
    GetInput(controllerNum, b);
    return b;
}

void InputReader::GetInputIgnoreBlock(int controllerNum, UnitButtons& b, bool isInChat) {
    LoadKeys();
    if (!g_reader->hasLoadedKeys) return;
    // Ids outside 0 to 7 match neither branch and leave b as it was.
    if (controllerNum >= KeyboardStartID && controllerNum < GamepadStartID)
        GetKeyboardInput(controllerNum, b);
    else if (controllerNum >= GamepadStartID && controllerNum < TOTAL_NUM_OF_CONTROL_IDS) {
        // Pad readers count players from 0, so id 6 becomes pad player 2. In chat the call goes
        // straight to the reader that takes the chat actions.
        if (isInChat)
            GetXBoxControllerInput(controllerNum - GamepadStartID, b, true);
        else
            GetFullGamepadInput(controllerNum, b);
    }
}

void InputReader::GetKeyboardInput(int keyboardID, UnitButtons& b) {
    // Tested here as well as in GetInput, because Update comes in past GetInput's gates; while
    // blocked, a key press does not change the active controller.
    if (IsBlocked()) return;
    engine::InputSystem* in = Input();
    if (!in || keyboardID < 0 || keyboardID > 3) return;
    // The touch overlay belongs to keyboard player 0 and adds to that player's keys instead of
    // replacing them. Directions are numbered 0 up, 1 down, 2 left, 3 right.
    if (keyboardID == 0) {
        using B = TouchButton;
        b.fire |= TouchInput::Get().Held(B::Fire);
        b.special |= TouchInput::Get().Held(B::Special);
        b.highFive |= TouchInput::Get().Held(B::Melee);
        b.up |= TouchInput::Get().DirectionHeld(0);
        b.buttonJump |= TouchInput::Get().Held(B::Jump);
        b.down |= TouchInput::Get().DirectionHeld(1);
        b.left |= TouchInput::Get().DirectionHeld(2);
        b.right |= TouchInput::Get().DirectionHeld(3);
        b.buttonGesture |= TouchInput::Get().Held(B::Flex);
        b.sprint |= TouchInput::Get().Held(B::Dash);
    }
    const PlayerKeys& k = InputOptions::Keys(keyboardID);
    b.fire |= AnyHeld(*in, k.Fire);
    b.special |= AnyHeld(*in, k.Special);
    b.highFive |= AnyHeld(*in, k.HighFive);
    b.up |= AnyHeld(*in, k.Up);
    b.buttonJump |= AnyHeld(*in, k.Jump);
    b.down |= AnyHeld(*in, k.Down);
    b.left |= AnyHeld(*in, k.Left);
    b.right |= AnyHeld(*in, k.Right);
    b.buttonGesture |= AnyHeld(*in, k.Gesture);
    b.sprint |= AnyHeld(*in, k.Sprint);
}

void InputReader::GetCombinedInput(UnitButtons& b, int ignoreFlags, bool isInChat,
                                   bool allowInCutscene) {
    // This return comes before the reset, so b keeps whatever the caller passed in.
    if (IsBlocked() && !isInChat) return;
    const bool sprint = b.sprint;
    b = UnitButtons{};
    b.sprint = sprint;
    for (int id = 0; id < TOTAL_NUM_OF_CONTROL_IDS; ++id) {
        // Bit n leaves out controller id n: ignoreFlags 15 (binary 1111) skips ids 0 to 3 and
        // reads only the pads.
        if (ignoreFlags & (1 << id)) continue;
        // GetInput clears the record it is given, so each id needs its own scratch; reading
        // straight into b would lose the ids before it.
        UnitButtons scratch;
        GetInput(id, scratch, isInChat, allowInCutscene);
        OrNine(b, scratch);
    }
}

bool InputReader::GetGamepadFullInputCombined(UnitButtons& b, int ignoreFlags, bool isInChat) {
    if (IsBlocked() && !isInChat) return false;
    const bool sprint = b.sprint;
    b = UnitButtons{};
    b.sprint = sprint;
    for (int id = GamepadStartID; id < TOTAL_NUM_OF_CONTROL_IDS; ++id) {
        if (ignoreFlags & (1 << id)) continue;
        UnitButtons scratch;
        GetInput(id, scratch, isInChat, false);
        OrNine(b, scratch);
    }
    return AnyOfNine(b);
}

// True for as long as a button is held, not only in the frame it goes down. The fresh record makes
// the answer false while input is blocked.
bool InputReader::GetAnyKeyDown() {
    UnitButtons b;
    GetCombinedInput(b, 0, false, false);
    return AnyOfNine(b);
}

bool InputReader::IsControllerInUse(int controllerNum) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().PIDS[p] == PID::MyID() && Slots().playersPlaying[p] &&
            Slots().playerControllerIDs[p] == controllerNum)
            return true;
    return false;
}

void InputReader::Update() {
    LoadKeys();
    if (!g_reader->hasLoadedKeys) return;
    for (int id = 0; id < TOTAL_NUM_OF_CONTROL_IDS; ++id) {
        UnitButtons scratch;
        GetInputIgnoreBlock(id, scratch, false);
        // The lowest id wins when several give input: with 2 and 5 both held, 2 becomes active.
        // With none held, the previous id stays.
        if (AnyOfNine(scratch)) {
            g_reader->ActiveInputID = id;
            return;
        }
    }
}

void InputReader::SetRumble(int controllerNum, float rumbleIntensity) {
    if (!InputOptions::ControllerRumble()) return;
    engine::InputSystem* in = Input();
    // Keyboard ids 0 to 3 have no motors and are ignored.
    if (!in || controllerNum < GamepadStartID || controllerNum >= TOTAL_NUM_OF_CONTROL_IDS) return;
    for (int pad : in->PadsOfPlayer(controllerNum - GamepadStartID))
        in->SetVibration(pad, rumbleIntensity, rumbleIntensity, 0.25f);
}

void InputReader::StopAllRumble() {
    engine::InputSystem* in = Input();
    if (!in) return;
    // Goes over every connected pad and does not ask the rumble setting, so motors can still be
    // stopped after rumble is switched off.
    for (const engine::PadInfo& pad : in->pads()) in->SetVibration(pad.id, 0, 0, 0);
}

float InputReader::GetRumble(int controllerNum) {
    engine::InputSystem* in = Input();
    if (!in || controllerNum < GamepadStartID || controllerNum >= TOTAL_NUM_OF_CONTROL_IDS)
        return 0;
    // A pad player may have several pads, so the strongest counts; with no pads the result is 0.
    // SetRumble gives both motors the same strength, so reading the first is enough.
    float most = 0;
    for (int pad : in->PadsOfPlayer(controllerNum - GamepadStartID))
        most = std::max(most, in->vibration(pad).first);
    return most;
}

namespace chat_input {
namespace {
// A wheelController of -1 means no single controller is typing.
struct Chatting {
    int wheelController = -1;
    bool keyboardChatOpen = false;
};
engine::EngineLocal<Chatting> g_chatting;
}  // namespace
void SetChatting(int wheelController, bool keyboardChatOpen) {
    *g_chatting = Chatting{wheelController, keyboardChatOpen};
}
// An open keyboard chat silences all four keyboard ids, while the wheel silences one controller.
// SetChatting(5, false) stops only id 5; SetChatting(-1, true) stops 0 to 3. The check for 0 or
// more keeps an invalid id of -1 from matching the idle value.
bool IsChatting(int controllerNum) {
    const Chatting& c = *g_chatting;
    if (controllerNum >= 0 && controllerNum == c.wheelController) return true;
    return c.keyboardChatOpen && controllerNum >= InputReader::KeyboardStartID &&
           controllerNum < InputReader::GamepadStartID;
}
}  // namespace chat_input
