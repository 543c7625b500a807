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
// estimates the peers took of each other stay true. A level's first frame is
// the exception: every object of the level starts on it, and on a loaded
// machine it can last a second. The frames it overran are run back to back
// after it (up to kLevelStartCatchUpFrames), rather than lost: a level whose
// timer kept that time while its world stood would read level time its units,
// its start wait and its start count never stepped, ahead of every other
// peer's world from the same zero.

#include <algorithm>
#include <chrono>
#include <optional>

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
    // How many the frames after a level's first frame run back to back to make
    // up the time it overran.
    static constexpr int kLevelStartCatchUpFrames = 2 * 60;

    RealTimePace(Clock::duration frame, Clock::time_point start, int catchUpFrames = kCatchUpFrames)
        : frame_(frame), due_(start), catchUp_(catchUpFrames) {}

    // After a frame that ended at `now`: the time beyond the frames it may
    // still run back to back, which the frames will not step, in whole frames
    // (zero when it keeps the pace). The next frame is due at `Due()`.
    Clock::duration AfterFrame(Clock::time_point now) {
        const Clock::time_point next = due_ + frame_;
        // The frames a level's first frame overran are still to run.
        if (owedUntil_ && next < *owedUntil_) {
            due_ = next;
            return Clock::duration::zero();
        }
        owedUntil_.reset();
        return MoveOn(next, now - catchUp_ * frame_);
    }
    // After a level's first frame, which ended at `now`: the frames it overran
    // (up to kLevelStartCatchUpFrames) run back to back from here, each due
    // when it would have been, and only the time beyond them is lost. The
    // frames after it go on by `AfterFrame`.
    Clock::duration AfterLevelsFirstFrame(Clock::time_point now) {
        const Clock::duration lost =
            MoveOn(due_ + frame_, now - std::max(catchUp_, kLevelStartCatchUpFrames) * frame_);
        owedUntil_ = now - catchUp_ * frame_;
        return lost;
    }
    Clock::time_point Due() const { return due_; }
    // Whether a frame starting at `now` starts more than a frame late: a
    // window then steps it without drawing.
    bool Behind(Clock::time_point now) const { return now > due_ + frame_; }
    // The next frame comes `wait` later (and every frame after it).
    void Delay(Clock::duration wait) { due_ += wait; }

  private:
    // The next frame, due at `next`, is due no earlier than `earliest`: the
    // whole frames between them are lost.
    Clock::duration MoveOn(Clock::time_point next, Clock::time_point earliest) {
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

    Clock::duration frame_;
    Clock::time_point due_;
    int catchUp_;
    // While frames a level's first frame overran are still to run: the time
    // up to which a frame due is run, however late.
    std::optional<Clock::time_point> owedUntil_;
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

// After a frame of `engine` that ended at `now`: the pace moves on (in network
// play, a level's first frame by `AfterLevelsFirstFrame`) and the engine's
// clock keeps the time the frames lost.
void PaceFrame(engine::Engine& engine, RealTimePace& pace, RealTimePace::Clock::time_point now);

// A level that waited for the host's zero begins on the host's frames: once,
// the next frame waits the part of a frame that puts this peer's clock, read
// as the host's, on one of the host's frames from its zero, and the clock
// keeps that wait.
void StepToHostsFrames(engine::Engine& engine, RealTimePace& pace);

}  // namespace app
