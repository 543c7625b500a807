#include "menus/show_mouse_controller.hpp"

#include "engine/platform/window.hpp"

KAVOX_REGISTER(ShowMouseController) {}

namespace {
struct MouseState {
    bool showMouse = false;
    bool forceMouse = false;
    bool visible = true;
};
engine::EngineLocal<MouseState> g_mouse;

void Apply(engine::Engine& e, bool visible) {
    g_mouse->visible = visible;
    if (auto* window = e.FindService<engine::Window>()) window->SetCursorVisible(visible);
}
}  // namespace

bool ShowMouseController::ShowMouse() {
    return g_mouse->showMouse;
}
void ShowMouseController::SetShowMouse(bool on) {
    // Only a request to show counts; the controller clears it each frame.
    if (on) g_mouse->showMouse = true;
}
bool ShowMouseController::ForceMouse() {
    return g_mouse->forceMouse;
}
void ShowMouseController::SetForceMouse(bool on) {
    g_mouse->forceMouse = on;
}
bool ShowMouseController::Visible() {
    return g_mouse->visible;
}

void ShowMouseController::AddPersistent(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Mouse Cursor");
    // A pause keeps it awake: the pause menu shows the cursor.
    go.SetTag("Unpausable");
    go.AddComponent<ShowMouseController>();
    e.DontDestroyOnLoad(go);
}

// After every menu's step, so this frame's requests count.
void ShowMouseController::LateUpdate() {
    Apply(gameObject().engine(), g_mouse->showMouse || g_mouse->forceMouse);
    g_mouse->showMouse = false;
}

void ShowMouseController::OnDisable() {
    g_mouse->showMouse = false;
    g_mouse->forceMouse = false;
    Apply(gameObject().engine(), false);
}
