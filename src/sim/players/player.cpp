#include "players/player.hpp"

#include <algorithm>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "feedback/hud_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/bot_brain.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "players/player_own_bot.hpp"
#include "projectiles/grenades/hologram_grenade.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/cutscene_state.hpp"

namespace {
// The players this peer's bots play for their people (PlayerOwnBot).
engine::EngineLocal<std::vector<engine::Ref<Player>>> ownBotPlayers;

// The slot's bot brain: the one on the player, or a new one.
BotBrain* BrainOn(engine::GameObject& go) {
    BotBrain* existing = go.GetComponent<BotBrain>();
    return existing ? existing : &go.AddComponent<BotBrain>();
}
}  // namespace

void PlayerOwnBot::Play(Player& player) {
    if (!player.IsMine() || player.UsingBotBrain() || Plays(player)) return;
    std::erase_if(ownBotPlayers.get(), [](const engine::Ref<Player>& p) { return !p; });
    ownBotPlayers->emplace_back(&player);
}

bool PlayerOwnBot::Plays(const Player& player) {
    for (const engine::Ref<Player>& p : ownBotPlayers.get())
        if (p.get() == &player) return true;
    return false;
}

int Player::controllerNum() const {
    return PlayerSlots::IsSlot(playerNum) ? Slots().playerControllerIDs[playerNum] : -1;
}
bool Player::UsingBotBrain() const {
    return PlayerSlots::IsSlot(playerNum) && Slots().UseBotBrain[playerNum];
}
int Player::BotBrainLeader() const {
    return PlayerSlots::IsSlot(playerNum) ? Slots().BotBrainLeader[playerNum] : -1;
}

void Player::SetRescueInProgress(bool v) {
    rescueInProgress_ = v;
    if (v) serverResponseTimeout = kServerResponseTimeout;
}
void Player::SetAwaitingHeroTypeFromServer(bool v) {
    awaitingHeroType_ = v;
    if (v) serverResponseTimeout = kServerResponseTimeout;
}

bool Player::IsAlive() const {
    TestMarvadiAnim* unit = character.get();
    return (unit != nullptr && unit->IsAlive() && !unit->destroyed) ||
           IsPendingRespawnOrResuingInProgress();
}
bool Player::IsAliveAndSpawnedHero() const {
    TestMarvadiAnim* unit = character.get();
    return unit != nullptr && unit->IsAlive() && unit->spawnPositionHasBeenSet;
}
bool Player::Exists() const {
    TestMarvadiAnim* unit = character.get();
    return unit != nullptr && unit->gameObject().activeInHierarchy();
}
void Player::AssignCharacter(TestMarvadiAnim* unit) {
    character = engine::Ref<TestMarvadiAnim>(unit);
    rescueInProgress_ = awaitingHeroType_ = false;
}

// ---- the slot ----

Player::SlotClaim Player::TakeSlot() {
    const std::vector<WireValue>& data = InstantiationData();
    if (data.size() < 3) return SlotClaim::Refused;
    const auto* slot = std::any_cast<std::int32_t>(&data[0]);
    const auto* controller = std::any_cast<std::int32_t>(&data[1]);
    const auto* pid = std::any_cast<PID>(&data[2]);
    if (!slot || !controller || !pid || !PlayerSlots::IsSlot(*slot)) return SlotClaim::Refused;
    // A player speaks for its maker only, and takes no slot another peer's
    // player holds.
    if (!(*pid == Owner()) && !(Owner() == PID::TargetServer() && *pid == PID::MyID()))
        return SlotClaim::Refused;
    Player* holder = Slots().players[*slot].get();
    if (holder != nullptr && holder != this) return SlotClaim::Refused;
    // Only the host hands out slots. The host refuses a player for a slot it
    // did not give that peer; another peer waits until the host's tables name
    // the maker (the host's word and the maker's player come over two
    // connections, in either order), and refuses it if they never do.
    if (!Connect::IsOffline() && !(Slots().PIDS[*slot] == *pid))
        return Connect::IsHost() ? SlotClaim::Refused : SlotClaim::Waiting;
    playerNum = *slot;
    Slots().playerBeingMade[playerNum] = false;
    Slots().PIDS[playerNum] = *pid;
    Slots().playerControllerIDs[playerNum] = *controller;
    // A bot's slot is a bot's on every peer: its controller number, which
    // travels with the player, says so (its maker alone runs its brain).
    Slots().UseBotBrain[playerNum] = *controller >= HeroController::kBotControllerBase;
    Slots().players[playerNum] = engine::Ref<Player>(this);
    HeroController::SetIsPlaying(playerNum, true);
    if (HeroController* c = HeroController::Instance(); c && c->IDroppedOutThisRound)
        lives = (!Connect::IsOffline() && Connect::IsHost() &&
                 HeroController::GetPlayersPlayingCount() == 1)
                    ? 1
                    : 0;
    return SlotClaim::Taken;
}

void Player::Refuse() {
    engine::Console::LogWarning("A player object for a slot its peer does not hold was refused.");
    gameObject().SetActive(false);
}

void Player::Start() {
    switch (TakeSlot()) {
        case SlotClaim::Taken:
            tookSlot_ = true;
            BeginInSlot();
            break;
        case SlotClaim::Waiting:
            slotWait_ = kSlotWaitSeconds;
            break;
        case SlotClaim::Refused:
            Refuse();
            break;
    }
}

void Player::BeginInSlot() {
    // A development message: a script of keys can wait for a player's slot.
    engine::Console::Log("Player " + std::to_string(playerNum + 1) + " plays in its slot.");
    if (ConnectionLayer* layer = Connect::Layer();
        layer != nullptr && !Connect::IsOffline() && !(Owner() == PID::MyID()) &&
        !layer->PlayerIDPairs().contains(Owner().AsByte()))
        HeroController::FlagPlayerToDrop(playerNum);
    HeroController* c = HeroController::Instance();
    bool requestLives = false;
    if (livesFromJoinState_ && !IsMine() && !GameModeController::IsHardcoreMode()) {
        // The owner's count, a life lost before this peer came included (the
        // hardcore count is the save slot's, asked of the host below).
    } else if (GameModeController::IsDeathMatchMode()) {
        lives = 5;
    } else if (GameModeController::GetGameMode() == GameMode::VekDown) {
        lives = 1;
    } else if (c != nullptr && c->IDroppedOutThisRound && IsMine()) {
        firstDeployment = false;
    } else if (GameModeController::IsHardcoreMode()) {
        // The save slot's count carries on from the last level.
        requestLives = true;
    } else {
        lives = 1;
    }
    if (!Connect::IsOffline() && !Connect::IsHost() && c != nullptr)
        Networking::RPC(PID::TargetServer(), RpcSignature(*c, "RequestAllPlayerData"), true,
                        PID::MyID(), requestLives);
    // A hero whose state came before its player held the slot (a joiner's
    // copy of an older one, in the join sync) found no player to name its
    // kind in: it names it now, unless the player's state named it already
    // (or a moment for it).
    if (TestMarvadiAnim* hero = character.get(); hero != nullptr && hero->IsHero())
        NameHeroKind(hero->heroType);
}

void Player::Update() {
    NameHeroKindIfDue();
    if (!tookSlot_) {
        if (slotWait_ <= 0.0f) return;
        slotWait_ -= engine::Time::unscaledDeltaTime();
        const SlotClaim claim = TakeSlot();
        if (claim == SlotClaim::Taken) {
            tookSlot_ = true;
            BeginInSlot();
        } else if (claim == SlotClaim::Refused || slotWait_ <= 0.0f) {
            slotWait_ = 0.0f;
            Refuse();
            return;
        } else {
            return;
        }
    }
    if (TestMarvadiAnim* unit = character.get(); unit != nullptr && unit->UpdateHasRunAtleastOnce)
        charHasBeenInstantiated = true;
    if (IsMine()) {
        RunIdleDropout();
        RunRumble();
    }
    if (serverResponseTimeout > 0.0f) {
        serverResponseTimeout -= engine::Time::unscaledDeltaTime();
        if (serverResponseTimeout <= 0.0f && IsPendingRespawnOrResuingInProgress())
            rescueInProgress_ = awaitingHeroType_ = false;
    }
    TellBotLeader();
    const bool ownBot = !UsingBotBrain() && PlayerOwnBot::Plays(*this);
    if (IsMine() && (UsingBotBrain() || ownBot)) {
        if (!bot_ && ownBot)
            bot_ = engine::Ref<BotBrain>(BrainOn(gameObject()));
        else if (!bot_)
            EnableBotBrain();
        bot_->SetUnit(character.get());
        // A person's slot that its peer's bot plays has no leader: the bot leads.
        const int leader = ownBot ? -1 : BotBrainLeader();
        Player* lead = HeroController::GetPlayer(leader);
        bot_->SetUnitToFollow(lead ? lead->character.get() : nullptr);
        bot_->hasLeaderSlot = PlayerSlots::IsSlot(leader);
    }
}

void Player::RunRumble() {
    if (controllerNum() >= 0) InputReader::SetRumble(controllerNum(), rumbleIntensity);
    rumbleIntensity = std::max(0.0f, rumbleIntensity - 2.0f * engine::Time::deltaTime());
}

void Player::RunIdleDropout() {
    TestMarvadiAnim* unit = character.get();
    Unit* vehicle = unit ? unit->GetPilottedUnit() : nullptr;
    // A bot is never idle on purpose: it waits for its leader.
    const bool watched =
        !Connect::IsOffline() && !UsingBotBrain() && !PlayerOwnBot::Plays(*this) &&
        HeroController::GetLocalPlayerCount() < HeroController::GetPlayersAliveCount() &&
        !CutsceneState::InCutscene() && !GameModeController::IsLevelFinished() && unit != nullptr &&
        unit->IsAlive() && !unit->AnyInput() && !(vehicle != nullptr && vehicle->AnyInput());
    if (!watched) {
        idleTimer = 0.0f;
        return;
    }
    idleTimer += engine::Time::unscaledDeltaTime();
    if (idleTimer < AFKTimeLimit) return;
    idleTimer = 0.0f;
    HudFeedback::Get().ShowLocalisedTitle("LOC_HUD_AFK", "", 0.0f, false);
    HeroController::Dropout(playerNum, true);
}

void Player::OnDestroy() {
    if (TestMarvadiAnim* unit = character.get();
        unit != nullptr && !engine::Engine::Current().IsSceneLoading())
        unit->DestroyUnit();
    if (PlayerSlots::IsSlot(playerNum) && Slots().players[playerNum].get() == this)
        Slots().players[playerNum] = {};
    NetworkObject::OnDestroy();
}

// ---- input ----

UnitButtons Player::GetInput() {
    // Held still by a scripted scene, a bot's hero stands as a player's does.
    if (!CutsceneState::PlayersCanMove()) return {};
    if (bot_ && (UsingBotBrain() || (IsMine() && PlayerOwnBot::Plays(*this))))
        return bot_->GetInput();
    return InputReader::GetInput(controllerNum());
}

void Player::EnableBotBrain() {
    if (!bot_) bot_ = engine::Ref<BotBrain>(BrainOn(gameObject()));
    if (character) bot_->SetUnit(character.get());
    if (PlayerSlots::IsSlot(playerNum)) Slots().UseBotBrain[playerNum] = true;
}
void Player::DisableBotBrain() {
    if (PlayerSlots::IsSlot(playerNum)) Slots().UseBotBrain[playerNum] = false;
}
void Player::SetBotbrainLeader(int p) {
    if (PlayerSlots::IsSlot(playerNum)) Slots().BotBrainLeader[playerNum] = p;
}

// ---- camera ----

bool Player::HasFollowPosition() {
    TestMarvadiAnim* unit = character.get();
    if (unit == nullptr) return false;
    if (!IsMine()) return IsAlive() && charHasBeenInstantiated;
    if (unit->IsAlive()) return true;
    if (firstDeployment) return false;
    timeSinceDeath += engine::Time::deltaTime();
    return timeSinceDeath < timeSinceDeathToFollow;
}

engine::Vector3 Player::GetFollowPosition() {
    TestMarvadiAnim* unit = character.get();
    if (unit != nullptr && unit->IsAlive()) {
        timeSinceDeath = 0.0f;
        lastFollowPosition_ = {unit->x, unit->y, 0.0f};
    }
    return lastFollowPosition_;
}

engine::Vector3 Player::GetCharacterPosition() const {
    // While the hero's hologram stands, the enemies see him where it is.
    if (auto decoy = GrenadeHologram::ActiveDecoyOf(playerNum)) return *decoy;
    TestMarvadiAnim* unit = character.get();
    return unit ? unit->transform().position() : engine::Vector3{};
}

KAVOX_REGISTER(Player) {
    // The owner's count; the host passes it on to a peer that joins.
    AllowedRPC(t, "SetLivesRPC", &Player::SetLivesRPC, RpcRule::OwnerOrHost);
    AllowedRPC(t, "RespawnVek", &Player::RespawnVek, RpcRule::OwnerOrHost);
    AllowedRPC(t, "SetSpawnPositon", &Player::SetSpawnPositon, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetUpHeroRPC", &Player::SetUpHeroRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "RecallHeroRPC", &Player::RecallHeroRPC, RpcRule::OwnerOnly);
    // The bot's peer chose whom it follows.
    AllowedRPC(t, "SetBotLeaderRPC", &Player::SetBotLeaderRPC, RpcRule::OwnerOnly);
}

void Player::SetBotLeaderRPC(int leader) {
    if (!PlayerSlots::IsSlot(playerNum) || !(leader == -1 || PlayerSlots::IsSlot(leader))) return;
    Slots().BotBrainLeader[playerNum] = leader;
}

void Player::TellBotLeader() {
    // The leader is chosen on the bot's own peer (where the bot joined); the
    // others' slot tables take it from there.
    if (!IsMine() || !UsingBotBrain() || Connect::IsOffline()) return;
    const int leader = BotBrainLeader();
    if (leader == sentBotLeader_) return;
    sentBotLeader_ = leader;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetBotLeaderRPC"), false, leader);
}
