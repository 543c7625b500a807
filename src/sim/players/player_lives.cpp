// A player's lives. In a campaign, a versus match or a run each slot keeps its
// own count. A hardcore campaign keeps one count for everybody in its save slot,
// and every hero that dies there is gone from the slot's pool for good.

#include <algorithm>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "players/player_slots.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "units/character_controller.hpp"

namespace {

// The save slot of the hardcore campaign being played, or null outside one.
WorldMapProgressSaveSlot* HardcoreSave() {
    if (engine::Engine::CurrentOrNull() == nullptr || !GameModeController::IsHardcoreMode())
        return nullptr;
    return &*GameState::Current().currentWorldmapSave;
}

}  // namespace

int Player::Lives() const {
    if (const WorldMapProgressSaveSlot* save = HardcoreSave()) return save->hardcoreLives;
    return lives;
}

void Player::SetLives(int value) {
    if (WorldMapProgressSaveSlot* save = HardcoreSave()) save->hardcoreLives = value;
    lives = std::max(0, value);
    if (!IsMine()) return;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SetLivesRPC"), false, value);
}

void Player::SetLivesRPC(int value) {
    // The slot's own count. The hardcore count is not written from here: every
    // peer keeps it from the deaths and rescues it sees itself, and two owners'
    // counts crossing on the wire would undo one of two deaths.
    lives = std::max(0, value);
}

void Player::AddLife() {
    // The shared hardcore count grows on every peer that hears of the life
    // (a rescue, a super checkpoint), or the owner's peer alone would have it.
    if (WorldMapProgressSaveSlot* save = HardcoreSave(); save != nullptr && !IsMine()) {
        ++save->hardcoreLives;
        return;
    }
    if (IsMine()) SetLives(Lives() + 1);
}

void Player::AddLifeOnEveryPeer() {
    // A life every peer gives at one moment (a rescue): the others take it
    // themselves then, as the owner does, rather than a call's travel later
    // with the owner's count, which says the same when it comes.
    if (!IsMine() && HardcoreSave() == nullptr) {
        lives = std::max(0, lives + 1);
        return;
    }
    AddLife();
}

void Player::RemoveLife(const TestMarvadiAnim* died) {
    const TestMarvadiAnim* unit = died != nullptr ? died : character.get();
    const HeroType type = unit != nullptr ? unit->heroType : heroType;
    if (WorldMapProgressSaveSlot* save = HardcoreSave()) {
        // The hero died for good: out of the pool the next heroes come from.
        auto& available = save->hardcoreModeAvailableVeks;
        available.erase(std::remove(available.begin(), available.end(), type), available.end());
        auto& dead = save->hardcoreModeDeadVeks;
        if (std::find(dead.begin(), dead.end(), type) == dead.end()) dead.push_back(type);
        const MapData* data = Map::GetMapData();
        if (data != nullptr && data->restartOnDeathInHardcore)
            GameModeController::LevelFinish(LevelResult::ForcedFail);
    }
    // Every peer takes the life (the hardcore count too, on its own copy of the
    // save slot); the owner's count is the one it tells the others.
    SetLives(Lives() - 1);
    // A campaign hero's flex power dies with it.
    if (GameModeController::GetGameMode() == GameMode::Campaign && PlayerSlots::IsSlot(playerNum))
        PlayerInventory::HeroHasDied(playerNum);
}
