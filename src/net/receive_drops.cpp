#include "net/receive_drops.hpp"

#include "engine/console/console.hpp"
#include "net/rpc_controller.hpp"

ReceiveDrops::~ReceiveDrops() {
    if (count_ == 0) return;
    try {
        const PID sender = RPCController::LastSender();
        engine::Console::LogWarning(
            "Dropped " + std::to_string(count_) + " item(s) of " + what_ + " from peer " +
            (sender.present() ? sender.ToString() : std::string("none")) + ": " + first_);
    } catch (...) {
        // A warning that cannot be written is not worth ending the game for.
    }
}
