#pragma once
// Sets a peer's session up for play over the local network: the session hub's
// object with its ping controller, what the hub does at the session's turning
// points (slots that drop out, the host's answer to a joiner, the stored player
// name) and a local-network layer made when the hub first asks for one.

#include <functional>
#include <string>

#include "net/connect.hpp"
#include "session/lan/lan_layer.hpp"

namespace session {

struct SessionSetup {
    LanSettings lan;
    std::function<std::string()> loadPlayerName;
    std::function<void(const std::string&)> storePlayerName;
};

// A kicked peer shows who kicked it on the overlay (the kicker's name in
// capitals under the notice and a blank line) until it leaves its session 4 s
// later, then goes back to the title.
void AddKickNotice(SessionHooks& hooks);

// The session's words to the player in the player's language: a new host and a
// joiner in the level's chat, a closed connection on the level title's banner
// and in the chat, the prefix of a hosted game's name.
void AddPlayerTexts(SessionHooks& hooks);

// For the current engine, which has the local-network service.
void InstallLanSession(SessionSetup setup);

// The host's answer to a joiner, after its clock: the scene to load and the
// game state to load it with.
void SendSyncedServerData(const PID& requestee);

}  // namespace session
