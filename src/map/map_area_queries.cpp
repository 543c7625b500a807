// What blasts, fire and rolling blocks ask of the level around them: ground
// damage through the damage policy, fire passed between blocks, units burnt,
// hurt and thrown by blasts, doodads hit, and the units in a rolling block's
// way. These are the least the blocks need; the unit-side rules of blasts and
// fire grow with the units' own work.

#include <algorithm>
#include <cmath>

#include "flow/game_mode_controller.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block.hpp"
#include "units/damage_object.hpp"
#include "units/damage_policy.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {

// The live units of the registry, newest first (a hit may take one out).
std::vector<Unit*> LiveUnits() {
    std::vector<Unit*> out;
    auto& units = Map::State().units;
    if (!units.Exists()) return out;
    const auto& entries = units.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (Unit* u = it->get()) out.push_back(u);
    return out;
}

}  // namespace

namespace {

// One hit under the damage policy: applied when this peer accepts it from the
// sender and, when `networked`, sent to the other peers' copy of a block when
// the policy says so (the block's own "Damage" call).
bool DeliverDamage(engine::GameObject& go, const DamageObject& d, bool networked) {
    const PolicyType receiver = DamagePolicy::GetPolicyType(&go);
    const PolicyType senderType = DamagePolicy::GetPolicyType(d.damageSender.get());
    if (!DamagePolicy::AcceptDamage(receiver, senderType)) return false;
    go.SendMessage("Damage", d);
    if (networked && DamagePolicy::NetworkDamage(receiver, senderType))
        if (Block* b = go.GetComponent<Block>())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*b, "Damage"), false, d);
    return true;
}

bool DamageGroundAround(engine::Behaviour* sender, int damage, DamageType damageType, float range,
                        float x, float y, const std::vector<engine::GameObject*>* ignore,
                        bool groundLayerStrict, bool networked) {
    const MapState& s = Map::State();
    const int mask = groundLayerStrict ? s.groundLayerStrict : s.groundLayer;
    bool any = false;
    for (engine::GameObject* go : Map::Collision().OverlapSphere({x, y, 0}, range / 2.0f, mask)) {
        if (ignore && std::find(ignore->begin(), ignore->end(), go) != ignore->end()) continue;
        any |= DeliverDamage(*go, DamageObject(damage, damageType, 0.0f, 0.0f, x, y, sender),
                             networked);
    }
    return any;
}

}  // namespace

bool Map::DamageGround(engine::Behaviour* sender, int damage, DamageType damageType, float range,
                       float x, float y, const std::vector<engine::GameObject*>* ignore,
                       bool groundLayerStrict) {
    return DamageGroundAround(sender, damage, damageType, range, x, y, ignore, groundLayerStrict,
                              true);
}

bool Map::DamageGroundLocal(engine::Behaviour* sender, int damage, DamageType damageType,
                            float range, float x, float y,
                            const std::vector<engine::GameObject*>* ignore,
                            bool groundLayerStrict) {
    return DamageGroundAround(sender, damage, damageType, range, x, y, ignore, groundLayerStrict,
                              false);
}

void Map::DamageBlock(engine::Behaviour* sender, Block* block, int damage, DamageType damageType,
                      float forceX, float forceY) {
    if (!block) return;
    DeliverDamage(block->gameObject(),
                  DamageObject(damage, damageType, forceX, forceY, block->X(), block->Y(), sender),
                  true);
}

int Map::BurnBlocksAround(int damage, int c, int r, bool forced, engine::GameObject* ignoreObject) {
    const float cx = 16.0f * c, cy = 16.0f * r;
    const engine::Vector3 dirs[4] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    int hits = 0;
    for (const engine::Vector3& d : dirs) {
        auto hit = Collision().Raycast({cx, cy, 0}, d, 9.0f, State().groundLayer);
        if (!hit || !hit->object || hit->object == ignoreObject) continue;
        Block* b = hit->object->GetComponent<Block>();
        if (forced || (b && b->isOily))
            hit->object->SendMessage("ForceBurn");
        else
            hit->object->SendMessage("Burn",
                                     DamageObject(damage, DamageType::Fire, 0, 0, cx, cy, nullptr));
        ++hits;
    }
    return hits;
}

void Map::BurnUnitsAround_Local(engine::Behaviour* /*firedBy*/, int playerNum, int damage,
                                float range, float x, float y, bool penetrates,
                                bool setGroundAlight) {
    for (Unit* u : LiveUnits()) {
        if (u->health <= 0 || u->invulnerable()) continue;
        if (!GameModeController::DoesPlayerNumDamage(playerNum, u->playerNum())) continue;
        if (std::abs(u->x - x) - range >= u->width ||
            std::abs(u->y + u->height / 2.0f - y) - range >= u->height)
            continue;
        u->BurnInternal(damage, playerNum);
        if (!penetrates) break;
    }
    if (setGroundAlight)
        for (engine::GameObject* go :
             Collision().OverlapSphere({x, y, 0}, range / 1.5f, State().groundLayer))
            go->SendMessage("SetAlight_Local");
}

bool Map::DamageDoodads(int damage, DamageType damageType, float x, float y, float xI, float yI,
                        float range, int /*playerNum*/, bool* hitImpenetrableDoodad,
                        engine::Behaviour* sender) {
    if (hitImpenetrableDoodad) *hitImpenetrableDoodad = false;
    auto& doodads = State().destroyableDoodads;
    if (!doodads.Exists()) return false;
    std::vector<Doodad*> inRange;
    for (const auto& ref : doodads.Entries())
        if (Doodad* d = ref.get())
            if (std::abs(d->x - x) <= range + 8.0f && std::abs(d->y - y) <= range + 8.0f)
                inRange.push_back(d);
    for (Doodad* d : inRange)
        d->gameObject().SendMessage("Damage",
                                    DamageObject(damage, damageType, xI, yI, x, y, sender));
    return !inRange.empty();
}

int Map::ExplodeUnits(engine::Behaviour* sender, int damage, DamageType damageType, float range,
                      float killRange, float x, float y, float force, float yI, int playerNum,
                      bool /*forceTumble*/, bool knockSelf, bool knockFriendlies) {
    int dead = 0;
    for (Unit* u : LiveUnits()) {
        if (u->invulnerable()) continue;
        const float mx = u->x, my = u->y + u->height / 2.0f;
        if (std::abs(mx - x) > range || std::abs(my - y) > range) continue;
        engine::Vector2 dir{mx - x, my - y};
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        dir = len > 0.001f ? engine::Vector2{dir.x / len, dir.y / len} : engine::Vector2{0, 1};
        const float pushX = dir.x * force, pushY = dir.y * force + yI;
        const bool self = static_cast<engine::Behaviour*>(u) == sender;
        const bool friendly = u->playerNum() >= 0 &&
                              !GameModeController::DoesPlayerNumDamage(playerNum, u->playerNum());
        if (std::abs(mx - x) <= killRange && std::abs(my - y) <= killRange && !friendly) {
            MapUnitHits::KnockAndDamageUnit(sender, u, damage, damageType, pushX, pushY,
                                            pushX < 0 ? -1 : 1, true, x, y, false);
            if (u->health <= 0) ++dead;
        } else if (!friendly || (knockFriendlies && (!self || knockSelf))) {
            u->Knock(damageType, pushX, pushY, false);
        }
    }
    return dead;
}

namespace {
bool InCell(const Unit& u, int c, int r) {
    return std::abs(u.x - 16.0f * c) < u.width + 8.0f &&
           std::abs(u.y + u.height / 2.0f - 16.0f * r) < u.height + 12.0f;
}
}  // namespace

bool Map::CanRollOntoUnits(int c, int r, int /*direction*/) {
    for (Unit* u : LiveUnits())
        if (u->health > 0 && !u->invulnerable() && u->IsHeavy() && InCell(*u, c, r)) return false;
    return true;
}

void Map::RollOntoUnits(int c, int r, int direction) {
    for (Unit* u : LiveUnits())
        if (u->health > 0 && !u->invulnerable() && !u->IsHeavy() && InCell(*u, c, r))
            u->RollOnto(direction);
}

bool Map::IsMapOpenAboveCrate(int c, int r) {
    const MapData* data = GetMapData();
    if (!data || !data->foregroundBlocks) return false;
    if (!IsWithinBounds(c, r + 3)) return true;
    const auto& fg = *data->foregroundBlocks;
    const int h = Height();
    int closed = 0;
    for (int row = h - 9; row < h; ++row) {
        if (row < 0 || !fg.Contains(c, row)) continue;
        const TerrainType t = fg(c, row);
        const bool open = t == TerrainType::Empty || t == TerrainType::Air ||
                          t == TerrainType::Bridge || t == TerrainType::Bridge2 ||
                          t == TerrainType::Ladder || t == TerrainType::AlienLadder ||
                          t == TerrainType::MetalLadder || t == TerrainType::CityLadder ||
                          t == TerrainType::DesertLadder || t == TerrainType::AlienBridge ||
                          t == TerrainType::MetalBridge || t == TerrainType::MetalBridge2 ||
                          t == TerrainType::SacredBridge;
        if (!open && ++closed >= 5) return false;
    }
    return true;
}
