#pragma once
// Platform-neutral input events. The window's event pump turns its library's
// events into these (see sdl_input.hpp) and pushes them into an InputEventSink;
// the scripted source that tests and bots drive pushes the same events through
// the same sink.

#include <string>

#include "engine/input/gamepad.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector.hpp"

namespace engine {

enum class InputEventType : int {
    KeyDown,
    KeyUp,
    MouseMove,        // position
    MouseButtonDown,  // button 0 left, 1 right, 2 middle; position
    MouseButtonUp,
    MouseWheel,  // delta
    TouchDown,   // id is the finger; position
    TouchMove,
    TouchUp,
    TouchCancel,
    PadAdded,  // id is the pad; name
    PadRemoved,
    PadButtonDown,  // padButton
    PadButtonUp,
    PadAxisMotion,  // padAxis, value
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int id = 0;
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0.0f;  // axes: sticks -1..1 (down and right positive), triggers 0..1
    Vector2 position{};  // screen pixels, origin at the lower left
    Vector2 delta{};
    std::string name;  // pad name
};

class InputEventSink {
  public:
    virtual ~InputEventSink() = default;
    virtual void PushInputEvent(const InputEvent& event) = 0;
};

// Where vibration requests go (the SDL pads; nothing for scripted pads).
class PadVibrator {
  public:
    virtual ~PadVibrator() = default;
    virtual void Vibrate(int padId, float lowFrequency, float highFrequency, float seconds) = 0;
};

}  // namespace engine
