/*
 * Steps six key monitors per frame from the flags of an InputObserver and shapes a held key into
 * timed repeats. Awake must run first, since it creates the monitors that OnEnable, ClearInput and
 * Update work on. ClearInput then sets their remembered state so that a key already down does not
 * count as a new accept or cancel.
 */
#include "input/ui_input.hpp"

#include <algorithm>

#include "input/input_observer.hpp"

KAVOX_REGISTER(UiInput) {}

// ---- one key ----

bool UiInput::KeyMonitor::KeyPressed() const {
    if (!input) return false;
    switch (key) {
        case Key::Left:
            return input->left;
        case Key::Right:
            return input->right;
        case Key::Up:
            return input->up;
        case Key::Down:
            return input->down;
        case Key::Accept:
            return input->accept;
        case Key::cancel:
            return input->decline;
    }
    return true;
}

void UiInput::KeyMonitor::Reset() {
    held = down = false;
    wasDown = wasHeld = true;
}

// Turns the default limits of 0.2 and 0.02 seconds into 0.6 and 0.06. The running interval takes
// the new maximum only once a Step sees the key up.
void UiInput::KeyMonitor::SlowRate() {
    intervalMax *= 3.0f;
    intervalMin *= 3.0f;
}

// With frames of 0.1 s, a held key is down in frame 1, suppressed in frame 2 (timer 0.1 is below
// 0.18) and down again in frame 3 (0.2 is above 0.16).
void UiInput::KeyMonitor::Step(float frameTime) {
    wasDown = down;
    wasHeld = held;
    const bool p = KeyPressed();
    down = held = p;
    if (!AllowScrollingWhenHeld) return;
    const float h = holdTimer, t = intervalTimer, i = interval;
    // Between repeats a held key is not down.
    const bool suppress = h > 0.0f && t < i;
    if (t > i) intervalTimer = 0.0f;
    if (p) {
        holdTimer = h + frameTime;
        intervalTimer += frameTime;
        interval = std::max(i - frameTime * intervalRate, intervalMin);
    } else {
        holdTimer = 0.0f;
        intervalTimer = 0.0f;
        interval = intervalMax;
    }
    if (suppress) down = false;
}

// ---- the six ----

UiInput::UiInput(const UiInput& o) : engine::Behaviour(o), observer(o.observer) {}

void UiInput::Awake() {
    if (!observer) observer = &gameObject().AddComponent<InputObserver>();
    using K = KeyMonitor::Key;
    InputObserver* o = observer.get();
    acceptKey_ = std::make_unique<KeyMonitor>(K::Accept, o);
    cancelKey_ = std::make_unique<KeyMonitor>(K::cancel, o);
    downKey_ = std::make_unique<KeyMonitor>(K::Down, o);
    leftKey_ = std::make_unique<KeyMonitor>(K::Left, o);
    rightKey_ = std::make_unique<KeyMonitor>(K::Right, o);
    upKey_ = std::make_unique<KeyMonitor>(K::Up, o);
    _hasAwoken = true;
}

void UiInput::OnEnable() {
    // With repeats off, down stays true for the whole hold, so Tapped is true only in its first
    // frame.
    if (acceptKey_) acceptKey_->AllowScrollingWhenHeld = false;
    if (cancelKey_) cancelKey_->AllowScrollingWhenHeld = false;
    ClearInput();
}

void UiInput::ClearInput() {
    if (!_hasAwoken) return;
    if (observer) observer->Reset();
    for (auto* k : {acceptKey_.get(), cancelKey_.get(), downKey_.get(), leftKey_.get(),
                    rightKey_.get(), upKey_.get()})
        k->Reset();
    // The next Step copies this into wasDown, so a key held through the reset is not Tapped until
    // it has been released and pressed again.
    acceptKey_->down = true;
    cancelKey_->down = true;
}

void UiInput::Update() {
    const float dt = engine::Time::deltaTime();
    for (auto* k : {acceptKey_.get(), cancelKey_.get(), downKey_.get(), leftKey_.get(),
                    rightKey_.get(), upKey_.get()})
        if (k) k->Step(dt);
}
