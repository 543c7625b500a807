#include "map/map_damage.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

KAVOX_REGISTER(MapDamage) {
    AllowedRPC(t, "BurnGround_Local", &MapDamage::BurnGround_Local, RpcRule::HostOnly);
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
