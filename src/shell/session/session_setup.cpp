/*
 * Fills one SessionHooks record with callbacks into the game and hands it to Connect, which from
 * then on calls back for drop-outs, kicks, lost connections, player texts and the layer itself.
 * The kick and text hooks are added by their own functions, so a caller with its own record can
 * use them too. SendSyncedServerData is the hook that answers a joiner: it refreshes the host's
 * GameState and sends it along with the call to load the scene.
 */
#include "session/session_setup.hpp"

#include "engine/engine.hpp"
#include "flow/game_flow.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/level_banners.hpp"
#include "hud/persistent_overlays.hpp"
#include "localisation/language_manager.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "persistence/platform/platform.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"

namespace session {

void SendSyncedServerData(const PID& requestee) {
    GameState& gs = GameState::Current();
    // An empty sceneToLoad becomes the active scene's name, so the joiner is sent to where the
    // host already is. It is written to the current GameState itself, not to a copy.
    if (gs.sceneToLoad.empty()) gs.sceneToLoad = engine::Engine::Current().ActiveScene().name;
    GameState::SelectiveRefresh();
    // The refresh above still happens when the requestee is the server; only the sending is
    // skipped.
    if (requestee.IsServer()) return;
    // The level's decision delay first, so the joiner judges the level's calls
    // with it from its first frame.
    PingController::TellDecisionDelay(requestee);
    Networking::AdminRPC(requestee, true, RpcSignature::Static<GameModeController>("LoadNextScene"),
                         gs);
}

void AddKickNotice(SessionHooks& hooks) {
    hooks.kicked = [](const std::string& kicker) {
        engine::Console::LogWarning("You were kicked by " + kicker + ".");
        Interface::PersistentOverlayUI::ShowOverlayMessage(
            Localisation::Localise("ERROR_KICKEDBY") + "\n\n" + kicker, false, false);
    };
    // Out of the session, the notice goes and the player is back at the title,
    // as after a lost connection.
    hooks.leftAfterKick = [] {
        Interface::PersistentOverlayUI::HideOverlayMessage(false);
        GameFlow::ReturnToMainMenu();
    };
}

void AddPlayerTexts(SessionHooks& hooks) {
    hooks.localise = [](const std::string& key) { return Localisation::Localise(key); };
    hooks.chat = [](const PID& from, const std::string& text) {
        // Without a chat box on screen the line is dropped.
        if (ChatTextBox* box = ChatTextBox::Instance()) box->SubmitMessage(text, from, -1, 0);
    };
    hooks.banner = [](const std::string& text) { LevelTitle::ShowText(text, 0.0f, false); };
    hooks.inCampaignScene = [] { return LevelSelectionController::IsCampaignScene(); };
}

void InstallLanSession(SessionSetup setup) {
    engine::Engine& e = engine::Engine::Current();
    engine::net::LocalNetwork* network = &e.Service<engine::net::LocalNetwork>();
    SessionHooks hooks;
    hooks.deregisterPlayer = [](const PID& pid) {
        // One peer can hold several player slots, and each of them drops out.
        for (int slot : HeroController::GetPlayerNums(pid)) HeroController::Dropout(slot);
    };
    hooks.sendSyncedServerData = [](const PID& requestee) { SendSyncedServerData(requestee); };
    hooks.connectionLost = [] {
        engine::Console::LogError("The network connection was lost.");
        Utility::Platforms::Platform::Instance().SystemDialog(
            Localisation::Localise("ERROR_NETWORK_DISCONNECT"),
            Utility::Platforms::Platform::DialogType::Ok);
        // The session is closed before the menu is loaded, so the fresh menu does not start inside
        // the lost one.
        Connect::Disconnect();
        GameFlow::GoBackToFreshMainMenuFromAnywhere();
    };
    AddKickNotice(hooks);
    AddPlayerTexts(hooks);
    hooks.loadPlayerName = std::move(setup.loadPlayerName);
    hooks.storePlayerName = std::move(setup.storePlayerName);
    LanSettings lan = setup.lan;
    // The hook outlives this function, so it holds the service's pointer and its own copy of the
    // settings, never a reference to a local.
    hooks.createLayer = [network, lan]() -> std::unique_ptr<ConnectionLayer> {
        return std::make_unique<LanLayer>(*network, lan);
    };
    // The record is moved away here, so every hook must be set before this line.
    Connect::InstallSessionHooks(std::move(hooks));
    engine::GameObject& hub = Connect::HubObject();
    // The check keeps a second installation on the same hub from adding a second ping controller.
    if (!hub.GetComponent<PingController>()) hub.AddComponent<PingController>();
}

}  // namespace session
