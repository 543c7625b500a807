#pragma once
// The engine's key codes and their names ("Space", "LeftArrow", "Alpha1", "F5").
// Names are what option files store; codes are what the game compares.

#include <optional>
#include <string_view>

namespace engine {

#define KAVOX_KEY_CODES(X)                                                                         \
    X(None)                                                                                        \
    X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Quote) X(Comma) X(Minus) X(Period) X(Slash) \
        X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)  \
            X(Alpha9) X(Semicolon) X(Equals) X(LeftBracket) X(Backslash) X(RightBracket)           \
                X(BackQuote) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) \
                    X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Delete)          \
                        X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5)          \
                            X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadPeriod)            \
                                X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus)     \
                                    X(KeypadEnter) X(UpArrow) X(DownArrow) X(RightArrow)           \
                                        X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp)            \
                                            X(PageDown) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)  \
                                                X(F8) X(F9) X(F10) X(F11) X(F12) X(CapsLock)       \
                                                    X(LeftShift) X(RightShift) X(LeftControl)      \
                                                        X(RightControl) X(LeftAlt) X(RightAlt)     \
                                                            X(Pause) X(Print) X(Menu)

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
