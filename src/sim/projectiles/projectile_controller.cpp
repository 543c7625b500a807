#include "projectiles/projectile_controller.hpp"

#include <cmath>

#include "core/maths/math.hpp"
#include "core/random/randomf.hpp"
#include "engine/time/time.hpp"
#include "net/instantiation_controller.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/laser_beam.hpp"
#include "projectiles/level_clock.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/return_zone.hpp"

namespace {
engine::Ref<ProjectileController>& Kept() {
    static engine::EngineLocal<engine::Ref<ProjectileController>> inst;  // each world its own
    return inst.get();
}
}  // namespace

ProjectileController* ProjectileController::instance() {
    auto& kept = Kept();
    if (!kept) kept = engine::Engine::Current().FindObjectOfType<ProjectileController>();
    return kept.get();
}

void ProjectileController::Awake() {
    Math::SetupLookupTables();
    level_clock::MarkLevelLoaded();
    // The pocketed specials' grenades, where the game has them: the airstrike
    // marker and the alien lure's pheromone grenade.
    engine::Engine& e = gameObject().engine();
    if (!airstrikeGrenade && e.HasTemplate(airstrike_grenade::kTemplate))
        airstrikeGrenade = &e.Template(airstrike_grenade::kTemplate);
    if (!mechDropGrenade && e.HasTemplate(airstrike_grenade::kMechDropTemplate))
        mechDropGrenade = &e.Template(airstrike_grenade::kMechDropTemplate);
    if (!alienPheromoneGrenade && e.HasTemplate(projectile_templates::kAlienPheromoneGrenade))
        alienPheromoneGrenade = &e.Template(projectile_templates::kAlienPheromoneGrenade);
}

namespace level_clock {

namespace {
// The engine time its level's controller woke, one per engine; none, no level.
engine::EngineLocal<std::optional<double>> g_loadedAt;
}  // namespace

void MarkLevelLoaded() {
    g_loadedAt.get() = engine::Time::time();
}

float SecondsSinceLevelLoad() {
    const std::optional<double>& at = g_loadedAt.get();
    if (!at || !ProjectileController::instance()) return 1.0e6f;
    return static_cast<float>(engine::Time::time() - *at);
}

}  // namespace level_clock

void ProjectileController::RegisterReturnZone(ProjectileReturnZone* zone) {
    if (auto* c = instance()) c->returnZones.emplace_back(zone);
}

void ProjectileController::RemoveReturnZone(ProjectileReturnZone* zone) {
    auto* c = instance();
    if (!c) return;
    std::erase_if(c->returnZones, [zone](const auto& z) { return z.get() == zone; });
}

bool ProjectileController::CheckReturnZone(float x, float y, int& playerNum,
                                           ProjectileReturnZone*& returnZone,
                                           engine::Behaviour*& zoneFiredBy) {
    auto* c = instance();
    if (!c) return false;
    for (const auto& ref : c->returnZones) {
        ProjectileReturnZone* z = ref.get();
        if (!z || z->playerNum == playerNum) continue;
        if (std::abs(z->x - x) >= z->radius || std::abs(z->y - y) >= z->radius) continue;
        playerNum = z->playerNum;
        if (z->firedBy) zoneFiredBy = z->firedBy.get();
        returnZone = z;
        return true;
    }
    return false;
}

engine::GameObject* ProjectileController::GetAirstrikeGrenadePrefab() {
    auto* c = instance();
    return c ? c->airstrikeGrenade.get() : nullptr;
}
engine::GameObject* ProjectileController::GetMechDropGrenadePrefab() {
    auto* c = instance();
    return c ? c->mechDropGrenade.get() : nullptr;
}
engine::GameObject* ProjectileController::GetAlienPheromoneGrenadePrefab() {
    auto* c = instance();
    return c ? c->alienPheromoneGrenade.get() : nullptr;
}

Projectile* ProjectileController::SpawnProjectileLocally(engine::GameObject& prefab,
                                                         engine::Behaviour* firedBy, float x,
                                                         float y, float xI, float yI, int playerNum,
                                                         float zOffset, std::optional<int> seed) {
    auto& go =
        engine::Engine::Current().Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    auto* shot = go.GetComponent<Projectile>();
    if (!shot) return nullptr;
    if (seed) shot->SetSeed(*seed);
    shot->Fire(x, y, xI, yI, zOffset, playerNum, firedBy);
    return shot;
}

Projectile* ProjectileController::SpawnProjectileOverNetwork(
    engine::GameObject& prefab, engine::Behaviour* firedBy, float x, float y, float xI, float yI,
    bool synced, int playerNum, bool addTemporaryPlayerTarget, bool executeImmediately,
    float zOffset) {
    // The seed only has to be the same on every peer, which SetSeed sees to.
    const int seed = NonDeterministicRandom::Range(-10000, 10000);
    engine::GameObject* go = Networking::Instantiate(
        prefab, {x, y, 0.0f}, engine::Quaternion::identity(), {}, executeImmediately);
    if (!go) return nullptr;
    auto* shot = go->GetComponent<Projectile>();
    if (!shot) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*shot, "Fire"), executeImmediately, x, y, xI, yI,
                    zOffset, playerNum, firedBy);
    Networking::RPC(PID::TargetAll(), RpcSignature(*shot, "SetSeed"), executeImmediately, seed);
    if (synced) shot->EnableSyncing(true, executeImmediately);
    if (addTemporaryPlayerTarget)
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<HeroController>("AddTemporaryPlayerTarget"),
                        executeImmediately, playerNum, shot);
    return shot;
}

Grenade* ProjectileController::SpawnGrenadeOverNetwork(engine::GameObject& prefab,
                                                       engine::Behaviour* firedBy, float x, float y,
                                                       float, float, float xI, float yI,
                                                       int playerNum, float lifeM) {
    const int seed = NonDeterministicRandom::Range(0, 10000);
    engine::GameObject* go =
        Networking::Instantiate(prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    if (!go) return nullptr;
    auto* grenade = go->GetComponent<Grenade>();
    if (!grenade) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "SetupGrenade"), false, seed,
                    playerNum, firedBy);
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "Launch"), false, x, y, xI, yI);
    if (lifeM < 1.0f)
        Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "ReduceLife"), false, lifeM);
    Networking::RPC(PID::TargetAll(), RpcSignature(*grenade, "NetworkSetup"), false, PID::MyID());
    return grenade;
}

Grenade* ProjectileController::SpawnGrenadeLocally(engine::GameObject& prefab,
                                                   engine::Behaviour* firedBy, float x, float y,
                                                   float, float, float xI, float yI, int playerNum,
                                                   int seed) {
    auto& go = engine::Engine::Current().Instantiate(prefab);
    auto* grenade = go.GetComponent<Grenade>();
    if (!grenade) return nullptr;
    grenade->SetupGrenade(seed, playerNum, firedBy);
    grenade->Launch(x, y, xI, yI);
    grenade->NetworkSetup(PID::MyID());
    return grenade;
}

KAVOX_REGISTER(ProjectileController) {}

LaserBeam* ProjectileController::SpawnLaserBeamOverNetwork(engine::GameObject& prefab,
                                                           engine::Behaviour* firedBy, float x,
                                                           float y, float z, float duration,
                                                           engine::Behaviour* target, bool synced,
                                                           int playerNum, bool executeImmediately) {
    engine::GameObject* go = Networking::Instantiate(
        prefab, {x, y, z}, engine::Quaternion::identity(), {}, executeImmediately);
    if (!go) return nullptr;
    auto* beam = go->GetComponent<LaserBeam>();
    if (!beam) return nullptr;
    Networking::RPC(PID::TargetAll(), RpcSignature(*beam, "Fire"), executeImmediately,
                    engine::Vector3{x, y, z}, target, duration, firedBy, playerNum);
    if (synced) beam->EnableSyncing(true, executeImmediately);
    return beam;
}

LaserBeam* ProjectileController::SpawnLaserBeamLocally(engine::GameObject& prefab,
                                                       engine::Behaviour* firedBy, float x, float y,
                                                       float z, float angle, float duration,
                                                       float rotateSpeed, int playerNum) {
    auto& go = engine::Engine::Current().Instantiate(prefab);
    go.transform().SetPosition({x, y, z});
    auto* beam = go.GetComponent<LaserBeam>();
    if (!beam) return nullptr;
    beam->Fire({x, y, z}, angle, duration, rotateSpeed, firedBy, playerNum);
    return beam;
}
