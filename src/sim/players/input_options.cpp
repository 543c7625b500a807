/*
 * Answers from the provided source, or from built-in defaults while it is null.
 */
#include "players/input_options.hpp"

const PlayerKeys& InputOptions::Keys(int keyboardPlayer) {
    if (Source* source = source_) return source->Keys(keyboardPlayer);
    static const std::array<PlayerKeys, 4> defaults = DefaultPlayerKeys();
    // The index is unchecked, so callers keep it within 0 to 3.
    return defaults[static_cast<std::size_t>(keyboardPlayer)];
}

bool InputOptions::ControllerRumble() {
    Source* source = source_;
    return !source || source->ControllerRumble();
}

void InputOptions::Provide(Source* source) {
    source_ = source;
}
