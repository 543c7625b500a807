#pragma once
// Text drawn as a mesh of glyph quads in the world. Lines break at '\n'; each
// line is aligned on its own (left, centre, right) within the block, and the
// block is placed by its anchor at the object's position. Sizes are the font's
// pixels times characterSize world units.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };
using TextAnchor = SpriteAnchor;

// A laid-out text in font pixels: the origin is the block's upper-left corner,
// y up (so lines go down into negative y).
struct TextLayout {
    struct Glyph {
        char32_t character;
        Rect quad;      // in font pixels
        Rect atlasBox;  // in atlas pixels, top-left origin
    };
    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths;  // advance sum of each line
    float width = 0.0f;             // the widest line
    float height = 0.0f;            // lines times the line height

    static TextLayout Make(Font& font, std::string_view utf8, TextAlignment alignment,
                           float lineSpacing = 1.0f);
};

class TextMesh : public RenderComponent {
    KAVOX_COMPONENT(TextMesh, RenderComponent)

  public:
    TextMesh() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // The block's size in world units (before the transform's scale).
    Vector2 Size() const;
    // The glyph quads in the object's space, in text order, with their characters.
    std::vector<std::pair<char32_t, Rect>> LocalQuads() const;

    void Collect(DrawList& list) override;

  private:
    std::string text_;
    std::shared_ptr<Font> font_;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1.0f;
    Color color_ = Color::white();
    float offsetZ_ = 0.0f;
    // The material glyphs draw with; copies of the component make their own.
    struct OwnMaterial {
        std::shared_ptr<Material> m;
        OwnMaterial() = default;
        OwnMaterial(const OwnMaterial&) {}
        OwnMaterial& operator=(const OwnMaterial&) { return *this; }
    } atlasMaterial_;
};

}  // namespace engine
