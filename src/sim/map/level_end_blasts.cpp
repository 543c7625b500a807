#include "map/level_end_blasts.hpp"

#include <cmath>

#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

KAVOX_REGISTER(LevelEndBlasts) {
    // The host picks where each blast goes off, from its own screen.
    AllowedRPC(t, "BlastRPC", &LevelEndBlasts::BlastRPC, RpcRule::HostOnly);
}

void LevelEndBlasts::Place(Map& map, engine::Vector3 at) {
    if (!decision_time::Waits()) {
        map.MakeLevelEndExplosion(at);
        return;
    }
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<LevelEndBlasts>("BlastRPC"), true, at.x,
                    at.y);
}

void LevelEndBlasts::BlastRPC(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Map* map = Map::Instance();
    if (map == nullptr) return;
    LevelEndBlasts* blasts = map->GetComponent<LevelEndBlasts>();
    if (blasts == nullptr) blasts = &map->gameObject().AddComponent<LevelEndBlasts>();
    Pending p;
    // The host runs its word at once, the others a frame or more later: the
    // host's clock sets the moment (run straight, it counts from now).
    p.when.DecideFromCallOrNow();
    p.at = {x, y, 0.0f};
    blasts->pending_.push_back(p);
    blasts->SetOffDue();
}

void LevelEndBlasts::Update() {
    SetOffDue();
}

void LevelEndBlasts::SetOffDue() {
    Map* map = Map::Instance();
    std::size_t done = 0;
    while (done < pending_.size() && pending_[done].when.Due()) {
        if (map != nullptr) map->MakeLevelEndExplosion(pending_[done].at);
        ++done;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}
