#pragma once
// A screen canvas: the root of a tree of canvas elements, drawn over the world.
//
// The canvas scales its units to the screen from a reference resolution:
// log2 of the scale is log2(width / reference width) and log2(height /
// reference height) mixed by `matchWidthOrHeight` (0 follows the width, 1 the
// height, 0.5 weighs both alike: the geometric mean). At the reference size one
// unit is one pixel. Canvases draw by sortingOrder, then in the order their
// objects were made; the elements of one canvas draw in hierarchy order (a
// parent before its children, children by their sibling index), so later ones
// lie on top and are hit first.

#include <string>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine::ui {

struct RectPlacement;

class Canvas final : public Behaviour {
    KAVOX_COMPONENT(Canvas, Behaviour)

  public:
    Canvas() = default;

    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    // The screen this canvas covers, in pixels: the renderer's screen.
    Vector2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
    // The canvas's own rectangle: the screen in canvas units, origin lower-left.
    RectPlacement Placement() const;

    // Enabled canvases of an engine, in drawing order.
    static std::vector<Canvas*> AllInOrder(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
};

class RectTransform;

// A new element object under `parent`, with its rect transform.
RectTransform& CreateElement(GameObject& parent, std::string name);

// Multiplies the alpha of every graphic at and under its object.
class CanvasGroup final : public Component {
    KAVOX_COMPONENT(CanvasGroup, Component)

  public:
    CanvasGroup() = default;
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

  private:
    float alpha_ = 1.0f;
};

}  // namespace engine::ui
