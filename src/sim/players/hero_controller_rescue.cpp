// Rescue: a hero reaching a caged prisoner asks the host, which brings back
// the player who died first or, with nobody dead, turns the rescuer into the
// prisoner. Either way that player gets a life and a new hero where the
// prisoner stood: the prisoner breaks free on every peer, and the host takes
// it away once the new hero is there, which shows it.

#include <algorithm>
#include <cmath>

#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

void HeroController::RegisterRescueVek(RescueVek* rescueVek) {
    HeroController* c = Instance();
    if (c == nullptr || rescueVek == nullptr) return;
    for (const auto& r : c->rescueVeks)
        if (r.get() == rescueVek) return;
    c->rescueVeks.emplace_back(rescueVek);
}

bool HeroController::CheckRescueVeks(int playerNum, float x, float y, float range) {
    HeroController* c = Instance();
    if (c == nullptr || !PlayerSlots::IsSlot(playerNum)) return false;
    bool asked = false;
    const auto list = c->rescueVeks;  // a copy: a rescue may change the list
    for (const engine::Ref<RescueVek>& ref : list) {
        RescueVek* vek = ref.get();
        if (vek == nullptr || !vek->gameObject().activeInHierarchy() || !vek->freed ||
            vek->gibbed || vek->rescueState != RescueVek::RescueState::Idle)
            continue;
        const engine::Vector3 p = vek->transform().position();
        if (std::abs(p.x - x) > range || std::abs(p.y - y) > range) continue;
        // The ropes start to come off here at once; the host's answer follows.
        vek->BeginRescueAnim();
        Networking::RPC(PID::TargetServer(), RpcSignature(*c, "MayIRescueThisVek"), true, playerNum,
                        vek, Ack("MayIRescueThisVek"));
        asked = true;
    }
    return asked;
}

void HeroController::MayIRescueThisVek(int playerNum, RescueVek* rescueVek, Ack ackRequest) {
    // A rescue is asked for by the rescuer's own peer (or the host).
    if (!Connect::IsHost() || !SentBySlotOwnerOrHost(playerNum) || !IsPlayerPlaying(playerNum))
        return;
    if (rescueVek == nullptr || !rescueVek->freed || rescueVek->gibbed ||
        rescueVek->waitingOnServerResponse)
        return;
    std::vector<int> dead;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && IsPlayerPlaying(p) &&
                                           !player->IsAlive() && !player->firstDeployment)
            dead.push_back(p);
    int candidate = playerDeathOrder.empty() && !dead.empty() ? dead.front() : -1;
    while (!playerDeathOrder.empty() && !dead.empty()) {
        const int oldest = playerDeathOrder.front();
        playerDeathOrder.erase(playerDeathOrder.begin());
        if (IsDead(oldest) && IsPlayerPlaying(oldest)) {
            candidate = oldest;
            break;
        }
    }
    if (candidate >= 0) {
        RespawnVek(candidate, rescueVek, playerDeathOrder, ackRequest);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RespawnVek"), true, candidate,
                        rescueVek, playerDeathOrder, ackRequest);
    } else {
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SwapVek"), true, playerNum,
                        rescueVek, playerDeathOrder, ackRequest);
    }
}

void HeroController::RespawnVek(int rescuedPlayer, RescueVek* rescueVek,
                                std::vector<int> latestDeathOrder, Ack) {
    if (rescueVek != nullptr)
        BeginRescue(rescuedPlayer, *rescueVek, std::move(latestDeathOrder), false);
}

void HeroController::SwapVek(int playerNum, RescueVek* rescueVek, std::vector<int> latestDeathOrder,
                             Ack) {
    if (rescueVek != nullptr) BeginRescue(playerNum, *rescueVek, std::move(latestDeathOrder), true);
}

void HeroController::BeginRescue(int playerNum, RescueVek& vek, std::vector<int> latestDeathOrder,
                                 bool swap) {
    Player* player = GetPlayer(playerNum);
    if (player == nullptr || vek.waitingOnServerResponse) return;
    UpdateDeathOrder(std::move(latestDeathOrder));
    player->SetRescueInProgress(true);
    ResetLossCounter();
    // Every peer shows the prisoner breaking free, linked to the player whose
    // hero comes out of it.
    vek.waitingOnServerResponse = true;
    vek.BeginRescueAnim();
    vek.playerBeingSpawned = engine::Ref<Player>(player);
    player->rescuingThisVek = engine::Ref<RescueVek>(&vek);
    // A player coming back is looked for where the prisoner stands.
    if (!swap) player->MoveFollowPositionTo(vek.transform().position());
    // The owner raises the slot's count and tells the others; a hardcore
    // campaign's shared count grows on every peer.
    player->AddLife();
    if (!player->IsMine()) return;
    // The rescue counts on the device of the player it is for.
    if (HeroUnlockController::HasProgress()) {
        HeroUnlockController::FreeVek();
        HeroUnlockController::CheckFreedVeksUnlocks(true);
    }
    if (swap)
        if (TestMarvadiAnim* unit = player->character.get())
            unit->SetInvulnerable(1e6f, false, false);
    player->RespawnVek(true);
}

void HeroController::DestroyRescueVekRPC(RescueVek* rescueVek) {
    if (rescueVek == nullptr) return;
    rescueVeks.erase(std::remove_if(rescueVeks.begin(), rescueVeks.end(),
                                    [&](const engine::Ref<RescueVek>& r) {
                                        return r.get() == nullptr || r.get() == rescueVek;
                                    }),
                     rescueVeks.end());
    engine::Destroy(rescueVek->gameObject());
}
