/*
 * Hangs a spike on a neighbouring block once at start, then each frame looks for units to impale
 * or wound. Update depends on the side that Mount found: without one it does nothing of its own,
 * and only a spike with its block below can pass EvaluateImpalent. The impaling itself goes out as
 * a call to all peers.
 */
#include "objects/wall_spike.hpp"

#include <cmath>

#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_type.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(WallSpike) {}

void WallSpike::Start() {
    Impaler::Start();
    Mount();
}

void WallSpike::Mount() {
    struct Side {
        int dc, dr;
        DirectionEnum side;
        float turn;
    };
    // The order is the priority, and each turn swings the local up towards the block: 90 degrees
    // takes (0, 1) to (-1, 0), the left.
    const Side sides[] = {{0, 1, DirectionEnum::Up, 0.0f},
                          {0, -1, DirectionEnum::Down, 180.0f},
                          {-1, 0, DirectionEnum::Left, 90.0f},
                          {1, 0, DirectionEnum::Right, 270.0f}};
    for (const Side& s : sides) {
        if (!Map::IsBlockSolid(collumn + s.dc, row + s.dr)) continue;
        attachSide = s.side;
        if (s.turn != 0.0f) transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, s.turn));
        if (Block* b = Map::GetBlock(collumn + s.dc, row + s.dr)) b->AttachMe(this);
        return;
    }
}

bool WallSpike::EvaluateImpalent(TestMarvadiAnim* unit) {
    if (unit == nullptr || attachSide != DirectionEnum::Down) return false;
    const engine::Vector3 p = transform().position();
    const float dy = unit->y - p.y;
    // With the spike at y 100, a unit falling at 104 is caught, while one at 106 or one rising is
    // not.
    return std::abs(unit->x - p.x) < 16.0f && dy > 0.0f && dy < 6.0f && unit->yI < 0.0f;
}

void WallSpike::Update() {
    Impaler::Update();
    if (attachSide == DirectionEnum::None || Map::State().isEditing) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 up = transform().up();
    for (Unit* u : MapUnitSearches::GetUnitsInRange(48, p.x + up.x, p.y + up.y, true)) {
        auto* unit = dynamic_cast<TestMarvadiAnim*>(u);
        if (unit == nullptr || (!unit->IsMine() && unit->IsHero())) continue;
        if (!EvaluateImpalent(unit)) continue;
        if (unit->health <= 0) {
            // A body already held by this spike is left alone, or it would take the 30 again each
            // frame.
            if (unit->impaledByTransform != &transform())
                unit->Damage(30, DamageType::Crush, up.x * 10.0f, up.y * 10.0f + 4.0f, 0, this,
                             0.0f, 0.0f);
        } else if (unit->hasBeenCoverInAcid) {
            unit->Damage(1, DamageType::Spikes, up.x * 100.0f, up.y * 100.0f, 0, this, p.x + up.x,
                         p.y + up.y);
        } else if (!unit->impaledByTransform) {
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ImpaleUnit"), false, unit);
        }
    }
}
