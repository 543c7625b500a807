// The input reader reads the player's settings of the running engine: the
// keyboard players' keys and the rumble switch come from PlayerOptions, from the
// start of the program on.

#include "persistence/player_options.hpp"
#include "players/input_options.hpp"

namespace {

class PlayerOptionsInput final : public InputOptions::Source {
  public:
    const PlayerKeys& Keys(int keyboardPlayer) override {
        return PlayerOptions::Instance().keys[static_cast<std::size_t>(keyboardPlayer)];
    }
    bool ControllerRumble() override { return PlayerOptions::Instance().controllerRumble; }
};

PlayerOptionsInput g_source;

const bool g_provided = [] {
    InputOptions::Provide(&g_source);
    return true;
}();

}  // namespace
