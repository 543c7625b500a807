#include "app/real_time_pace.hpp"

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "rules/statistics_controller.hpp"

namespace app {

void KeepLostTime(engine::Engine& e, double seconds) {
    if (!(seconds > 0.0)) return;
    engine::Engine::Scope scope(e);
    if (Connect::IsOffline()) return;
    // The frames' own time (what a frame's step moves) stays the frame's: a
    // timer of the world steps no further for it.
    e.time().unscaledTime += seconds;
    StatisticsController::KeepLostTime(static_cast<float>(seconds));
}

}  // namespace app
