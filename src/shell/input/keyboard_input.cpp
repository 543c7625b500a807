/*
 * Turns key presses into chat text, and into plain strings for text boxes. The chat is a small
 * state machine kept per engine: Update lets Return open or send through Toggle, lets Escape drop
 * the line, and while the line is open feeds characters and editing keys to MessageController,
 * which owns the text. The skip flag makes the step after a toggle ignore the keyboard.
 * KeyboardReader keeps no state and uses only Map.
 */
#include "input/keyboard_input.hpp"

#include "engine/input/input_system.hpp"
#include "flow/pause_controller.hpp"
#include "input/chat_platform.hpp"
#include "input/message_controller.hpp"
#include "menus/pause_menu.hpp"
#include "net/connect.hpp"
#include "persistence/player_options.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player_slots.hpp"

KAVOX_REGISTER(KeyboardInput) {}

namespace {

struct KeyboardChat {
    bool open = false;
    bool skipNextFrame = false;
};
engine::EngineLocal<KeyboardChat> g_keyboard;

using K = engine::KeyCode;

engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

bool ShiftHeld(const engine::InputSystem& in) {
    return in.GetKey(K::LeftShift) || in.GetKey(K::RightShift);
}

}  // namespace

bool& KeyboardInput::open() {
    return g_keyboard->open;
}
bool& KeyboardInput::skipNextFrame() {
    return g_keyboard->skipNextFrame;
}

// Letters and digits rely on consecutive key codes: K::C is 2 past K::A, giving 'c' or 'C'. Other
// keys go through the table, and the result is empty when the key is not listed or has no
// character for this Shift state.
std::optional<char> KeyboardInput::Map(engine::KeyCode key, bool shift) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(K::A) && k <= static_cast<int>(K::Z))
        return static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(K::A)));
    if (k >= static_cast<int>(K::Alpha0) && k <= static_cast<int>(K::Alpha9)) {
        const int d = k - static_cast<int>(K::Alpha0);
        // The string lists the shifted digits from 0 upwards, so Shift+2 reads index 2, '@', and
        // Shift+0 reads ')'.
        return shift ? ")!@#$%^&*("[d] : static_cast<char>('0' + d);
    }
    struct Row {
        K key;
        char plain, shifted;  // 0: not in that map
    };
    static constexpr Row kRows[] = {
        {K::Comma, ',', '<'},       {K::Period, '.', '>'},   {K::Exclaim, '!', 0},
        {K::Equals, '=', '+'},      {K::Minus, '-', '_'},    {K::Backslash, '\\', '|'},
        {K::Slash, '/', '?'},       {K::Quote, '\'', '"'},   {K::RightBracket, ']', '}'},
        {K::LeftBracket, '[', '{'}, {K::Space, ' ', ' '},    {K::BackQuote, '~', '~'},
        {K::Semicolon, ';', ':'},   {K::Colon, 0, ':'},      {K::DoubleQuote, 0, '"'},
        {K::Caret, 0, '|'},         {K::Underscore, 0, '_'},
    };
    for (const Row& r : kRows)
        if (r.key == key) {
            const char c = shift ? r.shifted : r.plain;
            if (c == 0) return std::nullopt;
            return c;
        }
    return std::nullopt;
}

// Works on the character Map produced, not on the key: Shift+8 gives '*' there and '(' here. Each
// character is substituted once, so that '(' does not go on to become ')'. Every result is a
// single byte, which keeps one typed letter equal to one caret step in MessageController.
char KeyboardInput::MapToGermanKeyboard(char c) {
    switch (c) {
        case '#':
            return '\xA7';  // a section sign, in the font's single-byte range
        case '&':
            return '/';
        case '(':
            return ')';
        case ')':
            return '=';
        case '*':
            return '(';
        case '+':
            return '*';
        case '/':
            return '#';
        case '<':
            return ';';
        case '=':
            return '+';
        case '}':
            return '`';
        case '>':
            return ':';
        case '?':
            return '_';
        case '@':
            return '"';
        case '[':
            return '\xDF';
        case '\\':
            return '<';
        case ']':
            return '\xB4';
        case '^':
            return '&';
        case '{':
            return '?';
        case '|':
            return '>';
        default:
            return c;
    }
}

int KeyboardInput::KeyboardPlayer() {
    // Every keyboard controller (0 to 3) types as its own slot, not only the
    // first two.
    const PlayerSlots& s = Slots();
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        // The upper bound is exclusive: GamepadStartID is already a pad. When several slots
        // qualify, the lowest one types for the peer.
        const int id = s.playerControllerIDs[p];
        if (s.PIDS[p].IsMine() && id >= InputReader::KeyboardStartID &&
            id < InputReader::GamepadStartID && HeroController::IsPlayerPlaying(p))
            return p;
    }
    return -1;
}

void KeyboardInput::Toggle() {
    KeyboardChat& k = *g_keyboard;
    // A restriction only prevents opening. A line that is already open can still be closed, though
    // SendMessage then drops its text.
    if (chat_platform::AnyPlayerChatRestricted() && !k.open) return;
    // Update uses up the flag before it can reach Toggle, so this branch matters only to other
    // callers.
    if (k.skipNextFrame) {
        k.skipNextFrame = false;
        return;
    }
    // Sent before the state flips; a blank line sends nothing and simply closes.
    if (k.open) MessageController::SubmitMessage(PID::MyID(), KeyboardPlayer());
    k.open = !k.open;
    k.skipNextFrame = true;
}

void KeyboardInput::Update() {
    KeyboardChat& k = *g_keyboard;
    if (k.skipNextFrame) {
        k.skipNextFrame = false;
        return;
    }
    if (Connect::IsOffline()) return;
    engine::InputSystem* in = Input();
    if (!in) return;
    if (in->GetKeyDown(K::Return) && openWithReturn()) {
        // The pause menu is built with every level and sits hidden: only while
        // it shows does Return belong to it (then Return only sends an open
        // line). Asking whether one merely exists would keep chat shut in
        // every level.
        PauseMenu* pause = PauseMenu::Instance();
        if (!pause || !pause->MenuActive() || k.open) Toggle();
        // The flag is set here only if Toggle really switched. The frame then ends, so keys
        // pressed together with Return type nothing, and the next step is skipped as well.
        if (k.skipNextFrame) return;
    }
    if (in->GetKeyDown(K::Escape)) {
        k.open = false;
        // The caret is left where it was; InsertLetter and Normalise both bring it back inside the
        // emptied line.
        MessageController::message().clear();
    }
    if (!k.open) return;
    const bool shift = ShiftHeld(*in);
    const bool german = PlayerOptions::Instance().GermanKeyboardLayout;
    // Keys that go down in the same frame are inserted in key code order, not in the order they
    // were struck. The editing keys come afterwards, so a letter and Backspace in one frame cancel
    // out.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<K>(i);
        if (!in->GetKeyDown(key)) continue;
        std::optional<char> c = Map(key, shift);
        if (!c) continue;
        if (german) c = MapToGermanKeyboard(*c);
        MessageController::InsertLetter(std::string(1, *c));
    }
    if (in->GetKeyDown(K::Backspace)) MessageController::BackSpace();
    if (in->GetKeyDown(K::Delete)) MessageController::Delete();
    if (in->GetKeyDown(K::LeftArrow)) MessageController::MoveCursorLeft();
    if (in->GetKeyDown(K::RightArrow)) MessageController::MoveCursorRight();
    if (in->GetKeyDown(K::UpArrow)) MessageController::EditLastMessage();
}

std::string KeyboardReader::GetInput() {
    engine::InputSystem* in = Input();
    return in ? GetInput(*in) : std::string();
}

// Gives the characters in key code order without the German substitution; an empty string means no
// mapped key went down this frame.
std::string KeyboardReader::GetInput(const engine::InputSystem& in) {
    std::string out;
    const bool shift = ShiftHeld(in);
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<K>(i);
        if (!in.GetKeyDown(key)) continue;
        if (std::optional<char> c = KeyboardInput::Map(key, shift)) out += *c;
    }
    return out;
}
