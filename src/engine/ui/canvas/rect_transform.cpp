/*
 * Works out where an element lies by placing its rectangle in its parent's and carrying scale and
 * offset down the tree. A placement holds the unscaled rectangle plus the mapping from that space
 * to canvas units; screen pixels come last, through the canvas's scale factor. Nothing is stored
 * between calls, so a change to an anchor or a parent shows in the next query, at the cost of a
 * climb each time.
 */
#include "engine/ui/canvas/rect_transform.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas/canvas.hpp"

namespace engine::ui {

KAVOX_REGISTER(RectTransform) {
    t.Property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

Vector2 RectPlacement::FromCanvas(Vector2 p) const {
    // An axis scaled to zero has no inverse, so it answers 0 and avoids the division.
    return {scale.x != 0.0f ? (p.x - offset.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (p.y - offset.y) / scale.y : 0.0f};
}

Rect RectPlacement::canvasRect() const {
    // A negative scale swaps the mapped corners, so they are sorted again to keep width and height
    // from turning negative.
    const Vector2 a = ToCanvas(local.min()), b = ToCanvas(local.max());
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y));
}

void RectTransform::Set(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    // With the pivot at the centre, an inset of 10 in a 100x50 parent gives 80x30 with a margin of
    // 10 on each side.
    sizeDelta_ = {-2 * inset, -2 * inset};
}

Rect RectTransform::Layout(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // The size is the span between the anchors plus sizeDelta, so it is sizeDelta alone when both
    // anchors meet. In a 200x100 parent at the origin, with anchors and pivot at 0.5, position
    // (10, 0) and size (50, 20), the pivot lands at (110, 50) and the rectangle starts at (85,
    // 40).
    const Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                          lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return Rect(pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y);
}

RectPlacement RectTransform::Placement() const {
    // The parent's placement: the nearest rect transform or canvas above.
    RectPlacement parent;
    bool found = false;
    // Stops at the nearest placed ancestor, whose own Placement call climbs the rest. The rect
    // transform is asked before the canvas, so an object with both is placed by its rect
    // transform.
    for (Transform* t = transform().parent(); t && !found; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (auto* r = g.GetComponent<RectTransform>()) {
            parent = r->Placement();
            found = true;
        } else if (auto* c = g.GetComponent<Canvas>()) {
            parent = c->Placement();
            found = true;
        }
    }
    if (!found) {
        // An element with its own canvas on the same object covers that canvas.
        if (auto* c = gameObject().GetComponent<Canvas>()) parent = c->Placement();
    }
    return PlacementIn(parent);
}

// Takes the parent's placement as given, so a caller walking down the tree can place each element
// without a new climb.
RectPlacement RectTransform::PlacementIn(const RectPlacement& parent) const {
    RectPlacement out;
    out.local = Layout(parent.local, anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_);
    const Vector3 s3 = transform().localScale();
    const Vector2 k{s3.x, s3.y};
    const Vector2 pivotAt{out.local.x + out.local.width * pivot_.x,
                          out.local.y + out.local.height * pivot_.y};
    // canvas = parent(pivot + (p - pivot) * k)
    out.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    // The offset keeps the pivot still while the rest scales around it. With an unscaled parent at
    // offset 0, a pivot at 100 and k = 2, the offset is -100: the point 100 stays at 100 and 110
    // moves to 120.
    out.offset = {parent.offset.x + parent.scale.x * pivotAt.x * (1.0f - k.x),
                  parent.offset.y + parent.scale.y * pivotAt.y * (1.0f - k.y)};
    return out;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* c = canvas();
    // Without a canvas above, one unit counts as one pixel.
    const float s = c ? c->scaleFactor() : 1.0f;
    return Rect(r.x * s, r.y * s, r.width * s, r.height * s);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    // The placement maps to canvas units, so the screen point is divided by the canvas scale
    // before it is mapped back.
    const RectPlacement p = Placement();
    // The point in this element's own space, where its rectangle is p.local.
    const Vector2 inOwnSpace = p.FromCanvas(screenPoint / s);
    // The result is measured from the pivot, so a point right on the pivot gives (0, 0).
    const Vector2 pivotAt{p.local.x + p.local.width * pivot_.x,
                          p.local.y + p.local.height * pivot_.y};
    return inOwnSpace - pivotAt;
}

}  // namespace engine::ui
