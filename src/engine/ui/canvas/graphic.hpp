#pragma once
// What a canvas element draws: a colour, whether the pointer can hit it, and
// the quads it adds when the canvas is drawn. A graphic needs a RectTransform
// on its object; without one it draws nothing and is never hit.

#include <memory>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/object/component.hpp"

namespace engine {
struct DrawList;
class Material;
class Renderer;
struct Texture;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// What a graphic gets to add its quads: the list, its rectangle in screen
// pixels, the alpha of the groups above it and the canvas's scale.
class CanvasDrawContext {
  public:
    virtual ~CanvasDrawContext() = default;
    virtual DrawList& list() = 0;
    virtual Renderer* renderer() = 0;
    // Shared materials: flat colour, or a texture drawn with the vertex colour.
    virtual const Material* FlatMaterial() = 0;
    virtual const Material* TextureMaterial(Texture& texture) = 0;
    Rect screenRect;
    float groupAlpha = 1.0f;
    float scaleFactor = 1.0f;
};

class Graphic : public Behaviour {
    KAVOX_COMPONENT(Graphic, Behaviour)

  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether pointer hits stop here (and so never reach what lies beneath).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

    virtual void Populate(CanvasDrawContext& ctx) = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // Adds one quad over `r` (screen pixels); uv rectangle u0, v0 (top) to u1, v1.
    static void AddQuad(CanvasDrawContext& ctx, const Material* material, const Rect& r,
                        Color color, Rect uv = Rect(0, 0, 1, 1));

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

// A flat rectangle of its colour, or a cell of a sprite sheet tinted by it.
class Image final : public Graphic {
    KAVOX_COMPONENT(Image, Graphic)

  public:
    Image() = default;

    // A cell of `sheet` by its lower-left pixel and size, with y counted down
    // from the sheet's top edge (the sprite-sheet convention). Null: flat colour.
    void SetSprite(Texture* sheet, Vector2 lowerLeftPixel, Vector2 pixelDimensions);
    void ClearSprite() { sheet_ = nullptr; }
    Texture* sheet() const { return sheet_; }
    Vector2 lowerLeftPixel() const { return lowerLeftPixel_; }
    Vector2 pixelDimensions() const { return pixelDimensions_; }

    void Populate(CanvasDrawContext& ctx) override;

  private:
    Texture* sheet_ = nullptr;
    Vector2 lowerLeftPixel_{0.0f, 0.0f};
    Vector2 pixelDimensions_{0.0f, 0.0f};
};

}  // namespace engine::ui
