// Deaths, lives and respawns: the dying hero's owner reports the death, every
// peer takes the life, each peer brings its own slots back after the shared
// delay, and the host ends the level when nobody is left.

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/arena_pressure.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

void HeroController::PlayerHasDied(int playerNum) {
    if (HeroController* c = Instance())
        Networking::RPC(PID::TargetAll(), RpcSignature(*c, "PlayerHasDiedRPC"), false, playerNum);
}

void HeroController::PlayerHasDiedRPC(int playerNum) {
    // Only the slot's own peer (or the host) reports its deaths.
    if (!PlayerSlots::IsSlot(playerNum) || !SentBySlotOwnerOrHost(playerNum)) return;
    playerDeathOrder.push_back(playerNum);
    if (Player* player = GetPlayer(playerNum)) {
        player->RemoveLife();
        // Every peer reports the hero's death for the level's list at once (it
        // enters once): a hero gone before his own report would be missing.
        if (TestMarvadiAnim* hero = player->character.get())
            StatisticsController::NotifyMookDeathType(hero, hero->deathType);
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
        if (Player* player = GetPlayer(p);
            player != nullptr && IsPlaying(p) && player->Lives() == 0)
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
        if (Player* player = GetPlayer(p); player != nullptr && player->Lives() > 0) return true;
    return false;
}
bool HeroController::PlayerHasALife(int p) {
    Player* player = GetPlayer(p);
    return player != nullptr && player->Lives() > 0;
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
    return player != nullptr && player->Lives() >= 1 && !player->IsAlive();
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
        if (player->Lives() >= 1) player->RespawnVek(false);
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
    if (player->Lives() < 1) return;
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
    if (player.IsAlive() || player.Lives() < 1 || CollapsingDeathmatchLevel::IsCollapsing()) return;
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
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p); player != nullptr && player->IsAlive()) return;
    if (AtLeastOnePlayerStillHasALife()) return;
    GameModeController::LevelFinish(LevelResult::Fail);
}
