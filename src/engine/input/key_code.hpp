#pragma once
// The engine's key codes and their names ("Space", "LeftArrow", "Alpha1", "F5").
// Names are what option files store; codes are what the game compares. The key
// list runs in code order: the printable keys first, in the order of their
// characters, then letters, the keypad, movement and function keys, modifiers.

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
#define KAVOX_KEY_CODES(KEY)                                                                      \
    KEY(None) KEY(Backspace) KEY(Tab) KEY(Return) KEY(Pause) KEY(Escape) KEY(Space)               \
    KEY(Exclaim) KEY(DoubleQuote) KEY(Hash) KEY(Dollar) KEY(Percent) KEY(Ampersand) KEY(Quote)    \
    KEY(LeftParen) KEY(RightParen) KEY(Asterisk) KEY(Plus)                                        \
    KEY(Comma) KEY(Minus) KEY(Period) KEY(Slash)                                                  \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6)           \
    KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                                           \
    KEY(Colon) KEY(Semicolon) KEY(Less) KEY(Equals) KEY(Greater) KEY(Question) KEY(At)            \
    KEY(LeftBracket) KEY(Backslash) KEY(RightBracket) KEY(Caret) KEY(Underscore) KEY(BackQuote)   \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)    \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)    \
    KEY(Delete)                                                                                   \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6)    \
    KEY(Keypad7) KEY(Keypad8) KEY(Keypad9)                                                        \
    KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus) KEY(KeypadPlus)      \
    KEY(KeypadEnter)                                                                              \
    KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow) KEY(Insert) KEY(Home) KEY(End)     \
    KEY(PageUp) KEY(PageDown)                                                                     \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11)     \
    KEY(F12)                                                                                      \
    KEY(CapsLock) KEY(RightShift) KEY(LeftShift) KEY(RightControl) KEY(LeftControl)               \
    KEY(RightAlt) KEY(LeftAlt) KEY(Print) KEY(Menu)
// clang-format on

enum class KeyCode : int {
#define KAVOX_KEY_ENUM(name) name,
    KAVOX_KEY_CODES(KAVOX_KEY_ENUM)
#undef KAVOX_KEY_ENUM
        Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

std::string_view KeyCodeName(KeyCode code);
// Exact names as KeyCodeName gives them; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
