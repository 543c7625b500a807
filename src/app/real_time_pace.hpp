#pragma once
// The pace of a game that steps fixed frames in real time (headless, over the
// network): each frame is due a frame time after the one before. A game up to
// four frames behind runs the frames it owes back to back; one further behind
// (a level's loading, a loaded machine) runs on from there without rushing
// every lost frame afterwards, which on a machine too slow for the pace would
// never end. A window in network play owes up to a quarter of a second: it
// steps the frames it owes without drawing them, which costs a fraction of a
// drawn frame, so one slow picture (a slow graphics card, a loaded machine)
// costs it no frames of the world, where four frames' time lost the rest. In
// network play the time beyond the frames owed is not lost from the peer's
// clock: the clock, which every call the peer stamps and every other peer's
// estimate of it read, and the level timer keep it (`KeepLostTime`), so the
// estimates the peers took of each other stay true.

#include <chrono>

namespace engine {
class Engine;
}

namespace app {

class RealTimePace {
  public:
    using Clock = std::chrono::steady_clock;
    // How many frames a game behind the pace runs back to back.
    static constexpr int kCatchUpFrames = 4;
    // How many a window in network play runs back to back, drawing none.
    static constexpr int kWindowCatchUpFrames = 15;

    RealTimePace(Clock::duration frame, Clock::time_point start, int catchUpFrames = kCatchUpFrames)
        : frame_(frame), due_(start), catchUp_(catchUpFrames) {}

    // After a frame that ended at `now`: the time beyond the frames it may
    // still run back to back, which the frames will not step, in whole frames
    // (zero when it keeps the pace). The next frame is due at `Due()`.
    Clock::duration AfterFrame(Clock::time_point now) {
        const Clock::time_point next = due_ + frame_;
        const Clock::time_point earliest = now - catchUp_ * frame_;
        if (next >= earliest) {
            due_ = next;
            return Clock::duration::zero();
        }
        // Whole frames: the frames stay where the pace put them (on the host's
        // from a level's zero), and the clock and the level timer that keep
        // the lost time stay on them too. A part of a frame kept put every
        // frame after it, and every unit's animation counted on the timer,
        // that part apart from the other peers' frames.
        const auto behind = (earliest - next).count();
        const auto frames = (behind + frame_.count() - 1) / frame_.count();
        const Clock::duration lost = frames * frame_;
        due_ = next + lost;
        return lost;
    }
    Clock::time_point Due() const { return due_; }
    // Whether a frame starting at `now` starts more than a frame late: a
    // window then steps it without drawing.
    bool Behind(Clock::time_point now) const { return now > due_ + frame_; }
    // The next frame comes `wait` later (and every frame after it).
    void Delay(Clock::duration wait) { due_ += wait; }

  private:
    Clock::duration frame_;
    Clock::time_point due_;
    int catchUp_;
};

// Whether a window steps by the time that really passed rather than the fixed
// frames on the real-time pace: only offline, and never in a game started for
// network play (hosting, joining, the lobby), even before its session is up.
// The clock every call is stamped on is the sum of the frames' steps: a joiner's
// window that stepped measured time while it looked for its room kept a part
// of a frame in its clock from then on, where every other peer's clock is
// whole frames.
inline bool WindowStepsMeasuredTime(bool startedForNetworkPlay, bool online) {
    return !startedForNetworkPlay && !online;
}

// In network play, adds `seconds` that the peer's frames did not step to its
// clock and to the level timer (when it runs); offline it changes nothing.
void KeepLostTime(engine::Engine& engine, double seconds);

// A level that waited for the host's zero begins on the host's frames: once,
// the next frame waits the part of a frame that puts this peer's clock, read
// as the host's, on one of the host's frames from its zero, and the clock
// keeps that wait.
void StepToHostsFrames(engine::Engine& engine, RealTimePace& pace);

}  // namespace app
