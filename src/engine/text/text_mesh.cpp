/*
 * Turns a string into positioned glyph quads and hands them to the draw list. TextLayout::Make
 * works in font pixels, with the origin at the block's upper-left corner and y up. Size,
 * LocalQuads and Collect each run it afresh, then scale by the character size; the latter two also
 * shift the result by the anchor. Nothing of the layout is kept between calls, so a changed text
 * or font needs no invalidation.
 */
#include "engine/text/text_mesh.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/font.hpp"

namespace engine {

KAVOX_REGISTER(TextMesh) {
    t.Property("text", &TextMesh::text, &TextMesh::SetText);
}

TextLayout TextLayout::Make(Font& font, std::string_view utf8, TextAlignment alignment,
                            float lineSpacing) {
    TextLayout out;
    const std::u32string chars = DecodeUtf8(utf8);
    const float lineStep = static_cast<float>(font.lineHeight()) * lineSpacing;
    // First pass: the advance of each line.
    std::vector<std::vector<std::pair<char32_t, CharacterInfo>>> lines(1);
    // Two passes are needed because aligning any line takes the width of the widest, known only
    // once all are measured.
    for (char32_t c : chars) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        CharacterInfo info;
        // A character without a glyph is shown as "?", though the glyph keeps the original
        // character; if the font lacks "?" too, it is left out.
        if (!font.GetCharacterInfo(c, info) && !font.GetCharacterInfo(U'?', info)) continue;
        lines.back().push_back({c, info});
    }
    for (auto& line : lines) {
        float w = 0.0f;
        for (auto& [c, info] : line) w += static_cast<float>(info.advance);
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
    }
    // The list starts with one line, so an empty text is still one line high, and "a" followed by
    // a newline counts as two.
    out.height = lineStep * static_cast<float>(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float x = 0.0f;
        // With a block 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned
        // right.
        if (alignment == TextAlignment::Center) x = (out.width - out.lineWidths[li]) * 0.5f;
        if (alignment == TextAlignment::Right) x = out.width - out.lineWidths[li];
        // With ascent 12 and line step 16 the baselines lie at -12 and -28; adding quadTop, the
        // ascent, puts the quad tops at 0 and -16.
        const float baseline =
            -static_cast<float>(font.ascent()) - lineStep * static_cast<float>(li);
        for (auto& [c, info] : lines[li]) {
            // Spaces make no quad but still move x on below.
            if (info.atlasWidth > 0 && info.atlasHeight > 0) {
                Glyph g;
                g.character = c;
                float left = x + static_cast<float>(info.quadX);
                float top = baseline + static_cast<float>(info.quadTop);
                // The rectangle's y is its lower edge, hence the top less the height.
                g.quad =
                    Rect(left, top - static_cast<float>(info.atlasHeight),
                         static_cast<float>(info.atlasWidth), static_cast<float>(info.atlasHeight));
                g.atlasBox =
                    Rect(static_cast<float>(info.atlasX), static_cast<float>(info.atlasY),
                         static_cast<float>(info.atlasWidth), static_cast<float>(info.atlasHeight));
                out.glyphs.push_back(g);
            }
            x += static_cast<float>(info.advance);
        }
    }
    return out;
}

Vector2 TextMesh::Size() const {
    if (!font_) return {};
    TextLayout l = TextLayout::Make(*font_, text_, alignment_, lineSpacing_);
    return {l.width * characterSize_, l.height * characterSize_};
}

std::vector<std::pair<char32_t, Rect>> TextMesh::LocalQuads() const {
    std::vector<std::pair<char32_t, Rect>> out;
    if (!font_) return out;
    TextLayout l = TextLayout::Make(*font_, text_, alignment_, lineSpacing_);
    // The layout's origin is the block's upper-left corner; the anchor moves it.
    const float w = l.width * characterSize_, h = l.height * characterSize_;
    Vector2 a = AnchorPoint(anchor_, w, h);
    // The layout runs from 0 down to -h, so this shift puts the lower edge at -a.y and the upper
    // at h - a.y. With h = 20 and a.y = 10 the block spans -10 to 10.
    const float shiftX = -a.x, shiftY = h - a.y;
    for (auto& g : l.glyphs)
        out.push_back({g.character,
                       Rect(g.quad.x * characterSize_ + shiftX, g.quad.y * characterSize_ + shiftY,
                            g.quad.width * characterSize_, g.quad.height * characterSize_)});
    return out;
}

void TextMesh::Collect(DrawList& list) {
    if (!font_ || text_.empty()) return;
    TextLayout l = TextLayout::Make(*font_, text_, alignment_, lineSpacing_);
    if (l.glyphs.empty()) return;
    Renderer* renderer = gameObject().engine().FindService<Renderer>();
    if (!renderer) return;
    // This must follow the layout, which may have drawn new glyphs and made the atlas taller; the
    // texture fetched now includes them.
    Texture& atlas = font_->AtlasTexture(*renderer);
    // The text draws with the shared material when one is set (its texture replaced
    // by the atlas), else with a tinted material of its own.
    if (!atlasMaterial_.m)
        atlasMaterial_.m = std::make_shared<Material>(ShaderKind::UnlitTinted, "Text");
    const Material* shared = drawMaterial();
    // The shared material is copied on each call, so its later changes show here while the atlas
    // texture is set on the copy alone. The copy overwrites the main texture, so SetMainTexture
    // has to come after it.
    if (shared && shared != atlasMaterial_.m.get()) *atlasMaterial_.m = *shared;
    atlasMaterial_.m->SetMainTexture(&atlas);

    const float w = l.width * characterSize_, h = l.height * characterSize_;
    Vector2 a = AnchorPoint(anchor_, w, h);
    const float shiftX = -a.x, shiftY = h - a.y;
    const Transform& t = transform();
    // Atlas boxes are in pixels, so they are divided by the present texture size: in a 256 wide
    // atlas, a box at 1 with width 14 spans 1/256 to 15/256.
    const float aw = static_cast<float>(atlas.width), ah = static_cast<float>(atlas.height);
    const Color32 col = Color32::FromColor(color_);
    for (auto& g : l.glyphs) {
        float x0 = g.quad.x * characterSize_ + shiftX, y0 = g.quad.y * characterSize_ + shiftY;
        float x1 = x0 + g.quad.width * characterSize_, y1 = y0 + g.quad.height * characterSize_;
        std::array<Vector3, 4> corners = {
            t.TransformPoint({x0, y0, offsetZ_}), t.TransformPoint({x1, y0, offsetZ_}),
            t.TransformPoint({x1, y1, offsetZ_}), t.TransformPoint({x0, y1, offsetZ_})};
        float u0 = g.atlasBox.x / aw, u1 = g.atlasBox.xMax() / aw;
        float vTop = g.atlasBox.y / ah, vBottom = g.atlasBox.yMax() / ah;
        // Corners run lower left, lower right, upper right, upper left. Atlas rows count downwards
        // while y points up, so the lower corners take vBottom; the two lists must keep the same
        // order.
        DrawItem& item = list.AddQuad(
            atlasMaterial_.m.get(), corners,
            {Vector2{u0, vBottom}, Vector2{u1, vBottom}, Vector2{u1, vTop}, Vector2{u0, vTop}},
            col);
        Stamp(item, corners[0].z);
        item.tint = color_;
    }
}

}  // namespace engine
