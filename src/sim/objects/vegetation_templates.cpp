// The jungle's plants as level objects: grass on the ground, vines under a
// block, and a broad-leaved tree whose trunk bends and whose crown wobbles, with
// places among its leaves where coconuts may hang.

#include "engine/render/sprite_sm.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/props.hpp"
#include "objects/vegetation.hpp"
#include "terrain/theme_templates.hpp"

namespace {

// The leaning part of a plant: a child standing at the plant's foot (or hung
// from its top) that carries the picture.
engine::GameObject& Blades(engine::GameObject& go, const char* cell, bool hanging,
                           const char* sheet = "plants") {
    auto& blades = go.CreateChild("Blades");
    blades.transform().SetLocalPosition({0.0f, hanging ? 8.0f : -8.0f, 0.0f});
    auto& wobble = blades.AddComponent<WobbleSprite>();
    wobble.width = 16.0f;
    wobble.height = 16.0f;
    theme_templates::AddSprite(blades, {sheet, cell}, true);
    if (auto* s = blades.GetComponent<engine::SpriteSM>()) {
        s->SetAnchor(hanging ? engine::SpriteAnchor::UpperCenter
                             : engine::SpriteAnchor::LowerCenter);
        s->SetOffset({0, 0, 0});
    }
    return blades;
}

template <class G>
G& Plant(engine::GameObject& go, const char* cell, bool hanging, const char* sheet) {
    auto& grass = go.AddComponent<G>();
    // Intact, damaged and destroyed pictures lie three cells apart (each with
    // its left end, middle and right end).
    grass.damageOffsetWidth = 48.0f;
    grass.width = 16.0f;
    grass.height = 12.0f;
    grass.soundHolder = "Grass";
    Blades(go, cell, hanging, sheet);
    return grass;
}

template <class G>
void PlantTemplate(engine::Engine& e, const std::string& name, const char* cell, bool hanging,
                   const char* sheet = "plants") {
    e.RegisterTemplate(name, [cell, hanging, sheet](engine::GameObject& go) {
        Plant<G>(go, cell, hanging, sheet);
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("Jungle Grass", [](engine::Engine& e, const std::string& name) {
    PlantTemplate<DoodadGrass>(e, name, "grass", false);
});

KAVOX_LEVEL_OBJECT("Jungle Hanging Vines", [](engine::Engine& e, const std::string& name) {
    PlantTemplate<DoodadHangingVines>(e, name, "vines", true);
});

// A tuft of alien fronds on the ground: grass to a shot, but a hero brushing
// through it makes it curl shut, and the aliens around wake.
KAVOX_LEVEL_OBJECT("Alien Fronds", [](engine::Engine& e, const std::string& name) {
    PlantTemplate<DoodadAlienFronds>(e, name, "fronds", false, "alien_fronds");
});

// Two tufts side by side that know each other: a hero brushing either makes
// both curl shut at once. The second stands one cell right; it leaves the first
// as it starts, to stand in the map on its own (a shot that fells one fells the
// other a moment later).
KAVOX_LEVEL_OBJECT("Alien Fronds Pair", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& first = Plant<DoodadAlienFronds>(go, "fronds", false, "alien_fronds");
        auto& beside = go.CreateChild("Linked Fronds");
        beside.transform().SetLocalPosition({16.0f, 0.0f, 0.0f});
        auto& second = Plant<DoodadAlienFronds>(beside, "fronds", false, "alien_fronds");
        second.unparentSelf = true;
        first.otherFronds = {&second};
        second.otherFronds = {&first};
    });
});

// A broad-leaved tree three cells tall: the trunk (the bone) turns about its
// foot, the crown on top of it wobbles, and three places in the crown may
// hold a coconut by the level's coconut odds. Shots through the crown shake it.
KAVOX_LEVEL_OBJECT("Jungle Tree", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& tree = go.AddComponent<TreeFoliage>();
        auto& trunk = go.CreateChild("Trunk");
        trunk.transform().SetLocalPosition({0.0f, -8.0f, 0.4f});
        theme_templates::AddSprite(trunk, {"jungle_trunk", "jungle_trunk"}, true);
        auto& crown = trunk.CreateChild("Crown");
        crown.transform().SetLocalPosition({0.0f, 38.0f, -0.1f});
        theme_templates::AddSprite(crown, {"jungle_crown", "jungle_crown"}, true);
        if (auto* s = crown.GetComponent<engine::SpriteSM>())
            s->SetAnchor(engine::SpriteAnchor::MiddleCenter);
        auto& leaves = crown.CreateChild("Leaves Fall From");
        leaves.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        tree.bone = &trunk;
        tree.frontFoliage = &crown;
        tree.leafSpawningPoint = &leaves;
        auto& spawner = go.AddComponent<CoconutSpawner>();
        for (float dx : {-12.0f, 0.0f, 12.0f}) {
            auto& dummy = crown.CreateChild("Coconut Place");
            dummy.transform().SetLocalPosition({dx, -10.0f, -0.2f});
            spawner.cocunutDummies.emplace_back(&dummy);
        }
        spawner.treeFoliage = &tree;
        DamageableScenery::AddToTree(go, tree, 30.0f);
    });
});

// A heap of skulls by the path: it breaks into bone when shot or trodden.
KAVOX_LEVEL_OBJECT("Jungle Skull Pile", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        auto& pile = go.AddComponent<DoodadDestroyable>();
        pile.health = 2;
        pile.willExplode = false;
        pile.canFall = false;
        pile.createGlassFragmentsOnDeath = false;
        pile.destroyOnDeath = true;
        pile.soundHolder = "Wood";
        pile.width = 14.0f;
        theme_templates::AddSprite(go, {"plants", "skull_pile"});
    });
});
