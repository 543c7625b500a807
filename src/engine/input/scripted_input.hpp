#pragma once
// Input that code drives: tests, bots and replays schedule events for coming
// frames, and they reach the game through the same sink as a real device's.
// Frames are counted as the engine counts them; "now" means the next frame.

#include <cstdint>
#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

class ScriptedInput {
  public:
    // Schedules an event for the start of frame `frame` (or the next frame if that has passed).
    void At(std::uint64_t frame, InputEvent event);
    // The frame that begins next.
    std::uint64_t NextFrame() const;

    // Down at the next frame, up `frames` frames later: down and held for `frames` frames.
    void PressKey(KeyCode key, int frames = 1);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MoveMouse(Vector2 position);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);
    // A touch that begins at the next frame and ends `frames` frames later.
    void Tap(int finger, Vector2 position, int frames = 1);
    void ConnectPad(int padId, std::string name = "Scripted Pad");
    void DisconnectPad(int padId);
    void PadButtonDown(int padId, PadButton b);
    void PadButtonUp(int padId, PadButton b);
    void PressPadButton(int padId, PadButton b, int frames = 1);
    void PadAxis(int padId, engine::PadAxis axis, float value);

    // Hands the events due at `frame` to `sink`, in the order they were scheduled.
    void Deliver(std::uint64_t frame, InputEventSink& sink);
    bool empty() const { return events_.empty(); }

  private:
    struct Timed {
        std::uint64_t frame;
        std::uint64_t order;
        InputEvent event;
    };
    std::vector<Timed> events_;
    std::uint64_t order_ = 0;
};

}  // namespace engine
