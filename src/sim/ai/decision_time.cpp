/*
 * Turns a decision into the moment it starts, stamped on the decider's clock, and later tests that
 * moment on the same clock, so `at` means something only beside the PID stored with it.
 */
#include "ai/decision_time.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_delay.hpp"
#include "engine/time/time.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"

float decision_time::Delay() {
    return Waits() ? PingController::DecisionDelay() : PingController::kShortestDecisionDelay;
}

bool decision_time::Waits() {
    return !Connect::IsOffline();
}
double decision_time::FromNow() {
    return static_cast<double>(Connect::Timef()) + (Waits() ? Delay() : 0.0);
}
double decision_time::FromCall(PID& sender) {
    sender = RPCController::LastSender();
    if (!sender.present()) return static_cast<double>(Connect::Timef());
    return RPCController::LastTimeStamp() + Delay();
}
void decision_time::Pending::DecideFromCallOrNow() {
    waiting = true;
    // Cleared first because FromNow leaves it alone, and an empty clock is read as this peer's
    // own.
    clock = PID();
    at = Waits() && RPCController::LastSender().present() ? FromCall(clock) : FromNow();
}
double decision_time::PastMoment(double at, const PID& by) {
    double now = static_cast<double>(Connect::Timef());
    if (by.present() && !(by == PID::MyID())) {
        now = PingController::GetLocalTime(by);
        if (now <= 0.0) return 0.0;
    }
    return now - at;
}
// The added millisecond absorbs rounding: 0.0999 s past with 0.05 s frames gives floor(2.018) = 2
// frames, not 1.
double decision_time::WholeFramesPast(double past, double frame) {
    if (!(frame > 0.0)) return 0.0;
    return std::max(0.0, std::floor((past + 0.001) / frame));
}
bool decision_time::Reached(double at, const PID& by) {
    return PastMoment(at, by) >= -0.5 * static_cast<double>(engine::Time::unscaledDeltaTime());
}
