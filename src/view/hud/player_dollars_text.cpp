/*
 * Counts a displayed amount towards the shared purse and springs the text's scale on a change. A
 * static request and the per-frame update meet in one timer held per engine, so callers need no
 * instance; Start clears it, which drops a request made earlier.
 */
#include "hud/player_dollars_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/text.hpp"
#include "players/camera_framing.hpp"
#include "players/player_inventory.hpp"

KAVOX_REGISTER(PlayerDollarsText) {}

namespace {
engine::EngineLocal<float> g_displayTextTime;
}

void PlayerDollarsText::ShowDollars() {
    g_displayTextTime.get() = 2.0f;
}

bool PlayerDollarsText::TextShown() const {
    return text && text->gameObject().activeSelf();
}

void PlayerDollarsText::Start() {
    g_displayTextTime.get() = 0.0f;
    // Starting at the current purse keeps the first update from counting up from zero.
    dollarsCurrentlyDisplayed = static_cast<float>(PlayerInventory::Dollars());
    lastDollarsAmount = PlayerInventory::Dollars();
    if (!text) return;
    text->SetText("");
    originalTextScale = text->transform().localScale();
    text->gameObject().SetActive(false);
}

void PlayerDollarsText::Update() {
    const float dt = engine::Time::deltaTime();
    float& showTime = g_displayTextTime.get();
    auto show = [&](bool on) {
        if (text) text->gameObject().SetActive(on);
    };
    auto* in = gameObject().engine().FindService<engine::InputSystem>();
    if (in && in->GetKeyDown(engine::KeyCode::F12) && in->GetKey(engine::KeyCode::LeftControl))
        show(false);
    // While the HUDs are hidden the count, the spring and the timer all stand still.
    if (!HeroCameraFraming::HudsShown()) return;
    const int purse = PlayerInventory::Dollars();
    const auto target = static_cast<float>(purse);
    // Compared rounded, so the count ends within half a dollar: 149.6 already matches 150.
    if (std::lround(dollarsCurrentlyDisplayed) != purse) {
        show(true);
        if (purse != lastDollarsAmount) {
            lastDollarsAmount = purse;
            // A change while the text is still swelling quickly adds no new kick.
            if (bumpI <= 0.1f) bumpI = 2.0f;
        }
        // Most of the way at once, then at most 10 a second.
        float d = dollarsCurrentlyDisplayed +
                  (target - dollarsCurrentlyDisplayed) * std::clamp(dt, 0.0f, 1.0f);
        const float step = 10.0f * dt;
        // From 100 to 150 with dt 0.02: 101 after the proportional part, 101.2 after this one.
        d += std::clamp(target - d, -step, step);
        dollarsCurrentlyDisplayed = d;
        showTime = 2.0f;
    }
    shown = "$" + std::to_string(std::lround(dollarsCurrentlyDisplayed));
    if (text) text->SetText(shown);
    if (showTime > 0.0f) {
        show(true);
        showTime -= dt;
        // bumpAmount is the spring's offset, bumpI its speed.
        bumpAmount += bumpI * dt;
        bumpI += bumpAmount * -100.0f * dt;
        bumpI *= 1.0f - 6.0f * dt;
        if (text) text->transform().SetLocalScale(originalTextScale * (bumpAmount + 1.0f));
        if (showTime <= 0.0f) show(false);
    }
}
