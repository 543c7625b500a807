#pragma once
// The interface's pointer as the input system sees it: the first touch when there
// is one, else the mouse with its left button.

#include "engine/input/input_system.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class InputPointer final : public EngineService, public PointerSource {
  public:
    explicit InputPointer(const InputSystem& input) : input_(input) {}
    std::string_view ServiceName() const override { return "InputPointer"; }

    PointerState Pointer() const override {
        PointerState s;
        s.present = true;
        if (!input_.touches().empty()) {
            const Touch& t = input_.touches().front();
            s.position = t.position;
            s.pressed = t.phase == TouchPhase::Began;
            s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            s.held = !s.released;
            return s;
        }
        s.position = input_.mousePosition();
        s.pressed = input_.GetMouseButtonDown(0);
        s.held = input_.GetMouseButton(0);
        s.released = input_.GetMouseButtonUp(0);
        return s;
    }

  private:
    const InputSystem& input_;
};

}  // namespace engine::ui
