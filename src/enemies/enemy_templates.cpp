#include "enemies/enemy_templates.hpp"

#include "ai/dog_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "ai/suicide_ai.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"

namespace enemy_templates {

namespace {
// A soldier's path follower: he climbs ladders and jumps two cells.
void AddPathAgent(engine::GameObject& go) {
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
}
}  // namespace

void DressTrooper(engine::Engine& e, engine::GameObject& go) {
    auto* trooper = go.GetComponent<MookTrooper>();
    if (trooper != nullptr) {
        trooper->projectile =
            e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        trooper->speed = 60.0f;
    }
    AddPathAgent(go);
    go.AddComponent<MookTrooperAI>();
}

void DressGrenadier(engine::Engine& e, engine::GameObject& go) {
    if (auto* g = go.GetComponent<MookGrenadier>()) {
        g->longFuseGrenade = &e.Template(projectile_templates::kGrenade);
        g->speed = 60.0f;
    }
    AddPathAgent(go);
    go.AddComponent<PolymorphicAI>();
}

void DressJetpackBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookJetpackBazooka>()) {
        m->rocket = &e.Template(projectile_templates::kRocket);
        m->speed = 60.0f;
    }
    AddPathAgent(go);
    go.AddComponent<MookTrooperAI>();
}

void DressDog(engine::Engine&, engine::GameObject& go) {
    if (auto* dog = go.GetComponent<MookDog>()) dog->health = dog->maxHealth = 1;
    AddPathAgent(go);
    go.AddComponent<DogAI>();
}

void DressSuicide(engine::Engine&, engine::GameObject& go) {
    AddPathAgent(go);
    go.AddComponent<SuicideAI>();
}

}  // namespace enemy_templates
