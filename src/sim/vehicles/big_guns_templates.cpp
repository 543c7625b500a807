// The giant tank and the drill carrier, every part facing left. The giant tank
// is its hull (the big tank and its brain) with the massive gun on a child: the
// gun's two minigun barrels, its hatch with the captain under it, and leaves
// heaped over hull and gun. The drill carrier is its body with the drill bit on
// top and its tracks, and the audio source of its drilling.

#include "vehicles/big_guns_templates.hpp"

#include "ai/mammoth_tank_poly_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/big_tank.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/drill_carrier.hpp"
#include "vehicles/massive_gun.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

// The position is relative to `parent`, so a part hung on the turret or the hatch moves with it.
// With the default anchor that position is the foot of the sprite.
GameObject& Part(GameObject& parent, const char* name, engine::Vector3 at, const char* sheet,
                 const char* cell,
                 engine::SpriteAnchor anchor = engine::SpriteAnchor::LowerCenter) {
    auto& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(at);
    Sprite(go, sheet, cell, anchor);
    return go;
}

// The strip loops but does not start by itself, so the caller keeps the returned animator where
// the vehicle can reach it.
engine::SpriteAnimator& Strip(GameObject& go, int frames, float perSecond) {
    auto& a = go.AddComponent<engine::SpriteAnimator>();
    a.frames = frames;
    a.framesPerSecond = perSecond;
    a.loop = true;
    a.playOnStart = false;
    return a;
}

void RegisterMammothTank(engine::Engine& e) {
    // The builder holds the engine by reference because it looks up the leaf bits when it runs, so
    // the engine must outlive the template.
    e.RegisterTemplate(kMookMammothTank, [&e](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        Sprite(go, "big_tank", "big_tank_hull", engine::SpriteAnchor::LowerCenter);
        auto& tank = go.AddComponent<TankBig>();
        // This is the health against a single hero. TankBig::Start raises it by the heroes alive:
        // two make it 133, three make it 166.
        tank.health = 100;
        tank.spritePixelWidth = 128;
        tank.engineRollingClip = "big_tank_engine";
        auto& brain = go.AddComponent<MammothTankPolyAI>();
        brain.sightRangeX = 220;
        brain.sightRangeY = 120;
        brain.sightDelay = 0.6f;
        brain.attackTime = 3.0f;
        brain.tank = &tank;
        auto& turret = go.CreateChild("Weapon");
        turret.SetLayer(engine::LayerMask::NameToLayer("Units"));
        turret.transform().SetLocalPosition({-6.0f, 30.0f, -0.1f});
        Sprite(turret, "big_tank", "massive_gun", engine::SpriteAnchor::LowerCenter);
        auto& gun = turret.AddComponent<TankMassiveGun>();
        // The gun starts below the hull's 100, so TankBig::Damage lowers it only once the hull has
        // dropped under 60.
        gun.health = 60;
        gun.fireRate = 0.5f;
        gun.spritePixelWidth = 128;
        gun.tank = &tank;
        // Hull and gun point at each other. Without this side of the link TankBig::Damage finds no
        // weapon and leaves the gun's health alone.
        tank.weapon = &gun;
        // The barrels turn about their back end, the front one over the gun.
        auto& front = Part(turret, "Minigun Foreground", {-20.0f, 12.0f, -0.05f}, "big_tank_bits",
                           "minigun_front", engine::SpriteAnchor::MiddleRight);
        auto& back = Part(turret, "Minigun Background", {-16.0f, 16.0f, 0.05f}, "big_tank_bits",
                          "minigun_back", engine::SpriteAnchor::MiddleRight);
        gun.minigunForeground = &front.transform();
        gun.minigunBackground = &back.transform();
        auto& hatch = Part(turret, "Hatch", {14.0f, 22.0f, -0.05f}, "big_tank_bits", "big_hatch");
        gun.hatch = &hatch.AddComponent<TankHatch>();
        // Only the component is switched off. The hatch object stays active, so its sprite and the
        // captain below it remain in place.
        gun.hatch->SetEnabled(false);
        // The captain hangs from the hatch, so the offsets add up: 14 across, 22 + 2 = 24 up and
        // -0.05 + 0.02 = -0.03 deep within the turret, between the depths of the gun and the
        // hatch.
        auto& captain = Part(hatch, "Captain", {0.0f, 2.0f, 0.02f}, "big_tank_bits", "captain");
        gun.mookCaptain = &captain.AddComponent<MookCaptainCutscene>();
        gun.mookCaptain->hatchController = &gun;

        // The leaves heaped over hull and gun, highest falling first.
        auto& cover = go.CreateChild("Camouflage");
        cover.transform().SetLocalPosition({0.0f, 0.0f, -0.3f});
        int k = 0;
        // The rows hold 6, 5, 4 and 3 leaves, 18 in all, so the heap narrows towards the top.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6 - row; ++col) {
                // Each row starts 8 further right than the one below, which keeps the heap
                // centred: row 0 runs from -40 to 40 at height 8, row 3 from -16 to 16 at height
                // 50.
                const engine::Vector3 at{-40.0f + 16.0f * col + 8.0f * row, 8.0f + 14.0f * row,
                                         0.0f};
                auto& leaf = Part(cover, "Leaves", at, "blimp_bits",
                                  (k++ % 2) ? "camo_leaves_b" : "camo_leaves_a",
                                  engine::SpriteAnchor::MiddleCenter);
                leaf.transform().SetLocalScale({1.6f, 1.6f, 1.0f});
                // CamophlageHolder::Awake gathers leaves by their SpriteSM, so a leaf without one
                // would never be dropped in its turn.
                if (!leaf.GetComponent<engine::SpriteSM>()) leaf.AddComponent<engine::SpriteSM>();
            }
        auto& holder = cover.AddComponent<CamophlageHolder>();
        // The bits are fetched by template name while this builder runs, so their templates have
        // to be registered by then.
        holder.leafBit1 = e.Template(kLeafBit1).GetComponent<Shrapnel>();
        holder.leafBit2 = e.Template(kLeafBit2).GetComponent<Shrapnel>();
        // The gun is given the cover directly; unlike the covered fixed gun, this tank gets no
        // CamophlageRevealOnAlert to call Reveal.
        gun.camophlageHolder = &holder;
    });
}

void RegisterDrillCarrier(engine::Engine& e) {
    e.RegisterTemplate(kMookDrillCarrier, [](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        Sprite(go, "drill_carrier", "drill_carrier_body", engine::SpriteAnchor::LowerCenter);
        auto& carrier = go.AddComponent<DrillCarrier>();
        carrier.health = 40;
        carrier.mooksToSpawn = 8;
        carrier.mookTrooper = "Jungle Mook";
        carrier.spritePixelWidth = 64;
        auto& drill = Part(go, "Drill", {0.0f, 52.0f, -0.05f}, "drill_carrier", "drill_bit");
        // Two frames at 24 a second repeat the drill's cycle 12 times a second; the tracks, at 16,
        // repeat theirs 8 times.
        carrier.drillSprite = &Strip(drill, 2, 24.0f);
        auto& tracks = Part(go, "Tracks", {0.0f, 0.0f, -0.05f}, "drill_carrier", "drill_tracks");
        carrier.tracksSprite = &Strip(tracks, 2, 16.0f);
        auto& audio = go.AddComponent<engine::AudioSource>();
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.5f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(120.0f);
        audio.SetMaxDistance(400.0f);
        // The drilling sound must not begin when the carrier appears, so the carrier is handed the
        // source below to control it.
        audio.SetPlayOnAwake(false);
        carrier.audio = &audio;
    });
}

}  // namespace

// Vehicle and miniboss cells number their variations separately, so 4 means the drill carrier here
// and nothing in BigGunsMinibossTemplate.
const char* BigGunsVehicleTemplate(int v) {
    return v == 4 ? kMookDrillCarrier : nullptr;
}

const char* BigGunsMinibossTemplate(int v) {
    return v == 0 ? kMookMammothTank : nullptr;
}

void RegisterBigGuns(engine::Engine& e) {
    RegisterMammothTank(e);
    RegisterDrillCarrier(e);
}

}  // namespace vehicle_templates
