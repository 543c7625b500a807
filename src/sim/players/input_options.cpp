#include "players/input_options.hpp"

const PlayerKeys& InputOptions::Keys(int keyboardPlayer) {
    if (source_) return source_->Keys(keyboardPlayer);
    static const std::array<PlayerKeys, 4> defaults = DefaultPlayerKeys();
    return defaults[static_cast<std::size_t>(keyboardPlayer)];
}

bool InputOptions::ControllerRumble() {
    return !source_ || source_->ControllerRumble();
}

void InputOptions::Provide(Source* source) {
    source_ = source;
}
