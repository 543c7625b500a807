#include "triggers/actions/bombardment_shot.hpp"

#include "engine/engine.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace bombardment_shot {

void Fire(engine::Vector3 p, float d, bool fireBallDiagonal, bool fireBallVertical) {
    auto& e = engine::Engine::Current();
    // The game has no shell or fireball of its own for bombardments yet: the
    // rocket stands in for both.
    if (!e.HasTemplate(projectile_templates::kRocket)) return;
    engine::GameObject& prefab = e.Template(projectile_templates::kRocket);
    float x = p.x + 300 + d, y = p.y + 450, xI = -187.5f, yI = -281.25f;
    if (!fireBallDiagonal && fireBallVertical) {
        x = p.x + d;
        y = p.y + 510;
        xI = 0;
        yI = -300;
    }
    ProjectileController::SpawnProjectileLocally(prefab, MapController::Instance(), x, y, xI, yI,
                                                 -1);
}

}  // namespace bombardment_shot
