#pragma once
// The colour effect of slow motion: while it runs, no hot flash may start.

class ColorShiftController {
  public:
    static bool CanFlashHot();
    // The slow-time colour effect starts or ends (set by the time effects).
    static void SetSlowTimeColourRunning(bool running);
};
