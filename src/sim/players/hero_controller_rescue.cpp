// Rescue: a hero reaching a caged prisoner asks the host, which brings back
// the player who died first or, with nobody dead, turns the rescuer into the
// prisoner. Either way that player gets a life and a new hero where the
// prisoner stood: the prisoner breaks free on every peer, and the host takes
// it away once the new hero is there, which shows it. In network play the
// host's answer waits the decision delay, as a hit on a unit waits, so the
// rescue begins on one frame on every peer, the host's too.

#include <algorithm>
#include <cmath>
#include <functional>

#include "ai/decision_time.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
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
        rescueVek->waitingOnServerResponse || RescueWaits(*rescueVek))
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
    if (candidate >= 0)
        AnswerRescue("RespawnVek", candidate, *rescueVek, false, ackRequest);
    else
        AnswerRescue("SwapVek", playerNum, *rescueVek, true, ackRequest);
}

bool HeroController::RescueWaits(const RescueVek& rescueVek) const {
    return std::any_of(rescuesWaiting_.begin(), rescuesWaiting_.end(),
                       [&](const engine::Ref<RescueVek>& r) { return r.get() == &rescueVek; });
}

void HeroController::StopWaitingOn(const RescueVek* vek) {
    std::erase_if(rescuesWaiting_, [&](const engine::Ref<RescueVek>& r) {
        return r.get() == nullptr || r.get() == vek;
    });
}

std::function<void()> HeroController::Landing(int playerNum, RescueVek& vek, bool swap) {
    return
        [c = engine::Ref<HeroController>(this), v = engine::Ref<RescueVek>(&vek), playerNum, swap] {
            HeroController* controller = c.get();
            if (controller == nullptr) return;
            RescueVek* prisoner = v.get();
            controller->StopWaitingOn(prisoner);
            if (prisoner != nullptr) controller->BeginRescue(playerNum, *prisoner, swap);
        };
}

void HeroController::AnswerRescue(const char* call, int playerNum, RescueVek& vek, bool swap,
                                  Ack ack) {
    if (!decision_time::Waits()) {
        BeginRescue(playerNum, vek, swap);
        return;
    }
    // Begun here at once and told to all, the rescue began on each peer as
    // the word came, a batch's travel or more apart. Held as a hit on a unit
    // is held, it begins on one frame on every peer.
    rescuesWaiting_.emplace_back(&vek);
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(this, PID(), Landing(playerNum, vek, swap));
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, call), m.onArrival, playerNum, &vek,
                    playerDeathOrder, ack, m.at);
}

bool HeroController::TakeRescueAnswer(const char* what, int playerNum, RescueVek* vek,
                                      std::vector<int> latestDeathOrder, bool swap, double at) {
    if (vek == nullptr) return false;
    const auto refuse = [what](const char* why) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), what, why);
        return false;
    };
    if (!std::isfinite(at)) return refuse("its moment is not a number.");
    if (RescueWaits(*vek)) return refuse("one already waits on the prisoner.");
    UpdateDeathOrder(std::move(latestDeathOrder));
    rescuesWaiting_.emplace_back(vek);
    MapController::HoldForwardedUnitHit(PingController::ClockToRead(Connect::HostID()), at,
                                        Landing(playerNum, *vek, swap));
    return true;
}

void HeroController::RespawnVek(int rescuedPlayer, RescueVek* rescueVek,
                                std::vector<int> latestDeathOrder, Ack, double at) {
    TakeRescueAnswer("a prisoner's rescue", rescuedPlayer, rescueVek, std::move(latestDeathOrder),
                     false, at);
}

void HeroController::SwapVek(int playerNum, RescueVek* rescueVek, std::vector<int> latestDeathOrder,
                             Ack, double at) {
    TakeRescueAnswer("a prisoner's hero swap", playerNum, rescueVek, std::move(latestDeathOrder),
                     true, at);
}

void HeroController::BeginRescue(int playerNum, RescueVek& vek, bool swap) {
    Player* player = GetPlayer(playerNum);
    if (player == nullptr || vek.waitingOnServerResponse) return;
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
    // Every peer raises the slot's count on this frame (the owner tells the
    // others its count too); a hardcore campaign's shared count grows on
    // every peer.
    player->AddLifeOnEveryPeer();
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
