#pragma once
// The sprite-sheet quad nearly everything drawn is made of. It shows one cell of
// its material's texture: the cell's lower-left pixel and its size in pixels, with
// pixel y counted down from the sheet's top edge (so the first row's cells have
// lower-left y equal to the cell height). The quad is `width` by `height` world
// units, placed by its anchor and offset in the object's space; a negative scale
// on the transform mirrors it. Animations step the lower-left pixel.

#include <array>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

enum class SpriteAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where the anchor lies in a w by h box whose lower-left corner is at the origin.
Vector2 AnchorPoint(SpriteAnchor anchor, float w, float h);

class SpriteSM : public RenderComponent {
    KAVOX_COMPONENT(SpriteSM, RenderComponent)

  public:
    SpriteSM() { SetFixedBox(); }

    // Size, cell and material in one call, the usual way to make a sprite.
    void Setup(float width, float height, Vector2 lowerLeftPixel, Vector2 pixelDimensions,
               std::shared_ptr<Material> material = nullptr);

    float width() const { return width_; }
    float height() const { return height_; }
    void SetSize(float w, float h) {
        width_ = w;
        height_ = h;
        BoxChanged();
    }
    // Makes the world size equal the cell's size times `worldUnitsPerPixel`.
    void SizeToPixels(float worldUnitsPerPixel = 1.0f) {
        SetSize(pixelDimensions_.x * worldUnitsPerPixel, pixelDimensions_.y * worldUnitsPerPixel);
    }

    Vector2 lowerLeftPixel() const { return lowerLeftPixel_; }
    void SetLowerLeftPixel(Vector2 p) { lowerLeftPixel_ = p; }
    void SetLowerLeftPixel(float x, float y) { lowerLeftPixel_ = {x, y}; }
    Vector2 pixelDimensions() const { return pixelDimensions_; }
    void SetPixelDimensions(Vector2 d) { pixelDimensions_ = d; }
    void SetPixelDimensions(float w, float h) { pixelDimensions_ = {w, h}; }
    // Moves the cell by whole cells: +1 column is one cell width to the right.
    void StepCell(int columns, int rows = 0);

    SpriteAnchor anchor() const { return anchor_; }
    void SetAnchor(SpriteAnchor a) {
        anchor_ = a;
        BoxChanged();
    }
    Vector3 offset() const { return offset_; }
    void SetOffset(Vector3 o) {
        offset_ = o;
        BoxChanged();
    }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Shears the quad upright: its right edge is raised by `s` and its left
    // lowered by as much (washing follows the slope of its line this way).
    float skewY() const { return skewY_; }
    void SetSkewY(float s) {
        skewY_ = s;
        BoxChanged();
    }

    // Mirrors the cell within the quad without touching the transform.
    bool flipX() const { return flipX_; }

    // The quad's corners in world space: lower-left, lower-right, upper-right, upper-left.
    std::array<Vector3, 4> WorldCorners() const;

    void Collect(DrawList& list) override;

  protected:
    Rect UpdateWorldBox() override;

  private:
    float width_ = 16.0f;
    float height_ = 16.0f;
    Vector2 lowerLeftPixel_{0.0f, 16.0f};
    Vector2 pixelDimensions_{16.0f, 16.0f};
    SpriteAnchor anchor_ = SpriteAnchor::MiddleCenter;
    Vector3 offset_;
    Color color_ = Color::white();
    bool flipX_ = false;
    float skewY_ = 0.0f;
    // The world geometry as the box was last worked out, which holds until the
    // object moves or the quad changes (the renderer works it out again first).
    std::array<Vector3, 4> corners_{};
    bool mirroredX_ = false, mirroredY_ = false;
};

// Steps a sprite through a strip of cells that starts at the sprite's cell when
// playing begins and runs to the right, one cell width a frame.
class SpriteAnimator : public Behaviour {
    KAVOX_COMPONENT(SpriteAnimator, Behaviour)

  public:
    SpriteAnimator() = default;

    int frames = 1;
    float framesPerSecond = 12.0f;
    bool loop = true;
    bool playOnStart = true;

    // Starts from frame 0 at the given first cell (the sprite's own cell if none).
    void Play();
    void Play(Vector2 firstCell);
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; }
    // Shows frame f of the strip (wrapped when looping, clamped otherwise).
    void SetFrame(int f);

  protected:
    void Start() override;
    void Update() override;

  private:
    SpriteSM* Sprite() const;
    Vector2 firstCell_;
    bool haveFirst_ = false;
    bool playing_ = false;
    int frame_ = 0;
    float counter_ = 0.0f;
};

}  // namespace engine
