#include "map/map_damage.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/block.hpp"
#include "units/damage_object.hpp"
#include "units/damage_policy.hpp"

KAVOX_REGISTER(MapDamage) {
    // A peer that decided a block hit tells the others; any peer may decide one.
    AllowedRPC(t, "DamageBlockForwarded", &MapDamage::DamageBlockForwarded);
    AllowedRPC(t, "BurnGround_Local", &MapDamage::BurnGround_Local, RpcRule::HostOnly);
}

namespace {

void SendDamage(engine::GameObject& receiver, const DamageObject& d) {
    receiver.SendMessage("Damage", d);
}
}  // namespace

void MapDamage::DamageBlock(engine::Behaviour* sender, Block* block, int damage, DamageType type,
                            float forceX, float forceY) {
    if (!block) return;
    const PolicyType s = DamagePolicy::GetPolicyType(sender);
    if (!DamagePolicy::AcceptDamage(PolicyType::Block, s)) return;
    SendDamage(block->gameObject(),
               DamageObject(damage, type, forceX, forceY, block->X(), block->Y(), sender));
    if (DamagePolicy::NetworkDamage(PolicyType::Block, s))
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<MapDamage>("DamageBlockForwarded"), false,
                        static_cast<engine::Object*>(block), damage, type, forceX, forceY,
                        static_cast<engine::Object*>(sender));
}

void MapDamage::DamageBlockForwarded(Block* block, int damage, DamageType type, float forceX,
                                     float forceY, engine::Object* sender) {
    if (!block) return;
    SendDamage(block->gameObject(),
               DamageObject(damage, type, forceX, forceY, block->X(), block->Y(),
                            dynamic_cast<engine::Behaviour*>(sender)));
}

void MapDamage::Damage_Local(engine::Behaviour* sender, engine::GameObject* receiver, int damage,
                             DamageType type, float forceX, float forceY, float x, float y) {
    if (!receiver) return;
    if (!DamagePolicy::AcceptDamage(DamagePolicy::GetPolicyType(receiver),
                                    DamagePolicy::GetPolicyType(sender)))
        return;
    SendDamage(*receiver, DamageObject(damage, type, forceX, forceY, x, y, sender));
}

bool MapDamage::DamageGroundLocal(engine::Behaviour* sender, int damage, DamageType type,
                                  float range, float x, float y,
                                  const std::vector<engine::GameObject*>* ignore,
                                  bool strictlyGround) {
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    if (!collision) return false;
    const int mask = strictlyGround ? Map::State().groundLayerStrict : Map::State().groundLayer;
    const auto found = collision->OverlapSphere({x, y, 0.0f}, range / 2.0f, mask);
    for (engine::GameObject* go : found) {
        if (ignore && std::find(ignore->begin(), ignore->end(), go) != ignore->end()) continue;
        Damage_Local(sender, go, damage, type, 0.0f, 0.0f, x, y);
    }
    return !found.empty();
}

void MapDamage::BurnGround_Local(float range, float x, float y, int groundLayer) {
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    if (!collision) return;
    const engine::Vector3 centre = Map::GetCenterPosition(Map::GetCollumn(x), Map::GetRow(y));
    std::vector<engine::GameObject*> lit;
    // Exactly 24 rays: the angle is counted, not summed, so no ray is cast twice.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 15.0f * 0.017453292f;
        const engine::Vector3 dir{std::cos(a), std::sin(a), 0.0f};
        auto hit = collision->Raycast(centre, dir, range, groundLayer);
        if (!hit || !hit->object) continue;
        if (std::find(lit.begin(), lit.end(), hit->object) != lit.end()) continue;
        lit.push_back(hit->object);
        hit->object->SendMessage("ForceBurn");
    }
}
