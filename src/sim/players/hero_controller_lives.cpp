// Deaths, lives and respawns: the dying hero's owner reports the death, every
// peer takes the life, each peer brings its own slots back after the shared
// delay, and the host ends the level when nobody is left.

#include <algorithm>
#include <cmath>
#include <functional>

#include "ai/decision_time.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/arena_pressure.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

void HeroController::PlayerHasDied(int playerNum) {
    HeroController* c = Instance();
    if (c == nullptr) return;
    if (!decision_time::Waits()) {
        Networking::RPC(PID::TargetAll(), RpcSignature(*c, "PlayerHasDiedRPC"), false, playerNum,
                        0.0);
        return;
    }
    // Counted here at once and on the others as the word came, the life, the
    // death list and the death order stood changed on the owner a call's
    // travel before the others. Held as a hit on a unit of this peer's is
    // held, the death counts on one frame on every peer.
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(c, PID(), c->DeathLanding(playerNum));
    Networking::RPC(PID::TargetOthers(), RpcSignature(*c, "PlayerHasDiedRPC"), m.onArrival,
                    playerNum, m.at);
}

std::function<void()> HeroController::DeathLanding(int playerNum) {
    // Until it is counted the death's life is spoken for: the respawn decision
    // and the lose test read the slot's lives without it. The hero that died
    // is the one the slot has now: by the count its next may have come.
    const bool slot = PlayerSlots::IsSlot(playerNum);
    if (slot) ++heldDeaths_[playerNum];
    Player* player = GetPlayer(playerNum);
    engine::Ref<TestMarvadiAnim> hero(player != nullptr ? player->character.get() : nullptr);
    return [c = engine::Ref<HeroController>(this), playerNum, slot, hero] {
        HeroController* controller = c.get();
        if (controller == nullptr) return;
        if (slot)
            controller->heldDeaths_[playerNum] =
                std::max(0, controller->heldDeaths_[playerNum] - 1);
        controller->CountDeath(playerNum, hero.get());
    };
}

void HeroController::PlayerHasDiedRPC(int playerNum, double at) {
    // Only the slot's own peer (or the host) reports its deaths.
    if (!PlayerSlots::IsSlot(playerNum) || !SentBySlotOwnerOrHost(playerNum)) return;
    const PID sender = RPCController::LastSender();
    if (!decision_time::Waits() || !sender.present() || sender == PID::MyID()) {
        Player* player = GetPlayer(playerNum);
        CountDeath(playerNum, player != nullptr ? player->character.get() : nullptr);
        return;
    }
    if (!std::isfinite(at)) {
        Networking::RPCSecurity::LogRefusal(sender, "a hero's death",
                                            "its moment is not a number.");
        return;
    }
    // Read on the reporter's clock as this peer reads it (its own while it has
    // no reading yet).
    const PID clock = PingController::GetLocalTime(sender) > 0.0f ? sender : PID();
    MapController::HoldForwardedUnitHit(clock, at, DeathLanding(playerNum));
}

int HeroController::SlotDeathBeingCounted() {
    const HeroController* c = Instance();
    return c != nullptr ? c->countingDeathOf_ : -1;
}

void HeroController::CountDeath(int playerNum, TestMarvadiAnim* hero) {
    if (!PlayerSlots::IsSlot(playerNum)) return;
    playerDeathOrder.push_back(playerNum);
    if (Player* player = GetPlayer(playerNum)) {
        player->RemoveLife(hero);
        // Every peer reports the hero's death for the level's list at once (it
        // enters once): a hero gone before his own report would be missing.
        if (hero != nullptr) {
            countingDeathOf_ = playerNum;
            StatisticsController::NotifyMookDeathType(hero, hero->deathType);
            countingDeathOf_ = -1;
        }
    }
    // The explosion run's camera hurries the living on.
    if (GameModeController::GetGameMode() == GameMode::ExplosionRun && GetPlayersAliveCount() > 0)
        CameraFeedback::Get().SpeedUp();
    Map::ForgetPlayer(playerNum, false, true);
    if (Connect::IsHost()) {
        UpdateDeathOrder(playerDeathOrder);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UpdateDeathOrder"), false,
                        playerDeathOrder);
    }
    if (AreAllHerosDead() && AtLeastOnePlayerStillHasALife()) {
        Slots().cameraHoldAfterLastHeroDeathTime = 0.7f;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = GetPlayer(p); player != nullptr && IsPlayerPlaying(p))
                player->ClearTimeSinceDeath();
    }
}

void HeroController::UpdateDeathOrder(std::vector<int> latestDeathOrder) {
    // A level's deaths, not a peer's whim: a list past any level's length is refused.
    constexpr std::size_t kMaxDeaths = 4096;
    if (latestDeathOrder.size() > kMaxDeaths) return;
    playerDeathOrder = std::move(latestDeathOrder);
}

void HeroController::AddLife(int playerNum) {
    if (Player* player = GetPlayer(playerNum); player != nullptr && IsPlaying(playerNum))
        player->AddLife();
}

void HeroController::GiveAllLifelessPlayersALife() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && IsPlaying(p) && LivesLeft(p) == 0)
            player->AddLife();
}

void HeroController::SetLives(int playerNum, int livesCount) {
    if (PlayerSlots::IsSlot(playerNum)) {
        if (Player* player = GetPlayer(playerNum); player != nullptr && IsPlaying(playerNum))
            player->SetLives(livesCount);
    } else if (playerNum == 5) {
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (Player* player = GetPlayer(p); player != nullptr && IsPlaying(p))
                player->SetLives(livesCount);
    }
}

void HeroController::AssignPlayerCharacter(int playerNum, TestMarvadiAnim* unit) {
    if (Player* player = GetPlayer(playerNum); player != nullptr && !player->IsAlive())
        player->AssignCharacter(unit);
}

void HeroController::ResetLossCounter() {
    HeroController* c = Instance();
    if (c == nullptr || !c->allDead) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); IsPlaying(p) && player != nullptr && player->IsAlive())
            return;
    if (c->lossTimer < c->lossCounterTime) {
        c->lossTimer = c->lossCounterTime;
        LevelFlowFeedback::Get().StopFading();
    }
}

// ---- queries ----

bool HeroController::IsDead(int p) {
    Player* player = GetPlayer(p);
    return player != nullptr && !player->IsAlive();
}
bool HeroController::AreAllHerosDead() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && player->IsAlive()) return false;
    return true;
}
bool HeroController::AreAllOtherHerosDead(int p) {
    for (int q = 0; q < PlayerSlots::kSlots; ++q)
        if (Player* player = GetPlayer(q); q != p && player != nullptr && player->IsAlive())
            return false;
    return true;
}
bool HeroController::IsAnyHeroDead() const {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && IsPlaying(p) && !player->IsAlive())
            return true;
    return false;
}
int HeroController::GetPlayersAliveCount() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p);
            player != nullptr && Slots().playersPlaying[p] && player->IsAlive())
            ++n;
    return n;
}
int HeroController::GetFirstHeroAlive() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && player->IsAlive()) return p;
    // Nobody alive answers the first slot: callers ask only when someone lives,
    // or want a slot to look at either way.
    return 0;
}
TestMarvadiAnim* HeroController::GetMostRightHero() const {
    TestMarvadiAnim* best = nullptr;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = GetPlayer(p);
        TestMarvadiAnim* unit = player ? player->character.get() : nullptr;
        if (unit == nullptr || !unit->IsAlive()) continue;
        if (best == nullptr || unit->x > best->x) best = unit;
    }
    return best;
}
bool HeroController::AtLeastOnePlayerStillHasALife() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (LivesLeft(p) > 0) return true;
    return false;
}
bool HeroController::PlayerHasALife(int p) {
    return p >= 0 && LivesLeft(p) > 0;
}
int HeroController::LivesLeft(int p) {
    const Player* player = GetPlayer(p);
    if (player == nullptr) return 0;
    int held = 0;
    if (const HeroController* c = Instance(); c != nullptr && PlayerSlots::IsSlot(p)) {
        if (GameModeController::IsHardcoreMode())
            for (int n : c->heldDeaths_) held += n;
        else
            held = c->heldDeaths_[p];
    }
    return std::max(0, player->Lives() - held);
}
bool HeroController::AnyDeathHeld() {
    const HeroController* c = Instance();
    if (c == nullptr) return false;
    return std::any_of(c->heldDeaths_.begin(), c->heldDeaths_.end(), [](int n) { return n > 0; });
}
int HeroController::GetPlayerLives(int p) {
    Player* player = GetPlayer(p);
    return player != nullptr ? player->Lives() : 0;
}
int HeroController::GetTotalLives() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && Slots().playersPlaying[p])
            n += player->Lives();
    return n;
}
bool HeroController::CanSpawn(int p) const {
    Player* player = GetPlayer(p);
    return player != nullptr && LivesLeft(p) >= 1 && !player->IsAlive();
}
bool HeroController::PlayerIsBeingRescuedOrRespawned(int p) {
    Player* player = GetPlayer(p);
    return player != nullptr && player->IsPendingRespawnOrResuingInProgress();
}

// ---- respawns ----

void HeroController::UpdateRespawnDelay() {
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (IsAnyHeroDead())
        vekRespawnDelay -= dt;
    else
        vekRespawnDelay = 0.4f;
}

void HeroController::RunHeroRespawnLogic(int p, float) {
    Player* player = GetPlayer(p);
    if (!IsPlaying(p) || player == nullptr || !player->IsMine() ||
        player->awaitingHeroTypeFromServer())
        return;
    if (player->firstDeployment) {
        if (LivesLeft(p) >= 1) player->RespawnVek(false);
        return;
    }
    // The delay is shared by every slot and counts down once a frame (in
    // UpdateRespawnDelay), however many slots this peer plays: it is read here,
    // never taken from again, so two local players wait as long as one.
    if (!IsAnyHeroDead()) {
        vekRespawnDelay = kRespawnDelay;
        return;
    }
    if (vekRespawnDelay > 0.0f) return;
    if (GameModeController::GetGameMode() == GameMode::DeathMatch) {
        RunDeathmatchRespawn(p, *player);
        return;
    }
    if (GameModeController::GetGameMode() != GameMode::Campaign) return;
    if (LivesLeft(p) < 1) return;
    engine::Vector3 pos;
    bool airDrop = false;
    if ((AreAllHerosDead() && AtLeastOnePlayerStillHasALife()) ||
        (IsDead(p) && IsPlayerNearbyActivatedCheckPoint(pos, airDrop)))
        player->RespawnVek(false);
}

void HeroController::RunDeathmatchRespawn(int p, Player& player) {
    if (!Connect::IsHost()) return;
    // A finished match's beaten come back at once (by the helicopter, as ever).
    if (GameModeController::InRewardPhase() && !player.IsAlive() &&
        p != GameModeController::GetWinnerNum()) {
        Networking::RPC(Slots().PIDS[p], RpcSignature(player, "RespawnVek"), true, false);
        return;
    }
    if (player.IsAlive() || LivesLeft(p) < 1 || CollapsingDeathmatchLevel::IsCollapsing()) return;
    std::vector<int>& queue = deathmatchSpawnQueue;
    const bool heads = !queue.empty() && queue.front() == p;
    if (Helicopter::CanAddVek() && (queue.empty() || heads)) {
        if (heads) {
            queue.erase(queue.begin());
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SyncRespawnQueue"), true,
                            queue);
        }
        Networking::RPC(Slots().PIDS[p], RpcSignature(player, "RespawnVek"), true, false);
        return;
    }
    // The dead wait their turn for a place on the helicopter; the others hear of
    // the queue when it changes.
    if (std::find(queue.begin(), queue.end(), p) != queue.end()) return;
    queue.push_back(p);
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SyncRespawnQueue"), true, queue);
}

void HeroController::SyncRespawnQueue(std::vector<int> queue) {
    // At most one entry per slot, and only slots.
    if (queue.size() > static_cast<std::size_t>(PlayerSlots::kSlots)) return;
    for (int p : queue)
        if (!PlayerSlots::IsSlot(p)) return;
    deathmatchSpawnQueue = std::move(queue);
}

void HeroController::RunLoseTest() {
    if (GameModeController::IsLevelFinished()) return;
    bool anyPlayer = false, anyTaken = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        anyPlayer = anyPlayer || GetPlayer(p) != nullptr;
        anyTaken = anyTaken || Slots().playersPlaying[p];
    }
    if (!anyPlayer || !anyTaken) return;
    // A death still held is decided on once it is counted, as it would be
    // offline on the frame it came.
    if (AnyDeathHeld()) return;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && player->IsAlive()) return;
    if (AtLeastOnePlayerStillHasALife()) return;
    GameModeController::LevelFinish(LevelResult::Fail);
}
