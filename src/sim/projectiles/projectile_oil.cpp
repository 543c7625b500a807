#include "projectiles/projectile_oil.hpp"

#include <algorithm>
#include <cmath>

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/oil_particle.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/block.hpp"

void projectile_oil::Run(Projectile& shot) {
    // The oil's rays leave raycastHit alone: it keeps the last wall, barrier or
    // fragile hit, where the shot's effects are made.
    const float s = shot.projectileSize;
    const engine::Vector3 from{shot.x - shot.Sigma() * s, shot.y, 0.0f};
    const float v = std::sqrt(shot.xI * shot.xI + shot.yI * shot.yI);
    if (v > 0.0f) {
        const engine::Vector3 dir{shot.xI / v, shot.yI / v, 0.0f};
        if (auto hit = Map::Collision().Raycast(from, dir, 2.0f * s, Map::State().waterLayer)) {
            EffectFeedback::Get().ProjectilePuff(hit->point.x, hit->point.y);
            if (hit->object)
                if (auto* oil = hit->object->GetComponent<World::Doodads::DoodadOilParticle>())
                    oil->SetAlight();
        }
        // Spilt oil has no collider of its own: a blob within its reach of the
        // same stretch of the shot's path counts as hit.
        constexpr float kBlobReach = 4.0f;
        // By index: a blob set alight may add oil to the list as it burns.
        const auto& blobs = World::Doodads::DoodadOilParticle::All();
        for (std::size_t i = 0; i < blobs.size(); ++i) {
            World::Doodads::DoodadOilParticle* blob = blobs[i];
            if (blob == nullptr || blob->_onFire) continue;
            const float bx = blob->x - from.x, by = blob->y - from.y;
            const float along = std::clamp(bx * dir.x + by * dir.y, 0.0f, 2.0f * s);
            const float dx = bx - along * dir.x, dy = by - along * dir.y;
            if (dx * dx + dy * dy > kBlobReach * kBlobReach) continue;
            EffectFeedback::Get().ProjectilePuff(blob->x, blob->y);
            blob->SetAlight();
        }
    }
    auto below =
        Map::Collision().Raycast(from, {0.0f, -1.0f, 0.0f}, 12.0f, Map::State().groundLayer);
    if (!below || below->object == nullptr) return;
    if (Block* b = below->object->GetComponent<Block>(); b != nullptr && b->isOily)
        below->object->SendMessage("ForceBurn");
}
