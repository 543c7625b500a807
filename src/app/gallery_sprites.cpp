/*
 * Builds the pieces of a contact sheet. Load pairs a sheet's index entry with an unlit material
 * carrying its texture, Place turns one named cell of that sheet into a sprite object, and Label
 * puts up white text. Load has to come before Place, which takes both the cell's pixels and the
 * material from its result.
 */
#include "app/gallery_sprites.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"

namespace app::gallery {

SheetArt Load(engine::Renderer& renderer, const engine::SpriteSheetIndex& index,
              const std::string& name) {
    const engine::SheetInfo& sheet = index.Sheet(name);
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, name);
    m->SetMainTexture(&renderer.LoadTexture(index.SheetPath(sheet)));
    // The sheet is held by plain pointer and not owned, so the index entry must outlive the
    // returned SheetArt; the material is shared.
    return {&sheet, m};
}

engine::SpriteSM& Place(engine::Engine& e, const SheetArt& art, const std::string& cell,
                        engine::Vector3 at, float size) {
    const engine::SheetCell* c = art.sheet->FindCell(cell);
    // Checked before the object is created, so an unknown cell leaves no empty object in the
    // scene.
    if (c == nullptr) throw std::runtime_error("the sheet has no cell \"" + cell + "\"");
    auto& go = e.CreateObject(cell);
    go.transform().SetPosition(at);
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(size, size, c->lowerLeftPixel, art.sheet->cellSize(), art.material);
    sprite.SetAnchor(engine::SpriteAnchor::LowerLeft);
    return sprite;
}

engine::TextMesh& Label(engine::Engine& e, const std::shared_ptr<engine::Font>& font,
                        const std::string& text, engine::Vector3 at) {
    auto& go = e.CreateObject("Label " + text);
    go.transform().SetPosition(at);
    auto& mesh = go.AddComponent<engine::TextMesh>();
    mesh.SetFont(font);
    mesh.SetCharacterSize(0.22f);
    mesh.SetAnchor(engine::TextAnchor::MiddleLeft);
    mesh.SetText(text);
    mesh.SetColor(engine::Color::white());
    return mesh;
}

}  // namespace app::gallery
