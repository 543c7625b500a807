#pragma once
// A per-object sampler of menu input: this frame's six menu flags, last frame's,
// and whether accept or decline went down this frame. With no controller set it
// reads every controller and the standard keys; with one, that controller alone.

#include "engine/engine.hpp"

class InputObserver : public engine::Behaviour {
    KAVOX_COMPONENT(InputObserver, engine::Behaviour)

  public:
    InputObserver() = default;

    bool up = false, down = false, right = false, left = false;
    bool sprint = false;
    bool accept = false, decline = false;
    bool upPrev = false, downPrev = false, rightPrev = false, leftPrev = false;
    bool acceptPrev = false, declinePrev = false;
    bool acceptTapped = false, declineTapped = false;
    int controllerNum = -1;  // negative: every controller and the standard keys

    bool AnyButton() const { return up || down || right || left || accept || decline; }
    // Accept and decline count as held (and so need a fresh press to tap).
    void Reset();
    // One sample; the per-frame step.
    void Sample();

    void Update() override { Sample(); }
};
