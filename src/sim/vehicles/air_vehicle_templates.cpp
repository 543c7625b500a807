// The enemy's aircraft, drawn from the generated "air_vehicles" sheet, every
// part facing left: the troop helicopter (its body, two rotors, the bomb rack
// under it and the door its soldiers drop from).

#include "ai/mookopter_poly_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/kopter_bomb.hpp"
#include "vehicles/kopter_dropper.hpp"
#include "vehicles/mookopter.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

constexpr const char* kSheet = "air_vehicles";

// Fixes the sheet for this file's parts. The qualified call is needed because this overload hides
// the outer one of the same name.
void Sprite(GameObject& go, const char* cell, engine::SpriteAnchor anchor) {
    vehicle_templates::Sprite(go, kSheet, cell, anchor);
}

// The body is the root object and the other parts are its children, so they move with it. The
// vehicle is handed pointers to the parts as they are made.
void RegisterMookopter(engine::Engine& e) {
    e.RegisterTemplate(kMookopter, [](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        Sprite(go, "kopter_body", engine::SpriteAnchor::LowerCenter);
        auto& kopter = go.AddComponent<Mookopter>();
        kopter.health = 30;
        kopter.tankSpeed = 80.0f;
        kopter.bombProjectile = air_templates::kKopterBomb;
        kopter.bombProjectileBackground = air_templates::kKopterBombBack;
        auto& brain = go.AddComponent<MookopterPolyAI>();
        brain.sightRangeX = 280;
        brain.sightRangeY = 220;
        brain.sightDelay = 0.6f;
        brain.attackTime = 0.0334f;
        brain.tank = &kopter;
        // Its rotor's loop, started once it flies.
        auto& audio = go.AddComponent<engine::AudioSource>();
        // Positional sound with a linear falloff between 120 and 360 from the source.
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.45f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(120.0f);
        audio.SetMaxDistance(360.0f);
        kopter.engineAudio = &audio;

        auto& top = go.CreateChild("Main Rotor");
        // Each offset is relative to the body, and the differing depths keep overlapping sprites
        // in a fixed order. As the craft faces left, the tail rotor's offset is to the right, at x
        // 27.
        top.transform().SetLocalPosition({2.0f, 33.0f, -0.2f});
        Sprite(top, "kopter_rotor", engine::SpriteAnchor::MiddleCenter);
        Spin(top, 2, 30.0f);
        kopter.rotorMain = &top;
        auto& tail = go.CreateChild("Tail Rotor");
        tail.transform().SetLocalPosition({27.0f, 22.0f, -0.1f});
        Sprite(tail, "kopter_tail_rotor", engine::SpriteAnchor::MiddleCenter);
        Spin(tail, 2, 30.0f);
        kopter.rotorSide = &tail;
        auto& rack = go.CreateChild("Bomb Rack");
        rack.transform().SetLocalPosition({0.0f, 1.0f, -0.05f});
        Sprite(rack, "kopter_rack", engine::SpriteAnchor::MiddleCenter);
        // Taken after Sprite has set up the rack, since the vehicle keeps the rack's sprite here,
        // not its object as with the rotors.
        kopter.missiles = rack.GetComponent<engine::SpriteSM>();

        // The door the soldiers drop from: the weapon, with health of its own.
        auto& door = go.CreateChild("Weapon");
        // The door is put on the same layer as the body; the rotors and the rack are given none
        // here.
        door.SetLayer(engine::LayerMask::NameToLayer("Units"));
        door.transform().SetLocalPosition({-2.0f, 6.0f, -0.1f});
        Sprite(door, "kopter_door", engine::SpriteAnchor::LowerCenter);
        auto& dropper = door.AddComponent<KopterMookDropper>();
        dropper.health = 30;
        // Linked both ways: the dropper knows its vehicle, and the vehicle reaches the dropper as
        // its weapon.
        dropper.tank = &kopter;
        kopter.weapon = &dropper;
    });
}

}  // namespace

// Only 3 names an aircraft. Other values give null, which the caller has to check before using the
// name.
const char* AirVehicleTemplate(int v) {
    return v == 3 ? kMookopter : nullptr;
}

// The entry point for other files, as the registration itself is private to this one. It has to
// run before kMookopter can be created by name.
void RegisterAirVehicles(engine::Engine& e) {
    RegisterMookopter(e);
}

}  // namespace vehicle_templates
