// The enemy's ground vehicles: a tank is its hull (the vehicle and its brain)
// with one weapon on a child, each drawn from a row of the "ground_vehicles"
// sheet, every part facing left.

#include "ai/mook_artillery_truck_poly_ai.hpp"
#include "ai/mook_dump_truck_ai.hpp"
#include "ai/mook_truck_poly_ai.hpp"
#include "ai/tank_poly_ai.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"
#include "vehicles/mook_artillery_truck.hpp"
#include "vehicles/mook_dump_truck.hpp"
#include "vehicles/mook_truck.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

constexpr const char* kSheet = "ground_vehicles";

// A sprite of a cell of the sheet, its bottom at the object.
void Sprite(GameObject& go, const char* cell, engine::SpriteAnchor anchor) {
    vehicle_templates::Sprite(go, kSheet, cell, anchor);
}

// The hull and its brain: a tank of `health` with a weapon of `weaponHealth`.
template <class W>
W& Tank_(GameObject& go, int health, int weaponHealth, const char* weaponCell) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    Sprite(go, "tank_hull", engine::SpriteAnchor::LowerCenter);
    auto& tank = go.AddComponent<Tank>();
    tank.health = health;
    auto& brain = go.AddComponent<TankPolyAI>();
    brain.sightRangeX = 260;
    brain.sightRangeY = 96;
    brain.sightDelay = 0.6f;
    brain.attackTime = 0.0334f;
    brain.tank = &tank;
    // Its roof, a thin plate over the turret: units stand on it and ride
    // along (the character's parenting). Its own rays pass under it and over
    // it, and its shots leave the barrel clear of it.
    auto& roof = go.CreateChild("Roof");
    roof.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
    roof.transform().SetLocalPosition({0.0f, 26.0f, 0.0f});
    roof.AddComponent<engine::BoxCollider>().SetSize({24.0f, 2.0f, 16.0f});
    // The weapon sits on the hull, its own base at the hull's top.
    auto& turret = go.CreateChild("Weapon");
    turret.SetLayer(engine::LayerMask::NameToLayer("Units"));
    turret.transform().SetLocalPosition({0.0f, 14.0f, -0.1f});
    Sprite(turret, weaponCell, engine::SpriteAnchor::LowerCenter);
    auto& weapon = turret.AddComponent<W>();
    weapon.health = weaponHealth;
    weapon.tank = &tank;
    tank.weapon = &weapon;
    return weapon;
}

// A truck on the "trucks" sheet: its body (cell `cell`), its brain, and the
// holder of its roof, on which units stand and ride.
template <class T, class Brain = MookTruckPolyAI>
T& Truck_(GameObject& go, const char* cell, int health, int load) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    theme_templates::AddCellSprite(go, "trucks", cell);
    if (auto* s = go.GetComponent<engine::SpriteSM>())
        s->SetAnchor(engine::SpriteAnchor::LowerCenter);
    auto& truck = go.AddComponent<T>();
    truck.health = health;
    truck.mooksToSpawn = load;
    auto& brain = go.AddComponent<Brain>();
    brain.sightRangeX = 200;
    brain.sightRangeY = 48;
    brain.sightDelay = 0.6f;
    auto& holder = go.CreateChild("Colliders");
    truck.colliders = &holder.transform();
    auto& roof = holder.CreateChild("Roof");
    roof.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
    roof.transform().SetLocalPosition({0.0f, 30.0f, 0.0f});
    roof.AddComponent<engine::BoxCollider>().SetSize({40.0f, 2.0f, 16.0f});
    truck.engineRollingClip = "truck_engine";
    truck.engineTurningClip = "truck_engine";
    truck.engineSettleClip = "truck_settle";
    return truck;
}

}  // namespace

const char* GroundVehicleTemplate(int v) {
    switch (v) {
        case 0:
            return kTankRockets;
        case 1:
            return kTankMookLauncher;
        case 2:
            return kMookTruck;
        case 5:
            return kMookArtilleryTruck;
        case 8:
            return kTankCannon;
        case 11:
            return kMookDumpTruck;
        case 15:
            return kMookAPC;
        // The chaingun tank, which the theme's vehicles leave out, has a cell
        // of its own past the big tanks'.
        case 20:
            return kTankChaingun;
        default:
            return nullptr;
    }
}

void RegisterGroundVehicles(engine::Engine& e) {
    e.RegisterTemplate(kTankCannon, [](GameObject& go) {
        auto& cannon = Tank_<TankCannon>(go, 40, 30, "tank_cannon");
        GameObject& turret = cannon.gameObject();
        auto& barrel = turret.CreateChild("Barrel");
        barrel.transform().SetLocalPosition({-4.0f, 6.0f, 0.05f});
        Sprite(barrel, "tank_barrel", engine::SpriteAnchor::MiddleCenter);
        cannon.nozzle = &barrel.transform();
        cannon.nozzleLength = 20.0f;
        cannon.fireSpeed = 260.0f;
        auto& hatch = turret.CreateChild("Hatch");
        hatch.transform().SetLocalPosition({4.0f, 6.0f, -0.05f});
        Sprite(hatch, "tank_hatch", engine::SpriteAnchor::LowerCenter);
        cannon.hatch = &hatch.AddComponent<TankHatch>();
        cannon.hatch->SetEnabled(false);
        auto& flash = barrel.CreateChild("Muzzle Flash");
        flash.transform().SetLocalPosition({-28.0f, 0.0f, -0.05f});
        Sprite(flash, "tank_flame", engine::SpriteAnchor::MiddleCenter);
        cannon.nozzleHole = &flash.AddComponent<TankRocketHole>();
    });
    e.RegisterTemplate(kTankChaingun, [](GameObject& go) {
        auto& gun = Tank_<TankChaingun>(go, 40, 30, "tank_chaingun");
        gun.fireOffsetX = 27.0f;
        gun.fireOffsetY = 6.0f;
    });
    e.RegisterTemplate(kTankRockets, [](GameObject& go) {
        auto& battery = Tank_<TankrocketBattery>(go, 40, 30, "tank_rockets");
        for (int i = 0; i < 3; ++i) {
            auto& hole = battery.gameObject().CreateChild("Rocket Hole");
            hole.transform().SetLocalPosition({-8.0f + 8.0f * i, 5.0f, -0.05f});
            Sprite(hole, "tank_flame", engine::SpriteAnchor::MiddleCenter);
            battery.rocketHoles.push_back(&hole.AddComponent<TankRocketHole>());
        }
    });
    e.RegisterTemplate(kTankMookLauncher, [](GameObject& go) {
        Tank_<TankMookLauncher>(go, 50, 35, "tank_launcher");
    });
    e.RegisterTemplate(kMookTruck,
                       [](GameObject& go) { Truck_<MookTruck>(go, "troop_truck", 30, 6); });
    e.RegisterTemplate(kMookAPC, [](GameObject& go) {
        auto& apc = Truck_<MookAPC>(go, "apc", 45, 5);
        // The open door's panel, drawn in front of the soldiers leaving.
        auto& panel = go.CreateChild("In Front Panel");
        panel.transform().SetLocalPosition({10.0f, 0.0f, -0.1f});
        theme_templates::AddCellSprite(panel, "trucks", "apc_panel");
        if (auto* s = panel.GetComponent<engine::SpriteSM>())
            s->SetAnchor(engine::SpriteAnchor::LowerCenter);
        apc.inFrontPanel = &panel;
        // Three bikes parked inside, behind the hull, the first at its front.
        for (int i = 0; i < 3; ++i)
            apc.motorBikeDummy.push_back({-14.0f + 14.0f * i, 3.0f, 0.05f + 0.01f * i});
    });
    e.RegisterTemplate(kMookArtilleryTruck, [](GameObject& go) {
        auto& truck =
            Truck_<MookArtilleryTruck, MookArtilleryTruckPolyAI>(go, "artillery_truck", 35, 0);
        // It shells from afar: it sees further than it drives.
        auto* brain = go.GetComponent<MookArtilleryTruckPolyAI>();
        brain->sightRangeX = 360;
        brain->sightRangeY = 160;
        auto& gun = go.CreateChild("Gun");
        gun.transform().SetLocalPosition({8.0f, 8.0f, -0.05f});
        theme_templates::AddCellSprite(gun, "trucks", "artillery_gun");
        if (auto* s = gun.GetComponent<engine::SpriteSM>())
            s->SetAnchor(engine::SpriteAnchor::LowerCenter);
        truck.gun = &gun;
    });
    e.RegisterTemplate(kMookDumpTruck, [](GameObject& go) {
        auto& truck = Truck_<MookDumpTruck, MookDumpTruckAI>(go, "dump_truck", 40, 9);
        // The drill at the cab's front, a unit of its own.
        auto& drill = go.CreateChild("Digger");
        drill.SetLayer(engine::LayerMask::NameToLayer("Units"));
        drill.transform().SetLocalPosition({-30.0f, 2.0f, -0.05f});
        theme_templates::AddCellSprite(drill, "trucks", "dump_drill");
        if (auto* s = drill.GetComponent<engine::SpriteSM>())
            s->SetAnchor(engine::SpriteAnchor::LowerCenter);
        auto& digger = drill.AddComponent<MookVehicleDigger>();
        digger.damageOffset = {-6.0f, 10.0f, 0.0f};
        digger.vehicle = &truck;
        truck.digger = &digger;
    });
}

}  // namespace vehicle_templates
