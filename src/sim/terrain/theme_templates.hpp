#pragma once
// How the themes' templates are made: a template is registered with the engine
// under its name and, when copied, gets its component, a cell of the generated
// art (only when the engine has a renderer and the art is there) and, for solid
// blocks, a 16 x 16 box on its collision layer.

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/physics/layers.hpp"
#include "map/level_kinds.hpp"

class Block;
namespace engine {
class Material;
}

namespace theme_templates {

// How one template looks: a cell of a sheet, the part of it shown (rows from
// the bottom of the cell; 16 is the whole cell), a tint, and how many grid cells
// wide and high it is drawn. Something drawn over two cells covers the square
// right of and below its own cell, as the grid holds it. No sheet: not drawn.
struct Look {
    const char* sheet = nullptr;
    const char* cell = nullptr;
    engine::Color tint = engine::Color::white();
    int rowsShown = 16;
    int cells = 1;
};

// A sprite of the look on `go`, anchored at its middle; nothing without a
// renderer or without the art. The anchor may be changed on the sprite.
void AddSprite(engine::GameObject& go, const Look& look, bool anchorAtFeet = false);
// A sprite of a whole cell of a sheet, its size in world units the cell's in
// pixels, centred on the object (the pieces blocks are drawn with).
void AddCellSprite(engine::GameObject& go, const char* sheet, const std::string& cell);
// The material of a generated sheet, or null without a renderer or the art.
std::shared_ptr<engine::Material> SheetMaterial(engine::Engine& e, const std::string& sheet);
// A box of one cell on the named layer (a trigger for ladders).
void Solid(engine::GameObject& go, const char* layer, bool trigger = false);
// Points the block at the sprite of its own object, so that each copy points at
// its own from the start and its first frame need not look for it, and notes
// where the sprite sits in the settings every copy shares.
void KeepOwnSprite(Block& block);

// Gives a block's object a target that homing weapons can aim at (its own
// place, one cell wide and high, of no side).
void AddHomingTarget(engine::GameObject& go);

// The tag of a block of this kind that chooses its footstep sounds ("Dirt",
// "Stone", "Metal", "Wood", "Grass", "Slime"; "Untagged" for the rest).
std::string FootstepTag(GroundType kind);

// A block template: its kind, its look and the layer its box lies on (none for
// background blocks).
template <class B>
void BlockTemplate(engine::Engine& e, const std::string& name, GroundType kind, Look look,
                   const char* layer, bool persist = true, std::function<void(B&)> setup = {}) {
    e.RegisterTemplate(name, [kind, look, layer, persist, setup](engine::GameObject& go) {
        auto& block = go.AddComponent<B>();
        block.groundType = kind;
        block.canPersist = persist;
        go.SetTag(FootstepTag(kind));
        if (look.sheet) AddSprite(go, look);
        if (layer) Solid(go, layer, std::string(layer) == "Ladders");
        // Blocks that homing weapons aim at (barrels) say so by kind.
        if constexpr (requires { B::kHomingTarget; }) AddHomingTarget(go);
        if (setup) setup(block);
        KeepOwnSprite(block);
    });
}

template <class C>
void ObjectTemplate(engine::Engine& e, const std::string& name, Look look, const char* layer,
                    std::function<void(C&)> setup = {}) {
    e.RegisterTemplate(name, [look, layer, setup](engine::GameObject& go) {
        auto& c = go.AddComponent<C>();
        if (setup) setup(c);
        AddSprite(go, look);
        if (layer) go.SetLayer(engine::LayerMask::NameToLayer(layer));
    });
}

}  // namespace theme_templates
