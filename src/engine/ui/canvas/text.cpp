/*
 * Lays out a string as coloured glyph quads inside an element's rectangle and emits them as
 * textured screen quads. Populate asks KeptGlyphs for the quads, which reruns LayoutGlyphs only
 * when an input has changed, then scales them from canvas units to pixels. Markup is stripped
 * before layout, and its colours are matched back to the glyphs by character.
 */
#include "engine/ui/canvas/text.hpp"

#include "engine/object/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/markup.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

namespace engine::ui {

KAVOX_REGISTER(Text) {
    t.Property("text", &Text::text, &Text::SetText);
}

namespace {
// Relies on the anchor's values running left, centre, right within each row, with the rows counted
// from the top.
TextAlignment ColumnAlignment(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlignment::Left;
        case 1:
            return TextAlignment::Center;
        default:
            return TextAlignment::Right;
    }
}
}  // namespace

std::vector<Text::GlyphPlacement> Text::LayoutGlyphs(Vector2 rectSize) const {
    std::vector<GlyphPlacement> out;
    if (!font_ || text_.empty()) return out;
    MarkedText marked;
    if (richText_) {
        marked = ParseMarkup(text_);
    } else {
        marked.plain = text_;
        // One entry per decoded character, not per byte, because the colours are looked up by
        // character index below.
        marked.colors.assign(DecodeUtf8(text_).size(), std::nullopt);
    }
    const TextLayout l =
        TextLayout::Make(*font_, marked.plain, ColumnAlignment(alignment_), lineSpacing_);
    // A font made at size 48 and drawn at 24 gives 0.5; a size of zero or less keeps the font's
    // own size.
    const float k = fontSize_ > 0.0f ? fontSize_ / static_cast<float>(font_->fontSize()) : 1.0f;
    const float w = l.width * k, h = l.height * k;
    // Column and row are 0 to 2 and act as half steps of the free space. In a rectangle 100 high,
    // a block 20 high in the middle row gets its top at 100 - 80 * 0.5 = 60.
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    const float left = (rectSize.x - w) * 0.5f * static_cast<float>(column);
    const float top = rectSize.y - (rectSize.y - h) * 0.5f * static_cast<float>(row);

    // Glyphs come in text order and only for characters that draw something, so
    // the characters of the plain text are matched to them in turn.
    const std::u32string chars = DecodeUtf8(marked.plain);
    std::size_t gi = 0;
    for (std::size_t ci = 0; ci < chars.size() && gi < l.glyphs.size(); ++ci) {
        const TextLayout::Glyph& g = l.glyphs[gi];
        // Skips a character without a glyph while still counting it, so later glyphs keep the
        // right colour index.
        if (g.character != chars[ci]) continue;
        ++gi;
        GlyphPlacement p;
        p.character = g.character;
        p.quad = Rect(left + g.quad.x * k, top + g.quad.y * k, g.quad.width * k, g.quad.height * k);
        p.atlasBox = g.atlasBox;
        p.color = ci < marked.colors.size() && marked.colors[ci] ? *marked.colors[ci] : color();
        // Markup replaces the element's colour but still fades with it: alpha 0.5 in an element at
        // 0.5 draws at 0.25.
        if (ci < marked.colors.size() && marked.colors[ci]) p.color.a *= color().a;
        out.push_back(p);
    }
    return out;
}

// Uses the same markup stripping and scale as LayoutGlyphs, so both agree on the size; the
// element's rectangle plays no part.
Vector2 Text::PreferredSize() const {
    if (!font_) return {};
    const std::string plain = richText_ ? ParseMarkup(text_).plain : text_;
    const TextLayout l = TextLayout::Make(*font_, plain, ColumnAlignment(alignment_), lineSpacing_);
    const float k = fontSize_ > 0.0f ? fontSize_ / static_cast<float>(font_->fontSize()) : 1.0f;
    return {l.width * k, l.height * k};
}

// Each input that LayoutGlyphs reads must be both compared and stored here, or stale glyphs would
// be drawn. The colour counts because it is baked into the glyphs; the shadow does not, as it is
// applied while drawing. The returned reference refers to the kept layout, which the next change
// overwrites.
const std::vector<Text::GlyphPlacement>& Text::KeptGlyphs(Vector2 rectSize) const {
    KeptLayout& k = kept_;
    if (k.valid && k.text == text_ && k.font == font_ && k.fontSize == fontSize_ &&
        k.lineSpacing == lineSpacing_ && k.alignment == alignment_ && k.richText == richText_ &&
        k.rectSize.x == rectSize.x && k.rectSize.y == rectSize.y && k.color == color())
        return k.glyphs;
    k.glyphs = LayoutGlyphs(rectSize);
    k.valid = true;
    k.text = text_;
    // Holding the font keeps it alive, so another font cannot appear at the same address and pass
    // the comparison.
    k.font = font_;
    k.fontSize = fontSize_;
    k.lineSpacing = lineSpacing_;
    k.alignment = alignment_;
    k.richText = richText_;
    k.rectSize = rectSize;
    k.color = color();
    return k.glyphs;
}

void Text::Populate(CanvasDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Renderer* renderer = ctx.renderer();
    if (!rt || !font_ || !renderer) return;
    const Rect local = rt->rect();
    const std::vector<GlyphPlacement>& glyphs = KeptGlyphs(local.size());
    if (glyphs.empty()) return;
    Texture& atlas = font_->AtlasTexture(*renderer);
    const Material* material = ctx.TextureMaterial(atlas);
    const Rect& sr = ctx.screenRect;
    // Canvas units of the element to screen pixels (the element's scale included).
    const float kx = local.width != 0.0f ? sr.width / local.width : ctx.scaleFactor;
    const float ky = local.height != 0.0f ? sr.height / local.height : ctx.scaleFactor;
    const float aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
    auto draw = [&](Vector2 shift, const Color* only) {
        for (const GlyphPlacement& g : glyphs) {
            const Rect q(sr.x + (g.quad.x + shift.x) * kx, sr.y + (g.quad.y + shift.y) * ky,
                         g.quad.width * kx, g.quad.height * ky);
            // Atlas boxes are in texels and are divided by the atlas size at each draw, so the
            // kept glyphs do not depend on that size.
            const Rect uv(g.atlasBox.x / aw, g.atlasBox.y / ah, g.atlasBox.width / aw,
                          g.atlasBox.height / ah);
            Color c = g.color;
            // The shadow takes one colour for the whole text, ignoring markup colours, and fades
            // with the element's alpha.
            if (only) c = Color{only->r, only->g, only->b, only->a * color().a};
            AddQuad(ctx, material, q, c, uv);
        }
    };
    // Drawn first so that the text covers it.
    if (shadow_) draw(shadowDistance_, &shadowColor_);
    draw({0, 0}, nullptr);
}

}  // namespace engine::ui
