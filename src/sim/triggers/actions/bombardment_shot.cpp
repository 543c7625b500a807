#include "triggers/actions/bombardment_shot.hpp"

#include <cmath>
#include <cstdint>

#include "engine/engine.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/fireball.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"

namespace bombardment_shot {

void Fire(engine::Vector3 p, float d, bool fireBallDiagonal, bool fireBallVertical) {
    auto& e = engine::Engine::Current();
    const bool fireBall = fireBallDiagonal || fireBallVertical;
    // The fireball flags fire the bombardment's fireball; the plain bombardment
    // drops its shell.
    engine::GameObject* prefab = nullptr;
    if (!fireBall)
        prefab = rocket_templates::ShellBombardmentTemplate();
    else if (e.HasTemplate(fireball::kBombardmentTemplate))
        prefab = &e.Template(fireball::kBombardmentTemplate);
    if (!prefab) return;
    float x = p.x + 300 + d, y = p.y + 450, xI = -187.5f, yI = -281.25f;
    if (!fireBallDiagonal && fireBallVertical) {
        x = p.x + d;
        y = p.y + 510;
        xI = 0;
        yI = -300;
    }
    // In network play every peer fires its own shot on the frame the host
    // decided (TriggerManager::BombardmentShot), from the same clock; what the
    // shot draws comes from a seed all of them make alike, from the session's
    // seed and where it starts, never from a peer's own stream.
    const std::uint32_t cell =
        static_cast<std::uint32_t>(static_cast<int>(std::floor(x))) * 73856093u ^
        static_cast<std::uint32_t>(static_cast<int>(std::floor(y))) * 19349663u;
    const int seed =
        static_cast<int>((static_cast<std::uint32_t>(Networking::RandomSeed()) * 2654435761u) ^
                         cell) &
        0x7FFFFFFF;
    if (fireBall || !Connect::IsOffline()) {
        ProjectileController::SpawnProjectileLocally(*prefab, MapController::Instance(), x, y, xI,
                                                     yI, -1, 0.0f, seed);
        return;
    }
    ProjectileController::SpawnProjectileOverNetwork(*prefab, MapController::Instance(), x, y, xI,
                                                     yI, false, -1, false, false, 0.0f);
}

}  // namespace bombardment_shot
