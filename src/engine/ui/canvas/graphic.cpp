/*
 * Turns a graphic into textured or flat quads in the draw list of the current canvas pass. Image
 * picks the material and the part of the sheet to show, then hands both to the shared AddQuad,
 * which applies the group alpha and lays out the corners. Screen positions count y upwards while
 * texture coordinates count v downwards, and the code here joins the two.
 */
#include "engine/ui/canvas/graphic.hpp"

#include "engine/object/game_object.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

namespace engine::ui {

KAVOX_REGISTER(Graphic) {
    t.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}
KAVOX_REGISTER(Image) {}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Graphic::AddQuad(CanvasDrawContext& ctx, const Material* material, const Rect& r, Color color,
                      Rect uv) {
    // The colour is a copy, so the fade reaches the vertices and the tint but not the graphic's
    // stored colour.
    color.a *= ctx.groupAlpha;
    const float z = 0.0f;
    // Corners run from the lower left through lower right and upper right to upper left. The lower
    // ones take the larger v, because v grows downwards.
    DrawItem& item =
        ctx.list().AddQuad(material,
                           {Vector3{r.xMin(), r.yMin(), z}, Vector3{r.xMax(), r.yMin(), z},
                            Vector3{r.xMax(), r.yMax(), z}, Vector3{r.xMin(), r.yMax(), z}},
                           {Vector2{uv.xMin(), uv.yMax()}, Vector2{uv.xMax(), uv.yMax()},
                            Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMin(), uv.yMin()}},
                           Color32::FromColor(color));
    item.tint = color;
}

void Image::SetSprite(Texture* sheet, Vector2 lowerLeftPixel, Vector2 pixelDimensions) {
    sheet_ = sheet;
    lowerLeftPixel_ = lowerLeftPixel;
    pixelDimensions_ = pixelDimensions;
}

void Image::Populate(CanvasDrawContext& ctx) {
    // A sheet without a size is drawn as a flat colour too, which also keeps the divisions below
    // away from zero.
    if (!sheet_ || sheet_->width <= 0 || sheet_->height <= 0) {
        AddQuad(ctx, ctx.FlatMaterial(), ctx.screenRect, color());
        return;
    }
    // On a 64x64 sheet, a 16x16 cell with its lower-left pixel at (16, 32) covers rows 16 to 32
    // and gives a uv rectangle at (0.25, 0.25) of size 0.25 by 0.25.
    const float w = static_cast<float>(sheet_->width), h = static_cast<float>(sheet_->height);
    // The cell spans x .. x + width and y - height .. y, y counted from the top.
    const Rect uv(lowerLeftPixel_.x / w, (lowerLeftPixel_.y - pixelDimensions_.y) / h,
                  pixelDimensions_.x / w, pixelDimensions_.y / h);
    DrawList& list = ctx.list();
    const std::size_t before = list.items.size();
    AddQuad(ctx, ctx.TextureMaterial(*sheet_), ctx.screenRect, color(), uv);
    // Makes sure the last item is the quad just added before it is marked as a sprite.
    if (list.items.size() > before) {
        DrawItem& item = list.items.back();
        item.isSprite = true;
        item.cell = Rect(lowerLeftPixel_.x, lowerLeftPixel_.y - pixelDimensions_.y,
                         pixelDimensions_.x, pixelDimensions_.y);
    }
}

}  // namespace engine::ui
