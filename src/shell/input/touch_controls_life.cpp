// The touch overlay's life: made at boot with the pad presence and a watchdog,
// hidden and shown, rebuilt from the stored layout, and made again by the
// watchdog when something destroyed it.

#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "input/gamepad_support.hpp"
#include "input/touch_controls.hpp"

KAVOX_REGISTER(TouchControlsWatchdog) {}

namespace {
engine::EngineLocal<engine::Ref<TouchControlsWatchdog>> g_watchdog;

// Walks the whole subtree, because switching on a parent does not change a child that was switched
// off by itself.
void ActivateAll(engine::Transform& t) {
    if (!t.gameObject().activeSelf()) t.gameObject().SetActive(true);
    for (int i = 0; i < t.childCount(); ++i) ActivateAll(*t.GetChild(i));
}

}  // namespace

void TouchControls::EnsureExists(engine::Engine& e) {
    GamepadSupport::EnsureExists(e);
    // The watchdog sits on an object of its own, so it outlives the overlay it has to replace.
    if (!g_watchdog.get()) {
        auto& go = e.CreateObject("TouchControlsWatchdog");
        e.DontDestroyOnLoad(go);
        TagSafe(go);
        g_watchdog.get() = &go.AddComponent<TouchControlsWatchdog>();
    }
    if (!Instance()) Create(e);
}

void TouchControls::EnsureActive() {
    TouchControls* t = Instance();
    if (!t || ForceHide) return;
    ActivateAll(t->transform());
}

void TouchControls::HideNow() {
    // Set before the overlay is looked up, so one made later starts out hidden too.
    ForceHide = true;
    TouchControls* t = Instance();
    if (!t) return;
    t->ClearHeld();
    // ClearHeld leaves these counts, and a show soon afterwards could otherwise still report an
    // old press.
    for (Control& b : t->buttons) b.downFrames = 0;
    t->directionDown = {};
    if (t->gameObject().activeSelf()) t->gameObject().SetActive(false);
}

void TouchControls::ShowNow() {
    ForceHide = false;
    EnsureActive();
}

void TouchControls::Rebuild(engine::Engine& e) {
    if (TouchControls* t = Instance())
        t->ApplyLayout();
    else
        EnsureExists(e);
}

void TouchControlsWatchdog::Update() {
    engine::Engine& e = gameObject().engine();
    GamepadSupport::EnsureExists(e);
    if (TouchControls::Instance()) {
        TouchControls::EnsureActive();
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (now < nextCheck) return;
    // nextCheck starts at 0, so the first loss is repaired without a wait. After a rebuild at 10.0
    // s, the next attempt comes at 10.5 s at the earliest.
    nextCheck = now + 0.5;
    engine::Console::LogWarning("[TouchControls] overlay missing - rebuilding");
    TouchControls::EnsureExists(e);
}
