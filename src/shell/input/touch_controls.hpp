#pragma once
// The on-screen control pad: a stick on the left and seven buttons on the
// right, drawn on its own canvas above the game. Fingers (or the mouse, on a
// desktop) on the controls become held and pressed states that the input
// reader reads as part of controller 0.

#include <array>
#include <string>
#include <vector>

#include "core/singletons/engine_setting.hpp"
#include "engine/engine.hpp"
#include "players/touch_input.hpp"

namespace engine::ui {
class Canvas;
class RectTransform;
class Image;
}  // namespace engine::ui

class TouchControls : public engine::Behaviour {
    KAVOX_COMPONENT(TouchControls, engine::Behaviour)

  public:
    static constexpr float StickRadius = 100.0f;
    static constexpr float DeadZone = 0.35f;
    static constexpr int PressFrames = 3;
    static constexpr float CanvasWidth = 1280.0f, CanvasHeight = 720.0f;
    static constexpr float JoySize = 250.0f;
    static constexpr float FireSize = 170.0f, JumpSize = 140.0f, SpecialSize = 130.0f,
                           MeleeSize = 130.0f, FlexSize = 130.0f, DashSize = 130.0f,
                           MenuSize = 84.0f;

    struct Control {
        engine::Ref<engine::ui::RectTransform> rect;
        int fingerId = -1;
        bool held = false;
        int downFrames = 0;
    };

    // A control of the overlay as the layout editor sees it: its layout key
    // and its element.
    struct Handle {
        std::string name;
        engine::Ref<engine::ui::RectTransform> rect;
    };

    // The live overlay's states; all false without one (or while it is hidden).
    static bool Held(TouchButton b);
    static bool Pressed(TouchButton b);
    // 0 up, 1 down, 2 left, 3 right.
    static bool DirectionHeld(int direction);
    static bool DirectionPressed(int direction);
    static engine::Vector2 Stick();
    static TouchControls* Instance();
    // Hidden while a pad is in use; fingers are ignored while locked (the
    // layout editor locks it, and it shows the whole time).
    static inline EngineSetting<bool> ForceHide{false};
    static inline EngineSetting<bool> InputLocked{false};

    // Builds the overlay's canvas and controls under a new object of the engine
    // (from the stored layout); the live one when there is one.
    static TouchControls& Create(engine::Engine& e);
    // Places the controls from the stored layout again.
    void ApplyLayout();
    // The live controls in the order they were made (and are drawn): the
    // stick or the arrows, then the buttons. Empty without an overlay.
    static std::vector<Handle> CollectHandles();

    // ---- life ----
    // The pad presence, the watchdog and the overlay, each made when missing.
    static void EnsureExists(engine::Engine& e);
    // The overlay and all its parts switched on again, unless it is hidden.
    static void EnsureActive();
    // Hides the overlay at once (it reads nothing held or pressed) until shown.
    static void HideNow();
    static void ShowNow();
    // The controls rebuilt from the stored layout, or the overlay made.
    static void Rebuild(engine::Engine& e);
    // Keeps the object running while the game is paused.
    static void TagSafe(engine::GameObject& go) { go.SetTag("Unpausable"); }

    engine::Ref<engine::ui::Canvas> canvas;
    Control stick;
    engine::Ref<engine::ui::RectTransform> knob;
    std::array<Control, static_cast<std::size_t>(TouchButton::Count)> buttons;
    std::array<Control, 4> dpad;  // d-pad mode: up, down, left, right
    std::array<bool, 4> directionHeld{};
    std::array<int, 4> directionDown{};
    std::array<float, 4> directionRepeat{};

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override { quitting_ = true; }
    void OnDestroy() override;

  private:
    struct Pointer {
        int id = 0;
        engine::Vector2 position;
        bool pressed = false, held = false, released = false;
    };
    void Populate();
    void Press(const Pointer& p);
    void Hold(const Pointer& p);
    void Release(const Pointer& p);
    void MoveKnob(engine::Vector2 local);
    void SetDirection(int index, bool on);
    void ClearHeld();
    // Held buttons and arrows shrink a little; released ones grow back.
    void AnimatePresses();
    bool joystick_ = false;
    bool touched_ = false;
    bool quitting_ = false;
    std::vector<Pointer> pointers_;
};

// Keeps the overlay there and switched on: a destroyed overlay is made again
// (at most every half second of real time), one switched off comes back on
// unless it is hidden.
class TouchControlsWatchdog : public engine::Behaviour {
    KAVOX_COMPONENT(TouchControlsWatchdog, engine::Behaviour)

  public:
    double nextCheck = 0;

    void Update() override;
};
