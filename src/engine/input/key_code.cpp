/*
 * Turns key codes into names and back through one table, generated from the same key list as the
 * enum, so a code is the index of its name.
 */
#include "engine/input/key_code.hpp"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define KAVOX_KEY_NAME(name) #name,
    KAVOX_KEY_CODES(KAVOX_KEY_NAME)
#undef KAVOX_KEY_NAME
};
}  // namespace

std::string_view KeyCodeName(KeyCode code) {
    int i = static_cast<int>(code);
    // The range check also covers Count, which has no name.
    return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<std::size_t>(i)]
                                       : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
