/*
 * Keeps a list of input events stamped with the frame they are due and hands them to a sink when
 * that frame comes. The named helpers build an event, stamp it from NextFrame and pass it to At;
 * the press and tap helpers schedule the matching release too. Deliver takes what is due out of
 * the list and pushes it on. Nothing reaches a sink until Deliver is called.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

namespace {
InputEvent Make(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}
}  // namespace

std::uint64_t ScriptedInput::NextFrame() const {
    Engine* e = Engine::CurrentOrNull();
    // Without a current engine the count is taken as 0, so events scheduled then are due at frame
    // 1.
    return (e ? e->time().frameCount : 0) + 1;
}

void ScriptedInput::At(std::uint64_t frame, InputEvent event) {
    // The rising order number lets Deliver keep events of the same frame in the order of their At
    // calls.
    events_.push_back({frame, order_++, std::move(event)});
}

void ScriptedInput::KeyDown(KeyCode key) {
    auto e = Make(InputEventType::KeyDown);
    e.key = key;
    At(NextFrame(), e);
}
void ScriptedInput::KeyUp(KeyCode key) {
    auto e = Make(InputEventType::KeyUp);
    e.key = key;
    At(NextFrame(), e);
}
void ScriptedInput::PressKey(KeyCode key, int frames) {
    std::uint64_t f = NextFrame();
    auto down = Make(InputEventType::KeyDown);
    down.key = key;
    auto up = Make(InputEventType::KeyUp);
    up.key = key;
    At(f, down);
    // If the next frame is 11 and frames is 3, down is due at 11 and up at 14. A count of 0 or
    // less is read as 1, so the release never shares a frame with its press.
    At(f + static_cast<std::uint64_t>(std::max(frames, 1)), up);
}
void ScriptedInput::MoveMouse(Vector2 p) {
    auto e = Make(InputEventType::MouseMove);
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::MouseDown(int button, Vector2 p) {
    auto e = Make(InputEventType::MouseButtonDown);
    e.button = button;
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::MouseUp(int button, Vector2 p) {
    auto e = Make(InputEventType::MouseButtonUp);
    e.button = button;
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::TouchDown(int finger, Vector2 p) {
    auto e = Make(InputEventType::TouchDown);
    e.id = finger;
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::TouchMove(int finger, Vector2 p) {
    auto e = Make(InputEventType::TouchMove);
    e.id = finger;
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::TouchUp(int finger, Vector2 p) {
    auto e = Make(InputEventType::TouchUp);
    e.id = finger;
    e.position = p;
    At(NextFrame(), e);
}
void ScriptedInput::Tap(int finger, Vector2 p, int frames) {
    std::uint64_t f = NextFrame();
    auto down = Make(InputEventType::TouchDown);
    down.id = finger;
    down.position = p;
    // The copy keeps finger and position, so the touch ends where it began.
    auto up = down;
    up.type = InputEventType::TouchUp;
    At(f, down);
    At(f + static_cast<std::uint64_t>(std::max(frames, 1)), up);
}
void ScriptedInput::ConnectPad(int padId, std::string name) {
    auto e = Make(InputEventType::PadAdded);
    e.id = padId;
    e.name = std::move(name);
    At(NextFrame(), e);
}
void ScriptedInput::DisconnectPad(int padId) {
    auto e = Make(InputEventType::PadRemoved);
    e.id = padId;
    At(NextFrame(), e);
}
void ScriptedInput::PadButtonDown(int padId, PadButton b) {
    auto e = Make(InputEventType::PadButtonDown);
    e.id = padId;
    e.padButton = b;
    At(NextFrame(), e);
}
void ScriptedInput::PadButtonUp(int padId, PadButton b) {
    auto e = Make(InputEventType::PadButtonUp);
    e.id = padId;
    e.padButton = b;
    At(NextFrame(), e);
}
void ScriptedInput::PressPadButton(int padId, PadButton b, int frames) {
    std::uint64_t f = NextFrame();
    auto down = Make(InputEventType::PadButtonDown);
    down.id = padId;
    down.padButton = b;
    auto up = down;
    up.type = InputEventType::PadButtonUp;
    At(f, down);
    At(f + static_cast<std::uint64_t>(std::max(frames, 1)), up);
}
void ScriptedInput::PadAxis(int padId, engine::PadAxis axis, float value) {
    auto e = Make(InputEventType::PadAxisMotion);
    e.id = padId;
    e.padAxis = axis;
    e.value = value;
    At(NextFrame(), e);
}

void ScriptedInput::Deliver(std::uint64_t frame, InputEventSink& sink) {
    std::vector<Timed> due;
    std::erase_if(events_, [&](Timed& t) {
        // Events of frames already past count as due as well; a late one is delivered now.
        if (t.frame > frame) return false;
        due.push_back(std::move(t));
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    // The due events have already left events_, so a sink that schedules more while taking one
    // does not disturb this loop; the new ones wait for another Deliver.
    for (auto& t : due) sink.PushInputEvent(t.event);
}

}  // namespace engine
