#pragma once
// Text on a canvas: laid out with a font inside the element's rectangle,
// placed by its alignment (the nine points of the rectangle), with optional
// colour markup and a drop shadow drawn under it.

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/graphic.hpp"

namespace engine {
class Font;
}

namespace engine::ui {

class Text final : public Graphic {
    KAVOX_COMPONENT(Text, Graphic)

  public:
    Text() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    // The height of a line's font in canvas units; 0 uses the font's own size.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // Whether "<color=...>" tags are read as markup (else drawn as written).
    void SetSupportRichText(bool on) { richText_ = on; }

    // The shadow: the same glyphs in shadowColor, moved by shadowDistance canvas
    // units (x right, y up), drawn first. Its alpha is multiplied by the text's.
    bool shadow() const { return shadow_; }
    void SetShadow(bool on) { shadow_ = on; }
    Color shadowColor() const { return shadowColor_; }
    void SetShadowColor(Color c) { shadowColor_ = c; }
    void SetShadowDistance(Vector2 d) { shadowDistance_ = d; }

    // The text without markup, and each glyph's quad (canvas units inside the
    // element's rectangle, relative to its lower-left corner) and colour.
    struct GlyphPlacement {
        char32_t character;
        Rect quad;
        Rect atlasBox;
        Color color;
    };
    std::vector<GlyphPlacement> LayoutGlyphs(Vector2 rectSize) const;
    // The size the text takes in canvas units.
    Vector2 PreferredSize() const;

    void Populate(CanvasDrawContext& ctx) override;

  private:
    // The glyphs as last laid out for drawing, with what they were laid out
    // from; a font's glyphs keep their boxes once made, so the same inputs give
    // the same glyphs.
    struct KeptLayout {
        bool valid = false;
        std::string text;
        std::shared_ptr<Font> font;
        float fontSize = 0.0f, lineSpacing = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = false;
        Vector2 rectSize;
        Color color;
        std::vector<GlyphPlacement> glyphs;
    };
    const std::vector<GlyphPlacement>& KeptGlyphs(Vector2 rectSize) const;
    mutable KeptLayout kept_;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool shadow_ = false;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowDistance_{1.0f, -1.0f};
};

}  // namespace engine::ui
