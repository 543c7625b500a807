#pragma once
// In network play a decision of a unit's owner (a brain's queue, a stun)
// starts the level's decision delay (decision_delay.hpp) after the owner made
// it, on the owner and on every copy alike: the owner reads its own clock, a
// copy its estimate of the sender's clock, so every peer starts it on the same
// frame. The delay is the host's word for the level, picked from the roads it
// measured. Offline nothing waits.

#include "ai/decision_delay.hpp"
#include "net/ids.hpp"

namespace decision_time {
// Whether decisions wait the delay here (network play).
bool Waits();
// When a decision this peer makes now starts.
double FromNow();
// When the decision carried by the call being run starts; `sender` is the
// peer whose clock it is read on.
double FromCall(PID& sender);
// How far the clock of `by` (none or this peer: this peer's own, otherwise this
// peer's estimate of it) stands past the moment `at`, in seconds; a peer with no
// estimate yet: zero (the moment has come).
double PastMoment(double at, const PID& by);
// The whole frames of `frame` seconds that a clock `past` seconds past a
// moment has missed (a millisecond's grain, as the moments are kept); none
// for a clock not past it or no frame.
double WholeFramesPast(double past, double frame);
// Whether the moment `at` has come (within half a frame) on the clock of `by`.
bool Reached(double at, const PID& by);

// One decision waiting for its moment: whether one waits, when it starts and
// on whose clock it is read.
struct Pending {
    bool waiting = false;
    double at = 0.0;
    PID clock;

    // This peer decides now.
    void DecideNow() {
        waiting = true;
        at = FromNow();
        clock = PID();
    }
    // The call being run carries the decision.
    void DecideFromCall() {
        waiting = true;
        at = FromCall(clock);
    }
    // The decision comes as a call, which its sender also runs straight (not
    // as a call, so counting from now).
    void DecideFromCallOrNow();
    // Whether one waits and its moment has come.
    bool Due() const { return waiting && Reached(at, clock); }
    // When one is due: it waits no more, and this answers true once.
    bool TakeDue() {
        if (!Due()) return false;
        waiting = false;
        return true;
    }
};
}  // namespace decision_time
