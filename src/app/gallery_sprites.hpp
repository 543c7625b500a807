#pragma once
// What the contact-sheet scenes (the heroes', the pickups') draw with: a sheet
// of the generated art loaded as a material, a cell of it placed as a sprite,
// and a label.

#include <memory>
#include <string>

#include "engine/math/vector.hpp"

namespace engine {
class Engine;
class Font;
class Material;
class Renderer;
class SpriteSheetIndex;
class SpriteSM;
class TextMesh;
struct SheetInfo;
}  // namespace engine

namespace app::gallery {

struct SheetArt {
    const engine::SheetInfo* sheet;
    std::shared_ptr<engine::Material> material;
};

SheetArt Load(engine::Renderer& renderer, const engine::SpriteSheetIndex& index,
              const std::string& name);
// The cell, its lower left corner at `at`, drawn `size` world units square;
// raises std::runtime_error when the sheet has no such cell.
engine::SpriteSM& Place(engine::Engine& e, const SheetArt& art, const std::string& cell,
                        engine::Vector3 at, float size);
engine::TextMesh& Label(engine::Engine& e, const std::shared_ptr<engine::Font>& font,
                        const std::string& text, engine::Vector3 at);

}  // namespace app::gallery
