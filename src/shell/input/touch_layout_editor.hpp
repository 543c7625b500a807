#pragma once
// The touch overlay's layout editor, on the live screen: a panel of eight
// buttons over the top of the screen; a tap on a control of the overlay
// selects it and a drag moves it (kept on screen), and the panel resizes the
// selected control, changes the overlay's opacity, switches its art style
// and pad mode, resets everything or finishes. Every change goes into the
// stored layout and the overlay is rebuilt from it after each panel action;
// finishing (DONE or Escape) saves, rebuilds and brings back the menu that
// opened it. The overlay ignores fingers while the editor is open.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "input/touch_controls.hpp"

class Menu;
namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class TouchLayoutEditor : public engine::Behaviour {
    KAVOX_COMPONENT(TouchLayoutEditor, engine::Behaviour)

  public:
    static constexpr float CanvasWidth = 1280, CanvasHeight = 720;
    static constexpr float PanelWidth = 664, PanelHeight = 184;
    static constexpr float ButtonWidth = 152, ButtonHeight = 50;
    static constexpr engine::Color PanelColor{0.05f, 0.05f, 0.07f, 0.93f};
    static constexpr engine::Color ButtonColor{0.16f, 0.17f, 0.2f, 0.97f};
    static constexpr engine::Color ButtonPressedColor{0.4f, 0.42f, 0.48f, 1};
    static constexpr engine::Color DoneColor{0.72f, 0.4f, 0.05f, 1};
    static constexpr engine::Color DonePressedColor{0.95f, 0.6f, 0.15f, 1};
    static constexpr engine::Color SelectedColor{1, 0.8f, 0.1f, 1};
    static constexpr const char* kIdleStatus = "TAP A CONTROL TO SELECT IT - DRAG TO MOVE IT";
    static constexpr const char* kHint =
        "DRAG A BUTTON TO MOVE IT - EVERYTHING SAVES WHEN YOU PRESS DONE";

    struct Widget {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::ui::Text> label;
        std::string action;
        engine::Color normalColor, pressedColor;
    };

    // Opens the editor over `parent` (none allowed), unless one is open.
    static void Open(engine::Engine& engine, Menu* parent);
    static TouchLayoutEditor* Instance();
    // The status line's name of a control's layout key.
    static std::string DisplayName(const std::string& key);

    engine::Ref<Menu> parentMenu;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RectTransform> canvasRect;
    engine::Ref<engine::ui::Text> statusText, hintText;
    std::vector<Widget> widgets;
    std::vector<TouchControls::Handle> handles;
    std::string selectedName;  // empty: nothing selected
    int dragIndex = -1;
    engine::Vector2 dragStartPointer{}, dragStartAnchored{};
    int pressedWidget = -1;
    engine::Vector2 lastPointer{};

    // What a pointer does at a screen point (the frame step calls them).
    void Press(engine::Vector2 screen);
    void Hold(engine::Vector2 screen);
    void EndInteractions(engine::Vector2 screen);
    void RunAction(const std::string& action);
    void Finish();
    const Widget* FindWidget(const std::string& action) const;

    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void SetLabels();
    void UpdateStatus();
    void ColourSelection();
    void RebuildAndRefresh();
    void ClampToScreen(engine::ui::RectTransform& rt);
    void StoreHandle(const TouchControls::Handle& h);
    bool ToLayer(engine::Vector2 screen, engine::Vector2& out) const;
};
