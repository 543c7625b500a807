// What the camera frames in place of a player's hero: the shot the player
// steers, from its launch until it stops answering the pad.

#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"
#include "projectiles/projectile.hpp"

namespace {
// A call about slot p from another peer counts only from the peer that plays it.
bool SentBySlotsPeer(int p, const char* kind) {
    const PID sender = RPCController::LastSender();
    if (!sender.present() || sender == PID::MyID()) return true;
    if (Slots().PIDS[p] == sender) return true;
    Networking::RPCSecurity::LogRefusal(sender, kind,
                                        "it does not play slot " + std::to_string(p) + ".");
    return false;
}
}  // namespace

void HeroController::AddTemporaryPlayerTarget(int playerNum, Projectile* shot) {
    if (!PlayerSlots::IsSlot(playerNum) || shot == nullptr) return;
    if (!SentBySlotsPeer(playerNum, "a camera target")) return;
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) && !(shot->Owner() == sender)) {
        Networking::RPCSecurity::LogRefusal(sender, "a camera target",
                                            shot->gameObject().name() + " is not its shot.");
        return;
    }
    HeroCameraFraming::AddTemporaryPlayerTarget(playerNum, &shot->transform());
}

void HeroController::RemoveTemporaryPlayerTarget(int playerNum) {
    if (!PlayerSlots::IsSlot(playerNum) || !SentBySlotsPeer(playerNum, "a camera target")) return;
    HeroCameraFraming::RemoveTemporaryPlayerTarget(playerNum);
}
