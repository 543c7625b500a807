// A player's next hero: asked of the host, made by the slot's owner, and put
// where the spawn scenario says on every peer.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "ai/decision_time.hpp"
#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/cage.hpp"
#include "units/character_controller.hpp"

namespace {
class SlotInput final : public UnitInputSource {
  public:
    explicit SlotInput(Player& p) : player_(&p) {}
    UnitButtons GetInput() override { return player_ ? player_->GetInput() : UnitButtons{}; }

  private:
    engine::Ref<Player> player_;
};
}  // namespace

void Player::RespawnVek(bool swappingVek) {
    // A pending rescue asks through here itself; only a pending hero request waits.
    if (!IsMine() || awaitingHeroType_) return;
    SetAwaitingHeroTypeFromServer(true);
    HeroController::RequestHeroTypeFromMaster(playerNum, !swappingVek);
}

void Player::SpawnHero(HeroType nextHeroType) {
    // A swap: the old hero is called away, on every peer; it fades out and then
    // goes by itself.
    if (TestMarvadiAnim* unit = character.get();
        unit != nullptr && unit->IsAlive() && !RecallWaits(*unit)) {
        if (!decision_time::Waits()) {
            RecallHero(*unit);
        } else if (IsMine()) {
            // Called away here at once and on the others as the word came, the
            // old hero left the slot, and later went, a batch's travel apart.
            // Held as a hit on a unit of this peer's is held, it leaves on one
            // frame on every peer.
            recallsWaiting_.emplace_back(unit);
            const MapController::UnitHitMoment m =
                MapController::HoldDecidedUnitHit(this, PID(), RecallLanding(*unit));
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "RecallHeroRPC"), m.onArrival,
                            unit, m.at);
        }
    }
    if (IsMine()) HeroUnlockController::HeroSpawned(nextHeroType);
    InstantiateHero(nextHeroType, playerNum, controllerNum());
}

void Player::RecallHeroRPC(TestMarvadiAnim* unit, double at) {
    // Only this slot's hero, made by the slot's own peer, and only once.
    if (unit == nullptr || IsMine() || !(unit->Owner() == Owner()) ||
        unit->playerNum() != playerNum || unit->recalling)
        return;
    const PID sender = RPCController::LastSender();
    if (!decision_time::Waits() || !sender.present()) {
        RecallHero(*unit);
        return;
    }
    const char* refused = !std::isfinite(at)   ? "its moment is not a number."
                          : RecallWaits(*unit) ? "one already waits on the hero."
                          : recallsWaiting_.size() >= kRecallsWaiting ? "too many wait."
                                                                      : nullptr;
    if (refused != nullptr) {
        Networking::RPCSecurity::LogRefusal(sender, "a hero's call away", refused);
        return;
    }
    recallsWaiting_.emplace_back(unit);
    // Read on the owner's clock as this peer reads it (its own while it has
    // no reading yet).
    const PID clock = PingController::GetLocalTime(sender) > 0.0f ? sender : PID();
    MapController::HoldForwardedUnitHit(clock, at, RecallLanding(*unit));
}

bool Player::RecallWaits(const TestMarvadiAnim& unit) const {
    return std::any_of(recallsWaiting_.begin(), recallsWaiting_.end(),
                       [&](const engine::Ref<TestMarvadiAnim>& r) { return r.get() == &unit; });
}

std::function<void()> Player::RecallLanding(TestMarvadiAnim& unit) {
    return [p = engine::Ref<Player>(this), u = engine::Ref<TestMarvadiAnim>(&unit)] {
        Player* player = p.get();
        if (player == nullptr) return;
        TestMarvadiAnim* hero = u.get();
        std::erase_if(player->recallsWaiting_, [&](const engine::Ref<TestMarvadiAnim>& r) {
            return r.get() == nullptr || r.get() == hero;
        });
        if (hero != nullptr && !hero->recalling && hero->playerNum() == player->playerNum)
            player->RecallHero(*hero);
    };
}

void Player::RecallHero(TestMarvadiAnim& unit) {
    if (character.get() == &unit) character = {};
    // The recall takes it out of the slot (a pair's lead takes its partner
    // and third gunman with it), and it fades from here.
    unit.RecallVek();
}

TestMarvadiAnim* Player::InstantiateHero(HeroType heroTypeEnum, int PlayerNum, int) {
    if (!IsMine()) return nullptr;
    engine::GameObject* prefab = HeroController::GetHeroPrefab(heroTypeEnum);
    if (prefab == nullptr) {
        engine::Console::LogWarning("No hero template: player " + std::to_string(PlayerNum) +
                                    " gets no hero.");
        SetAwaitingHeroTypeFromServer(false);
        return nullptr;
    }
    engine::GameObject* go =
        Networking::InstantiateBuffered(*prefab, {0, 0, 0}, engine::Quaternion{}, {}, false);
    TestMarvadiAnim* unit = go ? go->GetComponent<TestMarvadiAnim>() : nullptr;
    if (unit == nullptr) {
        SetAwaitingHeroTypeFromServer(false);
        return nullptr;
    }
    unit->player = std::make_shared<SlotInput>(*this);
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetUpHeroRPC"), false, unit,
                    heroTypeEnum, EarnedSpawnFlexPower());
    unit->EnableSyncing(true, false);
    WorkOutSpawnPosition(*unit);
    return unit;
}

void Player::SetUpHeroRPC(TestMarvadiAnim* unit, HeroType type, PickupType earnedFlex) {
    // Only a hero made by this player's own peer joins its slot.
    if (unit == nullptr || !(unit->Owner() == Owner())) return;
    settingUpOwnHero_ = IsMine();
    unit->SetUpHero(playerNum, type, true);
    // Before this player holds its slot, the hero found no player to name its
    // kind in: it is named from this call's moment all the same.
    if (!tookSlot_) NameHeroKind(type);
    settingUpOwnHero_ = false;
    // A flex power given while the player was down comes with the next hero;
    // else the level may hand every new hero one.
    ++heroesSetUp_;
    if (_forceFlexPowerupSpawn != PickupType::None) {
        AddFlexPower(_forceFlexPowerupSpawn, true);
        _forceFlexPowerupSpawn = PickupType::None;
    } else if (const PickupType flex = LevelSpawnFlexPower(earnedFlex); flex != PickupType::None) {
        AddFlexPower(flex, true);
    }
}

void Player::NameHeroKind(HeroType type) {
    // The same kind again (its state after its making, a join sync): the
    // moment already set stands.
    if (heroKindWaiting_ ? heroKindPending_ == type : heroType == type) return;
    heroKindWaiting_ = false;
    // The maker's clock when it set the hero up: its own now, or the stamp of
    // the call of the maker's that brings it here (a joiner's copy of an
    // older hero carries the old stamp and is named at once).
    const PID sender = RPCController::LastSender();
    const bool fromMaker = sender.present() && !(sender == PID::MyID()) && sender == Owner();
    if (!decision_time::Waits() || !(settingUpOwnHero_ || fromMaker)) {
        heroType = type;
        heroKindNamedAt_ = -std::numeric_limits<double>::infinity();
        return;
    }
    heroKindClock_ = fromMaker ? sender : PID();
    heroKindAt_ =
        (fromMaker ? RPCController::LastTimeStamp() : static_cast<double>(Connect::Timef())) +
        kHeroKindDelay;
    heroKindPending_ = type;
    heroKindWaiting_ = true;
    NameHeroKindIfDue();
}

void Player::NameHeroKindIfDue() {
    if (!heroKindWaiting_ || !decision_time::Reached(heroKindAt_, heroKindClock_)) return;
    heroKindWaiting_ = false;
    heroKindBefore_ = heroType;
    heroKindNamedAt_ = heroKindAt_;
    heroType = heroKindPending_;
}

void Player::TakeHeroKind(HeroType kind, bool timed, double at, HeroType before, bool waits) {
    if (!decision_time::Waits()) return;
    if (!timed || !std::isfinite(at)) {
        heroKindWaiting_ = false;
        heroType = kind;
        heroKindNamedAt_ = -std::numeric_limits<double>::infinity();
        return;
    }
    const PID owner = Owner() == PID::TargetServer() ? PID::ServerID() : Owner();
    const double latest = at - decision_time::PastMoment(at, owner) + kHeroKindDelay;
    at = std::min(at, latest);
    heroKindClock_ = owner;
    if (!waits || decision_time::Reached(at, owner)) {
        heroKindWaiting_ = false;
        heroType = kind;
        heroKindBefore_ = before;
        heroKindNamedAt_ = at;
        return;
    }
    heroType = before;
    heroKindPending_ = kind;
    heroKindAt_ = at;
    heroKindWaiting_ = true;
}

HeroType Player::HeroKindAt(double at) const {
    // Every peer names it as its own reading of the owner's clock reaches the
    // moment, each on a frame of its own: a whole second read on the owner's
    // clock says the same everywhere.
    if (heroKindWaiting_) return at >= heroKindAt_ ? heroKindPending_ : heroType;
    return at >= heroKindNamedAt_ ? heroType : heroKindBefore_;
}

namespace {
constexpr PickupType kRandomFlex[] = {PickupType::FlexGoldenLight, PickupType::FlexInvulnerability,
                                      PickupType::FlexAirJump, PickupType::FlexTeleport};
}  // namespace

PickupType Player::DrawnSpawnFlexPower(int heroNumber) const {
    // Drawn the same on every peer: from the level's seed, the slot and how
    // many heroes the slot has had.
    engine::SeededStream stream(engine::Random::seed() + 7919 * playerNum + heroNumber);
    return kRandomFlex[stream.Next(4)];
}

PickupType Player::EarnedSpawnFlexPower() const {
    const MapData* data = Map::GetMapData();
    if (data == nullptr || data->flexPowerType != FlexPowerMapType::SpawnWithEarnedFlex)
        return PickupType::None;
    // The hero being made is set up as the slot's next one.
    const PickupType drawn = DrawnSpawnFlexPower(heroesSetUp_ + 1);
    return SavedProgress::IsPickupUnlockedInAnySave(drawn) ? drawn : PickupType::None;
}

PickupType Player::LevelSpawnFlexPower(PickupType earned) const {
    const MapData* data = Map::GetMapData();
    if (data == nullptr) return PickupType::None;
    switch (data->flexPowerType) {
        case FlexPowerMapType::SpawnWithRandomFlex:
            return DrawnSpawnFlexPower(heroesSetUp_);
        case FlexPowerMapType::SpawnWithAllure:
            return PickupType::FlexAlluring;
        case FlexPowerMapType::SpawnWithGoldenLight:
            return PickupType::FlexGoldenLight;
        case FlexPowerMapType::SpawnWithInvincible:
            return PickupType::FlexInvulnerability;
        case FlexPowerMapType::SpawnWithAirFlex:
            return PickupType::FlexAirJump;
        case FlexPowerMapType::SpawnWithTeleport:
            return PickupType::FlexTeleport;
        case FlexPowerMapType::SpawnWithEarnedFlex:
            // The owner's saves decide, and only a flex power is taken from
            // its word; no second draw.
            return std::find(std::begin(kRandomFlex), std::end(kRandomFlex), earned) !=
                           std::end(kRandomFlex)
                       ? earned
                       : PickupType::None;
        default:
            return PickupType::None;
    }
}

Player::SpawnType Player::WorkOutSpawnScenario() {
    if (rescuingThisVek) return SpawnType::RespawnAtRescueVek;
    if (changingVekFromTrigger) {
        changingVekFromTrigger = false;
        return SpawnType::TriggerSwapVek;
    }
    // The versus modes and the explosion run start their heroes in the spawn
    // points' cages; later heroes come beside the living (in the run), by the
    // helicopter, or, for the losers of a finished match, beside the winner.
    switch (GameModeController::GetGameMode()) {
        case GameMode::ExplosionRun:
            return firstDeployment ? SpawnType::SpawnInCage : SpawnType::Unknown;
        case GameMode::DeathMatch:
        case GameMode::SuicideHorde:
            if (firstDeployment) return SpawnType::SpawnInCage;
            if (GameModeController::GetGameMode() == GameMode::SuicideHorde || IsAlive())
                return SpawnType::AddVekToTransport;
            return playerNum == GameModeController::GetWinnerNum()
                       ? SpawnType::AddVekToTransport
                       : SpawnType::TeamDeathMatchRewardPhase;
        default:
            break;
    }
    if (!firstDeployment || HeroController::VeksReleased()) {
        if (HeroController::AreAllOtherHerosDead(playerNum)) return SpawnType::CheckpointRespawn;
        engine::Vector3 pos;
        bool airDrop = false;
        if (HeroController::IsPlayerNearbyActivatedCheckPoint(pos, airDrop))
            return airDrop ? SpawnType::AirDropRespawn : SpawnType::CheckpointRespawn;
        if (CheckPoint* cp = Map::GetCheckPoint(HeroController::GetCurrentCheckPointID());
            cp != nullptr && cp->airDropCheckPoint)
            return SpawnType::AirDropRespawn;
        return SpawnType::DropInDuringGame;
    }
    const MapData* data = Map::GetMapData();
    if (data == nullptr) return SpawnType::AddVekToTransport;
    if (Map::GetSpawnPointPosition(playerNum).x >= -16.0f &&
        data->heroSpawnMode == HeroSpawnMode::Auto)
        return SpawnType::CustomSpawnPoint;
    return SpawnType::AddVekToTransport;
}

void Player::WorkOutSpawnPosition(TestMarvadiAnim& unit) {
    const SpawnType type = WorkOutSpawnScenario();
    bool airDrop = false;
    engine::Vector3 pos;
    switch (type) {
        case SpawnType::AddVekToTransport:
            Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddVekToHeroTransport"),
                            false, &unit);
            pos = unit.transform().position();
            break;
        case SpawnType::CheckpointRespawn:
            airDrop = Map::IsCheckPointAnAirdrop(HeroController::GetCurrentCheckPointID());
            pos = HeroController::GetCheckPointPosition(playerNum, airDrop);
            break;
        case SpawnType::AirDropRespawn:
            airDrop = true;
            pos = HeroController::GetCheckPointPosition(playerNum, true);
            break;
        case SpawnType::RespawnAtRescueVek:
            pos = rescuingThisVek->transform().position();
            break;
        case SpawnType::TriggerSwapVek:
            pos = lastFollowPosition_;
            break;
        case SpawnType::SpawnInCage:
            if (SpawnPoint* sp = Map::GetSpawnPoint(playerNum)) {
                pos = sp->transform().position();
                if (CageTemporary* cage = sp->cage.get()) {
                    cage->SetPlayerColor(playerNum);
                    pos.x -= 8.0f;
                }
            } else {
                pos = HeroController::GetFirstPlayerPosition(playerNum);
            }
            break;
        case SpawnType::CustomSpawnPoint:
            pos = Map::GetSpawnPointPosition(playerNum);
            if (SpawnPoint* sp = Map::GetSpawnPoint(playerNum); sp != nullptr && sp->cage)
                pos.x -= 8.0f;
            break;
        default:
            pos = HeroController::GetFirstPlayerPosition(playerNum);
            break;
    }
    if (type != SpawnType::AddVekToTransport && pos.x < 0.0f) {
        // Nowhere to stand (no living teammate, a point left of the level): the
        // owner's view of the level. The owner decides it and sends it, so every
        // peer puts the hero at the same place rather than under its own camera.
        if (engine::GameObject* cam = engine::Engine::Current().Find("Main Camera")) {
            pos.x = cam->transform().position().x;
            pos.y = cam->transform().position().y;
        }
    }
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetSpawnPositon"), false, &unit,
                    static_cast<int>(type), airDrop, pos);
}

void Player::SetSpawnPositon(TestMarvadiAnim* unit, int spawnType, bool spawnViaAirDrop,
                             engine::Vector3 pos) {
    rescueInProgress_ = awaitingHeroType_ = false;
    if (unit == nullptr || !(unit->Owner() == Owner())) return;
    // A rescued hero stands where the prisoner stood; the prisoner shows it
    // when it goes.
    rescuingThisVek = {};
    if (spawnViaAirDrop) unit->SetCanParachute(true);
    if (spawnType == static_cast<int>(SpawnType::AddVekToTransport)) {
        // The transport holds the hero where it stands.
        unit->spawnPositionHasBeenSet = true;
        firstDeployment = false;
        return;
    }
    unit->SetXY(pos.x, pos.y);
    unit->SetPosition();
    unit->spawnPositionHasBeenSet = true;
    // A hero coming back cheers.
    if (IsMine() && !firstDeployment && SoundFeedback::Get().HasAnnouncer())
        unit->PlayYeahSound(0.4f, 1.0f, false);
    if (IsMine() && HeroController::VeksReleased()) unit->SetInvulnerable(0.5f, true, false);
    firstDeployment = false;
}

bool Player::IsNearbyActivatedCheckPoint(engine::Vector3& pos, bool& spawnViaAirdrop) const {
    TestMarvadiAnim* unit = character.get();
    if (unit == nullptr) return false;
    engine::Vector2 at;
    if (!Map::IsNearActivatedCheckPoint(unit->x, unit->y, at, spawnViaAirdrop)) return false;
    pos = {at.x, at.y, 0.0f};
    return true;
}
