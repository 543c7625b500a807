/*
 * Turns SDL events into the engine's input events and makes pads vibrate. Translate takes one SDL
 * event and gives back at most one engine event, mapping keys and mouse buttons through the two
 * lookup functions and positions to the engine's upward rows. It also opens and closes controllers
 * as devices come and go, keeping them in pads_ under SDL's instance id. Vibrate finds its pad
 * there, so a pad can vibrate only once its added event has gone through Translate.
 */
#include "engine/input/sdl_input.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/console/console.hpp"

namespace engine {

SdlInput::SdlInput() {
    // SDL counts the starts of a subsystem, and the destructor gives this one back. When the start
    // fails the constructor throws, the destructor does not run, and the count stays balanced.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("SDL game controllers unavailable: ") +
                                 SDL_GetError());
}

SdlInput::~SdlInput() {
    // Controllers are closed before the subsystem they belong to is given up.
    for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Gives the engine's code for an SDL key, or None when it has no counterpart. Runs of keys are
// mapped by their offset, which holds only while the engine's key list keeps letters, digits,
// function keys and keypad digits in unbroken order: SDLK_c is 2 past SDLK_a, so it becomes A + 2,
// which is C.
KeyCode SdlInput::KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // The run starts at 1 because SDL places keypad 0 after keypad 9, while the engine has it
    // before keypad 1; the switch below handles it.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    // SDL key codes follow the keyboard layout, so these symbols arrive as keys of their own on
    // layouts that give them an unshifted key.
    static constexpr std::pair<SDL_Keycode, KeyCode> kPunctuation[] = {
        {SDLK_EXCLAIM, KeyCode::Exclaim},
        {SDLK_QUOTEDBL, KeyCode::DoubleQuote},
        {SDLK_HASH, KeyCode::Hash},
        {SDLK_DOLLAR, KeyCode::Dollar},
        {SDLK_PERCENT, KeyCode::Percent},
        {SDLK_AMPERSAND, KeyCode::Ampersand},
        {SDLK_LEFTPAREN, KeyCode::LeftParen},
        {SDLK_RIGHTPAREN, KeyCode::RightParen},
        {SDLK_ASTERISK, KeyCode::Asterisk},
        {SDLK_PLUS, KeyCode::Plus},
        {SDLK_COLON, KeyCode::Colon},
        {SDLK_LESS, KeyCode::Less},
        {SDLK_GREATER, KeyCode::Greater},
        {SDLK_QUESTION, KeyCode::Question},
        {SDLK_AT, KeyCode::At},
        {SDLK_CARET, KeyCode::Caret},
        {SDLK_UNDERSCORE, KeyCode::Underscore},
    };
    for (auto [sdl, code] : kPunctuation)
        if (k == sdl) return code;
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_MENU:
            return KeyCode::Menu;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right, the engine left, right, middle, so subtracting one
// would swap the last two. Other buttons give -1, which Translate drops.
int SdlInput::MouseButtonFromSdl(std::uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Width and height are the size that finger positions are scaled to and rows are flipped against.
// An empty result means there is nothing for the engine to take in, though a controller may have
// been opened or closed on the way.
std::optional<InputEvent> SdlInput::Translate(const SDL_Event& ev, int width, int height) {
    InputEvent e;
    // SDL counts rows from the top; the engine from the bottom.
    auto screen = [&](int x, int y) {
        // With a height of 720, SDL's row 0 becomes 719 and row 719 becomes 0.
        return Vector2{static_cast<float>(x), static_cast<float>(height - 1 - y)};
    };
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; dropping the repeats leaves one
            // KeyDown for each press.
            if (ev.key.repeat) return std::nullopt;
            e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            e.key = KeyFromSdl(ev.key.keysym.sym);
            if (e.key == KeyCode::None) return std::nullopt;
            return e;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;  // touches come as fingers
            e.type = InputEventType::MouseMove;
            e.position = screen(ev.motion.x, ev.motion.y);
            return e;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse click; passing it on would count the finger
            // twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown
                                                    : InputEventType::MouseButtonUp;
            e.button = MouseButtonFromSdl(ev.button.button);
            if (e.button < 0) return std::nullopt;
            e.position = screen(ev.button.x, ev.button.y);
            return e;
        case SDL_MOUSEWHEEL:
            e.type = InputEventType::MouseWheel;
            // The precise values keep the fractions of a step that smooth wheels and touchpads
            // report.
            e.delta = {ev.wheel.preciseX, ev.wheel.preciseY};
            return e;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = ev.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                     : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                               : InputEventType::TouchMove;
            e.id = static_cast<int>(ev.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, with y growing downward. In a
            // 1280 by 720 window, (0.25, 0.25) becomes (320, 540).
            e.position = {ev.tfinger.x * static_cast<float>(width),
                          (1.0f - ev.tfinger.y) * static_cast<float>(height)};
            return e;
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event "which" is a device index, good only for opening. The later pad events
            // carry the instance id, so that is the id to store and pass on.
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) return std::nullopt;
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // A device can be announced when it is already open. Opening it again only raised
            // SDL's reference count, so the extra reference is closed and no second PadAdded goes
            // out.
            if (pads_.count(id)) {
                SDL_GameControllerClose(c);
                return std::nullopt;
            }
            pads_[id] = c;
            e.type = InputEventType::PadAdded;
            e.id = id;
            const char* name = SDL_GameControllerName(c);
            // SDL gives a null name when it knows none, and a std::string must not be built from
            // null.
            e.name = name ? name : "Gamepad";
            return e;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here "which" is the instance id, the key of pads_. A device that was never opened
            // here yields no event.
            auto it = pads_.find(ev.cdevice.which);
            if (it == pads_.end()) return std::nullopt;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            e.type = InputEventType::PadRemoved;
            e.id = ev.cdevice.which;
            return e;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons beyond the engine's count are dropped before the cast, so padButton stays a
            // valid index.
            if (ev.cbutton.button >= kPadButtonCount) return std::nullopt;
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown
                                                         : InputEventType::PadButtonUp;
            e.id = ev.cbutton.which;
            e.padButton = static_cast<PadButton>(ev.cbutton.button);  // the same order as SDL's
            return e;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis >= kPadAxisCount) return std::nullopt;
            e.type = InputEventType::PadAxisMotion;
            e.id = ev.caxis.which;
            e.padAxis = static_cast<PadAxis>(ev.caxis.axis);
            // SDL's range is -32768 to 32767, so the lowest value divides to slightly below -1 and
            // is clamped. Triggers run from 0 to 32767 and so give 0 to 1.
            e.value = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            return e;
        default:
            return std::nullopt;
    }
}

// Starts both motors of an open pad for a time; an id that is not in pads_ is ignored.
void SdlInput::Vibrate(int padId, float low, float high, float seconds) {
    auto it = pads_.find(padId);
    if (it == pads_.end()) return;
    auto strength = [](float v) {
        // Clamping comes before the cast, since a float outside the target's range has no defined
        // conversion. A strength of 0.5 gives 32767, and 1.5 gives the full 65535.
        return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
    };
    // Seconds become whole milliseconds, 0.25 giving 250; a negative time is read as 0.
    Uint32 ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    SDL_GameControllerRumble(it->second, strength(low), strength(high),
                             ms);  // pads without motors ignore it
}

}  // namespace engine
