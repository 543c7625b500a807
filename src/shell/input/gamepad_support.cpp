/*
 * Decides from pad names, movement and elapsed time whether the touch overlay should be hidden.
 * Update keeps the timing state current every frame; Refresh, at most twice a second, turns it
 * into a usable count and passes the result to the overlay. The first-seen time and the proven
 * flag are shared by all recognised pads and are cleared together once none is left. Update has to
 * set them before Refresh reads them, or a new pad would count as unusable for one check.
 */
#include "input/gamepad_support.hpp"

#include <algorithm>
#include <cctype>

#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "engine/time/time.hpp"
#include "input/touch_controls.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(GamepadSupport) {}

namespace {
engine::EngineLocal<engine::Ref<GamepadSupport>> g_presence;
engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}
}  // namespace

// Compares the name trimmed and in lower case, so " Joystick " is refused as a bare generic name
// while "Joystick 2" passes. The rfind at position 0 is a starts-with test; the words in the list
// below are matched anywhere in the name.
bool GamepadSupport::PadLooksReal(int index, const std::string& raw) {
    std::string n = raw;
    n.erase(0, n.find_first_not_of(" \t\r\n"));
    n.erase(n.find_last_not_of(" \t\r\n") + 1);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n.empty() || n == "joystick" || n.rfind("unknown", 0) == 0) return false;
    for (const char* bad : {"atv", "remote", "dpad", "keyboard"})
        if (n.find(bad) != std::string::npos) return false;
    return n.find("mouse") == std::string::npos && index >= 0;
}

int GamepadSupport::CountRecognisedPads() const {
    engine::InputSystem* in = Input();
    if (!in) return 0;
    const auto pads = in->pads();
    int n = 0;
    for (std::size_t i = 0; i < pads.size(); ++i)
        if (PadLooksReal(static_cast<int>(i), pads[i].name)) ++n;
    return n;
}

bool GamepadSupport::PadHasMovement() const {
    engine::InputSystem* in = Input();
    if (!in) return false;
    // A stick must be pushed beyond 0.19 in either direction, so slight drift at rest does not
    // count. Failing that, one held element on a pad is enough.
    for (const auto& pad : in->pads())
        for (engine::PadAxis a : {engine::PadAxis::LeftX, engine::PadAxis::LeftY})
            if (std::abs(in->GetPadAxis(pad.id, a)) > 0.19f) return true;
    for (const auto& pad : in->pads())
        if (!in->PadElementsHeld(pad.id).empty()) return true;
    return false;
}

int GamepadSupport::CountUsablePads() const {
    const int n = CountRecognisedPads();
    if (n <= 0) return 0;
    if (padProvenUsable) return n;
    const double now = engine::Time::realtimeSinceStartup();
    // An unproven pad first seen at 10.0 s counts until just before 18.0 s; at 18.0 the difference
    // is 8.0 and the result drops to 0. A single movement lifts the limit.
    if (padFirstSeenTime >= 0 && now - padFirstSeenTime < 8.0) return n;
    return 0;
}

void GamepadSupport::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    if (CountRecognisedPads() < 1) {
        padProvenUsable = false;
        padFirstSeenTime = -1;
    } else {
        // Set once per connection: renewed every frame, the 8 seconds would never run out.
        if (padFirstSeenTime < 0) padFirstSeenTime = now;
        if (PadHasMovement()) padProvenUsable = true;
    }
    if (now < nextCheck) return;
    nextCheck = now + 0.5;
    Refresh();
}

void GamepadSupport::Refresh() {
    const int usable = CountUsablePads();
    const int recognised = CountRecognisedPads();
    const std::string decision = "usable=" + std::to_string(usable) +
                                 " proven=" + (padProvenUsable ? "True" : "False") +
                                 " movement=" + (PadHasMovement() ? "True" : "False");
    // Logs only on a change; the decision text includes the movement flag, so starting or stopping
    // movement counts as one.
    if (recognised != lastRecognised || decision != lastDecision) {
        lastRecognised = recognised;
        lastDecision = decision;
        engine::Console::Log(
            "[Gamepad] recognised=" + std::to_string(recognised) + " " + decision +
            " | playersWithPad=" + std::to_string(InputReader::CountPlayersWithGamepad()));
    }
    ApplyTouchVisibility(usable > 0);
}

void GamepadSupport::ApplyTouchVisibility(bool padPresent) {
    // The remembered value starts false, so a start without a pad leaves ForceHide untouched.
    if (padPresent == lastPadPresent) return;
    lastPadPresent = padPresent;
    TouchControls::ForceHide = padPresent;
    // Shown again, the overlay is switched back on by its watchdog.
    if (padPresent) TouchControls::HideNow();
    engine::Console::Log(padPresent ? "[Gamepad] pad connected - hiding touch controls"
                                    : "[Gamepad] no pad - showing touch controls");
}

void GamepadSupport::EnsureExists(engine::Engine& e) {
    if (g_presence.get()) return;
    auto& go = e.CreateObject("GamepadSupport");
    e.DontDestroyOnLoad(go);
    g_presence.get() = &go.AddComponent<GamepadSupport>();
}
