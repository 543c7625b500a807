/*
 * Turns counted events into per-second rates, one for each window that StartNextSampleWindow
 * closes, and reduces the kept rates to a mean, maximum or minimum; once the ring buffer is full,
 * a new rate replaces the oldest.
 */
#include "core/logging/rate_meter.hpp"

#include <algorithm>

#include "engine/time/time.hpp"

namespace DovrinGames::Logging {

RateMeter::RateMeter(int bufferSize) : eventsPerSecond_(bufferSize) {}

void RateMeter::StartNextSampleWindow() {
    float now = static_cast<float>(engine::Time::time());
    // A negative start marks that no window is open yet, so events flagged before the first call
    // are dropped. Later, 30 events over 2 seconds push 15.
    if (sampleStartTime_ >= 0.0f)
        eventsPerSecond_.PushBack(static_cast<float>(eventCount_) / (now - sampleStartTime_));
    eventCount_ = 0;
    sampleStartTime_ = now;
}

void RateMeter::ThrowIfEmpty() const {
    if (eventsPerSecond_.Count() == 0)
        throw Corvane::InvalidOperationError("Sequence contains no elements");
}

float RateMeter::GetAverageRate() const {
    ThrowIfEmpty();
    double sum = 0.0;  // summed in double, as the mean of floats is
    for (float r : eventsPerSecond_) sum += r;
    return static_cast<float>(sum / eventsPerSecond_.Count());
}

float RateMeter::GetMaxRate() const {
    ThrowIfEmpty();
    float best = eventsPerSecond_[0];
    for (float r : eventsPerSecond_) best = std::max(best, r);
    return best;
}

float RateMeter::GetMinRate() const {
    ThrowIfEmpty();
    float best = eventsPerSecond_[0];
    for (float r : eventsPerSecond_) best = std::min(best, r);
    return best;
}

}  // namespace DovrinGames::Logging
