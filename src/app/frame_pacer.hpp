#pragma once

namespace app {

// How long a windowed frame lasts. A window draws at the display's rate; the
// main menu, once nobody has touched anything for a while, draws two frames a
// second, since without a graphics card (a virtual display) a frame of it
// costs the processor some 30 ms: five a second still took a sixth of a core.
// Any input brings the display's rate back on the next frame.
class FramePacer {
  public:
    static constexpr double kIdleAfter = 5.0;   // seconds without input
    static constexpr double kIdlePeriod = 0.5;  // seconds a frame when idle

    // The length of the frame that starts at `now` (seconds): `input` tells
    // whether the frame took any input, `idleScene` whether the scene may slow
    // down when idle.
    double Period(double now, bool input, bool idleScene, double displayPeriod) {
        if (input || !started_) {
            lastInput_ = now;
            started_ = true;
        }
        if (!idleScene) lastInput_ = now;  // idleness counts from the menu's start
        return now - lastInput_ >= kIdleAfter && displayPeriod < kIdlePeriod ? kIdlePeriod
                                                                             : displayPeriod;
    }

  private:
    double lastInput_ = 0.0;
    bool started_ = false;
};

}  // namespace app
