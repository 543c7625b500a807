#include "terrain/buried_rocket.hpp"

#include "net/connect.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "units/character_controller.hpp"

void BlockBuriedRemoteRocket::Launch(Unit* hero) {
    health = -20;
    heroPilot = hero;
    Collapse(0, 30, 1);
}

void BlockBuriedRemoteRocket::MakeEffects() {
    if (exploded) return;
    exploded = true;
    // Mended: every peer that runs the collapse would spawn a networked rocket
    // of its own; one peer spawns it for all.
    const bool decides = heroPilot ? heroPilot->IsMine() : Connect::IsHost();
    if (!decides) return;
    engine::Engine& e = gameObject().engine();
    const std::string& name =
        rocketPrefab.empty() ? std::string(rocket_templates::kRemoteRocket) : rocketPrefab;
    engine::GameObject* prefab = e.FindTemplate(name);
    if (!prefab) return;
    const int playerNum = heroPilot ? heroPilot->playerNum() : -1;
    Projectile* rocket = ProjectileController::SpawnProjectileOverNetwork(
        *prefab, this, x + 6.0f * transform().localScale().x, y + 11.0f, 0.0f, 90.0f, true,
        playerNum, true, false, 0.0f);
    if (!rocket) return;
    ++rocketsSpawned;
    if (auto* pilot = dynamic_cast<TestMarvadiAnim*>(heroPilot)) pilot->SetRemoteProjectile(rocket);
}

void BlockBuriedRemoteRocket::ResetBlock() {
    BarrelBlock::ResetBlock();
    heroPilot = nullptr;
}

KAVOX_REGISTER(BlockBuriedRemoteRocket) {}
