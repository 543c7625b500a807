/*
 * Feeds the time that fixed frames fail to step back into a networked peer's clock and level
 * timer, with the engine's scope entered before any connection or level state is read.
 */
#include "app/real_time_pace.hpp"

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "rules/statistics_controller.hpp"

namespace app {

void KeepLostTime(engine::Engine& e, double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negatives.
    if (!(seconds > 0.0)) return;
    engine::Engine::Scope scope(e);
    if (Connect::IsOffline()) return;
    // The frames' own time (what a frame's step moves) stays the frame's: a
    // timer of the world steps no further for it.
    e.time().unscaledTime += seconds;
    StatisticsController::KeepLostTime(static_cast<float>(seconds));
}

void PaceFrame(engine::Engine& e, RealTimePace& pace, RealTimePace::Clock::time_point now) {
    bool levelsFirstFrame = false;
    {
        engine::Engine::Scope scope(e);
        levelsFirstFrame = !Connect::IsOffline() && StatisticsController::BeganThisFrame();
    }
    const auto lost = levelsFirstFrame ? pace.AfterLevelsFirstFrame(now) : pace.AfterFrame(now);
    // With 10 ms frames and four owed, a frame 65 ms late loses 30 ms: 0.03 is added here.
    KeepLostTime(e, std::chrono::duration<double>(lost).count());
}

void StepToHostsFrames(engine::Engine& e, RealTimePace& pace) {
    engine::Engine::Scope scope(e);
    const float wait = HostsLevelZero::TakeStepToHostsFrames();
    if (!(wait > 0.0f)) return;
    pace.Delay(std::chrono::duration_cast<RealTimePace::Clock::duration>(
        std::chrono::duration<double>(wait)));
    KeepLostTime(e, wait);
}

}  // namespace app
