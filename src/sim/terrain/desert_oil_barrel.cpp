/*
 * Spills a barrel's oil, first as a sideways gush when it starts to roll and then as a burst when
 * it explodes, with _hasSpilt linking the two until ResetBlock clears it.
 */
#include "terrain/desert_oil_barrel.hpp"

#include "map/map.hpp"
#include "objects/oil_spawner.hpp"
#include "terrain/block_effects.hpp"

namespace World {

using Doodads::DoodadOilSpawner;

void BarrelDesertOilBlock::StartRoll(int direction) {
    // Read before the base call, which may set these flags; read after it, a first roll could pass
    // for one already under way.
    const bool rolling = rollingLeft || rollingRight;
    BarrelBlock::StartRoll(direction);
    if (rolling || _hasSpilt) return;
    _hasSpilt = true;
    const int c = direction >= 1 ? collumn + 1 : collumn - 2;
    auto* spill = DoodadOilSpawner::Create({Map::GetBlockCenterX(c), Map::GetBlockCenterY(row)});
    const float side = direction >= 1 ? 1.0f : -1.0f;
    const int n = spill->random.Range(80, 129);
    spill->Init(30, 30, false, {side * static_cast<float>(n), 30.0f}, 0.05f, false, nullptr);
}

void BarrelDesertOilBlock::Explode() {
    StopBeingATarget();
    if (exploded) return;
    exploded = true;
    engine::Transform& tr = transform();
    const engine::Vector3 p = tr.position();
    tr.SetPosition({p.x, p.y, p.z - 1.0f});
    // A barrel that has gushed once has less left: 20 instead of 50.
    const int count = _hasSpilt ? 20 : 50;
    auto* burst = DoodadOilSpawner::Create({x, y});
    burst->Init(count, count, false, {0, 0}, 0.0f, true, nullptr);
    BlockEffects::Shake(1.0f, x, y);
}

void BarrelDesertOilBlock::ResetBlock() {
    BarrelBlock::ResetBlock();
    _hasSpilt = false;
}

}  // namespace World

KAVOX_REGISTER(World::BarrelDesertOilBlock) {}
