#include "triggers/actions/bombardment_shot.hpp"

#include "engine/engine.hpp"
#include "map/map_controller.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "triggers/trigger_manager.hpp"

namespace bombardment_shot {

void Fire(engine::Vector3 p, float d, bool fireBallDiagonal, bool fireBallVertical) {
    auto& e = engine::Engine::Current();
    const bool fireBall = fireBallDiagonal || fireBallVertical;
    // The game has no fireball of its own for bombardments yet: the rocket
    // stands in for it. The plain bombardment drops its shell.
    engine::GameObject* prefab = nullptr;
    if (!fireBall)
        prefab = rocket_templates::ShellBombardmentTemplate();
    else if (e.HasTemplate(projectile_templates::kRocket))
        prefab = &e.Template(projectile_templates::kRocket);
    if (!prefab) return;
    float x = p.x + 300 + d, y = p.y + 450, xI = -187.5f, yI = -281.25f;
    if (!fireBallDiagonal && fireBallVertical) {
        x = p.x + d;
        y = p.y + 510;
        xI = 0;
        yI = -300;
    }
    if (fireBall) {
        ProjectileController::SpawnProjectileLocally(*prefab, MapController::Instance(), x, y, xI,
                                                     yI, -1);
        return;
    }
    // Every peer runs the bombardment's clock, but the host's copy of it fires
    // the shells for all: the action starts on the others a few frames later, and
    // shells landing at different moments would break different ground.
    if (!TriggerManager::MayFire()) return;
    ProjectileController::SpawnProjectileOverNetwork(*prefab, MapController::Instance(), x, y, xI,
                                                     yI, false, -1, false, false, 0.0f);
}

}  // namespace bombardment_shot
