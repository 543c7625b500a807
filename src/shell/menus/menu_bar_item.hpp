#pragma once
// What a list menu is made of: the item definition, the built item (its text
// and the shadow drawn behind it, on the menu's canvas), the animated highlight
// bar that glides to the chosen item, and an empty menu-object component.

#include <any>
#include <memory>
#include <string>

#include "engine/anim/animation_curve.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Font;
struct Texture;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// One item of a menu as the screen defines it.
struct MenuBarItem {
    std::string name;          // literal text when there is no key; the item's id
    std::string localisedKey;  // key of the localised text; empty: the name shows
    std::string invokeMethod;  // the screen's method run when the item is accepted
    float size = 3.0f;         // character size
    engine::Color color = engine::Color::white();
    std::any storage;  // what the screen attaches (a language code, a player id, ...)

    MenuBarItem() = default;
    MenuBarItem(std::string n, std::string key, std::string method, float s = 3.0f,
                engine::Color c = engine::Color::white())
        : name(std::move(n)),
          localisedKey(std::move(key)),
          invokeMethod(std::move(method)),
          size(s),
          color(c) {}
    // A copy of a template item without its key: the clone shows its literal
    // name.
    static MenuBarItem CopyOf(const MenuBarItem& o) {
        MenuBarItem copy = o;
        copy.localisedKey.clear();
        return copy;
    }
};

namespace Localisation {

// A built item: the item text and its backdrop shadow, two canvas texts.
class MenuBarItemUI : public engine::Behaviour {
    KAVOX_COMPONENT(MenuBarItemUI, engine::Behaviour)

  public:
    // Canvas units of text per unit of character size.
    static constexpr float kUnitsPerCharacterSize = 8.0f;
    engine::Ref<engine::ui::Text> itemText;
    engine::Ref<engine::ui::Text> backdropText;
    std::string localisedKey;
    std::string id;

    // Makes an item element under `parent` (its text, then its backdrop beneath).
    static MenuBarItemUI& Create(engine::GameObject& parent, const std::string& name,
                                 std::shared_ptr<engine::Font> font);

    std::string text() const;
    void SetText(const std::string& t);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s);
    float lineSpacing() const;
    void SetLineSpacing(float s);
    engine::Color color() const;
    void SetColor(engine::Color c);
    // The item's rendered size in canvas units.
    engine::Vector2 RenderedSize() const;

    const std::string& LocalisedKey() const { return localisedKey; }
    const std::string& Id() const { return id; }

  private:
    float characterSize_ = 3.0f;
};

}  // namespace Localisation

// The highlight bar behind the chosen item: it glides to its target, plays its
// frame strip (cells 512 pixels apart) and bounces when it moves.
class MenuHighlightTween : public engine::Behaviour {
    KAVOX_COMPONENT(MenuHighlightTween, engine::Behaviour)

  public:
    static constexpr float frameRate = 0.05f;
    float bouncingHilightCounter = 0.0f;
    bool bouncingHilight = false;
    engine::Vector3 targetPos{0, 0, 0};
    bool bounceOnMove = true;
    float highlightHeight = 32.0f;
    engine::Vector3 targetSize{0, 0, 0};
    float minWidth = 32.0f;
    int animFrame = 0;
    float frameDelay = 0.0f;
    // The bar's image (a cell of the menu sheet) and its position on the canvas.
    engine::Ref<engine::ui::Image> bar;
    engine::Vector2 position{0, 0};
    engine::Vector3 scale{1, 1, 1};

    const engine::Vector3& TargetPos() const { return targetPos; }
    void SetTargetPos(engine::Vector3 target, bool bounce);
    void SetTargetSize(engine::Vector3 size, bool bounce);
    void Bounce();
    bool HasReachedTarget() const { return position.x == targetPos.x && position.y == targetPos.y; }
    void SetFrame();
    // One frame of the animation, the bounce and the glide.
    void Step(float dt);

    void Start() override;
    void Update() override;

  private:
    void Restart();
};

// The highlight of the canvas screens: it follows its target element and
// jiggles along its curve (narrower as it grows taller) after each new target.
class MenuHighlight : public engine::Behaviour {
    KAVOX_COMPONENT(MenuHighlight, engine::Behaviour)

  public:
    float jiggleXOffset = 0.0f, jiggleXAmplitude = 10.0f, jiggleYAmplitude = 10.0f,
          frequency = 1.0f;
    engine::AnimationCurve curveY = engine::AnimationCurve::Linear(0, 0, 1, 0);
    engine::Vector2 defaultSize{0, 0};
    engine::Ref<engine::ui::RectTransform> targetTransform;
    engine::Vector2 offset{0, 0};
    float timer = 0.0f;

    void SetTarget(engine::ui::RectTransform* target, engine::Vector2 off, engine::Vector2 size);
    void Jiggle() { timer = 0.0f; }
    void Warp();
    void Step(float dt);
    void Awake() override;
    void LateUpdate() override { Step(engine::Time::unscaledDeltaTime()); }
};

// A component for the screens' hooks that do nothing by default.
class MenuObject : public engine::Behaviour {
    KAVOX_COMPONENT(MenuObject, engine::Behaviour)

  public:
    virtual void Player1Up() {}
    virtual void Player1Down() {}
    virtual void Player1Left() {}
    virtual void Player1Right() {}
    virtual void Player1Fire() {}
    virtual void Player1Cancel() {}
    virtual void Escape() {}
};
