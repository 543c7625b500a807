#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/world_texts.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "players/input_reader.hpp"
#include "players/player.hpp"
#include "players/player_platform.hpp"
#include "players/player_world.hpp"
#include "projectiles/projectile.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/forwarded_hits.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {
engine::EngineLocal<engine::Ref<HeroController>> instance;
}  // namespace

// ---- instance ----

HeroController* HeroController::Instance() {
    if (HeroController* c = instance->get()) return c;
    HeroController* found = engine::Engine::Current().FindObjectOfType<HeroController>();
    *instance = engine::Ref<HeroController>(found);
    return found;
}

bool HeroController::InstanceExists() {
    return instance->get() != nullptr;
}

// ---- slot queries ----

bool HeroController::IsPlaying(int p) {
    if (!PlayerSlots::IsSlot(p)) return false;
    return Slots().playersPlaying[p] || Slots().players[p].get() != nullptr;
}
bool HeroController::IsPlayerPlaying(int p) {
    return PlayerSlots::IsSlot(p) && Slots().playersPlaying[p];
}
int HeroController::GetPlayersPlayingCount() {
    return static_cast<int>(
        std::count(Slots().playersPlaying.begin(), Slots().playersPlaying.end(), true));
}
bool HeroController::IsLocalSlot(int p) {
    return PlayerSlots::IsSlot(p) && !(Slots().PIDS[p] == PID::NoID()) &&
           Slots().PIDS[p] == PID::MyID();
}
int HeroController::GetLocalPlayerCount() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) n += IsLocalSlot(p) && Slots().playersPlaying[p];
    return n;
}
int HeroController::NumberOfConnectedMachines() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        n += !(Slots().PIDS[p] == PID::NoID()) && !(Slots().PIDS[p] == PID::MyID());
    return n;
}
PID HeroController::GetPidFromControl(int controlID) {
    const int p = GetPlayerNumForControllerID(controlID);
    return p >= 0 ? Slots().PIDS[p] : PID::NoID();
}
std::vector<int> HeroController::GetPlayerNums(const PID& pid) {
    std::vector<int> out;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().PIDS[p] == pid) out.push_back(p);
    return out;
}
int HeroController::GetPlayerNumForControllerID(int controllerID) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsLocalSlot(p) && Slots().playerControllerIDs[p] == controllerID) return p;
    return -1;
}
bool HeroController::IsControllerIDUsed(int controllerID) {
    return GetPlayerNumForControllerID(controllerID) != -1;
}
bool HeroController::IsControIdRegisteredToPID(int controlId, const PID& pid) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().playerControllerIDs[p] == controlId && Slots().PIDS[p] == pid) return true;
    return false;
}
int HeroController::GetNextUnusedPlayerNumber() {
    return GetNthAvailableSlot(0);
}
int HeroController::GetNthAvailableSlot(int n) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (!Slots().playersPlaying[p] && n-- == 0) return p;
    return -1;
}
int HeroController::GetNthLocalPlayerPlaying(int n) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsLocalSlot(p) && Slots().playersPlaying[p] && n-- == 0) return p;
    return -1;
}
Player* HeroController::GetPlayer(int p) {
    return PlayerSlots::IsSlot(p) ? Slots().players[p].get() : nullptr;
}
bool HeroController::PlayerExists(int p) {
    Player* player = GetPlayer(p);
    return player != nullptr && player->Exists();
}
bool HeroController::HaveAllHerosBeenInstantiated() {
    bool any = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p)) {
            any = true;
            if (!player->character) return false;
        }
    return any;
}
namespace {
// A taken slot that takes part in the mode.
bool IsCountedSlot(int p) {
    return Slots().playersPlaying[p];
}
}  // namespace
bool HeroController::HaveAllPlayersJoined() {
    Slots().AllPlayersHaveJoined = true;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsCountedSlot(p) && GetPlayer(p) == nullptr) return false;
    return true;
}
bool HeroController::HasJustStarted() {
    HeroController* c = instance->get();
    return c != nullptr && c->inputDelay > 0.0f;
}

bool HeroController::AllPlayersHaveSpawned() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!IsPlaying(p)) continue;
        Player* player = GetPlayer(p);
        if (player == nullptr || !player->character) return false;
    }
    return true;
}

bool HeroController::WaitedForAllPlayers(float& waited, bool& announced) {
    if (AllPlayersHaveSpawned() || waited > 20.0f) return true;
    waited += engine::Time::unscaledDeltaTime();
    if (waited > 7.0f && !announced) {
        announced = true;
        HudFeedback::Get().ShowLocalisedTitle("LOC_HUD_WAITING_FOR_PLAYERS",
                                              "Waiting For Other Players", 0.0f, false);
    }
    return false;
}

// ---- slot writers ----

void HeroController::SetIsPlaying(int index, bool isPlaying) {
    if (!PlayerSlots::IsSlot(index)) return;
    // The machine's user on the slot's device plays or stops with it.
    if (IsLocalSlot(index))
        player_platform::SetUserPlaying(Slots().playerControllerIDs[index], isPlaying);
    const bool joined = isPlaying && !Slots().playersPlaying[index];
    Slots().playersPlaying[index] = isPlaying;
    // A player more: enough heroes unlocked for everyone playing.
    if (joined && HeroUnlockController::HasProgress())
        HeroUnlockController::MakeSureTheresEnoughUnlockedVeksForAllTheJoinedPlayers();
    if (ConnectionLayer* layer = Connect::LayerExists() ? Connect::Layer() : nullptr)
        layer->UpdateRoomInfo(true, false);
}

namespace {
// The join screen's slot tables: who plays, on which controller, from which peer.
struct SlotTables {
    std::vector<bool> playersPlaying;
    std::vector<std::int32_t> playerControllerIDs;
    std::vector<PID> PIDS;
    template <class F>
    void Fields(F& f) {
        f("playersPlaying", playersPlaying);
        f("playerControllerIDs", playerControllerIDs);
        f("PIDS", PIDS);
    }
};
}  // namespace

void HeroController::SerializeForJoin(VantorStream& stream) {
    const PlayerSlots& s = Slots();
    SlotTables t;
    t.playersPlaying.assign(s.playersPlaying.begin(), s.playersPlaying.end());
    t.playerControllerIDs.assign(s.playerControllerIDs.begin(), s.playerControllerIDs.end());
    t.PIDS.assign(s.PIDS.begin(), s.PIDS.end());
    PackStateFields(stream, std::move(t));
}

void HeroController::DeserializeForJoin(VantorStream& stream) {
    const SlotTables t =
        UnpackStateFields(stream, SlotTables{}, StateRead::Refuse, "the join screen's");
    // A table of another length is refused whole, never indexed.
    if (t.playersPlaying.size() != kSlots || t.playerControllerIDs.size() != kSlots ||
        t.PIDS.size() != kSlots)
        throw std::invalid_argument("the slot tables have another length");
    PlayerSlots& s = Slots();
    for (int i = 0; i < kSlots; ++i) {
        s.playersPlaying[i] = t.playersPlaying[i];
        s.playerControllerIDs[i] = t.playerControllerIDs[i];
        s.PIDS[i] = t.PIDS[i].present() ? t.PIDS[i] : PID::NoID();
    }
}
void HeroController::SetPlayerName(int index, const std::string& name) {
    if (PlayerSlots::IsSlot(index)) Slots().names[index] = name;
}
std::string HeroController::GetPlayerName(int index) {
    return PlayerSlots::IsSlot(index) ? Slots().names[index] : std::string();
}
void HeroController::SetPlayerCharacter(int index, TestMarvadiAnim* character) {
    if (Player* player = GetPlayer(index))
        player->character = engine::Ref<TestMarvadiAnim>(character);
}
void HeroController::ResetPlayersPlaying() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        SetIsPlaying(p, false);
        Slots().names[p].clear();
        Slots().playerControllerIDs[p] = -1;
        Slots().PIDS[p] = PID::NoID();
        Slots().UseBotBrain[p] = false;
        Slots().BotBrainLeader[p] = -1;
    }
}

// ---- joining ----

void HeroController::AddLocalPlayer(int p, int controllerId) {
    if (p < 0) p = GetNextUnusedPlayerNumber();
    if (!PlayerSlots::IsSlot(p)) return;
    if (IsControllerIDUsed(controllerId) || Slots().playersPlaying[p]) return;
    HeroController* c = Instance();
    if (c == nullptr) return;
    // This device's first player takes its player name (the options' one), as
    // on the join screen; its others take "P" and the slot number. A peer that
    // joins a running level drops in here, and every peer shows the name the
    // host keeps for the slot.
    int mine = 0;
    for (int i = 0; i < PlayerSlots::kSlots; ++i)
        if (Slots().PIDS[i].IsMine() && !(Slots().PIDS[i] == PID::NoID())) ++mine;
    std::string name = mine == 0 ? Connect::PlayerName() : std::string();
    if (name.empty()) name = GetDefaultPlayerName(p + 1);
    Networking::RPC(PID::TargetServer(), RpcSignature(*c, "RequestJoinGame"), true, controllerId,
                    PID::MyID(), name);
    EndCountdownEarly();
}

void HeroController::AddLocalBot() {
    // Each bot of this peer has its own controller id past the devices'.
    int id = kBotControllerBase;
    while (IsControllerIDUsed(id) || IsControIdRegisteredToPID(id, PID::MyID())) ++id;
    HeroController* c = Instance();
    if (c == nullptr || GetNextUnusedPlayerNumber() < 0) return;
    Networking::RPC(PID::TargetServer(), RpcSignature(*c, "RequestJoinGame"), true, id, PID::MyID(),
                    "Bot " + std::to_string(id - kBotControllerBase + 1));
}

void HeroController::AutoJoinLocalHost() {
    // The host's own player joins under the options' player name.
    if (HeroController* c = Instance())
        c->RequestJoinGame(InputReader::kKeyboardController, PID::MyID(), Connect::PlayerName());
}

void HeroController::RequestJoinGame(int controllerNum, PID, std::string playerName) {
    // The joiner is the peer the request came from, whatever the call says.
    const PID sender = RPCController::LastSender();
    const PID requestee = sender.present() && !(sender == PID::NoID()) ? sender : PID::MyID();
    if (GameModeController::IsLevelFinished() || !Connect::IsHost()) return;
    if (IsControIdRegisteredToPID(controllerNum, requestee)) return;
    const int index = GetNextUnusedPlayerNumber();
    if (index < 0) return;
    if (playerName.size() > 64) playerName.resize(64);
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "AddPlayer"), true, index, controllerNum,
                    requestee);
    Slots().PIDS[index] = requestee;
    Slots().playerControllerIDs[index] = controllerNum;
    Slots().names[index] = playerName;
    SetIsPlaying(index, true);
    RequestAllPlayerData(requestee, true);
    // The other peers take the new slot's record too (its name came only to
    // the host), so every peer names the player alike.
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UpdatePlayerData"), true, index,
                    Slots().playersPlaying[index], Slots().PIDS[index], Slots().names[index],
                    Slots().playerControllerIDs[index]);
}

void HeroController::AddPlayer(int playerNum, int controllerNum, PID playerPID) {
    if (!PlayerSlots::IsSlot(playerNum) || !playerPID.present()) return;
    // The host's word gives the slot to that peer on every peer: the peer's
    // player takes the slot only where the tables name its maker.
    const PID sender = RPCController::LastSender();
    if (!Connect::IsOffline() && !Connect::IsHost() && sender.present() &&
        sender == Connect::HostID()) {
        Slots().PIDS[playerNum] = playerPID;
        Slots().playerControllerIDs[playerNum] = controllerNum;
    }
    if (playerPID == PID::MyID()) {
        engine::Engine& e = gameObject().engine();
        if (!e.HasTemplate(kPlayerTemplate)) {
            engine::Console::LogWarning("No player template: slot " + std::to_string(playerNum) +
                                        " has no player.");
            return;
        }
        if (Slots().playerBeingMade[playerNum]) return;
        if (controllerNum >= kBotControllerBase) Slots().UseBotBrain[playerNum] = true;
        Slots().playerBeingMade[playerNum] = true;
        Networking::InstantiateBuffered(
            e.Template(kPlayerTemplate), {0, 0, 0}, engine::Quaternion{},
            {WireValue(std::int32_t{playerNum}), WireValue(std::int32_t{controllerNum}),
             WireValue(playerPID)},
            true);
        // The only local player's device is the machine's primary user.
        if (GetLocalPlayerCount() == 1) player_platform::SetPrimaryUser(controllerNum);
    }
}

void HeroController::RequestAllPlayerData(PID targetId, bool requestLives) {
    if (!Connect::IsHost()) return;
    const PID sender = RPCController::LastSender();
    const PID target = sender.present() && !(sender == PID::MyID()) ? sender : targetId;
    if (target == PID::MyID()) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Networking::RPC(target, RpcSignature(*this, "UpdatePlayerData"), true, p,
                        Slots().playersPlaying[p], Slots().PIDS[p], Slots().names[p],
                        Slots().playerControllerIDs[p]);
        if (Player* player = GetPlayer(p); player != nullptr && requestLives)
            Networking::RPC(target, RpcSignature(*player, "SetLivesRPC"), true, player->Lives());
    }
}

void HeroController::UpdatePlayerData(int index, bool isPlaying, PID pid, std::string playerName,
                                      int controller) {
    if (!PlayerSlots::IsSlot(index) || !SentBySlotOwnerOrHost(index)) return;
    if (playerName.size() > 64) playerName.resize(64);
    const PID sender = RPCController::LastSender();
    // Only the host says who owns a slot and whether it is taken.
    if (!sender.present() || sender == Connect::HostID() || sender == PID::MyID()) {
        Slots().PIDS[index] = pid;
        SetIsPlaying(index, isPlaying);
    }
    Slots().playerControllerIDs[index] = controller;
    Slots().names[index] = playerName;
}

void HeroController::SpawnJoinedPlayers() {
    HeroController* c = Instance();
    if (c == nullptr) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().playersPlaying[p] && GetPlayer(p) == nullptr && IsLocalSlot(p) &&
            !Slots().playerBeingMade[p])
            Networking::RPC(PID::TargetAll(), RpcSignature(*c, "AddPlayer"), true, p,
                            Slots().playerControllerIDs[p], Slots().PIDS[p]);
}

bool HeroController::SentBySlotOwnerOrHost(int p) {
    const PID sender = RPCController::LastSender();
    if (!sender.present() || sender == PID::MyID()) return true;
    if (sender == Connect::HostID()) return true;
    return PlayerSlots::IsSlot(p) && Slots().PIDS[p] == sender;
}

// ---- dropping out ----

void HeroController::Dropout(int p, bool sendRPC) {
    HeroController* c = Instance();
    if (c == nullptr) {
        // Outside a level (the join screen): only the tables.
        if (!PlayerSlots::IsSlot(p)) return;
        Slots().names[p].clear();
        Slots().playerControllerIDs[p] = -1;
        Slots().PIDS[p] = PID::NoID();
        Slots().UseBotBrain[p] = false;
        SetIsPlaying(p, false);
        return;
    }
    // A player who leaves while holding the pause takes it with him: nobody
    // else could lift it.
    if (IsLocalSlot(p)) LevelFlowFeedback::Get().ReleasePauseHeldBy(Slots().playerControllerIDs[p]);
    if (!sendRPC)
        c->DropoutRPC(p);
    else
        Networking::RPC(PID::TargetAll(), true, true, RpcSignature(*c, "DropoutRPC"), p);
}

void HeroController::DropoutRPC(int p) {
    if (!PlayerSlots::IsSlot(p) || !SentBySlotOwnerOrHost(p)) return;
    if (Player* player = GetPlayer(p)) gameObject().engine().Destroy(player->gameObject());
    if (IsLocalSlot(p)) {
        IDroppedOutThisRound = true;
        // The pad's light goes back to white; the machine's last local player
        // leaving gives the primary user back to the first device.
        player_platform::ResetControllerLight(Slots().playerControllerIDs[p]);
        if (GetLocalPlayerCount() == 1) player_platform::SetPrimaryUser(0);
    }
    SetIsPlaying(p, false);
    Slots().names[p].clear();
    Slots().playerControllerIDs[p] = -1;
    Slots().PIDS[p] = PID::NoID();
    Slots().players[p] = {};
    Slots().UseBotBrain[p] = false;
    for (int k = static_cast<int>(playerDeathOrder.size()) - 1; k >= 0; --k)
        if (playerDeathOrder[static_cast<std::size_t>(k)] == p)
            playerDeathOrder.erase(playerDeathOrder.begin() + k);
}

void HeroController::DeregisterPlayer(const PID& pid) {
    HeroController* c = Instance();
    if (c == nullptr) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Slots().PIDS[p] == pid) c->DropoutRPC(p);
}

void HeroController::FlagPlayerToDrop(int p) {
    auto& list = Slots().playersToDrop;
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

// ---- the frame ----

void HeroController::Awake() {
    *instance = engine::Ref<HeroController>(this);
    Slots().isCountdownFinished = false;
    Slots().AllPlayersHaveJoined = false;
    Slots().playerBeingMade.fill(false);
    if (heroList.empty())
        heroList.push_back({HeroType::Kordath, {"Kordath", kDefaultHeroTemplate}});
    // A second entry for one hero type is a mistake in the table: it is left out
    // with a warning, never moved to the next free type (which would make a hero
    // of another type with the wrong template).
    std::vector<std::pair<HeroType, HeroDefinition>> table;
    for (auto& entry : heroList) {
        const bool seen = std::any_of(table.begin(), table.end(),
                                      [&](const auto& e) { return e.first == entry.first; });
        if (seen)
            engine::Console::LogWarning("The hero table names " + HeroTypeName(entry.first) +
                                        " twice; the second entry is left out.");
        else
            table.push_back(std::move(entry));
    }
    heroList = std::move(table);
    PlayerWorld::InstallFor(*this);
    RegisterConnectionEvents();
}

void HeroController::Start() {
    Slots().cameraHoldAfterLastHeroDeathTime = 0.0f;
    Slots().playersToDrop.clear();
    if (Map::GetMapData() && !checkPointFromJoin) {
        const engine::Vector3 start = Map::FindStartLocation();
        Slots().checkPointStart = {start.x, start.y};
    }
    countdownToCome =
        !GameModeController::SpawnBeforeCountdown() || GameModeController::IntroCountsDown();
    SpawnJoinedPlayers();
    StartCoroutine(LevelStartRoutine());
}

void HeroController::OnDestroy() {
    if (instance->get() == this) *instance = {};
    UnregisterConnectionEvents();
    PlayerWorld::Uninstall(*this);
    NetworkObject::OnDestroy();
}

void HeroController::Update() {
    Map* map = Map::Instance();
    if (map == nullptr || !map->HasBeenSetup()) return;
    if (!boardings_.empty()) BoardDueHeroes();
    if (!Connect::IsOffline() && !Slots().playersToDrop.empty()) {
        const std::vector<int> drops = Slots().playersToDrop;
        Slots().playersToDrop.clear();
        for (int p : drops) DropoutRPC(p);
    }
    if (!Slots().AllPlayersHaveJoined) Slots().AllPlayersHaveJoined = HaveAllPlayersJoined();
    UpdateJoinPrompt();
    DetectRelease();
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    inputDelay -= dt;
    if (!GameModeController::IsLevelFinished() || GameModeController::InRewardPhase()) {
        UpdateRespawnDelay();
        respawnDelayTakenThisFrame_ = false;
        const float slotDt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.033334f);
        for (int p = 0; p < PlayerSlots::kSlots; ++p) {
            if (GetPlayer(p) == nullptr && !Slots().playersPlaying[p] && inputDelay <= 0.0f &&
                AllowPlayerDropIn())
                MonitorPlayerDropin(p);
            RunHeroRespawnLogic(p, slotDt);
        }
    }
    allDead = true;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsPlaying(p) && (!IsDead(p) || PlayerHasALife(p))) allDead = false;
    if (Connect::IsHost()) RunLoseTest();
}

bool HeroController::AllowPlayerDropIn() {
    // A hardcore campaign is played by those who started it; the modes with
    // rounds or a hero for each player take nobody mid-level.
    if (GameModeController::IsHardcoreMode()) return false;
    const GameMode mode = GameModeController::GetGameMode();
    return mode == GameMode::Campaign || mode == GameMode::ExplosionRun ||
           mode == GameMode::DeathMatch;
}

void HeroController::MonitorPlayerDropin(int p) {
    const int controller = InputReader::GetControllerPressingJoinGame();
    if (controller < 0) return;
    AddLocalPlayer(p, controller);
}

// ---- level start ----

engine::Routine HeroController::LevelStartRoutine() {
    // The explosion run and the race start everybody at once: they wait for
    // every hero and for the start time the host agrees with all peers, at most
    // 20 s of real time.
    const GameMode mode = GameModeController::GetGameMode();
    WaitForAllPlayersToSpawnBeforeStarting =
        mode == GameMode::ExplosionRun || mode == GameMode::Race;
    while (WaitForAllPlayersToSpawnBeforeStarting) {
        WaitForAllPlayersToSpawn();
        if (WaitForAllPlayersToSpawnBeforeStarting) co_await engine::NextFrame();
    }
    // The modes whose heroes are already out open through the trigger runtime,
    // which counts down when their opening has been shown.
    if (GameModeController::SpawnBeforeCountdown()) {
        if (GameModeController::IntroducesPlayers()) {
            // Every player is shown: his hero first has to be there.
            for (float waited = 0.0f;
                 waited < kWaitForIntroHeroesSeconds && !AllPlayingHeroesExist();
                 waited += engine::Time::unscaledDeltaTime())
                co_await engine::NextFrame();
        }
        SoundFeedback::Get().AnnounceGo(0.12f, 1.0f, 0.4f);
        GameModeController::SetupIntroActions();
    } else {
        StartCountdown();
    }
}

bool HeroController::AllPlayingHeroesExist() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!IsPlaying(p)) continue;
        Player* player = GetPlayer(p);
        if (!player || !player->character.get()) return false;
    }
    return true;
}

void HeroController::EndCountdownEarly() {
    HeroController* c = Instance();
    if (c && c->countdownToCome) return;
    SetCountdownFinished(true);
}

void HeroController::WaitForAllPlayersToSpawn() {
    waitForPlayersTimeout += engine::Time::unscaledDeltaTime();
    if (waitForPlayersTimeout > kWaitForPlayersSeconds) {
        WaitForAllPlayersToSpawnBeforeStarting = false;
    } else if (timeStampSet) {
        if (beginRoundAtTimeStamp <= Connect::Timef())
            WaitForAllPlayersToSpawnBeforeStarting = false;
    } else if (Connect::IsHost() && HaveAllHerosBeenInstantiated()) {
        // Late enough for every peer to have heard it.
        const float lead = std::min(7.0f, 1.5f * PingController::HighestIntepolationToAPlayer());
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetRoundBeginTimeStamp"), true,
                        Connect::Timef() + lead);
    }
}

void HeroController::SetRoundBeginTimeStamp(float timestamp) {
    beginRoundAtTimeStamp = timestamp;
    timeStampSet = true;
}

void HeroController::StartCountdown() {
    // A go line still waiting from an earlier start is not heard over this count.
    SoundFeedback::Get().CancelCurrentDelayedGo();
    if (HeroController* c = Instance()) c->StartCoroutine(c->CountdownRoutine());
}

engine::Routine HeroController::ShowCountdownText(std::string text, float seconds) {
    countdownText = std::move(text);
    engine::Console::Log(countdownText);
    co_await engine::WaitForSeconds(seconds);
    countdownText.clear();
}

engine::Routine HeroController::CountdownRoutine() {
    countdownToCome = false;
    if (isCountdownFinished()) co_return;
    const MapData* data = Map::GetMapData();
    if (data == nullptr || data->suppressAnnouncer) {
        co_await engine::WaitForSeconds(0.5f);
        CameraFeedback::Get().TakeSaveSlotSnapshot();
    } else {
        // A player stuck on a level hears encouragement now and then instead of
        // the count (a draw of the controller's own, so the level's shared
        // values stay as they are).
        const bool encourage =
            GameModeController::campaignLevelFailCount() >= 9 && EncouragementDraw() < 0.65;
        if (encourage) {
            SoundFeedback::Get().AnnounceEncouragement();
            co_await engine::WaitForSeconds(0.2f);
            co_await ShowCountdownText("3", 0.55f);
            co_await ShowCountdownText("2", 0.35f);
            co_await ShowCountdownText("1", 0.5f);
        } else {
            // After more than five failures the announcer counts slower.
            co_await engine::WaitForSeconds(CountdownWait(0.3f, 0.2f));
            SoundFeedback::Get().AnnounceCount(3, 0.11f, 1.0f);
            co_await ShowCountdownText("3", CountdownWait(0.75f, 0.55f));
            SoundFeedback::Get().AnnounceCount(2, 0.11f, 1.0f);
            co_await ShowCountdownText("2", CountdownWait(0.55f, 0.35f));
            SoundFeedback::Get().AnnounceCount(1, 0.11f, 1.0f);
            co_await ShowCountdownText("1", CountdownWait(0.7f, 0.5f));
        }
        // A campaign played in a save slot takes its thumbnail now.
        CameraFeedback::Get().TakeSaveSlotSnapshot();
        std::string closing = WorldTexts::Text("ANNOUNCE_EDIT", "EDIT!");
        if (Map::State().isEditing) {
            SoundFeedback::Get().AnnounceGo(0.11f, 1.0f, 0.2f);
        } else {
            SoundFeedback::Get().AnnounceGo(0.11f, 1.0f, 0.3f);
            if (GameModeController::IsDeathMatchMode()) SetCountdownFinished(true);
            closing = SoundFeedback::Get().CurrentAnnouncement();
            if (closing.empty()) closing = WorldTexts::Text("ANNOUNCE_GO", "GO!");
        }
        co_await ShowCountdownText(closing, 2.0f);
        co_await engine::WaitForSeconds(0.5f);
    }
    SetCountdownFinished(true);
    if (!GameModeController::SpawnBeforeCountdown()) SpawnJoinedPlayers();
}

float HeroController::CountdownWait(float desperate, float normal) {
    // The announcer is desperate, and counts slower, after more than five failures.
    return GameModeController::campaignLevelFailCount() > 5 ? desperate : normal;
}

double HeroController::EncouragementDraw() {
    engine::SeededStream draw(engine::Random::seed() ^
                              GameModeController::campaignLevelFailCount());
    return draw.NextDouble();
}

bool HeroController::VeksReleased() {
    HeroController* c = Instance();
    return c != nullptr && c->veksHaveBeenReleased;
}

void HeroController::SetVeksReleased(bool value) {
    HeroController* c = Instance();
    if (c == nullptr) return;
    if (value && !c->veksHaveBeenReleased && !Connect::IsOffline() && Connect::IsHost())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*c, "NotifyVeksReleased"), true);
    c->veksHaveBeenReleased = c->veksHaveBeenReleased || value;
}

void HeroController::NotifyVeksReleased() {
    SetVeksReleased(true);
}

void HeroController::DetectRelease() {
    if (veksHaveBeenReleased || GetLocalPlayerCount() == 0) return;
    if (Map::HeroTransportHasEntered()) {
        SetVeksReleased(true);
        return;
    }
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Map::GetSpawnPointPosition(p).x <= 0.0f) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        // A player this peer has made that has not taken its slot yet is still
        // on its first deployment.
        if (Slots().playerBeingMade[p]) return;
        if (Player* player = GetPlayer(p);
            player != nullptr && player->IsMine() && player->firstDeployment)
            return;
    }
    SetVeksReleased(true);
}

// ---- the way out ----

void HeroController::AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                            TestMarvadiAnim* hero, Helicopter* heli,
                                            bool startExplosions) {
    if (hero == nullptr || heli == nullptr) return;
    // The owner saw its hero grab the ladder: here the ladder must be out for
    // boarding and the hero near it too.
    const PID from = RPCController::LastSender();
    if (from.present() && !(from == PID::MyID())) {
        const engine::Vector3 ladder = heli->LadderHolder().position();
        const float dx = hero->x - ladder.x, dy = hero->y - ladder.y;
        // The ladder hangs the hover height and a cell below its holder.
        const float reach = Helicopter::kHoverHeight + 48.0f + ForwardedHits::Slack(from);
        if (!heli->LadderTakesHeroes() || !std::isfinite(dx + dy) ||
            dx * dx + dy * dy > reach * reach) {
            Networking::RPCSecurity::LogRefusal(
                from, "a hero at the helicopter",
                hero->gameObject().name() + ": here no ladder that takes heroes is near it.");
            return;
        }
    }
    HeroController* c = Instance();
    if (c == nullptr || !decision_time::Waits()) {
        BoardHelicopter(localPosition, direction, hero, heli, startExplosions);
        return;
    }
    // The owner boarded its hero at once and the others as the word came, so
    // for some frames the owner's hero had left its slot and hung on the
    // ladder while the others' still stood below it.
    for (const HeldBoarding& b : c->boardings_)
        if (b.hero.get() == hero) return;
    if (c->boardings_.size() >= kMostBoardingsWaiting) {
        Networking::RPCSecurity::LogRefusal(from, "a hero at the helicopter",
                                            "too many boardings wait already.");
        return;
    }
    HeldBoarding held;
    held.when.DecideFromCallOrNow();
    held.localPosition = localPosition;
    held.direction = direction;
    held.hero = hero;
    held.heli = heli;
    held.startExplosions = startExplosions;
    c->boardings_.push_back(held);
}

void HeroController::BoardDueHeroes() {
    for (std::size_t i = 0; i < boardings_.size();) {
        if (!boardings_[i].when.Due()) {
            ++i;
            continue;
        }
        const HeldBoarding b = boardings_[i];
        boardings_.erase(boardings_.begin() + static_cast<std::ptrdiff_t>(i));
        if (TestMarvadiAnim* hero = b.hero.get())
            if (Helicopter* heli = b.heli.get())
                BoardHelicopter(b.localPosition, b.direction, hero, heli, b.startExplosions);
    }
}

void HeroController::BoardHelicopter(engine::Vector3 localPosition, float direction,
                                     TestMarvadiAnim* hero, Helicopter* heli,
                                     bool startExplosions) {
    heli->Leave();
    hero->transform().SetParent(&heli->LadderHolder(), true);
    hero->transform().SetLocalPosition(localPosition);
    hero->transform().SetLocalScale({direction, 1.0f, 1.0f});
    hero->isOnHelicopter = true;
    hero->SetInvulnerable(true);
    hero->SetInvulnerableTime(std::numeric_limits<float>::infinity());
    hero->SetEnabled(false);
    hero->AttachToHeli();
    heli->AddAttachedHero(hero);
    Map::State().finished = true;
    if (startExplosions) {
        // The level ends in explosions on every peer, each hardening first the
        // blocks of a level that records its destruction, as the owner did: the
        // host tells the others too, for a peer that took no attachment.
        Map::StartLevelEndExplosionsOverNetwork();
        if (Map* map = Map::Instance()) map->StartLevelEndExplosions();
    }
    // The hero left its slot on its owner as it took the ladder; here too, or
    // the others held it under the slot's number to the level's end.
    hero->SetPlayerNum(5);
    if (!GameModeController::IsLevelFinished())
        heli->Invoke("FinishLevelWatchdog", kExitWatchdogSeconds);
}

KAVOX_REGISTER(HeroController) {
    // The hero's owner: its peer saw the hero grab the ladder.
    AllowedRPC(t, "AttachHeroToHelicopter", &HeroController::AttachHeroToHelicopter,
               RpcRule::OwnerOnly);
    // The peer that plays the slot, of a shot it owns (checked in the call).
    AllowedRPC(t, "AddTemporaryPlayerTarget", &HeroController::AddTemporaryPlayerTarget,
               RpcRule::Anyone);
    AllowedRPC(t, "RemoveTemporaryPlayerTarget", &HeroController::RemoveTemporaryPlayerTarget,
               RpcRule::Anyone);
    // A peer asks for a slot for itself; the host takes the sender as the joiner.
    AllowedRPC(t, "RequestJoinGame", &HeroController::RequestJoinGame, RpcRule::Self);
    // The host as it hands out a slot; the slot's own peer, naming itself, as
    // each level starts and its taken slots make their players again.
    AllowedRPC(t, "AddPlayer", &HeroController::AddPlayer, RpcRule::SelfOrHost);
    AllowedRPC(t, "RequestAllPlayerData", &HeroController::RequestAllPlayerData, RpcRule::Self);
    // The slot's own peer or the host (checked against the slot).
    AllowedRPC(t, "UpdatePlayerData", &HeroController::UpdatePlayerData, RpcRule::Anyone);
    AllowedRPC(t, "DropoutRPC", &HeroController::DropoutRPC, RpcRule::Anyone);
    AllowedRPC(t, "PlayerHasDiedRPC", &HeroController::PlayerHasDiedRPC, RpcRule::Anyone);
    AllowedRPC(t, "UpdateDeathOrder", &HeroController::UpdateDeathOrder, RpcRule::HostOnly);
    AllowedRPC(t, "SyncRespawnQueue", &HeroController::SyncRespawnQueue, RpcRule::HostOnly);
    // Any peer whose hero reached a checkpoint asks the host, which passes it on
    // only for a checkpoint of the level with a hero near it (checked in the call).
    AllowedRPC(t, "RequestCheckpointSet", &HeroController::RequestCheckpointSet, RpcRule::Anyone);
    AllowedRPC(t, "SetCheckPointInternal", &HeroController::SetCheckPointInternal,
               RpcRule::HostOnly);
    AllowedRPC(t, "RequestHeroTypeFromMasterRPC", &HeroController::RequestHeroTypeFromMasterRPC,
               RpcRule::Self);
    AllowedRPC(t, "RecieveHeroTypeFromMaster", &HeroController::RecieveHeroTypeFromMaster,
               RpcRule::HostOnly);
    AllowedRPC(t, "NotifyVeksReleased", &HeroController::NotifyVeksReleased, RpcRule::HostOnly);
    // When the explosion run or the race starts is the host's to say.
    AllowedRPC(t, "SetRoundBeginTimeStamp", &HeroController::SetRoundBeginTimeStamp,
               RpcRule::HostOnly);
    // The rescuer's own peer asks (checked against the slot); the host answers,
    // with the moment the rescue begins (checked in the call).
    AllowedRPC(t, "MayIRescueThisVek", &HeroController::MayIRescueThisVek, RpcRule::Anyone);
    AllowedRPC(t, "RespawnVek", &HeroController::RespawnVek, RpcRule::HostOnly);
    AllowedRPC(t, "SwapVek", &HeroController::SwapVek, RpcRule::HostOnly);
    // The host says when a prisoner has gone, so it goes on every peer alike.
    AllowedRPC(t, "DestroyRescueVekRPC", &HeroController::DestroyRescueVekRPC, RpcRule::HostOnly);
}
