/*
 * Turns a font's glyphs into one textured quad per character for a mesh text. The work takes two
 * passes over the characters, the first to fill the atlas and the second to cut from it, and ends
 * with a fresh material that samples the atlas.
 */
#include "hud/mesh_font.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "hud/text_3d.hpp"

namespace mesh_font {

void Use(Text3D& text, std::shared_ptr<engine::Font> font, const std::string& characters,
         engine::Renderer* renderer) {
    text.characterList.clear();
    text.meshList.clear();
    text.SourceFont = font;
    // A null font leaves the text with empty lists, and its former material stays in place.
    if (!font) return;
    // Every glyph first: the atlas has its final size before a cut is taken.
    engine::CharacterInfo info;
    const std::u32string wanted = engine::DecodeUtf8(characters);
    for (char32_t c : wanted) font->GetCharacterInfo(c, info);
    const float w = static_cast<float>(font->atlas().width);
    const float h = static_cast<float>(font->atlas().height);
    for (char32_t c : wanted) {
        // A character the font cannot supply gets no entry in either list, which keeps
        // characterList and meshList parallel by index.
        if (!font->GetCharacterInfo(c, info)) continue;
        auto mesh = std::make_shared<engine::Mesh>();
        // The quad runs toward negative x: with quadX 2 and atlasWidth 10 it spans from -2 to -12.
        const float left = -static_cast<float>(info.quadX);
        const float right = left - static_cast<float>(info.atlasWidth);
        const float top = static_cast<float>(info.quadTop);
        const float bottom = top - static_cast<float>(info.atlasHeight);
        mesh->vertices = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
        const float u0 = static_cast<float>(info.atlasX) / w;
        const float u1 = static_cast<float>(info.atlasX + info.atlasWidth) / w;
        const float v0 = static_cast<float>(info.atlasY) / h;
        const float v1 = static_cast<float>(info.atlasY + info.atlasHeight) / h;
        // The larger v goes to the lower edge because atlasY grows downward through the picture.
        mesh->uv = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        text.characterList.push_back(c);
        text.meshList.push_back(std::move(mesh));
    }
    auto material =
        std::make_shared<engine::Material>(engine::ShaderKind::UnlitTinted, "Mesh Font");
    if (renderer) material->SetMainTexture(&font->AtlasTexture(*renderer));
    text.FontMaterial = std::move(material);
}

}  // namespace mesh_font
