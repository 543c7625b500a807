#include "triggers/actions/destruction_actions.hpp"

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/hidden_explosives.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/damage_object.hpp"
#include "units/damage_type.hpp"

namespace {

engine::Vector3 AdjustedPoint(const GridPoint& p) {
    return {Map::GetBlocksX(p.CollumnAdjusted()), Map::GetBlocksY(p.RowAdjusted()), 0};
}

engine::Vector3 OffsetPoint(const GridPoint& p) {
    return {Map::GetBlocksX(p.collumn - Map::lastXLoadOffset()),
            Map::GetBlocksY(p.row - Map::lastYLoadOffset()), 0};
}

Block* BlockAt(engine::Vector3 position) {
    return Map::GetBlock(static_cast<int>((position.x + 8) / 16),
                         static_cast<int>((position.y + 8) / 16));
}

}  // namespace

namespace scripted_destruction {

void Explosion(engine::Vector3 position, int damage) {
    auto& go = engine::Engine::Current().CreateObject("Scripted Explosion");
    go.transform().SetPosition(position);
    auto& explosive = go.AddComponent<HiddenExplosives>();
    explosive.damage = damage;
    explosive.Explode();
    engine::Destroy(go, 1.0f);
}

void Collapse(engine::Vector3 position) {
    Block* block = BlockAt(position);
    if (!block) return;
    // Every peer runs the level's actions, so each destroys its own copy.
    const engine::Vector3 p = block->transform().position();
    block->Damage(DamageObject(1, DamageType::InstaGib, 0, 0, p.x, p.y, nullptr));
}

void Burn(engine::Vector3 position) {
    Block* block = BlockAt(position);
    if (!block) return;
    const engine::Vector3 p = block->transform().position();
    block->Damage(DamageObject(3, DamageType::Fire, 0, 0, p.x, p.y, nullptr));
}

}  // namespace scripted_destruction

// The action starts on the others a frame or more after the host: the host
// decides the moment, and every peer sets it off on one frame.
void ExplosionAction::Start() {
    state = TriggerActionState::Done;
    TriggerManager::Destruction(TriggerActionType::Explosion, AdjustedPoint(*info->targetPoint),
                                info->damage);
}

void CollapseAction::Start() {
    state = TriggerActionState::Done;
    TriggerManager::Destruction(TriggerActionType::Collapse, AdjustedPoint(*info->targetPoint), 0);
}

void BurnAction::Start() {
    state = TriggerActionState::Done;
    TriggerManager::Destruction(TriggerActionType::Burn, OffsetPoint(*info->targetPoint), 0);
}

void BombardmentAction::AssignDeterministicIDs() {
    // Not a draw of anyone's generator: each peer would draw its own.
    const NID id = Registry::AllocateDeterministicID();
    seed = static_cast<int>((static_cast<std::uint32_t>(Networking::RandomSeed()) * 2654435761u) ^
                            id.GameObjectID()) &
           0x7FFFFFFF;
}

void BombardmentAction::Start() {
    state = TriggerActionState::Done;
    const engine::Vector3 p = OffsetPoint(*info->targetPoint);
    // The action starts on the others a few frames after the host: the host
    // decides the first shot, and every peer fires it on one frame.
    TriggerManager::BombardmentShot(p, 0, info->fireBall, info->fireBallVertical);
    if (info->repeat)
        TriggerManager::AddRepeatingBombardment(p, seed, info->fireBall, info->fireBallVertical);
}
