/*
 * Puts checkpoints and spawn points on the map's lists as they wake, and handles checkpoint
 * activation on every peer. A checkpoint first decides in Update whether it is final, and
 * ActivateInternal later reads that answer. Both remote calls end in TellThePlayers, which lets
 * only the calling peer set the respawn point.
 */
#include "objects/level_object_kinds.hpp"

#include "engine/render/render_component.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "terrain/cage.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"
#include "vehicles/helicopter_kinds.hpp"

KAVOX_REGISTER(Doodad) {}
KAVOX_REGISTER(DoodadAcidPool) {}
KAVOX_REGISTER(MookDoor) {}
KAVOX_REGISTER(Switch) {}
KAVOX_REGISTER(TeleportDoor) {}
KAVOX_REGISTER(DamageableScenery) {}
KAVOX_REGISTER(TreeFoliage) {}
KAVOX_REGISTER(AlienTelepathyTrigger) {}
KAVOX_REGISTER(TargetableObject) {}
KAVOX_REGISTER(Citizen) {}
KAVOX_REGISTER(CameraBlockers) {}
KAVOX_REGISTER(ScoutMookInterestPoint) {}
KAVOX_REGISTER(AlienEggExplosive) {}
KAVOX_REGISTER(WildLife) {}
KAVOX_REGISTER(SpawnPoint) {}
KAVOX_REGISTER(CheckPoint) {
    AllowedRPC(t, "ActivateInternal", &CheckPoint::ActivateInternal);
    AllowedRPC(t, "ReactivateInternal", &CheckPoint::ReactivateInternal);
}

void CheckPoint::Awake() {
    Map::RegisterCheckPoint(this);
}

void CheckPoint::Update() {
    if (setUp || Map::State().isEditing) return;
    // Set before the search, so it runs once, on the first frame outside the editor; units that
    // come or go later leave isFinal alone.
    setUp = true;
    const engine::Vector3 p = transform().position();
    if (Unit* evil = MapUnitSearches::GetNearestEvilUnit(64, p.x, p.y); evil && evil->IsEvil())
        isFinal = true;
}

void CheckPoint::TellThePlayers() {
    const PID sender = RPCController::LastSender();
    // An absent sender passes as well as our own id; a call from another peer stops here.
    if (sender.present() && !(sender == PID::MyID())) return;
    const engine::Vector3 p = transform().position();
    HeroController::SetCheckPoint({p.x, p.y}, checkPointID);
}

void CheckPoint::ReactivateInternal() {
    ++timesReactivated;
    TellThePlayers();
}

void CheckPoint::ActivateInternal() {
    // A repeated activation does nothing, while ReactivateInternal has no such guard and counts
    // each call.
    if (activated) return;
    activated = true;
    TellThePlayers();
    if (!isFinal) return;
    // The exit portal of hell levels comes with the portal; elsewhere the
    // helicopter comes down to the heroes.
    if (Helicopter* heli = Map::State().newestHelicopter.get()) {
        // The target is 10 units left of the checkpoint: x = 100 sends 90, with y unchanged.
        const engine::Vector3 p = transform().position();
        Networking::RPC(PID::TargetAll(), RpcSignature(*heli, "Enter"), false,
                        engine::Vector2{p.x - 10.0f, p.y}, 0.0f);
    }
}

void CheckPoint::OnDestroy() {
    Map::RemoveCheckPoint(this);
}

void SpawnPoint::Awake() {
    Map::RegisterSpawnPoint(this);
}

void SpawnPoint::Update() {
    if (Map::State().isEditing) return;
    // Stops further updates, so the hiding happens once.
    SetEnabled(false);
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
}

void SpawnPoint::OnDestroy() {
    if (CageTemporary* c = cage.get()) gameObject().engine().Destroy(c->gameObject());
}
