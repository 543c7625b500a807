#pragma once
// What the simulation asks of the shell's menus. The default sink has no menu
// open, so a run without menus plays the same game; the pause menu installs its
// sink when it wakes (menus/pause_menu.cpp).

#include "feedback/feedback_sink.hpp"

class MenuFeedback : public FeedbackSink<MenuFeedback> {
  public:
    // Closes the pause menu when it is open, which lifts the pause, and says
    // whether it did.
    virtual bool ClosePauseMenu() { return false; }
};
