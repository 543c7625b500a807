#pragma once
// The one pointer the interface follows: a mouse, or the first finger on a touch
// screen. The input system feeds it; tests and bots script it. Positions are
// screen pixels with the origin at the lower-left corner, y up.

#include <string_view>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

namespace engine::ui {

struct PointerState {
    bool present = false;  // false: no pointer at all (no mouse, no finger down)
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (the frame it went down included)
    bool released = false;  // came up this frame
};

// What the canvas and the immediate-mode interface read once a frame, when the
// frame begins. A service that implements it is found by them on its own, so
// add it before them.
class PointerSource {
  public:
    virtual ~PointerSource() = default;
    virtual PointerState Pointer() const = 0;
};

// A pointer driven by code. Press and release take effect in the next frame;
// the edges last one frame (the service clears them when the frame ends).
class ScriptedPointer final : public EngineService, public PointerSource {
  public:
    std::string_view ServiceName() const override { return "ScriptedPointer"; }
    PointerState Pointer() const override { return state_; }

    void MoveTo(Vector2 position) {
        state_.present = true;
        state_.position = position;
    }
    void Press(Vector2 position) {
        MoveTo(position);
        state_.pressed = !state_.held;
        state_.held = true;
    }
    void Release() {
        state_.released = state_.held;
        state_.held = false;
    }
    void Release(Vector2 position) {
        MoveTo(position);
        Release();
    }
    // Down and up within one frame.
    void Tap(Vector2 position) {
        Press(position);
        state_.held = false;
        state_.released = true;
    }
    void Leave() { state_ = {}; }

    // Ends the frame's edges; the engine calls it through OnEndFrame.
    void Advance() {
        state_.pressed = false;
        state_.released = false;
    }
    void OnEndFrame() override { Advance(); }

  private:
    PointerState state_;
};

// The pointer source of the running engine's services, or null.
inline PointerSource* FindPointerSource(const Engine& engine) {
    return engine.FindService<PointerSource>();
}

}  // namespace engine::ui
