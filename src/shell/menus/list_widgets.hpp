#pragma once
// Small widgets of the canvas screens: a button with a highlight, a button the
// pointer presses (its looks are colours of its image), a side-bar entry whose
// backing grows while selected, a check mark beside a text, a search bar that
// widens while typing, a list with a gap around its selected entry, and a
// scroll bar that sweeps by itself.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/canvas/selectable.hpp"

namespace engine::ui {
class Image;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine::ui
class FlashColor;
class TextDialogue;

class MenuButton : public engine::Behaviour {
    KAVOX_COMPONENT(MenuButton, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> sprite, hilightSprite;
    bool hilighted = false;
    virtual void Hilight();
    virtual void Unhilight();
    virtual void Use() {}
    void Awake() override;
};

// A button the pointer clicks: over, pressed, done and unavailable looks, and a
// flicker between over and pressed while it stays pressed.
class SimpleButton : public engine::ui::Selectable {
    KAVOX_COMPONENT(SimpleButton, engine::ui::Selectable)

  public:
    SimpleButton() = default;
    SimpleButton(const SimpleButton& o) : engine::ui::Selectable(o) {}
    engine::Color buttonOverMaterial{1, 0.8f, 0.3f, 1}, buttonPressedMaterial{1, 0.5f, 0.1f, 1},
        buttonDoneMaterial{0.4f, 0.8f, 0.4f, 1}, buttonUnavailableMaterial{0.4f, 0.4f, 0.4f, 1},
        buttonDoneOverMaterial{0.6f, 1, 0.6f, 1}, buttonNormalMaterial = engine::Color::white();
    engine::Ref<engine::ui::Image> image;
    bool pressed = false;
    int flickerCount = 0;
    float pressedFlickerCounter = 0.0f, pressedHighlightDelay = 0.0f;
    bool buttonAlreadyDone = false, unavailable = false;
    bool pointerOver = false;

    void SetUnavailable();
    void SetDone();
    void PointerEnter();
    void PointerExit();
    void Click();
    virtual void PressButton() {}
    void Step(float dt);

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position, bool over) override;
    void Awake() override;
    void Update() override { Step(engine::Time::unscaledDeltaTime()); }

  private:
    void Show(engine::Color c);
};

class SideBarEntry : public engine::Behaviour {
    KAVOX_COMPONENT(SideBarEntry, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> backing;
    engine::Ref<FlashColor> flash;
    engine::Vector2 defaultRectSize{0, 0};
    bool selected = false, wasSelected = false;
    float frequency = 1.0f;
    float timer = 0.0f;
    void Start() override;
    void Step(float dt);
    void Update() override { Step(engine::Time::unscaledDeltaTime()); }
    void UpdateTextAnchor();
};

class SelectChecker : public engine::Behaviour {
    KAVOX_COMPONENT(SelectChecker, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> CheckerSprite;
    float SpriteOffset = 1.0f;
    bool Selected() const { return selected_; }
    void SetSelected(bool on);
    void RepositionSprite();
    void Start() override { RepositionSprite(); }
    void Update() override;

  private:
    bool selected_ = false;
};

class SearchBar : public engine::Behaviour {
    KAVOX_COMPONENT(SearchBar, engine::Behaviour)

  public:
    float expandedWidth = 800.0f;
    bool enteringText = false;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<TextDialogue> dialogue;
    float lerpSpeed = 15.0f;
    float defaultWidth = 0.0f;
    engine::Vector2 Size() const;
    engine::Vector2 Offset() const {
        const engine::Vector2 s = Size();
        return {s.x - 4.0f, s.y};
    }
    void Clear();
    void Awake() override;
    void Update() override;
};

class SpacedList : public engine::Behaviour {
    KAVOX_COMPONENT(SpacedList, engine::Behaviour)

  public:
    enum class Direction : int { Horizontal = 0, Vertical = 1 };
    Direction _direction = Direction::Vertical;
    int selected = -1;
    float spacing = 40.0f, selectedSpacing = 15.0f, lerpRate = 30.0f;
    std::vector<engine::Ref<engine::ui::RectTransform>> transforms;
    engine::ui::RectTransform* selectedTransform() const;
    // Where each entry goes.
    std::vector<engine::Vector2> Targets() const;
    void Start() override;
    void Update() override;
};

class AutoScroll : public engine::Behaviour {
    KAVOX_COMPONENT(AutoScroll, engine::Behaviour)

  public:
    engine::Ref<engine::ui::Scrollbar> scroll;
    void Start() override;
    void Update() override;
};
