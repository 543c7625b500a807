#pragma once
// Canvas controls that answer the pointer: buttons, toggles and scroll bars.
// The canvas system finds the topmost hit graphic and hands the press to the
// nearest control at or above that graphic's object; the control then gets the
// drag while the pointer is held and the release wherever it happens.

#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/util/event.hpp"

namespace engine::ui {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
    KAVOX_COMPONENT(Selectable, Behaviour)

  public:
    // Positions are screen pixels, origin lower-left.
    virtual void OnPointerDown(Vector2 /*position*/) {}
    virtual void OnDrag(Vector2 /*position*/) {}
    // `over`: the release happened over this control (nothing above it in the way).
    virtual void OnPointerUp(Vector2 /*position*/, bool /*over*/) {}

  protected:
    Selectable() = default;
    Selectable(const Selectable& o) : Behaviour(o) {}

  private:
    friend class CanvasSystem;
    bool pressed_ = false;
};

// Clicked when the pointer goes down and comes up over it.
class Button final : public Selectable {
    KAVOX_COMPONENT(Button, Selectable)

  public:
    Button() = default;
    // Handlers are not copied with the object.
    Button(const Button& o) : Selectable(o) {}

    Event<> onClick;
    void OnPointerUp(Vector2 position, bool over) override;
};

// A click flips it; `graphic` (a check mark) shows while it is on.
class Toggle final : public Selectable {
    KAVOX_COMPONENT(Toggle, Selectable)

  public:
    Toggle() = default;
    Toggle(const Toggle& o) : Selectable(o), graphic(o.graphic), isOn_(o.isOn_) {}

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void Start() override { ShowGraphic(); }
    void OnPointerUp(Vector2 position, bool over) override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

// A handle that slides along a track. `value` (0 to 1) is where it sits and
// `size` (0 to 1) how much of the track it covers. The handle's rect transform
// is laid out by the scroll bar: its anchors cover its share of its parent (the
// sliding area) along the bar's direction. Pressing on the handle drags it;
// pressing on the track moves the handle's centre to the pointer, then drags.
class Scrollbar final : public Selectable {
    KAVOX_COMPONENT(Scrollbar, Selectable)

  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& o)
        : Selectable(o),
          handleRect(o.handleRect),
          direction_(o.direction_),
          value_(o.value_),
          size_(o.size_) {}

    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void Start() override { UpdateHandle(); }
    void OnPointerDown(Vector2 position) override;
    void OnDrag(Vector2 position) override;

  private:
    void UpdateHandle();
    bool vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    // The handle's centre for a pointer position along the axis, as a value.
    float ValueAt(Vector2 position) const;

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;  // pointer minus handle centre along the axis, screen pixels
};

}  // namespace engine::ui
