/*
 * Answers menu questions about six keys from state that changes only when the monitors are stepped
 * or cleared, so repeated reads within a frame agree. The Pressed accessors use the
 * repeat-filtered down flag, while the ActuallyTapped and Held ones use the raw held flag. Before
 * Awake has made the monitors, every accessor returns false.
 */
#pragma once
// Six key monitors over an InputObserver for menus that scroll through lists:
// pressed (with key repeat that speeds up while a direction is held), held, and
// tapped once per physical press. Each time it is enabled, accept and cancel
// need a fresh press.

#include <memory>

#include "engine/engine.hpp"

class InputObserver;

class UiInput : public engine::Behaviour {
    KAVOX_COMPONENT(UiInput, engine::Behaviour)

  public:
    class KeyMonitor {
      public:
        enum class Key { Left = 0, Right = 1, Up = 2, Down = 3, Accept = 4, cancel = 5 };
        KeyMonitor(Key k, InputObserver* observer) : key(k), input(observer) {}

        Key key;
        // Not owned by the monitor; a null observer reads as no key pressed.
        InputObserver* input;
        bool held = false;
        bool down = false;
        bool wasDown = true;
        bool wasHeld = true;
        bool AllowScrollingWhenHeld = true;
        float holdTimer = 0.0f;
        float intervalTimer = 0.0f;
        // While a key is held, the gap between repeats shrinks by intervalRate per second, so it
        // goes from 0.2 to 0.02 in 0.9 seconds.
        float intervalMax = 0.2f;
        float intervalMin = 0.02f;
        float intervalRate = 0.2f;
        float interval = 0.2f;

        // True again at each repeat, because suppression drops down to false in between.
        bool Tapped() const { return down && !wasDown; }
        bool ActuallyTapped() const { return held && !wasHeld; }
        bool KeyPressed() const;
        void Reset();
        void SlowRate();
        void Step(float frameTime);
    };

    UiInput() = default;
    // Takes over the observer only. The monitors are held by unique_ptr and stay empty in the copy
    // until its own Awake creates them.
    UiInput(const UiInput& o);

    engine::Ref<InputObserver> observer;
    bool _hasAwoken = false;

    bool leftPressed() const { return Tapped(leftKey_); }
    bool rightPressed() const { return Tapped(rightKey_); }
    bool upPressed() const { return Tapped(upKey_); }
    bool downPressed() const { return Tapped(downKey_); }
    bool acceptPressed() const { return Tapped(acceptKey_); }
    bool cancelPressed() const { return Tapped(cancelKey_); }
    bool acceptActuallyTapped() const { return acceptKey_ && acceptKey_->ActuallyTapped(); }
    bool leftActuallyTapped() const { return leftKey_ && leftKey_->ActuallyTapped(); }
    bool rightActuallTapped() const { return rightKey_ && rightKey_->ActuallyTapped(); }
    bool upHeld() const { return upKey_ && upKey_->held; }
    bool downHeld() const { return downKey_ && downKey_->held; }

    void ClearInput();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    static bool Tapped(const std::unique_ptr<KeyMonitor>& k) { return k && k->Tapped(); }
    std::unique_ptr<KeyMonitor> leftKey_, rightKey_, upKey_, downKey_, acceptKey_, cancelKey_;
};
