// The airship and the fixed guns, every part facing left: the airship is its
// frame (the vehicle and its brain) with the balloon, its burning twin, the
// gondola's back and front halves, sandbags hung along the gondola and the
// balloon's pieces kept hidden until it blows up; the gun is its sandbagged
// base with the gunner and a mounted chaingun, and the covered gun carries a
// cover of leaves that falls once its brain is alerted.

#include "vehicles/blimp_templates.hpp"

#include "ai/blimp_ai.hpp"
#include "ai/gun_placement_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "projectiles/shrapnel.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/camophlage_holder.hpp"
#include "vehicles/mook_blimp.hpp"
#include "vehicles/mook_gunplacement.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

GameObject& Part(GameObject& parent, const char* name, engine::Vector3 at, const char* sheet,
                 const char* cell,
                 engine::SpriteAnchor anchor = engine::SpriteAnchor::LowerCenter) {
    auto& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(at);
    Sprite(go, sheet, cell, anchor);
    return go;
}

void Bits(engine::Engine& e, const char* name, const char* cell, float size, float life) {
    e.RegisterTemplate(name, [cell, size, life](GameObject& go) {
        auto& bit = go.AddComponent<Shrapnel>();
        bit.size = size;
        bit.lifeM = life;
        bit.bounceM = 0.2f;
        bit.seeSawFalling = true;
        bit.gravityM = 0.5f;
        bit.RandomizeSeed = true;
        Sprite(go, "blimp_bits", cell, engine::SpriteAnchor::MiddleCenter);
    });
}

Shrapnel* BitOf(engine::Engine& e, const char* name) {
    return e.Template(name).GetComponent<Shrapnel>();
}

void RegisterBlimp(engine::Engine& e) {
    e.RegisterTemplate(kMookBlimp, [&e](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        // The frame: rigging, engines and the gondola's floor, on the sheet's
        // last row (alive, shot down, blown up).
        Sprite(go, "blimp", "blimp_frame", engine::SpriteAnchor::LowerCenter);
        auto& blimp = go.AddComponent<MookBlimp>();
        blimp.health = 40;
        auto& brain = go.AddComponent<MookBlimpAI>();
        brain.sightRangeX = 200;
        brain.sightRangeY = 400;
        brain.attackTime = 1.6f;
        brain.tank = &blimp;
        auto& audio = go.AddComponent<engine::AudioSource>();
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.4f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(120.0f);
        audio.SetMaxDistance(400.0f);
        blimp.engineAudio = &audio;
        blimp.clothPieceShrapnel1 = BitOf(e, kBlimpCloth1);
        blimp.clothPieceShrapnel2 = BitOf(e, kBlimpCloth2);

        auto& back = Part(go, "Gondola Back", {0.0f, 0.0f, 0.1f}, "blimp", "blimp_gondola_back");
        blimp.backgroundSpriteRenderer = back.GetComponent<engine::SpriteSM>();
        auto& pristine = go.CreateChild("Balloon");
        auto& balloon =
            Part(pristine, "Balloon Sprite", {0.0f, 16.0f, 0.05f}, "blimp", "blimp_balloon");
        blimp.balloonSpriteRenderer = balloon.GetComponent<engine::SpriteSM>();
        blimp.balloonPristine = &pristine;
        auto& burning =
            Part(go, "Balloon Burning", {0.0f, 16.0f, 0.05f}, "blimp", "blimp_balloon_burning");
        burning.SetActive(false);
        blimp.balloonBurning = &burning;
        auto& front =
            Part(go, "Gondola Front", {0.0f, 0.0f, -0.1f}, "blimp", "blimp_gondola_front");
        blimp.foregroundSpriteRenderer = front.GetComponent<engine::SpriteSM>();
        blimp.disableOnDestroy = {&back, &front};

        auto& launch = go.CreateChild("Mook Launch");
        launch.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
        blimp.mookLaunchPos = &launch.transform();

        // Sandbags hung along the gondola's sides.
        for (float sx : {-40.0f, -28.0f, 28.0f, 40.0f}) {
            auto& bag = Part(go, "Sandbag", {sx, -4.0f, -0.15f}, "blimp_bits", "blimp_sandbag",
                             engine::SpriteAnchor::MiddleCenter);
            bag.AddComponent<BlimpFallingPiece>().SetEnabled(false);
            blimp.sandBagDoodads.emplace_back(&bag);
        }
        // The balloon's pieces, left on the ground once it blows up.
        const engine::Vector3 pieces[] = {
            {-36.0f, 30.0f, 0.0f}, {0.0f, 40.0f, 0.0f}, {34.0f, 28.0f, 0.0f}};
        const char* cells[] = {"blimp_gib_1", "blimp_gib_2", "blimp_gib_3"};
        for (int i = 0; i < 3; ++i) {
            auto& gib = Part(go, "Balloon Piece", pieces[i], "blimp_bits", cells[i],
                             engine::SpriteAnchor::LowerCenter);
            gib.AddComponent<BlimpFallingPiece>().xI = 0.5f * pieces[i].x;
            gib.SetActive(false);
            blimp.balloonGibs.emplace_back(&gib);
        }
    });
}

// The sandbagged gun with its gunner and chaingun.
MookGunplacement& Gun(GameObject& go) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    Sprite(go, "gun_placement", "gun_base", engine::SpriteAnchor::LowerCenter);
    auto& gun = go.AddComponent<MookGunplacement>();
    gun.health = 20;
    auto& brain = go.AddComponent<MookGunplacementAI>();
    brain.sightRangeX = 220;
    brain.sightRangeY = 40;
    brain.sightDelay = 0.4f;
    brain.delayBetweenFiring = 1.2f;
    brain.tank = &gun;
    auto& gunner = Part(go, "Gunner", {6.0f, 8.0f, 0.05f}, "gun_placement", "gun_gunner");
    gun.driverSprite = &gunner;
    auto& mount = go.CreateChild("Weapon");
    mount.SetLayer(engine::LayerMask::NameToLayer("Units"));
    mount.transform().SetLocalPosition({-4.0f, 12.0f, -0.05f});
    Sprite(mount, "gun_placement", "gun_barrel", engine::SpriteAnchor::LowerCenter);
    auto& chaingun = mount.AddComponent<TankChaingun>();
    chaingun.health = 20;
    chaingun.fireOffsetX = 22.0f;
    chaingun.fireOffsetY = 6.0f;
    chaingun.attackClip = "gun_placement_shot";
    chaingun.tank = &gun;
    gun.weapon = &chaingun;
    return gun;
}

void RegisterGuns(engine::Engine& e) {
    e.RegisterTemplate(kMookGunplacement, [](GameObject& go) { Gun(go); });
    e.RegisterTemplate(kMookGunplacementCamouflaged, [&e](GameObject& go) {
        Gun(go);
        // The cover: leaves heaped over gun and gunner, highest falling first.
        auto& cover = go.CreateChild("Camouflage");
        cover.transform().SetLocalPosition({0.0f, 0.0f, -0.3f});
        const engine::Vector3 leaves[] = {
            {-18.0f, 6.0f, 0.0f},  {-6.0f, 6.0f, 0.0f}, {6.0f, 6.0f, 0.0f},   {18.0f, 6.0f, 0.0f},
            {-12.0f, 16.0f, 0.0f}, {0.0f, 16.0f, 0.0f}, {12.0f, 16.0f, 0.0f}, {-6.0f, 25.0f, 0.0f},
            {6.0f, 25.0f, 0.0f},   {0.0f, 32.0f, 0.0f},
        };
        int k = 0;
        for (const engine::Vector3& at : leaves) {
            auto& leaf = Part(cover, "Leaves", at, "blimp_bits",
                              (k++ % 2) ? "camo_leaves_b" : "camo_leaves_a",
                              engine::SpriteAnchor::MiddleCenter);
            // A leaf is a sprite even where nothing is drawn (headless), so the
            // cover falls alike everywhere.
            if (!leaf.GetComponent<engine::SpriteSM>()) leaf.AddComponent<engine::SpriteSM>();
        }
        auto& holder = cover.AddComponent<CamophlageHolder>();
        holder.leafBit1 = BitOf(e, kLeafBit1);
        holder.leafBit2 = BitOf(e, kLeafBit2);
        go.AddComponent<CamophlageRevealOnAlert>().cover = &holder;
    });
}

}  // namespace

const char* BlimpOrGunTemplate(int v) {
    switch (v) {
        case 7:
            return kMookBlimp;
        case 13:
            return kMookGunplacement;
        case 14:
            return kMookGunplacementCamouflaged;
        default:
            return nullptr;
    }
}

void RegisterBlimpAndGuns(engine::Engine& e) {
    Bits(e, kBlimpCloth1, "blimp_cloth_1", 3.0f, 1.2f);
    Bits(e, kBlimpCloth2, "blimp_cloth_2", 3.0f, 1.4f);
    // The leaf bits are drawn in the cover's green.
    Bits(e, kLeafBit1, "camo_bit_1", 2.0f, 1.0f);
    Bits(e, kLeafBit2, "camo_bit_2", 2.0f, 1.1f);
    RegisterBlimp(e);
    RegisterGuns(e);
}

}  // namespace vehicle_templates
