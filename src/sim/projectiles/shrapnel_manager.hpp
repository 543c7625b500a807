#pragma once
// Counts the time-sliced shrapnel that run each frame and, when there are many,
// lets each piece run only every second (above 256) or third (above 768) frame,
// with a longer step. The amount worked out from one frame applies to the next.
// Counters start at -2147483648 and wrap, so the first piece on the first frame
// sums to 0.

#include <array>
#include <climits>
#include <cstdint>

#include "core/singletons/singleton_mono.hpp"

class Shrapnel;

namespace Effects {

class ShrapnelManager : public SingletonMono<ShrapnelManager> {
    KAVOX_COMPONENT(ShrapnelManager, SingletonMono<ShrapnelManager>)

  public:
    ShrapnelManager() = default;
    std::array<int, 2> _timesliceThresholds{256, 768};
    std::int32_t _counter = INT32_MIN;
    int ActiveShrapnelCount = 0;
    int TimeSliceAmount = 1;
    std::int32_t FrameCounter = INT32_MIN;

    void AssignIndexToShrapnel(Shrapnel& shrapnel);
    // The pass after every per-frame step.
    void LateUpdate() override;
};

}  // namespace Effects
