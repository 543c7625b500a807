#pragma once
// The SDL side of input: turns SDL events into the engine's input events, opens
// gamepads through SDL's GameController API (so the mapping database makes every
// known pad look like a standard controller) and sends vibration to them.
//
// The window owns the SDL event pump; for each event it calls
//   if (auto e = sdlInput.Translate(event, width, height)) input.PushInputEvent(*e);

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/input/input_event.hpp"

namespace engine {

class SdlInput final : public PadVibrator {
  public:
    // Starts SDL's game controller subsystem; raises std::runtime_error when it cannot.
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The engine event for an SDL event, if it is one that input uses. Pads are
    // opened when they arrive and closed when they leave.
    std::optional<InputEvent> Translate(const SDL_Event& event, int windowWidth, int windowHeight);
    int openPadCount() const { return static_cast<int>(pads_.size()); }

    void Vibrate(int padId, float lowFrequency, float highFrequency, float seconds) override;

    static KeyCode KeyFromSdl(SDL_Keycode key);
    static int MouseButtonFromSdl(std::uint8_t button);  // -1 for buttons input does not use

  private:
    std::map<int, SDL_GameController*> pads_;  // by joystick instance id
};

}  // namespace engine
