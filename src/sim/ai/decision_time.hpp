#pragma once
// In network play a decision of a unit's owner (a brain's queue, a stun)
// starts a fixed delay after the owner made it, on the owner and on every copy
// alike: the owner reads its own clock, a copy its estimate of the sender's
// clock, so every peer starts it on the same frame. Offline nothing waits.

#include "net/ids.hpp"

namespace decision_time {
// Longer than a call takes to leave with its batch and arrive.
constexpr float kDelay = 0.1f;
// Whether decisions wait the delay here (network play).
bool Waits();
// When a decision this peer makes now starts.
double FromNow();
// When the decision carried by the call being run starts; `sender` is the
// peer whose clock it is read on.
double FromCall(PID& sender);
// Whether the moment `at` has come (within half a frame) on the clock of `by`
// (none or this peer: this peer's own; a peer with no estimate yet: at once).
bool Reached(double at, const PID& by);
}  // namespace decision_time
