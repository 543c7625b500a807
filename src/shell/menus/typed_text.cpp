/*
 * Walks through all key codes once and translates those that went down this frame into characters,
 * so the result is in key-code order, not typing order. Nothing is kept between calls; joining the
 * pieces and acting on the control characters is left to the caller.
 */
#include "menus/typed_text.hpp"

#include "engine/input/input_system.hpp"

std::string TypedThisFrame(const engine::InputSystem& in) {
    using K = engine::KeyCode;
    std::string out;
    const bool shift = in.GetKey(K::LeftShift) || in.GetKey(K::RightShift);
    for (int k = 0; k < engine::kKeyCodeCount; ++k) {
        const auto key = static_cast<K>(k);
        if (!in.GetKeyDown(key)) continue;
        // The three range tests need letters and digits to have consecutive codes: the distance
        // from the first key gives the character, so K::D is 3 past K::A and yields 'd', or 'D'
        // with shift.
        if (key >= K::A && key <= K::Z) {
            const char c = static_cast<char>('a' + (k - static_cast<int>(K::A)));
            out.push_back(shift ? static_cast<char>(c - 'a' + 'A') : c);
        } else if (key >= K::Alpha0 && key <= K::Alpha9) {
            out.push_back(static_cast<char>('0' + (k - static_cast<int>(K::Alpha0))));
        } else if (key >= K::Keypad0 && key <= K::Keypad9) {
            out.push_back(static_cast<char>('0' + (k - static_cast<int>(K::Keypad0))));
        } else {
            switch (key) {
                case K::Space:
                    out.push_back(' ');
                    break;
                // Apart from the letters, this is the only key on which shift has an effect.
                case K::Minus:
                    out.push_back(shift ? '_' : '-');
                    break;
                case K::Period:
                    out.push_back('.');
                    break;
                case K::Comma:
                    out.push_back(',');
                    break;
                case K::Backspace:
                    out.push_back('\b');
                    break;
                case K::Return:
                case K::KeypadEnter:
                    out.push_back('\n');
                    break;
                default:
                    break;
            }
        }
    }
    return out;
}
