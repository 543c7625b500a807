#include "players/hero_controller.hpp"

#include <limits>
#include <stdexcept>

#include "engine/engine.hpp"
#include "flow/game_mode_controller.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/rpc_security.hpp"
#include "net/vantor_stream.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {
engine::EngineLocal<HeroController::Slots> slots;
}

KAVOX_REGISTER(HeroController) {
    // The hero's owner: its peer saw the hero grab the ladder.
    AllowedRPC(t, "AttachHeroToHelicopter", &HeroController::AttachHeroToHelicopter,
               RpcRule::OwnerOnly);
}

HeroController::Slots& HeroController::Tables() {
    return slots.get();
}

void HeroController::SerializeForJoin(VantorStream& stream) {
    const Slots& s = Tables();
    stream.Serialize(std::vector<bool>(s.playersPlaying.begin(), s.playersPlaying.end()));
    stream.Serialize(
        std::vector<std::int32_t>(s.playerControllerIDs.begin(), s.playerControllerIDs.end()));
    stream.Serialize(std::vector<PID>(s.PIDS.begin(), s.PIDS.end()));
}

void HeroController::DeserializeForJoin(VantorStream& stream) {
    auto playing = std::any_cast<std::vector<bool>>(stream.DeserializeNext());
    auto controllers = std::any_cast<std::vector<std::int32_t>>(stream.DeserializeNext());
    auto pids = std::any_cast<std::vector<PID>>(stream.DeserializeNext());
    if (playing.size() != kSlots || controllers.size() != kSlots || pids.size() != kSlots)
        throw std::invalid_argument("the slot tables have another length");
    Slots& s = Tables();
    for (int i = 0; i < kSlots; ++i) {
        s.playersPlaying[i] = playing[i];
        s.playerControllerIDs[i] = controllers[i];
        s.PIDS[i] = pids[i].present() ? pids[i] : PID::NoID();
    }
}

void HeroController::Dropout(int playerNum) {
    if (!ValidSlot(playerNum)) return;
    Slots& s = Tables();
    s.names[playerNum].clear();
    s.playerControllerIDs[playerNum] = -1;
    s.PIDS[playerNum] = PID::NoID();
    SetIsPlaying(playerNum, false);
}

int HeroController::GetLocalPlayerCount() {
    int n = 0;
    for (const PID& p : Tables().PIDS) n += p.IsMine() && !(p == PID::NoID());
    return n;
}

std::vector<int> HeroController::GetPlayerNums(const PID& playerID) {
    std::vector<int> out;
    for (int i = 0; i < kSlots; ++i)
        if (Tables().PIDS[i] == playerID) out.push_back(i);
    return out;
}

int HeroController::GetPlayersPlayingCount() {
    int n = 0;
    for (bool b : Tables().playersPlaying) n += b;
    return n;
}

bool HeroController::IsPlayerPlaying(int n) {
    return ValidSlot(n) && Tables().playersPlaying[n];
}

void HeroController::ResetPlayersPlaying() {
    Tables() = Slots{};
}

void HeroController::SetIsPlaying(int n, bool playing) {
    if (!ValidSlot(n)) return;
    Tables().playersPlaying[n] = playing;
    if (ConnectionLayer* layer = Connect::LayerExists() ? Connect::Layer() : nullptr)
        layer->UpdateRoomInfo(true, false);
}

void HeroController::SetPlayerName(int n, std::string name) {
    if (ValidSlot(n)) Tables().names[n] = std::move(name);
}

std::string HeroController::GetPlayerName(int n) {
    return ValidSlot(n) ? Tables().names[n] : std::string();
}

void HeroController::AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                            TestMarvadiAnim* hero, Helicopter* heli,
                                            bool startExplosions) {
    if (hero == nullptr || heli == nullptr) return;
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
    if (Map* map = Map::Instance(); startExplosions && map != nullptr)
        map->StartLevelEndExplosions();
    if (!GameModeController::IsLevelFinished())
        heli->Invoke("FinishLevelWatchdog", kExitWatchdogSeconds);
}
