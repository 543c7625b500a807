/*
 * Shows the host's name and a waiting sign in online games. The name is rewritten on each update,
 * while the sign is run by a coroutine that polls the player slots and ends once they are full.
 */
#include "hud/online_notices.hpp"

#include <cctype>
#include <string>

#include "engine/ui/canvas/text.hpp"
#include "net/connect.hpp"
#include "net/ids.hpp"
#include "players/player_slots.hpp"

KAVOX_REGISTER(PilotUI) {}
KAVOX_REGISTER(WaitingForOthersHUD) {}

void PilotUI::Start() {
    if (Connect::IsOffline() && text) text->gameObject().SetActive(false);
}

void PilotUI::Update() {
    if (Connect::IsOffline() || !text) return;
    std::string s = "Pilot: " + PID::ServerID().PlayerName();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of a UTF-8 name can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text->SetText(s);
}

void WaitingForOthersHUD::Start() {
    StartCoroutine(Watch());
}

void WaitingForOthersHUD::SetChildrenActive(bool active) {
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

engine::Routine WaitingForOthersHUD::Watch() {
    for (int i = 0; i < 5; ++i) co_await engine::WaitForEndOfFrame{};
    for (;;) {
        // Waiting comes first in the loop, so the offline branch still yields a frame instead of
        // spinning.
        co_await engine::WaitForEndOfFrame{};
        if (Connect::IsOffline()) continue;
        if (Slots().AllPlayersHaveJoined) {
            SetChildrenActive(false);
            co_return;
        }
        SetChildrenActive(true);
    }
}
