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
    InstantiationController::SetSpawnables({{HeroController::kPlayerTemplate, "player"},
                                            {HeroController::kDefaultHeroTemplate, "hero"}});
}

}  // namespace players
