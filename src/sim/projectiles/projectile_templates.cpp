#include "projectiles/projectile_templates.hpp"

#include "engine/engine.hpp"
#include "projectiles/projectile_registry.hpp"

namespace projectile_templates {

void Register(engine::Engine& e) {
    // The shots are made over the network: the list names them whoever set it last.
    projectile_registry::AddSpawnables();
    if (e.HasTemplate(kHeroBullet)) return;
    // Every kind registers itself beside its class.
    projectile_registry::RegisterTemplates(e);
}

}  // namespace projectile_templates
