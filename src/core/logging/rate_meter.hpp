#pragma once
// Events per second over sample windows that the caller closes, keeping the rates
// of the last windows.

#include "core/logging/ring_buffer.hpp"

namespace DovrinGames::Logging {

class RateMeter {
  public:
    explicit RateMeter(int bufferSize);

    void FlagEvent() { ++eventCount_; }
    // Closes the open window (its rate is pushed) and opens the next at the
    // engine's game time. The first call only opens a window.
    void StartNextSampleWindow();

    // Over the closed windows; an InvalidOperationError before any was closed.
    float GetAverageRate() const;
    float GetMaxRate() const;
    float GetMinRate() const;
    const RingBuffer<float>& Rates() const { return eventsPerSecond_; }

  private:
    void ThrowIfEmpty() const;
    int eventCount_ = 0;
    RingBuffer<float> eventsPerSecond_;
    float sampleStartTime_ = -1.0f;
};

}  // namespace DovrinGames::Logging
