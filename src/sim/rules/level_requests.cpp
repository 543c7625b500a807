// What the host makes of a client's requests about the level: a finish and a
// restart. Only the host ends or restarts a level, and only from what happened
// in its own world; a client's word is a request it checks, never an order.

#include <set>
#include <string>

#include "engine/engine.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/exit_portal.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/mode_state.hpp"
#include "units/character_controller.hpp"

namespace {

// The sender of the call being run, when it is another peer.
bool FromAnotherPeer(PID& from) {
    from = RPCController::LastSender();
    return from.present() && !(from == PID::MyID());
}

void Refuse(const PID& from, const char* kind, const std::string& why) {
    Networking::RPCSecurity::LogRefusal(from, kind, why);
}

// Whether peer `peer` plays a slot of this level.
bool HasAPlayer(const PID& peer) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        if (player != nullptr && HeroController::IsPlaying(p) &&
            Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, peer, player))
            return true;
    }
    return false;
}

}  // namespace

bool GameModeController::AHeroIsAtTheFinish() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* hero = player != nullptr ? player->character.get() : nullptr;
        if (hero == nullptr || !HeroController::IsPlaying(p)) continue;
        if (hero->isOnHelicopter || hero->GetComponent<SpinAndScaleDown>() != nullptr) return true;
    }
    return false;
}

void GameModeController::RequestLevelFinish(int finishedLevelNum, LevelResult result) {
    if (!Connect::IsHost() || IsLevelFinished()) return;
    PID from;
    const bool remote = FromAnotherPeer(from);
    if (finishedLevelNum != LevelSelectionController::Current().CurrentLevelNum) {
        if (remote) Refuse(from, "a level finish", "it names another level.");
        return;
    }
    if (result != LevelResult::Success) {
        if (remote) Refuse(from, "a level finish", "only a success is asked of the host.");
        return;
    }
    if (!AHeroIsAtTheFinish()) {
        if (remote) Refuse(from, "a level finish", "no hero is at the finish here.");
        return;
    }
    LevelFinish(result);
}

void GameModeController::RequestHostRestartLevel() {
    GameModeController* c = Instance();
    if (!c || !Connect::IsHost()) return;
    PID from;
    if (FromAnotherPeer(from)) {
        if (!HasAPlayer(from)) {
            Refuse(from, "a restart", "it has no player in the level.");
            return;
        }
        std::set<std::uint8_t>& asked = Modes().restartRequests;
        asked.insert(from.AsByte());
        // Every peer with a player in the level must ask; the host's players
        // count as a peer that has not (its own restart needs nobody).
        std::set<std::uint8_t> waitingFor;
        for (int p = 0; p < PlayerSlots::kSlots; ++p) {
            Player* player = HeroController::GetPlayer(p);
            if (player == nullptr || !HeroController::IsPlaying(p)) continue;
            const PID owner =
                player->Owner() == PID::TargetServer() ? Connect::HostID() : player->Owner();
            if (owner.present() && !asked.contains(owner.AsByte()))
                waitingFor.insert(owner.AsByte());
        }
        const std::size_t waiting = waitingFor.size();
        engine::Console::Log("Peer " + from.ToString() + " asks for a restart of the level; " +
                             std::to_string(waiting) + " more must ask.");
        if (waiting > 0) return;
    }
    c->nextScene = engine::Engine::Current().ActiveScene().name;
    c->SwitchLevel();
}
