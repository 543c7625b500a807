// The motorbikes: the bike's body (two rolling cells and the wreck), its
// brain, the holder of its colliders, its engine's loop and its riders, each
// a sprite of its own on the bike, every part facing left.

#include "vehicles/motor_bike_templates.hpp"

#include "ai/motorbike_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/mook_motor_bike.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

constexpr const char* kSheet = "motorbikes";

engine::GameObject& Rider(GameObject& bike, const char* name, const char* cell, float localX,
                          float z) {
    auto& rider = bike.CreateChild(name);
    rider.transform().SetLocalPosition({localX, 5.0f, z});
    theme_templates::AddCellSprite(rider, kSheet, cell);
    if (auto* s = rider.GetComponent<engine::SpriteSM>())
        s->SetAnchor(engine::SpriteAnchor::LowerCenter);
    return rider;
}

// A bike with its driver; `nuclear` carries the bomb, else the passenger.
void Bike(GameObject& go, bool nuclear) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    theme_templates::AddCellSprite(go, kSheet, "motorbike");
    if (auto* s = go.GetComponent<engine::SpriteSM>())
        s->SetAnchor(engine::SpriteAnchor::LowerCenter);
    auto& bike = go.AddComponent<MookMotorBike>();
    auto& brain = go.AddComponent<MookMotorBikePolyAI>();
    brain.sightRangeX = 200;
    brain.sightRangeY = 48;
    brain.sightDelay = 0.3f;
    auto& holder = go.CreateChild("Colliders");
    bike.colliders = &holder.transform();
    auto& audio = go.AddComponent<engine::AudioSource>();
    audio.SetSpatialBlend(1.0f);
    audio.SetVolume(0.4f);
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMinDistance(80.0f);
    audio.SetMaxDistance(320.0f);
    bike.engineAudio = &audio;
    bike.driverSprite = &Rider(go, "Driver", "bike_driver", -3.0f, -0.1f);
    if (nuclear)
        bike.nuclearBombSprite = &Rider(go, "Nuclear Bomb", "bike_bomb", 8.0f, -0.05f);
    else
        bike.suicideSprite = &Rider(go, "Passenger", "bike_passenger", 7.0f, -0.05f);
}

}  // namespace

const char* MotorBikeTemplate(int v) {
    switch (v) {
        case 9:
            return kMookMotorBike;
        case 10:
            return kMookMotorBikeNuclear;
        default:
            return nullptr;
    }
}

void RegisterMotorBikes(engine::Engine& e) {
    e.RegisterTemplate(kMookMotorBike, [](GameObject& go) { Bike(go, false); });
    e.RegisterTemplate(kMookMotorBikeNuclear, [](GameObject& go) { Bike(go, true); });
}

}  // namespace vehicle_templates
