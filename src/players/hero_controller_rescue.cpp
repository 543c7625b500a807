// Rescue: a hero reaching a caged prisoner asks the host, which brings back
// the player who died first or, with nobody dead, turns the rescuer into the
// prisoner. Either way that player gets a life and a new hero where the
// prisoner stood.

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

// Only asks; the host decides later. Returns true when this call sent at least one request, so
// calling again while the answer is pending returns false for the same cage.
bool HeroController::CheckRescueVeks(int playerNum, float x, float y, float range) {
    HeroController* c = Instance();
    if (c == nullptr || !PlayerSlots::IsSlot(playerNum) || !Map::State().cages.Exists())
        return false;
    bool asked = false;
    for (const engine::Ref<Cage>& ref : Map::State().cages.Entries()) {
        Cage* cage = ref.get();
        if (cage == nullptr || cage->collapsed || cage->rescuingPlayer >= 0) continue;
        // The prisoner stands in the cage; a hero beside the bars reaches it.
        const engine::Vector3 p = cage->transform().position();
        // Allows 8 units for the cage on each axis: with range 4, a cage centred 12 away still
        // counts.
        if (std::abs(p.x - x) - 8.0f > range || std::abs(p.y - y) - 8.0f > range) continue;
        // Claims the cage on this peer at once, which stops a request being sent every frame.
        cage->rescuingPlayer = playerNum;
        Networking::RPC(PID::TargetServer(), RpcSignature(*c, "MayIRescueThisVek"), true, playerNum,
                        cage, Ack("MayIRescueThisVek"));
        asked = true;
    }
    return asked;
}

// Runs on the host, which picks who comes out; `rescueGranted` turns away a second request for a
// cage already given.
void HeroController::MayIRescueThisVek(int playerNum, Cage* rescueVek, Ack ackRequest) {
    // A rescue is asked for by the rescuer's own peer (or the host).
    if (!Connect::IsHost() || !SentBySlotOwnerOrHost(playerNum) || !IsPlayerPlaying(playerNum))
        return;
    if (rescueVek == nullptr || rescueVek->collapsed || rescueVek->rescueGranted) return;
    std::vector<int> dead;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && IsPlayerPlaying(p) &&
                                           !player->IsAlive() && !player->firstDeployment)
            dead.push_back(p);
    // Covers a dead player the death order does not list: the lowest such slot is taken.
    int candidate = playerDeathOrder.empty() && !dead.empty() ? dead.front() : -1;
    // Entries are removed as they are read, so players who have since come back are skipped: with
    // order 2, 0 and only 0 dead, both are removed and 0 is chosen. With nobody dead the order is
    // left untouched.
    while (!playerDeathOrder.empty() && !dead.empty()) {
        const int oldest = playerDeathOrder.front();
        playerDeathOrder.erase(playerDeathOrder.begin());
        if (IsDead(oldest) && IsPlayerPlaying(oldest)) {
            candidate = oldest;
            break;
        }
    }
    if (candidate >= 0) {
        // The host applies a respawn directly and sends it to the others, whereas a swap reaches
        // the host through the call to all. Both carry the shortened death order, so peers end up
        // with the host's list.
        RespawnVek(candidate, rescueVek, playerDeathOrder, ackRequest);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RespawnVek"), true, candidate,
                        rescueVek, playerDeathOrder, ackRequest);
    } else {
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SwapVek"), true, playerNum,
                        rescueVek, playerDeathOrder, ackRequest);
    }
}

void HeroController::RespawnVek(int rescuedPlayer, Cage* rescueVek,
                                std::vector<int> latestDeathOrder, Ack) {
    if (rescueVek != nullptr)
        BeginRescue(rescuedPlayer, *rescueVek, std::move(latestDeathOrder), false);
}

void HeroController::SwapVek(int playerNum, Cage* rescueVek, std::vector<int> latestDeathOrder,
                             Ack) {
    if (rescueVek != nullptr) BeginRescue(playerNum, *rescueVek, std::move(latestDeathOrder), true);
}

void HeroController::BeginRescue(int playerNum, Cage& cage, std::vector<int> latestDeathOrder,
                                 bool swap) {
    Player* player = GetPlayer(playerNum);
    // Makes a repeated grant harmless: the life and the respawn below happen once per cage.
    if (player == nullptr || cage.rescueGranted) return;
    UpdateDeathOrder(std::move(latestDeathOrder));
    cage.rescueGranted = true;
    cage.rescuingPlayer = playerNum;
    player->SetRescueInProgress(true);
    player->rescuingThisVek = engine::Ref<Cage>(&cage);
    // Every peer records the rescue above, but only the player's own peer adds the life and starts
    // the respawn.
    if (!player->IsMine()) return;
    // In a swap the rescuer is still alive, so the present hero is shielded before being replaced.
    if (swap)
        if (TestMarvadiAnim* unit = player->character.get())
            unit->SetInvulnerable(1e6f, false, false);
    player->AddLife();
    player->RespawnVek(true);
}
