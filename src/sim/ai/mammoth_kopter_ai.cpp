#include "ai/mammoth_kopter_ai.hpp"

#include <cmath>

#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "rules/game_state.hpp"
#include "triggers/trigger_manager.hpp"
#include "vehicles/helicopter_boss_weapons.hpp"
#include "vehicles/mammoth_kopter.hpp"

KAVOX_REGISTER(MammothKopterAI) {
    // The boss of a level is every peer's own copy (made by the level or a
    // trigger command), with no id shared between peers: the call names none,
    // and only the host, which decides for the level's units, may send it.
    AllowedRPC(t, "FinishedWaitingRPC", &MammothKopterAI::FinishedWaitingRPC, RpcRule::HostOnly);
}

namespace {

HelicopterBossChaingun* Chaingun(MammothKopter* k) {
    return k ? dynamic_cast<HelicopterBossChaingun*>(k->weapon.get()) : nullptr;
}

// The host decides for the level's units (or a peer playing alone).
bool OwnsTheBoss() {
    return Connect::IsOffline() || Connect::IsHost();
}

}  // namespace

void MammothKopterAI::Update() {
    Think();
}

void MammothKopterAI::Think() {
    if (mamKopterThinkState != ThinkState::WaitingForAnim || sentFinishedWaiting) return;
    HelicopterBossChaingun* gun = Chaingun(kopter.get());
    // The wait is over once the unfolding has played (a wait begun before the
    // unfolding starts lasts until it has played).
    if (!gun || gun->playingIntroAnim || !gun->finishedPlayingIntroAnim || !OwnsTheBoss()) return;
    sentFinishedWaiting = true;
    if (Connect::IsOffline()) {
        FinishedWaiting();
        return;
    }
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<MammothKopterAI>("FinishedWaitingRPC"),
                    false);
}

void MammothKopterAI::FinishedWaitingRPC() {
    MammothKopter* boss = MammothKopter::Instance();
    if (!boss) return;
    if (MammothKopterAI* ai = boss->mamKopAI.get()) ai->FinishedWaiting();
}

void MammothKopterAI::FinishedWaiting() {
    mamKopterThinkState = ThinkState::ShootAtBottom;
    TriggerManager::SetPauseCameraMovements(false);
    if (GameState::HardMode())
        if (MammothKopter* k = kopter.get()) k->EnableGrenadeLauncher();
}

void MammothKopterAI::SetMoveTarget(GridPoint point, const std::vector<GridPoint>* list) {
    Map::GetBlocksXY(targetX, targetY, point.RowAdjusted(), point.CollumnAdjusted());
    mamKopterThinkState = ThinkState::Approaching;
    posList = list ? *list : std::vector<GridPoint>{};
    posIndex = -1;
}

void MammothKopterAI::SetGunsActive(bool active) {
    gunsActive = active;
    if (active) return;
    if (HelicopterBossChaingun* gun = Chaingun(kopter.get()))
        if (gun->IsFiring()) gun->StopShooting();
}

void MammothKopterAI::StartApproach() {
    if (MammothKopter* k = kopter.get()) k->TeleportTo(29, 1);
    mamKopterThinkState = ThinkState::Approaching;
    Map::GetBlocksXY(targetX, targetY, 9, 8);
}

void MammothKopterAI::SwitchToHorizontal() {
    mamKopterThinkState = ThinkState::Approaching;
    MammothKopter* k = kopter.get();
    if (!k) return;
    k->TeleportTo(99, 16);
    Map::GetBlocksXY(targetX, targetY, 85, 43);
    k->tankSpeed = 150.0f;
    if (HelicopterBossChaingun* gun = Chaingun(k)) {
        gun->StopShooting();
        gun->ExtendChaingunInstantly();
    }
    if (!GameState::HardMode()) k->grenadeLauncherEnabled = false;
}

void MammothKopterAI::DisableCamera() {
    TriggerManager::ClearActiveCameraActions();
}

void MammothKopterAI::GetInput(UnitBrainButtons& b) {
    b.left = b.right = b.up = b.down = b.fire = b.usingSpecial = false;
    MammothKopter* k = kopter.get();
    if (!k) return;
    if (mamKopterThinkState == ThinkState::Approaching) {
        const engine::Vector3 at = transform().position();
        if (at.y < targetY)
            b.up = true;
        else if (at.y > targetY)
            b.down = true;
        if (at.x < targetX - 8.0f)
            b.right = true;
        else if (at.x > targetX + 8.0f)
            b.left = true;
        if (std::fabs(targetX - at.x) < 16.0f && std::fabs(targetY - at.y) < 16.0f) {
            ++posIndex;
            // Past the last cell it holds at the last.
            if (posIndex >= 0 && posIndex < static_cast<int>(posList.size())) {
                const GridPoint& next = posList[static_cast<std::size_t>(posIndex)];
                Map::GetBlocksXY(targetX, targetY, next.RowAdjusted(), next.CollumnAdjusted());
            }
        }
    }
    HelicopterBossChaingun* gun = Chaingun(k);
    if (gunsActive && gun) {
        if (gun->finishedPlayingIntroAnim)
            b.fire = true;
        else if (!gun->playingIntroAnim)
            gun->StartIntroAnim();
    }
    b.usingSpecial = bombsActive;
}
