/*
 * Collects the projectile kinds noted at start-up and hands them out sorted by name, to the
 * spawnable list and to the engine's templates.
 */
#include "projectiles/projectile_registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/instantiation_controller.hpp"

namespace projectile_registry {

namespace {
// A static inside a function is built on first use, so a registrar in another file can note its
// kind before this file's own statics have started.
std::vector<ProjectileTemplate>& Noted() {
    static std::vector<ProjectileTemplate> noted;
    return noted;
}
}  // namespace

void Note(const ProjectileTemplate& projectile) {
    Noted().push_back(projectile);
}

std::vector<ProjectileTemplate> Sorted(std::vector<ProjectileTemplate> projectiles) {
    std::sort(projectiles.begin(), projectiles.end(),
              [](const ProjectileTemplate& a, const ProjectileTemplate& b) {
                  return std::string_view(a.name) < std::string_view(b.name);
              });
    // Once sorted, equal names stand side by side, so comparing neighbours finds every duplicate.
    for (std::size_t i = 1; i < projectiles.size(); ++i)
        if (std::string_view(projectiles[i - 1].name) == projectiles[i].name)
            throw std::logic_error(std::string("two projectiles are named ") + projectiles[i].name);
    return projectiles;
}

std::vector<ProjectileTemplate> All() {
    return Sorted(Noted());
}

void AddSpawnables() {
    for (const ProjectileTemplate& p : All())
        if (p.spawn == Spawn::Networked) InstantiationController::AddSpawnable({p.name, p.name});
}

void RegisterTemplates(engine::Engine& e) {
    for (const ProjectileTemplate& p : All()) {
        if (p.registerTemplate) {
            p.registerTemplate(e, p.name);
            continue;
        }
        // The lambda holds its own copy of the entry, since the list from All() is gone after the
        // loop.
        e.RegisterTemplate(p.name, [p](engine::GameObject& go) { p.dressShot(go, p.shot); });
    }
}

}  // namespace projectile_registry
