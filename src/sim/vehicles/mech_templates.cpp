// The walking mech: the turn sprite on its own object (hidden but while it
// turns), the rig beside it with its listener, its brain, and the shoulder
// platform with the rocket battery (the main weapon, four holes behind two
// flaps), the grenade hole and the two chain guns, every part facing right.

#include "vehicles/mech_templates.hpp"

#include "ai/goliath_mech_ai.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/theme_templates.hpp"
#include "vehicles/mech.hpp"
#include "vehicles/mech_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace vehicle_templates {

namespace {

using engine::GameObject;

// Its parts are anchored at their middles, but for the hull.
engine::SpriteSM* Sprite(GameObject& go, const char* sheet, const char* cell) {
    // The qualified name is needed: inside this inner namespace, plain Sprite would find only this
    // three-argument helper.
    return vehicle_templates::Sprite(go, sheet, cell, engine::SpriteAnchor::MiddleCenter);
}

// W needs health, mech and tank members, and the last two point at the same mech. The position is
// relative to the platform, so the weapon moves with it.
template <class W>
W& Weapon(GameObject& platform, Mech& mech, const char* name, const char* cell, engine::Vector3 at,
          int health) {
    auto& go = platform.CreateChild(name);
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    go.transform().SetLocalPosition(at);
    Sprite(go, "mech_weapons", cell);
    auto& w = go.AddComponent<W>();
    w.health = health;
    w.mech = &mech;
    w.tank = &mech;
    return w;
}

}  // namespace

// The caller's function chooses the body type. It must add a Mech, or a type derived from it, to
// this same object, because the brain and the weapons are linked to the reference it returns.
void MakeMechAs(GameObject& go, Mech& (*addBody)(GameObject&)) {
    go.SetLayer(engine::LayerMask::NameToLayer("Units"));
    Sprite(go, "mech", "mech_turn", engine::SpriteAnchor::LowerCenter);
    Mech& mech = addBody(go);
    mech.health = 100;
    auto& brain = go.AddComponent<GoliathMechAI>();
    brain.sightRangeX = 320;
    brain.sightRangeY = 96;
    brain.sightDelay = 0.5f;
    brain.attackTime = 0.0334f;
    brain.tank = &mech;
    brain.mech = &mech;

    auto& rig = go.CreateChild("Rig");
    Sprite(rig, "mech", "mech_rig", engine::SpriteAnchor::LowerCenter);
    auto& clips = rig.AddComponent<MechRig>();
    // Has to sit on the rig's own object: MechRig and the listener find each other with
    // GetComponent there.
    rig.AddComponent<MechAnimationListener>().mech = &mech;
    mech.mechAnimation = &clips;

    auto& platform = go.CreateChild("Shoulders");
    // A child of the mech, so it is mirrored with the weapons when the mech's horizontal scale
    // changes sign.
    platform.transform().SetLocalPosition({0.0f, 44.0f, -0.1f});
    mech.shoulderPlatformTransform = &platform.transform();

    auto& battery = Weapon<MechRocketBattery>(platform, mech, "Rocket Battery", "mech_rockets",
                                              {-10, 2, 0}, 60);
    for (int i = 0; i < 4; ++i) {
        auto& hole = battery.gameObject().CreateChild("Rocket Hole");
        // Integer division makes two rows of two: holes 0 and 1 at (2, -3) and (8, -3), holes 2
        // and 3 at (2, 5) and (8, 5). They join rocketHoles in that order.
        hole.transform().SetLocalPosition({2.0f + 6.0f * (i % 2), -3.0f + 8.0f * (i / 2), -0.05f});
        Sprite(hole, "mech_weapons", "mech_flash");
        if (auto* s = hole.GetComponent<engine::SpriteSM>())
            s->SetLowerLeftPixel(s->lowerLeftPixel());
        battery.rocketHoles.push_back(&hole.AddComponent<TankRocketHole>());
    }
    // The sign of the offset also selects the field: -4 fills flap1 and 4 fills flap2.
    for (float fy : {-4.0f, 4.0f}) {
        auto& flap = battery.gameObject().CreateChild("Flap");
        flap.transform().SetLocalPosition({0.0f, fy, -0.06f});
        engine::SpriteSM* s = Sprite(flap, "mech_weapons", "mech_flap");
        (fy < 0.0f ? battery.flap1 : battery.flap2) = s;
    }
    mech.weapon = &battery;
    mech.grenadeHatch =
        &Weapon<MechGrenadeHole>(platform, mech, "Grenade Hole", "mech_hatch", {4, 10, 0}, 30);
    // The two chain guns differ only in depth and height: with the platform at 44, they sit 38 and
    // 28 above the mech's origin.
    mech.chainGun1 =
        &Weapon<MechChainGun>(platform, mech, "Chain Gun 1", "mech_chaingun", {16, -6, -0.02f}, 30);
    mech.chainGun2 = &Weapon<MechChainGun>(platform, mech, "Chain Gun 2", "mech_chaingun",
                                           {16, -16, -0.03f}, 30);
}

void RegisterMech(engine::Engine& e) {
    e.RegisterTemplate(kWalkingMech, [](GameObject& go) {
        // The inner lambda captures nothing, which is what lets it convert to the plain function
        // pointer MakeMechAs takes.
        MakeMechAs(go, [](GameObject& body) -> Mech& { return body.AddComponent<Mech>(); });
    });
}

}  // namespace vehicle_templates
