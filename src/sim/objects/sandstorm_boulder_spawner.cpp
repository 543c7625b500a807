#include "objects/sandstorm_boulder_spawner.hpp"

#include <algorithm>

#include "ai/decision_time.hpp"
#include "engine/render/render_component.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/boulder_block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"
#include "wind/sandstorm.hpp"
#include "wind/sandstorm_barrel.hpp"

KAVOX_REGISTER(SandstormBoulderSpawner) {
    // The host counts every throw; the others count what it tells them.
    AllowedRPC(t, "ThrownRPC", &SandstormBoulderSpawner::ThrownRPC, RpcRule::HostOnly);
}

namespace sandstorm_boulder_spawner {

std::vector<std::string> DebrisTemplates() {
    return {kDebrisTemplate, sandstorm_barrel::kTemplate};
}

void Name(SharedLevelObjectsHolder& shared) {
    shared.sandStormBoulders = DebrisTemplates();
}

void AddSpawnables() {
    for (const std::string& name : DebrisTemplates())
        InstantiationController::AddSpawnable({name, name});
}

}  // namespace sandstorm_boulder_spawner

namespace {

// A marker seen only in the editor: it has no picture in play.
void SpawnerTemplate(engine::Engine& e, const std::string& name, int boulderIndex, bool mook) {
    e.RegisterTemplate(name, [boulderIndex, mook](engine::GameObject& go) {
        auto& s = go.AddComponent<SandstormBoulderSpawner>();
        s.boulderIndex = boulderIndex;
        s.isMook = mook;
        s.attatchToTerrain = false;
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT(sandstorm_boulder_spawner::kRockSpawner,
                   [](engine::Engine& e, const std::string& name) {
                       SpawnerTemplate(e, name, 0, false);
                   });
KAVOX_LEVEL_OBJECT(sandstorm_boulder_spawner::kDrumSpawner,
                   [](engine::Engine& e, const std::string& name) {
                       SpawnerTemplate(e, name, 1, false);
                   });
KAVOX_LEVEL_OBJECT(sandstorm_boulder_spawner::kMookSpawner,
                   [](engine::Engine& e, const std::string& name) {
                       SpawnerTemplate(e, name, 0, true);
                   });
// The rock the storm throws: a one-cell boulder that bounces, spinning, as long
// as the storm rages, and breaks after a few bounces.
KAVOX_LEVEL_OBJECT(sandstorm_boulder_spawner::kDebrisTemplate,
                   [](engine::Engine& e, const std::string& name) {
                       theme_templates::BlockTemplate<BoulderBlock>(
                           e, name, GroundType::Boulder, {"ground", "sandstorm_debris"}, "Ground",
                           false, [](BoulderBlock& b) {
                               b.health = 3;
                               b.veryBouncy = true;
                               b.bounceOffWalls = true;
                               b.shouldSpin = true;
                               b.spinAmount = 360.0f;
                               b.minSpinAmount = 120.0f;
                               b.bounceDamage = 1;
                               b.Settings().soundHolder = "SandstormBarrel";
                           });
                   });

void SandstormBoulderSpawner::Update() {
    if (Map::State().isEditing) return;
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
    if (isDestroyed || !Sandstorm::IsRagingNow() || bouldersSpawnedCount >= maxBouldersSpawned)
        return;
    // Only just off screen: inside the view grown by 80 across and 32 up and
    // down, but not inside the view grown by 8. In network play the host
    // alone counts and throws, judging by its own view and the views about
    // every player's hero (each peer's camera frames its own), and tells the
    // others each throw it counted.
    if (!DisableWhenOffCamera::SpawnerCounts(x, y)) return;
    spawningCounter += std::clamp(static_cast<float>(engine::Time::deltaTime()), 0.0f, 0.0334f);
    if (spawningCounter <= spawningRate) return;
    spawningCounter -= spawningRate;
    ++bouldersSpawnedCount;
    if (!Connect::IsHost()) return;
    SpawnBoulder();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ThrownRPC"), false);
}

void SandstormBoulderSpawner::ThrownRPC() {
    if (isDestroyed) return;
    ++bouldersSpawnedCount;
}

void SandstormBoulderSpawner::SpawnBoulder() {
    const Map* map = Map::Instance();
    if (map == nullptr) return;
    engine::Engine& e = gameObject().engine();
    if (isMook) {
        const ThemeHolder* theme = map->activeTheme.get();
        if (!theme || theme->mookSuicide.empty() || !e.HasTemplate(theme->mookSuicide)) return;
        MapController::SpawnTestMarvadi_Networked(e.Template(theme->mookSuicide), x, y, -200.0f,
                                                  20.0f, true, false, false, false, false);
        return;
    }
    const SharedLevelObjectsHolder* shared = map->SharedObjects();
    if (!shared || boulderIndex < 0 ||
        static_cast<std::size_t>(boulderIndex) >= shared->sandStormBoulders.size())
        return;
    const std::string& name = shared->sandStormBoulders[static_cast<std::size_t>(boulderIndex)];
    if (!e.HasTemplate(name)) return;
    MapController::SpawnResource_Networked_Block(&e.Template(name), x, y, "");
}

void SandstormBoulderSpawner::Collapse() {
    isDestroyed = true;
    Registry::AddCollapsedDoodad(Nid());
}
