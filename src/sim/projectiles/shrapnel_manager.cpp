/*
 * Numbers shrapnel pieces from one wrapping counter and, after the frame's steps, turns the tally
 * of active pieces into the next frame's step spacing.
 */
#include "projectiles/shrapnel_manager.hpp"

#include "projectiles/shrapnel.hpp"

KAVOX_REGISTER(Effects::ShrapnelManager) {}

namespace Effects {

namespace {
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Unsigned sums wrap, where signed overflow would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

void ShrapnelManager::AssignIndexToShrapnel(Shrapnel& shrapnel) {
    shrapnel.timesliceIndex = _counter;
    _counter = WrappingAdd(_counter, 1);
}

void ShrapnelManager::LateUpdate() {
    // 300 pieces pass 256 but not 768, giving 2; the break needs the thresholds in rising order.
    TimeSliceAmount = 1;
    for (int threshold : _timesliceThresholds) {
        if (ActiveShrapnelCount > threshold)
            TimeSliceAmount += 1;
        else
            break;
    }
    ActiveShrapnelCount = 0;
    FrameCounter = WrappingAdd(FrameCounter, 1);
}

}  // namespace Effects
