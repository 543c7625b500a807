#include "enemies/hell/hell_dog_egg.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile_registry.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(HellDogEgg) {}

// Made on one peer only: offline by the dog, in network play by its owner's
// word on every peer.
KAVOX_PROJECTILE(hell_templates::kHellDogEgg, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         go.AddComponent<HellDogEgg>();
                         auto& art = go.CreateChild("Sprite");
                         theme_templates::AddSprite(art, {"hell_bits", "egg"});
                     });
                 });

HellDogEgg::HellDogEgg() {
    life = 20.0f;
    projectileSize = 4.0f;
    horizontalProjectile = false;
    canReflect = false;
    damage = 0;
}

void HellDogEgg::RunProjectile(float t_) {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    bloodTrailDelay -= t_;
    if (bloodTrailDelay < 0.0f) {
        bloodTrailDelay = 0.05f;
        EffectFeedback::Get().BloodParticlesBig(BloodColor::Red, x, y, 1, 1.0f, 1.0f, 10.0f,
                                                0.5f * xI, 0.5f * yI);
    }
    yI -= 1100.0f * t_;
    // The egg meets the block grid itself, cell by cell: it is slow enough
    // never to pass a whole cell in a frame, and it passes through units.
    const float s = projectileSize;
    const float nx = x + xI * t_;
    if (xI != 0.0f && Map::IsBlockSolid(nx + (xI > 0.0f ? s : -s), y)) {
        // A side wall: back at less than half its speed.
        const int c = Map::GetCollumn(nx + (xI > 0.0f ? s : -s));
        const float face = static_cast<float>(c) * 16.0f + (xI > 0.0f ? -8.0f : 8.0f);
        SetXY(face - (xI > 0.0f ? s : -s), y);
        xI *= -0.4f;
    } else {
        SetXY(nx, y);
    }
    const float ny = y + yI * t_;
    if (yI > 0.0f && Map::IsBlockSolid(x, ny + s)) {
        // A ceiling: it drops back from under it.
        const float underside = static_cast<float>(Map::GetRow(ny + s)) * 16.0f - 8.0f;
        SetXY(x, underside - s);
        xI *= 0.75f;
        yI = -0.5f * yI;
    } else if (yI <= 0.0f && Map::IsBlockSolid(x, ny - s)) {
        // The floor: it hatches on top of it.
        const int r = Map::GetRow(ny - s);
        const float top = static_cast<float>(r) * 16.0f + 8.0f;
        SetXY(x, top);
        SetPosition();
        hasHit = true;
        MakeEffects(true, x, top + 3.0f, true, {0.0f, 1.0f, 0.0f}, {x, top, 0.0f});
        DestroyShot();
        return;
    } else {
        SetXY(x, ny);
    }
    SetPosition();
}

void HellDogEgg::Bounce(const ProjectileRayHit&) {}

void HellDogEgg::CreateEffects(bool, float x_, float y_, bool, engine::Vector3 hitNormal,
                               engine::Vector3) {
    // The level's creatures are the host's to make: one dog for each egg,
    // however many peers see the egg land.
    if (!Connect::IsHost()) return;
    auto& e = engine::Engine::Current();
    if (!e.HasTemplate(hellDogPrefab)) return;
    TestMarvadiAnim* dog = MapController::SpawnTestMarvadi_Networked(
        e.Template(hellDogPrefab), x_, y_, 20.0f * hitNormal.x, 20.0f * hitNormal.y, true, false,
        false, false);
    if (dog == nullptr) return;
    ++*hatchedHere;
    Networking::RPC(PID::TargetAll(), RpcSignature(*dog, "GrowFromEgg"), true);
}
