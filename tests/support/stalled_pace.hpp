#pragma once
// A peer of a group whose frame ends late, as a loaded machine makes one: its
// headless pace keeps the time beyond the frames it may still run back to back
// (the clock and the level timer keep it), and it runs those frames back to
// back, as the game's headless loop does, while the others stand.

#include <chrono>
#include <cstddef>

#include "app/real_time_pace.hpp"
#include "peer_group.hpp"

namespace stalled_pace {

using Clock = app::RealTimePace::Clock;

struct CaughtUp {
    Clock::duration lost;  // what the pace kept after the late frame
    int owed = 0;          // the frames run back to back after it
};

// Peer `slow` has run its frame due at the pace's start, which ended at `end`.
inline CaughtUp CatchUp(PeerGroup& peers, std::size_t slow, app::RealTimePace& pace,
                        Clock::time_point end) {
    auto keep = [&](Clock::duration d) {
        app::KeepLostTime(*peers.engines[slow], std::chrono::duration<double>(d).count());
    };
    CaughtUp out{pace.AfterFrame(end)};
    keep(out.lost);
    while (pace.Due() < end) {
        peers.StepOnly({slow});
        keep(pace.AfterFrame(end));
        ++out.owed;
    }
    return out;
}

}  // namespace stalled_pace
