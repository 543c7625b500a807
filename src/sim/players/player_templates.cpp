#include "players/player_templates.hpp"

#include "engine/engine.hpp"
#include "net/instantiation_controller.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace players {

void BuildHero(engine::GameObject& go) {
    go.AddComponent<TestMarvadiAnim>();
}

void RegisterTemplates(engine::Engine& e) {
    e.RegisterTemplate(HeroController::kPlayerTemplate,
                       [](engine::GameObject& go) { go.AddComponent<Player>(); });
    if (!e.HasTemplate(HeroController::kDefaultHeroTemplate))
        e.RegisterTemplate(HeroController::kDefaultHeroTemplate, BuildHero);
    // The list is the engine's own, so it is filled on `e` whichever engine
    // (if any) runs a frame now.
    engine::Engine::Scope scope(e);
    InstantiationController::SetSpawnables({{HeroController::kPlayerTemplate, "player"},
                                            {HeroController::kDefaultHeroTemplate, "hero"}});
}

}  // namespace players
