#pragma once
// The input service of one engine: keyboard, mouse, touches and gamepads as seen
// in the current frame, named buttons and axes, pad players with their maps, and
// vibration.
//
// Events arrive through PushInputEvent (from the window's pump or the scripted
// source) and are applied together when the next frame begins, so a whole frame
// sees one state. "Down" and "up" last for the frame they happen in. A key that
// goes down and up between two frames is down (and held) in the first frame and
// up in the next, so no press is lost. A change waits one frame at most: when
// changes come faster than frames, a frame can see both down and up.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/scripted_input.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

struct PadInfo {
    int id = 0;
    std::string name;
};

class InputSystem final : public EngineService, public InputEventSink {
  public:
    static constexpr int kPadPlayers = 4;
    // The finger id of the touch that the mouse stands in for.
    static constexpr int kMouseFingerId = -1;

    InputSystem();
    std::string_view ServiceName() const override { return "Input"; }
    void OnBeginFrame() override;
    void PushInputEvent(const InputEvent& event) override;

    ScriptedInput& script() { return script_; }
    // The events this frame took in (keys, buttons, pointer, touches, pads):
    // none on a frame nobody touched anything.
    std::size_t eventsThisFrame() const { return eventsThisFrame_; }
    void SetVibrator(PadVibrator* vibrator) { vibrator_ = vibrator; }
    // On a desktop the left mouse button stands in for one touch (on by default).
    bool mouseActsAsTouch = true;

    // ---- keyboard ----
    bool GetKey(KeyCode key) const { return Bit(key, kHeld); }
    bool GetKeyDown(KeyCode key) const { return Bit(key, kDown); }
    bool GetKeyUp(KeyCode key) const { return Bit(key, kUp); }
    // Keys held this frame, in key-code order.
    std::vector<KeyCode> HeldKeys() const;

    // ---- mouse ----
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scroll_; }

    // ---- touches ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // ---- pads, in the order they were connected ----
    std::vector<PadInfo> pads() const;
    bool HasPad(int padId) const { return FindPad(padId) != nullptr; }
    bool GetPadButton(int padId, PadButton b) const;
    bool GetPadButtonDown(int padId, PadButton b) const;
    // Raw value: sticks -1..1 with down and right positive, triggers 0..1.
    float GetPadAxis(int padId, PadAxis a) const;
    int PadAxisCount(int padId) const { return HasPad(padId) ? kPadAxisCount : 0; }
    // Element names active now, and those that became active this frame.
    std::vector<std::string> PadElementsHeld(int padId) const;
    std::vector<std::string> PadElementsPressed(int padId) const;
    void SetVibration(int padId, float lowFrequency, float highFrequency, float seconds = 1.0f);
    // The last vibration asked of a pad (low, high).
    std::pair<float, float> vibration(int padId) const;

    // ---- pad players: pads are given to players 0..3 as they connect ----
    std::vector<int> PadsOfPlayer(int player) const;
    bool GetPlayerAction(int player, std::string_view action) const;
    bool GetPlayerActionDown(int player, std::string_view action) const;
    // The map every player starts with (the game defines its actions here).
    void SetDefaultPadMap(PadMap map);
    const PadMap& PlayerPadMap(int player) const;
    void ClearPlayerMaps(int player);
    // Adds a map read from text for one pad of the player (see PadMap).
    void AddPlayerMapFromText(int player, std::string_view text, int padId);
    // The map a pad is read with: its own when it has one (even an empty one),
    // else its player's. Raises std::out_of_range for a pad that is not there.
    const PadMap& PadMapOf(int padId) const;
    // Gives a pad a map of its own; none puts it back on its player's map.
    void SetPadMap(int padId, std::optional<PadMap> map);
    // A pad axis's value in the frame before this one.
    float GetPadAxisLastFrame(int padId, PadAxis a) const;

    // ---- named buttons and axes; "Horizontal" and "Vertical" are defined ----
    void DefineButton(std::string name, ActionBinding binding);
    void DefineAxis(std::string name, AxisBinding binding);
    bool GetButtonDown(std::string_view name) const;
    // Keys give -1, 0 or 1; pad sticks give their value beyond the dead zone.
    float GetAxis(std::string_view name) const;
    // -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;

  private:
    static constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;
    struct Pad {
        int id;
        std::string name;
        std::array<std::uint8_t, kPadButtonCount> buttons{};
        std::array<float, kPadAxisCount> axes{};
        std::array<float, kPadAxisCount> lastAxes{};
        int player = -1;
        std::optional<PadMap> map;  // none: the player's map applies
        std::pair<float, float> vibration{0.0f, 0.0f};
    };
    struct Player {
        PadMap map;
    };
    bool Bit(KeyCode key, std::uint8_t bit) const;
    const Pad* FindPad(int id) const;
    Pad* FindPad(int id);
    void Apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    void TouchEvent(int finger, TouchPhase phase, Vector2 pos, std::vector<InputEvent>& deferred,
                    const InputEvent& e);
    bool ElementState(const Pad& pad, const PadElement& el, std::uint8_t bit) const;
    bool PlayerActionState(int player, std::string_view action, std::uint8_t bit) const;
    bool ButtonState(std::string_view name, std::uint8_t bit) const;

    std::size_t eventsThisFrame_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;
    std::vector<std::int64_t> blocked_;
    bool forced_ = false;  // applying an event that already waited a frame  // channels with an
                           // event waiting this frame
    ScriptedInput script_;
    PadVibrator* vibrator_ = nullptr;
    std::array<std::uint8_t, kKeyCodeCount> keys_{};
    std::array<std::uint8_t, 3> mouse_{};
    Vector2 mousePosition_{};
    Vector2 scroll_{};
    std::vector<Touch> touches_;
    std::vector<Pad> pads_;
    std::array<Player, kPadPlayers> players_;
    PadMap defaultMap_;
    std::map<std::string, ActionBinding, std::less<>> buttons_;
    std::map<std::string, AxisBinding, std::less<>> axes_;
};

}  // namespace engine
