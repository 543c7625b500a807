#pragma once
// The session hub: the network clock, the interpolation time per peer, the
// session id, the one connection layer of this peer, the session's settings and
// player names, and the session's own remote calls (names, kicks, leaving peers,
// the state a joiner asks the host for, a change of host). Each engine (peer) has
// its own; its state outlives the hub's scene object, which survives scene loads
// and is the first of every scene's fixed-order network objects.
//
// What a session means to the game (player slots, the scene and game state a
// joiner loads, what a lost connection shows) is the session layer's; it plugs
// in through SessionHooks, so this layer knows nothing of the game.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/util/event.hpp"
#include "net/ids.hpp"
#include "net/multiplayer_modes.hpp"

class ConnectionLayer;

// What the game does at the session's turning points; each may stay empty.
struct SessionHooks {
    // A peer left: its player slots drop out.
    std::function<void(const PID&)> deregisterPlayer;
    // On the host: the scene, players and game state a joiner needs.
    std::function<void(const PID&)> sendSyncedServerData;
    // The connection is lost and no handler took it: tell the player, leave.
    std::function<void()> connectionLost;
    // A connection of the session closed.
    std::function<void()> connectionClosed;
    // This peer was kicked by the named peer (shown for a moment before leaving).
    std::function<void(const std::string& kickerName)> kicked;
    // The kicked peer has left its session, 4 s after the notice.
    std::function<void()> leftAfterKick;
    // The host changed (after the new id is set and requests went again).
    std::function<void(const PID&)> hostMigrated;
    // The player's stored name, and storing a new one.
    std::function<std::string()> loadPlayerName;
    std::function<void(const std::string&)> storePlayerName;
    // Makes this peer's connection layer when none exists yet.
    std::function<std::unique_ptr<ConnectionLayer>()> createLayer;
    // The player-facing texts: a key of the language banks in the player's
    // language (empty without a language), a chat line from a peer (no id:
    // from nobody), the level title's banner, and whether a level's scene runs
    // (where a joiner is greeted in the chat).
    std::function<std::string(const std::string& key)> localise;
    std::function<void(const PID& from, const std::string& text)> chat;
    std::function<void(const std::string& text)> banner;
    std::function<bool()> inCampaignScene;
};

namespace connect_detail {
// Where the hub reads whether this peer plays alone: the active layer's own
// flag, or one that stays set while there is no layer; and whether there is
// no layer and nothing to make one with.
struct OfflineRead {
    static constexpr bool kNoLayer = true;
    const bool* offline = &kNoLayer;
    bool noLayerToMake = true;
};
inline const engine::EngineLocal<OfflineRead> g_offlineRead;
}  // namespace connect_detail

class Connect : public engine::Behaviour {
    KAVOX_COMPONENT(Connect, engine::Behaviour)

  public:
    static constexpr int MinGameNumber = 1;
    static constexpr int MaxGameNumber = 1000;
    static constexpr float CheckDCPlayersInterval = 30.0f;
    // Names are cut to this many characters.
    static constexpr std::size_t kMaxPlayerName = 17;

    // The hub's scene object, made (and kept across scenes) on first use.
    static engine::GameObject& HubObject();
    static void InstallSessionHooks(SessionHooks hooks);
    static const SessionHooks& Hooks();
    // The text of a language-bank key, or `fallback` when the player has no
    // language loaded.
    static std::string Localised(const std::string& key, const std::string& fallback);
    // A line in the chat, when the game shows one.
    static void Chat(const PID& from, const std::string& text);

    // ---- clocks ----
    // This frame's network time: unscaled seconds since start-up.
    static float Timef();
    // The estimated current time of `peer` minus its interpolation delay; 0 for
    // this peer and for a peer whose clock has not been sampled yet.
    static double GetInterpTime(const PID& peer);
    // The peer's clock minus ours and its interpolation offset, in seconds, set at
    // once (the loopback's peers share one clock).
    static void SetPeerClock(const PID& peer, double clockDelta, double interpOffset);
    static float SimulatedLatency() { return 0.0f; }

    // ---- session id ----
    static SID& SessionID();
    static void SetSessionID(std::uint8_t id);
    // A session id from 1 to 199, drawn from the engine's random generator.
    static void SetRandomSessionID();
    // The current session byte advanced past the reserved values; the current id
    // stays.
    static SID GetIncrementedSessionID();

    // ---- the layer ----
    // The active layer, made on first use when the session hooks can make one; a
    // failed creation is tried again 5 s later (logged once).
    static ConnectionLayer* Layer();
    static bool LayerExists();
    // A layer owned elsewhere (the loopback's), or none.
    static void SetLayer(ConnectionLayer* layer);
    // No layer, or one that is in no room. Read in place: it is asked many
    // times a frame.
    static bool IsOffline() { return *connect_detail::g_offlineRead.get().offline; }
    // A peer that plays alone is its own host: read in place too (asked of
    // every unit a frame). Otherwise the layer is asked, made first when
    // there is none and it can be.
    static bool IsHost() {
        const connect_detail::OfflineRead& read = connect_detail::g_offlineRead.get();
        if (read.offline != &connect_detail::OfflineRead::kNoLayer ? *read.offline
                                                                   : read.noLayerToMake)
            return true;
        return AskHost();
    }
    // The host as the layer knows it; PID::ServerID() when there is no layer.
    static PID HostID();

    // ---- the session's settings ----
    static int PlayerLimit();
    static void SetPlayerLimit(int limit);
    // The password of the room this peer hosts or joins. It stays on this peer
    // and with the host it is sent to; it is never logged or advertised.
    static const std::string& Password();
    static void SetPassword(std::string password);
    static const std::string& GameName();
    static void SetGameName(std::string name);
    // "GAME" and a number from 1 to 999 that differs from the last one.
    static void GenerateGameName();
    static Utility::MultiplayerPlayMode CurrentMultiplayerMode();
    static void SetCurrentMultiplayerMode(Utility::MultiplayerPlayMode mode);
    static Utility::MultiplayerMatchMode CurrentMultiplayerMatchingMode();
    static void SetCurrentMultiplayerMatchingMode(Utility::MultiplayerMatchMode mode);

    // ---- names ----
    // This device's player name ("Fildrak" without a stored one), cut to 17.
    static std::string PlayerName();
    static void SetPlayerNameStored(const std::string& name);
    static const std::map<std::uint8_t, std::string>& PlayerNames();
    // The name of `pid`; this peer's own is filled in on first ask.
    static std::string GetPlayerName(const PID& pid);
    // Remote call (from the peer it names): stores that peer's display name.
    static void SetPlayerName(PID playerID, std::string playerName);

    // ---- leaving, kicking, joining, host changes ----
    // Tells the others this peer leaves, sends what is queued, forgets every peer,
    // leaves the room and shuts the layer down. Never raises.
    static void Disconnect();
    static bool IsDisconnecting();
    // Remote call (from that peer itself or the host): peer `pid` leaves.
    static void DeregisterPlayer(PID pid);
    static void RemoveAllPlayerObjects(bool leaveMineAlone, bool resetPID);
    // Deregisters every peer the layer reports unreachable.
    static void ClearDCPlayers();
    static void SendKick(const PID& playerBeingKicked);
    // Remote call (from the host): this peer was kicked; it leaves 4 s later.
    static void NotifyPlayerThatHeHasBeenKicked(PID kicker);
    // Both own and host ids are known: ask the host for its scene and state.
    static void IDsAreSetup();
    // Remote call (from the peer it names) to the host: the state for a joiner.
    static void RequestSyncedServerData(PID requestee);
    // The host changed: the new server id, then the requests that waited for the
    // old host go to the new one. As a remote call, only from the current host.
    static void OnHostMigration(PID newServer, bool announce = false);
    // Asks the current layer, if any, to refresh the online player list.
    static void UpdateOnlinePlayerList();
    static void OnConnectionDown();
    static void OnConnectionClosed();
    // Handlers here replace the default reaction to a lost connection.
    static engine::Event<>& NetworkConnectionDown();

    // ---- scenes ----
    // The scene's fixed-order objects are registered: received calls run again.
    static void AllDeterminsiticObjectsHaveBeenRegistered();
    static bool AllDeterministicObjectsRegistered();
    // A scene's registry has woken: its fixed-order objects are not all there yet.
    static void SceneRegistrationBegins();

    // Before received calls run: the layer reads the transport.
    static void PumpLayer();
    // After the batches left: the layer sends.
    static void FlushLayer();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

  private:
    static bool AskHost();
    float checkDCPlayersTimer = 0.0f;
};
