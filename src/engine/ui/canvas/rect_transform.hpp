#pragma once
// The place of a canvas element: a rectangle inside its parent's rectangle.
//
// The anchors are two points of the parent's rectangle (0, 0 its lower-left
// corner, 1, 1 its upper-right corner). The element's size is the distance
// between them plus sizeDelta; the pivot (a point of the element in the same 0
// to 1 form) sits at anchoredPosition from the anchors' point that the pivot
// picks between them. All in canvas units, x to the right, y up. The object's
// transform scale (x and y) scales the element and everything under it about
// its pivot; its rotation and position are not used.

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine::ui {

class Canvas;

// Where an element lands: its rectangle in its parent's unscaled space, and the
// map from that space to canvas units (canvas = offset + scale * local).
struct RectPlacement {
    Rect local;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};

    Vector2 ToCanvas(Vector2 p) const {
        return {offset.x + scale.x * p.x, offset.y + scale.y * p.y};
    }
    Vector2 FromCanvas(Vector2 p) const;
    // The rectangle in canvas units (its size stays positive under mirroring).
    Rect canvasRect() const;
};

class RectTransform final : public Component {
    KAVOX_COMPONENT(RectTransform, Component)

  public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    // Both anchors at one point.
    void SetAnchor(Vector2 a) { anchorMin_ = anchorMax_ = a; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    // Anchors, pivot, position and size in one call.
    void Set(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
    // Anchors spread over the parent, edges inset by `inset` units.
    void Stretch(float inset = 0.0f);

    // The element's rectangle in the space its own children are laid out in.
    Rect rect() const { return Placement().local; }
    RectPlacement Placement() const;
    // The placement inside `parent`, the placement of the nearest rect
    // transform or canvas above (what Placement looks up itself).
    RectPlacement PlacementIn(const RectPlacement& parent) const;
    // The rectangle in canvas units and in screen pixels (origin lower-left).
    Rect CanvasRect() const { return Placement().canvasRect(); }
    Rect ScreenRect() const;
    // A screen point as canvas units relative to this element's pivot.
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const {
        return ScreenRect().Contains(screenPoint);
    }

    // The canvas this element belongs to (the nearest one above it), or null.
    Canvas* canvas() const;

    // The rectangle of an element with these settings inside `parent`.
    static Rect Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 anchoredPosition, Vector2 sizeDelta);

  private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
