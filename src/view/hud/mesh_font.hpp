#pragma once
// The character meshes of a mesh text, made from a font: one quad per
// character, cut from the font's glyph atlas, and one material that samples
// the atlas. A mesh text runs toward negative x, so each quad is drawn
// mirrored; shown with the text's x scale negative, the row reads left to
// right with every letter the right way round.

#include <memory>
#include <string>

namespace engine {
class Font;
class Renderer;
}  // namespace engine

class Text3D;

namespace mesh_font {

// Fills the text's character list, its meshes and its font material from
// `font` (the text keeps the font as its source of advances). The font should
// be the text's own (`characters` is UTF-8): glyphs drawn into its atlas later would move the cuts.
// Without a renderer the material has no picture (a headless run).
void Use(Text3D& text, std::shared_ptr<engine::Font> font, const std::string& characters,
         engine::Renderer* renderer);

}  // namespace mesh_font
