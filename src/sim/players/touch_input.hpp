#pragma once
// The on-screen control pad as the input reader sees it: its held and pressed
// buttons and directions, read as part of controller 0. The shell's overlay
// (input/touch_controls.hpp) installs its side on its engine when it wakes;
// without an overlay nothing is held or pressed.

#include "feedback/feedback_sink.hpp"

enum class TouchButton : int { Fire, Jump, Special, Melee, Flex, Dash, Menu, Count };

class TouchInput : public FeedbackSink<TouchInput> {
  public:
    virtual bool Held(TouchButton /*button*/) { return false; }
    virtual bool Pressed(TouchButton /*button*/) { return false; }
    // 0 up, 1 down, 2 left, 3 right.
    virtual bool DirectionHeld(int /*direction*/) { return false; }
    virtual bool DirectionPressed(int /*direction*/) { return false; }
};
