/*
 * Registers factories that build the helicopter, the heroes' truck and the arrival car, and offers
 * two sprite helpers for other vehicles' templates. Each factory puts the steering component on
 * the root object first, then adds children, sprites and colliders and hands the component
 * references to them. Sprites may be missing when there is no art, so code that needs one checks
 * for null, while the objects and colliders are made regardless.
 */
#include "vehicles/vehicle_templates.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/doodad_destroyable.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

constexpr const char* kGibs = kHelicopterGibs;

// Returns the animator so that the caller can keep it. With `playing` false the cells don't turn
// on their own, and whoever holds the animator has to start them.
engine::SpriteAnimator& Spin(GameObject& go, int frames, float perSecond, bool playing) {
    auto& spin = go.AddComponent<engine::SpriteAnimator>();
    spin.frames = frames;
    spin.framesPerSecond = perSecond;
    spin.loop = true;
    spin.playOnStart = playing;
    return spin;
}

// The helicopter's gib set: its holder and pieces are its look.
void RegisterGibs(engine::Engine& e) {
    // The gib name is shared, so registering a second helicopter under another name keeps the set
    // that is already there.
    if (e.HasTemplate(kGibs)) return;
    e.RegisterTemplate(kGibs, [](GameObject& go) { template_dressing::Dress(kGibs, go); });
}

}  // namespace

// The gib set is registered first because the factory looks it up by name to fill
// `helicopterGibs`.
void RegisterHelicopter(engine::Engine& e, const std::string& name) {
    RegisterGibs(e);
    e.RegisterTemplate(name, [](GameObject& go) {
        auto& heli = go.AddComponent<Helicopter>();
        // The body's bottom is the skids' level: the object's own height.
        auto& body = go.CreateChild("Body");
        body.transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
        theme_templates::AddCellSprite(body, "helicopter", "heli_body");
        // The body's animator is handed over stopped, unlike the rotors', which spin from the
        // start.
        heli.ani = &Spin(body, Helicopter::kBodyFrames, 15.0f, false);

        auto& top = go.CreateChild("Top Rotor");
        top.transform().SetLocalPosition({0.0f, 34.0f, -0.2f});
        theme_templates::AddCellSprite(top, "helicopter_parts", "heli_rotor");
        Spin(top, 2, 30.0f, true);
        heli.topRotor = &top;
        // The clean blades take cells 0 and 1 of the row, so the offset is two cell widths: with
        // cells 64 pixels wide, the bloody pair starts 128 pixels to the right. Without a sprite
        // the field keeps its default.
        if (auto* sprite = top.GetComponent<engine::SpriteSM>()) {
            // The bloody blades are the two cells after the clean ones.
            heli.bloodyRotorCell =
                sprite->lowerLeftPixel() + engine::Vector2{2.0f * sprite->pixelDimensions().x, 0};
        }

        auto& side = go.CreateChild("Side Rotor");
        side.transform().SetLocalPosition({-26.0f, 22.0f, -0.1f});
        theme_templates::AddCellSprite(side, "helicopter_parts", "heli_tail_rotor");
        Spin(side, 2, 30.0f, true);
        heli.sideRotor = &side;

        // The ladder hangs from its holder, from 16 below the point the
        // helicopter hovers over up to the helicopter; the holder swings under
        // the body as it turns.
        const float length = Helicopter::kHoverHeight + 16.0f;
        auto& holder = go.CreateChild("Ladder Holder");
        holder.transform().SetLocalPosition({6.0f, -1.0f, 0.0f});
        heli.ladderHolder = &holder.transform();
        // In two parts: a deathmatch fly-by shortens it by its end.
        constexpr float kEnd = 24.0f;
        // The two parts must add up to `length`. If the hover height were 100, `length` would be
        // 116 and `upper` 92: the ladder is centred at -45 and runs from 1 to -91 in the holder,
        // and the end carries on to -115. The holder sits at -1, so the whole spans 0 to -116 from
        // the helicopter.
        const float upper = length - kEnd;
        auto& ladder = holder.CreateChild("Ladder");
        ladder.transform().SetLocalPosition({0.0f, 1.0f - upper / 2.0f, 0.0f});
        theme_templates::AddSprite(ladder, {"terrain", "ladder"});
        // Dividing by 16 treats the ladder cell as 16 units tall, so a change of art size must
        // change both scales.
        ladder.transform().SetLocalScale({0.5f, upper / 16.0f, 1.0f});
        auto& end = holder.CreateChild("Ladder End");
        end.transform().SetLocalPosition({0.0f, 1.0f - upper - kEnd / 2.0f, 0.0f});
        theme_templates::AddSprite(end, {"terrain", "ladder"});
        end.transform().SetLocalScale({0.5f, kEnd / 16.0f, 1.0f});
        heli.lowestLadderPart = &end;
        heli.secondLowestLadderPart = &ladder;

        // What heroes touch to board: a child of the helicopter itself.
        auto& trigger = go.CreateChild("Ladder Trigger");
        trigger.SetLayer(engine::LayerMask::NameToLayer("Finish"));
        // Centred half the length down, the box covers the same height as both ladder parts. It
        // keeps its full length and place even when the holder swings or the ladder is shortened.
        trigger.transform().SetLocalPosition({6.0f, -length / 2.0f, 0.0f});
        auto& box = trigger.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({16.0f, length, 32.0f});
        heli.ladderVictoryCollider = &box;

        // Switching off the holder takes both ladder parts with it, as they are its children.
        heli.disableObjectsOnDeath = {&top, &side, &holder};
        heli.helicopterGibs = template_dressing::FirstPart(go.engine().Template(kGibs));
        // Nothing of it is there until it is called.
        for (GameObject* part : {&body, &top, &side, &holder, &trigger}) part->SetActive(false);
    });
}

void RegisterHeroTransport(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](GameObject& go) {
        auto& truck = go.AddComponent<HeroTransport>();
        // Its wheels rest on the object's height, its middle over x.
        theme_templates::AddCellSprite(go, "truck", "truck_clean");
        if (auto* sprite = go.GetComponent<engine::SpriteSM>()) {
            sprite->SetOffset({0.0f, 27.0f, 0.0f});
            truck.sprite = sprite;
        }
        // Each pair holds the address of a field in the truck and the drip's position, so the loop
        // can fill both fields. The drips share one name, which leaves these references as the way
        // to tell them apart.
        for (auto [drip, at] : {std::pair{&truck.bloodDrip1, engine::Vector3{27, 4, -0.1f}},
                                std::pair{&truck.bloodDrip2, engine::Vector3{22, 2, -0.1f}}}) {
            auto& d = go.CreateChild("Blood Drip");
            d.transform().SetLocalPosition(at);
            theme_templates::AddCellSprite(d, "truck", "truck_drip");
            d.SetActive(false);
            *drip = &d;
        }
        auto& audio = go.AddComponent<engine::AudioSource>();
        // A blend of 1 makes the sound fully positional.
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.5f);
    });
}

void RegisterArrivalCar(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& car = go.AddComponent<DoodadDestroyable>();
        car.health = 12;
        car.createmetalParticlesOnDeath = true;
        car.createGlassFragmentsOnDeath = true;
        car.destroyOnDeath = true;
        car.soundHolder = "Metal";
        // The same 48 as the collider's width below; keep the two in step.
        car.width = 48.0f;
        go.AddComponent<engine::BoxCollider>().SetSize({48.0f, 20.0f, 16.0f});
        theme_templates::AddCellSprite(go, "truck", "nyvette_car");
        if (auto* sprite = go.GetComponent<engine::SpriteSM>()) {
            sprite->SetOffset({0.0f, 22.0f, 0.0f});
            car.sprite = sprite;
        }
    });
}

engine::SpriteSM* Sprite(engine::GameObject& go, const char* sheet, const char* cell,
                         engine::SpriteAnchor anchor) {
    theme_templates::AddCellSprite(go, sheet, cell);
    auto* s = go.GetComponent<engine::SpriteSM>();
    // The anchor can only be set once the cell has made the sprite, and null is passed on to the
    // caller.
    if (s) s->SetAnchor(anchor);
    return s;
}

// Overloads the file's own four-argument helper, which is why that one's `playing` has no default:
// with one, a three-argument call in this file would be ambiguous.
void Spin(engine::GameObject& go, int frames, float perSecond) {
    auto& spin = go.AddComponent<engine::SpriteAnimator>();
    spin.frames = frames;
    spin.framesPerSecond = perSecond;
    spin.loop = true;
    spin.playOnStart = true;
}

}  // namespace vehicle_templates
