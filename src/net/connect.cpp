/*
 * Keeps a peer's session in one record per engine and drives the connection layer, the player
 * names and the session's remote calls from it. The layer is made lazily through a hook or set
 * from outside, and either way the flag that IsOffline and IsHost read in place is repointed with
 * it. A joiner's path starts once its ids are known: it asks the host for data, and the host
 * answers with its clock first and the game's state after. Peers that quit, are kicked or are
 * found disconnected go through DeregisterPlayer. Leaving depends on order: queued calls are
 * flushed before their receivers are forgotten.
 */
#include "net/connect.hpp"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/random/fresh_random.hpp"
#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "net/ack.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_security.hpp"

namespace {
struct ConnectState {
    // The layer in use, which may belong to someone else; ownedLayer is filled only by MakeLayer,
    // so the two can differ.
    ConnectionLayer* layer = nullptr;
    std::unique_ptr<ConnectionLayer> ownedLayer;
    // In realtimeSinceStartup seconds; zero lets the first attempt through at once.
    double nextLayerAttemptTime = 0.0;
    bool layerErrorLogged = false;
    SessionHooks hooks;

    SID session;
    engine::Ref<engine::GameObject> hub;
    bool allDeterministicObjectsRegistered = false;

    int playerLimit = 4;
    std::string password;
    std::string gameName;
    std::string gameNamePrefix;
    // The last number drawn. As it starts at 1, the first generated name never carries 1.
    int hostedGameNumber = 1;
    Utility::MultiplayerPlayMode mode = Utility::MultiplayerPlayMode::Online;
    Utility::MultiplayerMatchMode matching = Utility::MultiplayerMatchMode::All;
    std::map<std::uint8_t, std::string> names;
    engine::Event<> connectionDown;
    // True only while Disconnect runs.
    bool disconnecting = false;
    // The Timef() value at which a kicked peer leaves; a negative value means no kick is pending.
    double kickedDisconnectAt = -1.0;
};
engine::EngineLocal<ConnectState> state;

// The active layer and the hooks change only here and below, so that the
// offline read follows them.
void UseLayer(ConnectState& s, ConnectionLayer* layer) {
    s.layer = layer;
    connect_detail::OfflineRead& read = connect_detail::g_offlineRead.get();
    // With a layer this points at a flag the layer itself keeps, so later changes of that flag
    // show without another call here. Without one it points at kNoLayer, and IsHost compares
    // against that very address to tell "no layer" from "a layer in no room".
    read.offline = layer ? layer->OfflineFlag() : &connect_detail::OfflineRead::kNoLayer;
    read.noLayerToMake = !layer && !s.hooks.createLayer;
}

constexpr const char* kDefaultName = "Fildrak";
constexpr double kLayerRetrySeconds = 5.0;
constexpr double kKickedLeaveSeconds = 4.0;

std::string CutName(std::string name) {
    if (name.size() > Connect::kMaxPlayerName) name.resize(Connect::kMaxPlayerName);
    return name;
}
}  // namespace

KAVOX_REGISTER(Connect) {
    // Every call that names, frees or moves a peer is taken only from the host or
    // from the peer it is about.
    AllowedRPC(t, "SetPlayerName", &Connect::SetPlayerName, RpcRule::Self);
    // Both senders need this rule: in Disconnect a peer names itself, and in SendKick the host
    // names the kicked peer.
    AllowedRPC(t, "DeregisterPlayer", &Connect::DeregisterPlayer, RpcRule::SelfOrHost);
    AllowedRPC(t, "RequestSyncedServerData", &Connect::RequestSyncedServerData, RpcRule::Self);
    AllowedRPC(t, "NotifyPlayerThatHeHasBeenKicked", &Connect::NotifyPlayerThatHeHasBeenKicked,
               RpcRule::HostOnly);
    // The host hands over; peers that lose their host elect the next one each on
    // their own (the local-network layer), so no peer may claim it by a call.
    AllowedRPC(t, "OnHostMigration", &Connect::OnHostMigration, RpcRule::HostOnly);
}

// Looks for the hub in three steps: the remembered object, then a Connect already present in the
// engine, then a new object. The result is remembered, so the search runs again only when the
// reference yields nothing.
engine::GameObject& Connect::HubObject() {
    if (engine::GameObject* go = state->hub.get()) return *go;
    engine::GameObject* go = nullptr;
    if (Connect* c = engine::Engine::Current().FindObjectOfType<Connect>(true)) {
        go = &c->gameObject();
    } else {
        go = &engine::Engine::Current().CreateObject("Connect");
        // The hub reference is still unset here, so an Awake run by this call does not take the
        // new object for a duplicate.
        go->AddComponent<Connect>();
    }
    if (!go->transform().parent()) engine::DontDestroyOnLoad(*go);
    state->hub = engine::Ref<engine::GameObject>(*go);
    return *go;
}

void Connect::InstallSessionHooks(SessionHooks hooks) {
    ConnectState& s = state.get();
    s.hooks = std::move(hooks);
    // The layer stays the same, but noLayerToMake also depends on the createLayer hook, which has
    // just been replaced.
    UseLayer(s, s.layer);
    PID::SetIDsSetupHandler([] { Connect::IDsAreSetup(); });
    PID::SetNameLookup([](const PID& p) { return Connect::GetPlayerName(p); });
}
const SessionHooks& Connect::Hooks() {
    return state->hooks;
}
std::string Connect::Localised(const std::string& key, const std::string& fallback) {
    std::string text = state->hooks.localise ? state->hooks.localise(key) : std::string();
    return text.empty() ? fallback : text;
}
void Connect::Chat(const PID& from, const std::string& text) {
    if (state->hooks.chat) state->hooks.chat(from, text);
}

void Connect::Awake() {
    // Once a hub is on record, a Connect waking on any other object removes that whole object and
    // leaves the session's settings alone.
    if (state->hub.get() && state->hub.get() != &gameObject()) {
        engine::Destroy(gameObject());
        return;
    }
    if (state->gameName.empty()) GenerateGameName();
    state->mode = Utility::MultiplayerPlayMode::Online;
}

void Connect::Update() {
    if (!IsOffline()) {
        // Time adds up only while online and is kept when going offline: 20 s in one room and a
        // little over 10 s in the next trigger one sweep. Unscaled time keeps it independent of
        // the game's time scale.
        checkDCPlayersTimer += static_cast<float>(engine::Time::unscaledDeltaTime());
        if (checkDCPlayersTimer > CheckDCPlayersInterval) {
            checkDCPlayersTimer = 0.0f;
            ClearDCPlayers();
        }
    }
    if (state->kickedDisconnectAt >= 0.0 && Timef() >= state->kickedDisconnectAt) {
        // Cleared before leaving, so one notice leads to one Disconnect. The hook runs last, when
        // the session is already gone.
        state->kickedDisconnectAt = -1.0;
        Disconnect();
        if (state->hooks.leftAfterKick) state->hooks.leftAfterKick();
    }
}

void Connect::OnApplicationQuit() {
    Disconnect();
    // Disconnect normally shuts the layer down already, but an exception from LeaveMatch or Flush
    // skips that step there. The layer must therefore accept a second ShutDown.
    if (ConnectionLayer* layer = state->layer) layer->ShutDown();
}

// ---- clocks ----

float Connect::Timef() {
    return static_cast<float>(engine::Engine::Current().time().unscaledTime);
}

double Connect::GetInterpTime(const PID& peer) {
    // TargetServer is an address, not a peer, so it is turned into the host's actual id before the
    // clock sampler is looked up.
    PID p = peer == PID::TargetServer() ? PID::ServerID() : peer;
    if (!p.present() || p == PID::MyID()) return 0.0;
    if (!PingController::FindSampler(p)) return 0.0;
    // For example, an estimated peer time of 100.0 s with an offset of 0.25 s gives 99.75.
    return static_cast<double>(PingController::GetLocalTime(p)) -
           static_cast<double>(PingController::GetInterpolationOffset(p));
}

void Connect::SetPeerClock(const PID& peer, double clockDelta, double interpOffset) {
    PingController::SetClock(peer, static_cast<float>(clockDelta),
                             static_cast<float>(interpOffset));
}

// ---- session id ----

SID& Connect::SessionID() {
    return state->session;
}
void Connect::SetSessionID(std::uint8_t id) {
    state->session.Set(id);
}
void Connect::SetRandomSessionID() {
    SetSessionID(static_cast<std::uint8_t>(engine::Random::Range(1, 200)));
}
SID Connect::GetIncrementedSessionID() {
    SID next(state->session.AsByte());
    next.Increment();
    return next;
}

// ---- the layer ----

namespace {
// The layer's first making, and its retries after a failure: out of the way of
// the many callers that find it made, or that have nothing to make it with.
[[gnu::noinline, gnu::cold]] ConnectionLayer* MakeLayer(ConnectState& s) {
    const double now = engine::Engine::Current().time().realtimeSinceStartup;
    // During the wait after a failure callers get null, just as when there is no layer. A failure
    // at 12 s makes every call before 17 s return here.
    if (now < s.nextLayerAttemptTime) return nullptr;
    try {
        s.ownedLayer = s.hooks.createLayer();
        UseLayer(s, s.ownedLayer.get());
    } catch (const std::exception& e) {
        // Only an exception starts the wait. s.layer is still null then, so later calls to Layer()
        // come back here.
        s.nextLayerAttemptTime = now + kLayerRetrySeconds;
        if (!s.layerErrorLogged) {
            // Never cleared, so later failures in the same engine are retried without a log line.
            s.layerErrorLogged = true;
            engine::Console::LogError(std::string("Could not create connection layer: ") +
                                      e.what());
        }
    }
    return s.layer;
}
}  // namespace

ConnectionLayer* Connect::Layer() {
    ConnectState& s = state.get();
    // Returns null when there is neither a layer nor a hook to make one, so callers have to check
    // the result.
    if (s.layer || !s.hooks.createLayer) [[likely]]
        return s.layer;
    return MakeLayer(s);
}
bool Connect::LayerExists() {
    return state->layer != nullptr;
}
void Connect::SetLayer(ConnectionLayer* layer) {
    ConnectState& s = state.get();
    // Only passing null destroys a layer made by the hook; setting another layer leaves the owned
    // one alive but inactive. After null, the next Layer() call makes a new one if the hook is
    // installed.
    if (!layer) s.ownedLayer.reset();
    UseLayer(s, layer);
}
bool Connect::AskHost() {
    ConnectionLayer* layer = Layer();
    // If no layer could be made, the peer counts as its own host, so a failed creation still
    // leaves it able to play alone.
    return layer ? layer->IsHost() : true;
}
PID Connect::HostID() {
    // Reads the stored pointer rather than Layer(), so asking for the host never creates a layer.
    // The pump, flush and list refresh below do the same.
    return state->layer ? state->layer->HostID() : PID::ServerID();
}

void Connect::UpdateOnlinePlayerList() {
    if (ConnectionLayer* layer = state->layer) layer->UpdateOnlinePlayerList();
}

void Connect::PumpLayer() {
    if (ConnectionLayer* layer = state->layer) layer->Update();
}
void Connect::FlushLayer() {
    if (ConnectionLayer* layer = state->layer) layer->Flush();
}

// ---- settings ----

int Connect::PlayerLimit() {
    return state->playerLimit;
}
void Connect::SetPlayerLimit(int limit) {
    // Out-of-range limits are pulled in, not refused: 0 becomes 1 and 9 becomes 4.
    state->playerLimit = std::clamp(limit, 1, 4);
}
const std::string& Connect::Password() {
    return state->password;
}
void Connect::SetPassword(std::string password) {
    state->password = std::move(password);
}
const std::string& Connect::GameName() {
    return state->gameName;
}
void Connect::SetGameName(std::string name) {
    state->gameName = std::move(name);
}
void Connect::GenerateGameName() {
    ConnectState& s = state.get();
    s.gameNamePrefix = Localised("MENU_JOIN_ONLINE_HEADER_GAME", "GAME");
    // The number must differ between hosts and between runs: the system's random
    // source draws it.
    int n = FreshRandom::Range(MinGameNumber, MaxGameNumber);
    while (n == s.hostedGameNumber) n = FreshRandom::Range(MinGameNumber, MaxGameNumber);
    // Remembered so that the next draw differs. With "GAME" as prefix and 57 drawn, the name
    // becomes "GAME 57".
    s.hostedGameNumber = n;
    s.gameName = s.gameNamePrefix + " " + std::to_string(n);
}
Utility::MultiplayerPlayMode Connect::CurrentMultiplayerMode() {
    return state->mode;
}
void Connect::SetCurrentMultiplayerMode(Utility::MultiplayerPlayMode mode) {
    state->mode = mode;
}
Utility::MultiplayerMatchMode Connect::CurrentMultiplayerMatchingMode() {
    return state->matching;
}
void Connect::SetCurrentMultiplayerMatchingMode(Utility::MultiplayerMatchMode mode) {
    state->matching = mode;
}

// ---- names ----

std::string Connect::PlayerName() {
    try {
        const SessionHooks& h = state->hooks;
        std::string name = h.loadPlayerName ? h.loadPlayerName() : std::string();
        // An empty stored name counts as none, and an exception from the hook ends in the same
        // default, so callers always get a name to show.
        return name.empty() ? kDefaultName : CutName(std::move(name));
    } catch (const std::exception&) {
        return kDefaultName;
    }
}
// Passes the name to the hook uncut; PlayerName cuts it when reading. An entry already in the
// session's name list stays as it was, and a failure to store is ignored.
void Connect::SetPlayerNameStored(const std::string& name) {
    try {
        if (state->hooks.storePlayerName) state->hooks.storePlayerName(name);
    } catch (const std::exception&) {
    }
}
const std::map<std::uint8_t, std::string>& Connect::PlayerNames() {
    return state->names;
}
std::string Connect::GetPlayerName(const PID& pid) {
    if (!pid.present()) return {};
    auto& names = state->names;
    auto it = names.find(pid.AsByte());
    if (it != names.end()) return it->second;
    // An unknown name of another peer gives an empty string and adds no entry; only this peer's
    // own name can be looked up locally, and it is then kept in the list.
    if (!pid.IsMine()) return {};
    return names[pid.AsByte()] = PlayerName();
}
void Connect::SetPlayerName(PID playerID, std::string playerName) {
    if (!playerID.present()) return;
    // Cut here as well, because a name arriving from another peer has not passed through this
    // peer's PlayerName.
    state->names[playerID.AsByte()] = CutName(std::move(playerName));
}

// ---- leaving, kicking, joining, host changes ----

bool Connect::IsDisconnecting() {
    return state->disconnecting;
}

// Works in two separately guarded halves: first the peers are told and forgotten, then the room is
// left and the layer shut down. An error logged in the first half does not keep the second from
// running.
void Connect::Disconnect() {
    ConnectState& s = state.get();
    s.disconnecting = true;
    engine::Console::Log("Disconnect: leaving the session");
    try {
        s.password.clear();
        s.playerLimit = 4;
        // Without a hub, or outside a room, there is nobody to notify, so the notice is skipped
        // while the local cleanup still runs.
        if (s.hub.get() && s.layer && !s.layer->IsOffline())
            Networking::AdminRPC(PID::TargetOthers(), true,
                                 RpcSignature::Static<Connect>("DeregisterPlayer"), PID::MyID());
        // Must come before the next step, which removes every peer from the layer and resets this
        // peer's ids; the farewell needs both.
        RPCBatcher::FlushQueue();
        RemoveAllPlayerObjects(false, true);
        s.names.clear();
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("Disconnect: ") + e.what());
    }
    try {
        if (ConnectionLayer* layer = s.layer) {
            layer->LeaveMatch(-1);
            // Sends whatever leaving the room may have queued while the layer is still up.
            RPCBatcher::FlushQueue();
            layer->Flush();
            layer->ShutDown();
        }
        // The next hosted game gets a fresh number instead of the one just left.
        GenerateGameName();
    } catch (const std::exception& e) {
        engine::Console::LogError(std::string("Disconnect: ") + e.what());
    }
    s.disconnecting = false;
    engine::Console::Log("Disconnect: done");
}

// Forgets one peer everywhere. The game's hook runs first, while the peer's name and its entry in
// the layer still exist, and an error in it is only logged so that the bookkeeping below is still
// done.
void Connect::DeregisterPlayer(PID pid) {
    if (!pid.present()) return;
    try {
        if (state->hooks.deregisterPlayer) state->hooks.deregisterPlayer(pid);
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("Deregistering a peer: ") + e.what());
    }
    state->names.erase(pid.AsByte());
    InstantiationController::DeregisterPlayer(pid);
    PingController::ForgetSampler(pid);
    if (ConnectionLayer* layer = state->layer) layer->RemovePlayer(pid);
}

void Connect::RemoveAllPlayerObjects(bool leaveMineAlone, bool resetPID) {
    // The ids are collected before anyone is removed, because DeregisterPlayer calls the layer's
    // RemovePlayer, which can change the very map being walked.
    std::vector<std::uint8_t> ids;
    if (ConnectionLayer* layer = state->layer)
        for (auto& [id, rec] : layer->PlayerIDPairs())
            if (!leaveMineAlone || !(rec.pid == PID::MyID())) ids.push_back(id);
    for (std::uint8_t id : ids) DeregisterPlayer(PID(id));
    if (resetPID) PID::Reset();
}

void Connect::ClearDCPlayers() {
    ConnectionLayer* layer = state->layer;
    if (!layer) return;
    // Collected first for the same reason as in RemoveAllPlayerObjects.
    std::vector<std::uint8_t> gone;
    for (auto& [id, rec] : layer->PlayerIDPairs())
        if (layer->IsPlayerDisconnected(PID(id))) gone.push_back(id);
    for (std::uint8_t id : gone) DeregisterPlayer(PID(id));
}

void Connect::SendKick(const PID& playerBeingKicked) {
    // Only the host kicks, and never itself.
    ConnectionLayer* layer = state->layer;
    // The layer is checked before IsHost is asked, since a peer without a layer can count as host
    // yet has nobody to kick.
    if (!layer || !IsHost() || !playerBeingKicked.present() || playerBeingKicked.IsMine() ||
        !layer->FindPeer(playerBeingKicked))
        return;
    Networking::RPC(playerBeingKicked,
                    RpcSignature::Static<Connect>("NotifyPlayerThatHeHasBeenKicked"), true,
                    PID::MyID());
    // The others let the peer go, and the notice leaves before the transport
    // drops it: a kicked peer that ignores the notice is gone all the same.
    std::vector<std::uint8_t> others;
    // The calls are addressed one by one, since a call to all others would reach the kicked peer
    // too. If host 1 kicks 3 among 2, 3 and 4, then 3 gets only the notice, while 2 and 4 are told
    // to deregister 3.
    for (auto& [id, rec] : layer->PlayerIDPairs())
        if (!rec.pid.IsMine() && PID(id) != playerBeingKicked) others.push_back(id);
    for (std::uint8_t id : others)
        Networking::AdminRPC(PID(id), false, RpcSignature::Static<Connect>("DeregisterPlayer"),
                             playerBeingKicked);
    RPCBatcher::FlushQueue();
    layer->Flush();
    // Comes after both flushes, as it removes the peer from the layer that has to carry the
    // notice.
    DeregisterPlayer(playerBeingKicked);
}

void Connect::NotifyPlayerThatHeHasBeenKicked(PID kicker) {
    std::string name = GetPlayerName(kicker);
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which
    // bytes outside ASCII can have where char is signed.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::Console::Log("Kicked by " + name);
    if (state->hooks.kicked) state->hooks.kicked(name);
    // Only sets the time; Update does the leaving. A notice at 100 s makes the peer leave in the
    // first update at 104 s or later, and a second notice before that starts the wait anew.
    state->kickedDisconnectAt = Timef() + kKickedLeaveSeconds;
}

// Runs as the handler InstallSessionHooks gives to PID, and starts the exchange that
// RequestSyncedServerData answers on the host.
void Connect::IDsAreSetup() {
    Networking::AdminRPC(PID::TargetServer(), true,
                         RpcSignature::Static<Connect>("RequestSyncedServerData"), PID::MyID());
}

void Connect::RequestSyncedServerData(PID requestee) {
    // A peer that is not the host has no authoritative state to give, so it drops the request.
    if (!IsHost()) return;
    Networking::AdminRPC(requestee, true,
                         RpcSignature::Static<PingController>("SetApproximateTime"), PID::MyID(),
                         Timef());
    // The clock word leaves now: one that waited for the next batch would set
    // the joiner's estimate of this clock behind by that wait, up to half a
    // batch interval and more, until the pings count some seconds later.
    RPCBatcher::FlushPeer(requestee);
    // Runs after the flush, so the clock is sent ahead of anything the game sends here.
    if (state->hooks.sendSyncedServerData) state->hooks.sendSyncedServerData(requestee);
}

void Connect::OnHostMigration(PID newServer, bool announce) {
    if (!newServer.present()) return;
    // Set before anything else, because the resent requests below go to whichever peer is the
    // server at that moment.
    PID::SetServerID(newServer);
    Ack::ResendServerRequests();
    if (announce) Chat(newServer, Localised("CHAT_IS_HOSTING", "IS HOSTING"));
    if (state->hooks.hostMigrated) state->hooks.hostMigrated(newServer);
    // Judged by the id set above, so only the peer that has just become host updates the room's
    // info.
    if (PID::IamServer())
        if (ConnectionLayer* layer = state->layer) layer->UpdateRoomInfo(true, true);
}

void Connect::OnConnectionDown() {
    ConnectionLayer* layer = state->layer;
    if (layer) layer->OnConnectionDown();
    // Installed handlers take over completely: the connectionLost hook is then not called.
    if (!state->connectionDown.empty()) {
        state->connectionDown();
        return;
    }
    // The layer has already handled the loss above, so this sees its state afterwards; a layer in
    // no room triggers no hook.
    if (layer && !layer->IsOffline() && state->hooks.connectionLost) state->hooks.connectionLost();
}

void Connect::OnConnectionClosed() {
    const std::string text = Localised("LOC_HUD_DISCONNECTED", "DISCONNECTED");
    if (state->hooks.banner) state->hooks.banner(text);
    // Sent with no id, as the line comes from nobody; with the fallback text it reads
    // "[DISCONNECTED]".
    Chat(PID::NoID(), "[" + text + "]");
    if (state->hooks.connectionClosed) state->hooks.connectionClosed();
}

engine::Event<>& Connect::NetworkConnectionDown() {
    return state->connectionDown;
}

// ---- scenes ----

void Connect::AllDeterminsiticObjectsHaveBeenRegistered() {
    // Set before the stream resumes, so calls that run from then on already see the scene as
    // registered.
    state->allDeterministicObjectsRegistered = true;
    Networking::SetPauseStream(false);
}
bool Connect::AllDeterministicObjectsRegistered() {
    return state->allDeterministicObjectsRegistered;
}
void Connect::SceneRegistrationBegins() {
    // Only clears the flag; it does not itself pause the stream that the function above resumes.
    state->allDeterministicObjectsRegistered = false;
}
