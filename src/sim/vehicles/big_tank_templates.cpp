// The big tanks with the ordinary turrets, every part facing left: the hull
// of the giant tank and a tank's turret on a child, drawn half as large again.

#include "vehicles/big_tank_templates.hpp"

#include "ai/tank_poly_ai.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

// The scale sits on the turret object, so it also stretches the offsets of the parts hung on it.
// Their positions are therefore given in the ordinary tank's measure.
constexpr float kTurretScale = 1.5f;

// The hull and its brain, with a turret of kind W and `weaponHealth` on the
// child "Weapon".
template <class W>
W& BigTank_(GameObject& go, int health, int weaponHealth, const char* weaponCell) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    Sprite(go, "big_tank", "big_tank_hull", engine::SpriteAnchor::LowerCenter);
    auto& tank = go.AddComponent<TankBig>();
    // Set before Start runs, which scales it by the heroes alive: 80 becomes 106 with two heroes
    // and 132 with three.
    tank.health = health;
    tank.spritePixelWidth = 128;
    tank.engineRollingClip = "big_tank_engine";
    tank.engineTurningClip = "big_tank_engine";
    auto& brain = go.AddComponent<TankPolyAI>();
    brain.sightRangeX = 280;
    brain.sightRangeY = 110;
    brain.sightDelay = 0.6f;
    brain.attackTime = 0.0334f;
    brain.tank = &tank;
    auto& turret = go.CreateChild("Weapon");
    turret.SetLayer(engine::LayerMask::NameToLayer("Units"));
    turret.transform().SetLocalPosition({-6.0f, 30.0f, -0.1f});
    // Depth keeps a scale of 1, so the small z offsets that layer the turret's parts are not
    // stretched.
    turret.transform().SetLocalScale({kTurretScale, kTurretScale, 1.0f});
    Sprite(turret, "ground_vehicles", weaponCell, engine::SpriteAnchor::LowerCenter);
    auto& weapon = turret.AddComponent<W>();
    weapon.health = weaponHealth;
    weapon.tank = &tank;
    // W must be a weapon the tank can point to, with `health` and `tank` of its own. The link lets
    // TankBig::Damage hold the turret to the hull's health.
    tank.weapon = &weapon;
    return weapon;
}

// Positions are relative to `parent`, which may be the turret or another bit, as with the muzzle
// flash on the barrel.
GameObject& Bit(GameObject& parent, const char* name, engine::Vector3 at, const char* cell,
                engine::SpriteAnchor anchor) {
    auto& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(at);
    Sprite(go, "ground_vehicles", cell, anchor);
    return go;
}

}  // namespace

const char* BigTankTemplate(int v) {
    // The numbers do not follow the order of registration below: 17 is the rocket battery and 19
    // the chaingun.
    switch (v) {
        case 16:
            return kBigTankCannon;
        case 17:
            return kBigTankRockets;
        case 18:
            return kBigTankMookLauncher;
        case 19:
            return kBigTankChaingun;
        default:
            return nullptr;
    }
}

void RegisterBigTanks(engine::Engine& e) {
    e.RegisterTemplate(kBigTankCannon, [](GameObject& go) {
        auto& cannon = BigTank_<TankCannon>(go, 80, 60, "tank_cannon");
        GameObject& turret = cannon.gameObject();
        auto& barrel = Bit(turret, "Barrel", {-4.0f, 6.0f, 0.05f}, "tank_barrel",
                           engine::SpriteAnchor::MiddleCenter);
        // The cannon keeps the barrel's transform, so the barrel has to be an object of its own
        // and not part of the turret's sprite.
        cannon.nozzle = &barrel.transform();
        cannon.nozzleLength = 30.0f;
        cannon.fireSpeed = 280.0f;
        auto& hatch = Bit(turret, "Hatch", {4.0f, 6.0f, -0.05f}, "tank_hatch",
                          engine::SpriteAnchor::LowerCenter);
        cannon.hatch = &hatch.AddComponent<TankHatch>();
        cannon.hatch->SetEnabled(false);
        // Hung on the barrel so that it follows the barrel's movement. With the barrel level it
        // sits at (-4 - 28) * 1.5 - 6 = -54 across and 6 * 1.5 + 30 = 39 up from the hull.
        auto& flash = Bit(barrel, "Muzzle Flash", {-28.0f, 0.0f, -0.05f}, "tank_flame",
                          engine::SpriteAnchor::MiddleCenter);
        cannon.nozzleHole = &flash.AddComponent<TankRocketHole>();
    });
    e.RegisterTemplate(kBigTankChaingun, [](GameObject& go) {
        auto& gun = BigTank_<TankChaingun>(go, 80, 60, "tank_chaingun");
        gun.fireOffsetX = 40.0f;
        gun.fireOffsetY = 9.0f;
    });
    e.RegisterTemplate(kBigTankRockets, [](GameObject& go) {
        auto& battery = BigTank_<TankrocketBattery>(go, 80, 60, "tank_rockets");
        for (int i = 0; i < 3; ++i) {
            // The holes stand at -8, 0 and 8, which the turret's scale spreads to 12 apart, and
            // enter the list from left to right.
            auto& hole = Bit(battery.gameObject(), "Rocket Hole", {-8.0f + 8.0f * i, 5.0f, -0.05f},
                             "tank_flame", engine::SpriteAnchor::MiddleCenter);
            battery.rocketHoles.push_back(&hole.AddComponent<TankRocketHole>());
        }
    });
    e.RegisterTemplate(kBigTankMookLauncher, [](GameObject& go) {
        // The launcher has no bits to attach, so the returned weapon is not needed. Hull and
        // turret each have 10 more health than the other three.
        BigTank_<TankMookLauncher>(go, 90, 70, "tank_launcher");
    });
}

}  // namespace vehicle_templates
