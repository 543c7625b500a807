// The level's part of network play that the players see: the prompt that
// invites this machine's own player to join (or says the game is full), and
// the way back to the main menu when the connection is lost, and sending away
// a machine whose players were all kicked out.

#include "engine/console/console.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "players/player_platform.hpp"

void HeroController::RegisterConnectionEvents() {
    if (connectRegistered_ || Connect::IsOffline()) return;
    // Only the lost connection: leaving the game on purpose (the pause menu)
    // already goes back to the menu, and a second load would follow it.
    Connect::NetworkConnectionDown().Add(this, &HeroController::OnDisconnect);
    connectRegistered_ = true;
}

void HeroController::UnregisterConnectionEvents() {
    if (!connectRegistered_) return;
    Connect::NetworkConnectionDown().Remove(this, &HeroController::OnDisconnect);
    connectRegistered_ = false;
}

void HeroController::OnDisconnect() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().playersPlaying[p] && IsLocalSlot(p)) Dropout(p, true);
    player_platform::ShowLocalisedOkDialog("ERROR_NETWORK_DISCONNECT");
    GoBackToMainMenu();
}

void HeroController::GoBackToMainMenu() {
    if (goingBack_) return;
    goingBack_ = true;
    engine::Console::LogError("The network connection was lost.");
    Connect::Disconnect();
    LevelFlowFeedback::Get().ReturnToMainMenu();
}

void HeroController::KickPlayersIfHeHasNotJoined(const PID& pid) {
    if (HeroController* c = Instance()) c->StartCoroutine(c->KickIfNotJoinedRoutine(pid));
}

engine::Routine HeroController::KickIfNotJoinedRoutine(PID pid) {
    co_await engine::WaitForSeconds(2.0f);
    if (GetPlayerNums(pid).empty()) Connect::SendKick(pid);
}

void HeroController::UpdateJoinPrompt() {
    if (Connect::IsOffline()) return;
    // Controller ids of one user on one pad family share their remainder by 4
    // (truncating, so negative ids keep negative remainders).
    const int primary = player_platform::PrimaryUserController() % 4;
    bool primaryPlays = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsLocalSlot(p) && !Slots().UseBotBrain[p] &&
            Slots().playerControllerIDs[p] % 4 == primary)
            primaryPlays = true;
    if (primaryPlays) {
        if (joinMessageIndex_ != 0) {
            joinMessageIndex_ = 0;
            HudFeedback::Get().HideHeldTitle();
        }
        return;
    }
    const int taken = GetPlayersPlayingCount();
    const int message = taken < PlayerSlots::kSlots ? 1 : 2;
    if (message == joinMessageIndex_) return;
    joinMessageIndex_ = message;
    HudFeedback::Get().ShowLocalisedTitle(message == 1 ? "LOC_HUD_PRESSTOJOIN" : "LOC_HUD_GAMEFULL",
                                          "", 0.0f, true);
}
