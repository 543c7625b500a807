/*
 * Runs a repeating clock of idling and firing, held in _deltaTime. Update advances it, calls Fire
 * on each frame inside the firing window, and once the window is over has the host send
 * ResetDeltaTime, which sets the clock back to zero. Fire draws one speed from the vent's seeded
 * stream and passes it to Shoot twice, for player numbers 1 and -1. Shoot shows a flash, then
 * launches a projectile if it finds a template, or else hits units directly.
 */
#include "objects/flame_vent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/collider.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/oil_particle.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_hits.hpp"

namespace World::Doodads {

// The sideways part runs from -30 at v = 0 up to just under 15 as v nears 1, and w is the speed
// along the facing. A rotation of 90, or one not listed, takes the default branch.
engine::Vector2 DoodadOilFire::ShotSpeed(int rotation, float v, float w) {
    const float side = 45.0f * v - 30.0f;
    switch (rotation) {
        case 0:
            return {side, w};
        case 180:
            return {side, -w};
        case 270:
            return {w, side};
        default:
            return {-w, side};
    }
}

void DoodadOilFire::Start() {
    DoodadDestroyable::Start();
    const engine::Vector3 p = transform().position();
    // The cell goes through unsigned numbers so that the products and sums below wrap round
    // instead of overflowing a signed integer.
    const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
    const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
    random = Randomf(static_cast<int>(c * 7919u + r * 104729u + 0x0F1Au +
                                      static_cast<std::uint32_t>(Networking::RandomSeed())));
    transform().SetRotation(transform().rotation() *
                            engine::Quaternion::AngleAxis(static_cast<float>(rotation), {0, 0, 1}));
}

void DoodadOilFire::SetupFirstFrame() {
    DoodadDestroyable::SetupFirstFrame();
    _deltaTime = 0.0f;
}

void DoodadOilFire::Update() {
    DoodadDestroyable::Update();
    auto smoke = [this](bool on) {
        if (engine::GameObject* s = smokeEmitter.get()) s->SetActive(on);
    };
    // Holding the clock at zero means that a vent waits a full timeBetweenFlames after editing
    // ends before it fires.
    if (Map::State().isEditing || health < 1) {
        smoke(false);
        _deltaTime = 0.0f;
        return;
    }
    _deltaTime += engine::Time::deltaTime();
    // Both ends are exclusive: with an idle time of 3 and a firing time of 0.6, flames come while
    // the clock is above 3 and below 3.6.
    if (_deltaTime > timeBetweenFlames && _deltaTime < timeBetweenFlames + firingTime) {
        smoke(true);
        // The flag is still false only on the first frame of the window, so the sound plays once
        // per cycle while Fire runs every frame.
        if (!firing) BlockEffects::Sound("Vent", "death", x, y, 0.5f);
        firing = true;
        Fire();
    } else if (_deltaTime >= timeBetweenFlames + firingTime) {
        smoke(false);
        firing = false;
        // Mended: the host alone asks, once per cycle (every peer asked every
        // frame until its own cycle restarted).
        if (!resetSent && Connect::IsHost()) {
            // Set before the call: if ResetDeltaTime ran inside it, setting the flag afterwards
            // would leave it true and block the next cycle's request.
            resetSent = true;
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ResetDeltaTime"), false);
        }
    }
}

// Clearing resetSent here lets the host ask again at the end of the next cycle.
void DoodadOilFire::ResetDeltaTime() {
    ++resets;
    _deltaTime = 0.0f;
    resetSent = false;
}

void DoodadOilFire::Fire() {
    const float xs = transform().localScale().x;
    // The 11 units follow the x scale, so a mirrored vent fires from its other side. With a scale
    // of 1 and an xOffset of -11 they cancel out and fx is x.
    const float fx = x + 11.0f * xs + xOffset, fy = y + yOffset;
    // The cap keeps the draw below 1, as ShotSpeed expects. A burst takes three draws in a fixed
    // order, this one and one in each Shoot, and changing that order or number changes all later
    // jets.
    const engine::Vector2 speed =
        ShotSpeed(rotation, std::min(random.value(), 0.999999f), xI + 120.0f * xs);
    ++bursts;
    Shoot(fx, fy, speed, 1);
    Shoot(fx, fy, speed, -1);
}

void DoodadOilFire::Shoot(float sx, float sy, engine::Vector2 speed, int playerNum) {
    BlockEffect flash{BlockEffect::Kind::Flame};
    flash.x = sx;
    flash.y = sy;
    flash.z = -25.0f;
    flash.xI = speed.x / 100.0f;
    flash.yI = speed.y / 100.0f;
    BlockEffects::Show(flash);
    const std::string* names[3] = {&projectile, &projectile2, &projectile3};
    // The draw is made even if the chosen name is empty, so the stream advances equally whichever
    // branch follows. The cap at 2 keeps the index inside the array.
    const std::string& name = *names[std::min(random.Range(0, 3), 2)];
    engine::Engine& e = engine::Engine::Current();
    if (engine::GameObject* prefab = name.empty() ? nullptr : e.FindTemplate(name)) {
        ProjectileController::SpawnProjectileLocally(*prefab, this, sx, sy, speed.x, speed.y,
                                                     playerNum);
        return;
    }
    // Without a flame template the jet burns what stands in its first 32 units,
    // a narrow column along the shot.
    const float len = std::sqrt(speed.x * speed.x + speed.y * speed.y);
    // A shot without speed has no direction, and the divisions below would divide by zero.
    if (len <= 0.0f) return;
    const float ux = speed.x / len, uy = speed.y / len;
    // The centre lies 16 along the shot and the reach is 16 each way, so a shot straight up covers
    // sy to sy + 32 and 4 to either side of sx.
    const float cx = sx + 16.0f * ux, cy = sy + 16.0f * uy;
    const float across = 4.0f, along = 16.0f;
    const float xr = std::fabs(ux) > std::fabs(uy) ? along : across;
    const float yr = std::fabs(ux) > std::fabs(uy) ? across : along;
    MapUnitHits::HitUnits(this, this, playerNum, 1, DamageType::Fire, xr, yr, cx, cy,
                          speed.x / 10.0f, speed.y / 10.0f, false, false, true, false);
}

void DoodadOilFire::Death() {
    DoodadDestroyable::Death();
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
    // Comes after the loop, which may have switched this collider off along with the children's.
    if (auto* own = gameObject().GetComponent<engine::Collider>()) own->SetEnabled(true);
}

void DoodadOilFire::RegisterTemplates(engine::Engine& e) {
    theme_templates::ObjectTemplate<DoodadOilFire>(
        e, kFlameVentTemplate, {"oil", "flame_vent"}, "DirtyHippie", [](DoodadOilFire& v) {
            v.health = 8;
            v.timeBetweenFlames = 3.0f;
            v.firingTime = 0.6f;
            v.yOffset = 6.0f;
            v.xOffset = -11.0f;  // the nozzle sits in the middle
        });
    theme_templates::ObjectTemplate<DoodadOilParticle>(e, "Oil Blob", {"oil", "oil_blob"}, nullptr);
}

}  // namespace World::Doodads

KAVOX_REGISTER(World::Doodads::DoodadOilFire) {
    // The host decides when a vent's cycle starts again.
    AllowedRPC(t, "ResetDeltaTime", &World::Doodads::DoodadOilFire::ResetDeltaTime,
               RpcRule::HostOnly);
}
