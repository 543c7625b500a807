/*
 * Turns pointer presses, drags and releases into clicks, flips and scroll values, and keeps the
 * linked graphic or handle in step with them. Toggle and Scrollbar store the new state and update
 * what is shown before raising their event, so handlers see both current. A drag goes through
 * ValueAt to SetValue, which clamps, and UpdateHandle then expresses the result as anchors.
 */
#include "engine/ui/canvas/selectable.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

namespace engine::ui {

KAVOX_REGISTER(Selectable) {}
KAVOX_REGISTER(Button) {}
KAVOX_REGISTER(Toggle) {
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn);
}
KAVOX_REGISTER(Scrollbar) {
    t.Property("value", &Scrollbar::value, &Scrollbar::SetValue);
    t.Property("size", &Scrollbar::size, &Scrollbar::SetSize);
}

void Button::OnPointerUp(Vector2, bool over) {
    if (over) onClick();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged(isOn_);
}

// Shows the graphic even when the value is unchanged, which brings a graphic altered elsewhere
// back in line.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerUp(Vector2, bool over) {
    if (over) SetIsOn(!isOn_);
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateHandle();
}

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    UpdateHandle();
    onValueChanged(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int axis = vertical() ? 1 : 0;
    float lo = value_ * (1.0f - size_);
    if (reversed()) lo = 1.0f - size_ - lo;
    Vector2 aMin = h->anchorMin(), aMax = h->anchorMax();
    Vector2 pos = h->anchoredPosition(), delta = h->sizeDelta();
    (axis ? aMin.y : aMin.x) = lo;
    (axis ? aMax.y : aMax.x) = lo + size_;
    (axis ? pos.y : pos.x) = 0.0f;
    (axis ? delta.y : delta.x) = 0.0f;
    h->SetAnchorMin(aMin);
    h->SetAnchorMax(aMax);
    h->SetAnchoredPosition(pos);
    h->SetSizeDelta(delta);
}

// The result can lie outside 0 to 1; SetValue clamps it. With a track from 100 to 300 pixels, size
// 0.2 and no grab offset, a pointer at 200 gives (200 - 100 - 20) / 160 = 0.5.
float Scrollbar::ValueAt(Vector2 position) const {
    RectTransform* h = handleRect.get();
    if (!h) return value_;
    Transform* areaT = h->transform().parent();
    RectTransform* area = areaT ? areaT->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!area) return value_;
    const Rect track = area->ScreenRect();
    const int axis = vertical() ? 1 : 0;
    const float start = axis ? track.y : track.x;
    const float length = axis ? track.height : track.width;
    const float travel = length * (1.0f - size_);
    // A handle as long as its track cannot move, and dividing by zero travel is avoided.
    if (travel <= 0.0f) return value_;
    const float p = (axis ? position.y : position.x) - grabOffset_;
    float v = (p - start - length * size_ * 0.5f) / travel;
    if (reversed()) v = 1.0f - v;
    return v;
}

void Scrollbar::OnPointerDown(Vector2 position) {
    grabOffset_ = 0.0f;
    RectTransform* h = handleRect.get();
    // Remembering where the handle was gripped keeps it from jumping to centre on the pointer at
    // the first drag.
    if (h && h->ContainsScreenPoint(position)) {
        const Vector2 c = h->ScreenRect().center();
        grabOffset_ = vertical() ? position.y - c.y : position.x - c.x;
        return;
    }
    SetValue(ValueAt(position));
}

void Scrollbar::OnDrag(Vector2 position) {
    SetValue(ValueAt(position));
}

}  // namespace engine::ui
