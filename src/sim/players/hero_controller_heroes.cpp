// Checkpoints the players come back to, the hero tables, and the host's choice
// of each player's next hero.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/engine.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/world_texts.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/stored_values.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "units/character_controller.hpp"

// ---- checkpoints ----

void HeroController::SetCheckPoint(engine::Vector2 checkPointPos, int checkPointID) {
    HeroController* c = Instance();
    if (c == nullptr) return;
    c->SetCheckPointInternal(checkPointPos, checkPointID);
    Networking::RPC(PID::TargetServer(), RpcSignature(*c, "RequestCheckpointSet"), false,
                    checkPointPos, checkPointID);
}

namespace {

// How near its flag a hero must be, in the host's world, for a client's word
// that it reached a checkpoint to stand: the flag's reach and what the hero
// covers while its place is on its way.
constexpr float kCheckPointReach = 96.0f;

// Whether the level has a checkpoint `id` whose players' start is `at`.
bool IsACheckPoint(engine::Vector2 at, int id) {
    for (CheckPoint* cp : engine::Engine::Current().FindObjectsOfType<CheckPoint>()) {
        if (cp->checkPointID != id) continue;
        const engine::Vector3 p = cp->transform().position();
        if (std::abs(p.x - at.x) <= 1.0f && std::abs(p.y + 16.0f - at.y) <= 1.0f) return true;
    }
    return false;
}

// Whether a living hero of a playing slot stands near `at`.
bool AHeroIsNear(engine::Vector2 at) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        TestMarvadiAnim* hero = player != nullptr ? player->character.get() : nullptr;
        if (hero == nullptr || !HeroController::IsPlaying(p) || hero->health <= 0) continue;
        const float dx = hero->x - at.x, dy = hero->y - at.y;
        if (dx * dx + dy * dy <= kCheckPointReach * kCheckPointReach) return true;
    }
    return false;
}

}  // namespace

void HeroController::RequestCheckpointSet(engine::Vector2 checkPointPos, int checkPointID) {
    if (!Connect::IsHost()) return;
    // A client's word is checked against the host's world: the checkpoint must
    // be one of the level's, and a hero must stand near it.
    const PID from = RPCController::LastSender();
    if (from.present() && !(from == PID::MyID())) {
        std::string why;
        if (!IsACheckPoint(checkPointPos, checkPointID))
            why = "the level has no such checkpoint.";
        else if (!AHeroIsNear(checkPointPos))
            why = "no hero is near that checkpoint here.";
        if (!why.empty()) {
            Networking::RPCSecurity::LogRefusal(from, "a checkpoint", why);
            return;
        }
    }
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetCheckPointInternal"), false,
                    checkPointPos, checkPointID);
}

void HeroController::SetCheckPointInternal(engine::Vector2 checkPointPos, int checkPointID) {
    Slots().checkPointStart = checkPointPos;
    Slots().currentCheckPointID = checkPointID;
    // Every change of the checkpoint clears the flag, so the truck's stop
    // becomes the checkpoint whenever a truck stops.
    checkPointSet = false;
}

void HeroController::SetArrivalCheckPoint(engine::Vector2 dropPoint) {
    HeroController* c = Instance();
    if (c == nullptr || c->checkPointSet) return;
    // Every peer's truck stops at the same place, so each takes the point for
    // itself; the host alone tells the others (once each, not once a truck).
    if (Connect::IsHost())
        SetCheckPoint(dropPoint, -1);
    else
        c->SetCheckPointInternal(dropPoint, -1);
}

engine::Vector3 HeroController::GetCheckPointOffset(int playerNum) {
    if (playerNum == 0 || playerNum == 1) return {8.0f, 0.0f, 0.0f};
    if (playerNum == 2 || playerNum == 3) return {12.0f, 0.0f, 0.0f};
    return {1.0f, 0.0f, 0.0f};
}

engine::Vector3 HeroController::GetCheckPointPosition(int playerNum, bool spawnViaAirDrop) {
    const engine::Vector2 start = Slots().checkPointStart;
    const engine::Vector3 offset = GetCheckPointOffset(playerNum);
    if (!spawnViaAirDrop) return {start.x + offset.x, start.y + offset.y, 0.0f};
    const float h = Map::GetCheckPointAirHeight(Slots().currentCheckPointID);
    const float bx = start.x + 3.0f * offset.x, by = start.y + 3.0f * offset.y;
    // The top edge of the screen as the camera last framed it.
    const float screenTop = CameraFeedback::Get().MaxY();
    return {bx, std::max(h + screenTop, h + by + 128.0f), 0.0f};
}

bool HeroController::IsPlayerNearbyActivatedCheckPoint(engine::Vector3& pos,
                                                       bool& spawnViaAirdrop) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p);
            player != nullptr && Slots().playersPlaying[p] &&
            player->IsNearbyActivatedCheckPoint(pos, spawnViaAirdrop))
            return true;
    return false;
}

engine::Vector3 HeroController::GetFirstPlayerPosition(int ignorePlayerNum) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (Player* player = GetPlayer(p);
            p != ignorePlayerNum && player != nullptr && player->IsAlive() && player->character)
            return player->GetCharacterPosition();
    return GetCheckPointPosition(0, false);
}

// ---- hero tables ----

std::string HeroController::GetHeroColorName(int playerNum) {
    switch (playerNum) {
        case 0:
            return WorldTexts::Text("PLAYER_COLOR_BLUE", "BLUE");
        case 1:
            return WorldTexts::Text("PLAYER_COLOR_RED", "RED");
        case 2:
            return WorldTexts::Text("PLAYER_COLOR_ORANGE", "ORANGE");
        case 3:
            return WorldTexts::Text("PLAYER_COLOR_PURPLE", "PURPLE");
        default:
            return "WHITE";
    }
}

engine::Color HeroController::GetHeroColor(int playerNum) {
    switch (playerNum) {
        case -3:
            return {0.4f, 0.4f, 0.4f, 1.0f};
        case -2:
            return {0.13f, 0.5625f, 0.07f, 1.0f};
        case -1:
            return {0.7f, 0.0f, 0.0f, 1.0f};
        case 0:
            return {0.0f, 0.5f, 1.0f, 1.0f};
        case 1:
            return {1.0f, 0.0f, 0.0f, 1.0f};
        case 2:
            return {1.0f, 0.45f, 0.0f, 1.0f};
        case 3:
            return {0.55f, 0.0f, 1.0f, 1.0f};
        default:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

engine::GameObject* HeroController::GetHeroPrefab(HeroType heroType) {
    HeroController* c = Instance();
    if (c == nullptr) return nullptr;
    if (heroType == HeroType::None && GameModeController::IsDeathMatchMode())
        heroType = static_cast<HeroType>(Slots().heroChoiceStream.Next(52));
    const HeroDefinition* def = nullptr;
    for (const auto& [type, d] : c->heroList)
        if (type == heroType) def = &d;
    if (def == nullptr)
        for (const auto& [type, d] : c->heroList)
            if (type == HeroType::Kordath) def = &d;
    // A table without the default hero (the heroes built so far) makes its first
    // hero for an unlocked hero it does not hold.
    if (def == nullptr && !c->heroList.empty()) def = &c->heroList.front().second;
    engine::Engine& e = c->gameObject().engine();
    if (def == nullptr || !e.HasTemplate(def->characterReference)) return nullptr;
    return &e.Template(def->characterReference);
}

HeroType HeroController::GetCurrentHeroType(int playerNum) {
    Player* player = GetPlayer(playerNum);
    if (player == nullptr || !player->IsAlive()) return HeroType::None;
    if (TestMarvadiAnim* unit = player->character.get()) return unit->heroType;
    return player->heroType;
}

bool HeroController::IsTypeInUse(HeroType typeTocheck) {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (GetCurrentHeroType(p) == typeTocheck) return true;
    return false;
}

// ---- the next hero ----

std::vector<HeroType> HeroController::GetUnlockedHeroes(bool ignoreYetToBeSeenHeroes) {
    if (HeroUnlockController::HasProgress())
        return HeroUnlockController::GetUnlockedHeroes(ignoreYetToBeSeenHeroes);
    std::vector<HeroType> out;
    // With a table that lacks the default hero, only its own heroes can be made.
    if (HeroController* c = Instance();
        c != nullptr && !c->heroList.empty() &&
        std::none_of(c->heroList.begin(), c->heroList.end(),
                     [](const auto& e) { return e.first == HeroType::Kordath; })) {
        for (const auto& [type, def] : c->heroList) out.push_back(type);
        return out;
    }
    for (int h = 0; h < static_cast<int>(HeroType::Final); ++h)
        out.push_back(static_cast<HeroType>(h));
    return out;
}

void HeroController::RequestHeroTypeFromMaster(int PlayerNum, bool ignoreYetToBeSeenHeroes) {
    HeroController* c = Instance();
    if (c == nullptr) return;
    Networking::RPC(PID::TargetServer(), RpcSignature(*c, "RequestHeroTypeFromMasterRPC"), true,
                    PID::MyID(), PlayerNum, GetUnlockedHeroes(ignoreYetToBeSeenHeroes),
                    Slots().nextHeroType,
                    HeroUnlockController::Progress().yetToBePlayedUnlockedHeroes,
                    Ack("RequestHeroTypeFromMasterRPC"), ignoreYetToBeSeenHeroes);
    Slots().nextHeroType = HeroType::None;
}

void HeroController::RequestHeroTypeFromMasterRPC(PID Requestee, int PlayerNum,
                                                  std::vector<HeroType> unlockedTypes, HeroType,
                                                  std::vector<HeroType> yetToBeSeen, Ack ackRequest,
                                                  bool ignoreYetToBeSeenHeroes) {
    if (!Connect::IsHost() || !PlayerSlots::IsSlot(PlayerNum)) return;
    // A peer asks for its own slots only.
    if (!(Slots().PIDS[PlayerNum] == Requestee)) return;
    // Only heroes of the roster are candidates, each once.
    auto keep = [](std::vector<HeroType>& list) {
        std::vector<HeroType> out;
        for (HeroType h : list)
            if (IsRosterHero(h) && std::find(out.begin(), out.end(), h) == out.end())
                out.push_back(h);
        list = std::move(out);
    };
    keep(unlockedTypes);
    keep(yetToBeSeen);
    if (unlockedTypes.empty()) unlockedTypes.push_back(HeroType::Kordath);
    HeroType hero = HeroType::None;
    const GameMode mode = GameModeController::GetGameMode();
    if (mode == GameMode::DeathMatch || mode == GameMode::Race) {
        // A versus slot plays the hero picked for it in this match. With no hero
        // selection screen the host picks it from its own versus heroes when the
        // slot first asks, whatever the asking peer offers.
        hero = GameModeController::GetDeathmatchHero(PlayerNum);
        if (hero == HeroType::None) {
            hero = GetHeroType(PlayerNum, GetUnlockedHeroes(false), nullptr, true);
            GameModeController::SetDeathmatchHero(PlayerNum, hero);
        }
    } else {
        hero = GetHeroType(PlayerNum, unlockedTypes, &yetToBeSeen, ignoreYetToBeSeenHeroes);
    }
    Networking::RPC(Requestee, RpcSignature(*this, "RecieveHeroTypeFromMaster"), true, hero,
                    PlayerNum, Slots().heroAlreadyChosenTypes, ackRequest);
}

void HeroController::RecieveHeroTypeFromMaster(HeroType nextHeroTypeRecieved, int playerNum,
                                               std::vector<HeroType> updated, Ack) {
    if (!PlayerSlots::IsSlot(playerNum)) return;
    if (updated.size() <= static_cast<std::size_t>(HeroType::Final))
        Slots().heroAlreadyChosenTypes = std::move(updated);
    Player* player = GetPlayer(playerNum);
    if (player == nullptr || !player->IsMine()) return;
    player->SpawnHero(nextHeroTypeRecieved);
    const GameMode mode = GameModeController::GetGameMode();
    if (mode == GameMode::ExplosionRun || mode == GameMode::Race)
        GameModeController::SetDeathmatchHero(playerNum, nextHeroTypeRecieved);
    if (nextHeroTypeRecieved == Slots().nextHeroType) Slots().nextHeroType = HeroType::None;
}

void HeroController::ChangeVek(int playerNum, HeroType newHeroType) {
    Player* player = GetPlayer(playerNum);
    if (!IsPlaying(playerNum) || player == nullptr || !player->IsAlive()) return;
    // Every peer may ask; the slot's owner alone changes the hero, and the old
    // hero's going and the new one's coming reach the others. Were each peer to
    // take its own copy away, one that had already been sent the new hero would
    // take that away instead.
    if (!player->IsMine()) return;
    // The new hero goes on at the old one's speed, where the old one stood.
    TestMarvadiAnim* old = player->character.get();
    player->GetFollowPosition();  // the place the new hero takes
    float xI = 0.0f, yI = 0.0f, xIBlast = 0.0f;
    if (old != nullptr) {
        xI = old->xI;
        yI = old->yI;
        xIBlast = old->xIBlast;
        // A gunmen pair goes whole: its partner and third gunman with it.
        if (auto* pair = dynamic_cast<Sarrowin*>(old)) pair->DestroyCompanions();
        InstantiationController::Destroy_Networked(&old->gameObject());
    }
    SetPlayerCharacter(playerNum, nullptr);
    player->changingVekFromTrigger = true;
    player->SpawnHero(newHeroType);
    if (TestMarvadiAnim* fresh = player->character.get(); fresh != nullptr && fresh != old) {
        fresh->xI = xI;
        fresh->xIBlast = xIBlast;
        fresh->yI = yI;
        fresh->SetInvulnerable(false);
        fresh->SetInvulnerableTime(0.0f);
    }
}

HeroType HeroController::GetHeroType(int playerNum, std::vector<HeroType> candidates,
                                     std::vector<HeroType>* yetToBeSeen,
                                     bool ignoreYetToBeSeenHeroes) {
    const GameMode mode = GameModeController::GetGameMode();
    // A hardcore campaign plays its newly freed heroes first, whatever the
    // request says, then heroes of the save slot's pool of the living; neither
    // choice is remembered.
    if (GameModeController::IsHardcoreMode()) {
        if (yetToBeSeen != nullptr && !yetToBeSeen->empty()) {
            const HeroType first = yetToBeSeen->front();
            yetToBeSeen->erase(yetToBeSeen->begin());
            return first;
        }
        const auto& pool = GameState::Current().currentWorldmapSave->hardcoreModeAvailableVeks;
        if (!pool.empty())
            return pool[static_cast<std::size_t>(
                Slots().heroChoiceStream.Next(static_cast<std::int32_t>(pool.size())))];
    }
    bool ignoreYet = ignoreYetToBeSeenHeroes;
    if (mode == GameMode::Campaign) {
        if (const MapData* data = Map::GetMapData()) {
            // Stored hero numbers the game does not know force no hero.
            std::vector<HeroType> forced;
            if (data->forcedVeks)
                std::copy_if(data->forcedVeks->begin(), data->forcedVeks->end(),
                             std::back_inserter(forced), IsKnownStoredHero);
            if (!forced.empty()) {
                candidates = std::move(forced);
                ignoreYet = true;
            } else if (data->forcedVek != HeroType::Random && IsKnownStoredHero(data->forcedVek)) {
                return data->forcedVek;
            }
        }
    }
    if (mode == GameMode::VekDown || mode == GameMode::DeathMatch)
        if (const HeroType picked = GameModeController::GetDeathmatchHero(playerNum);
            picked != HeroType::None)
            return picked;
    const HeroType always = Slots().alwaysChooseHero;
    if (always != HeroType::None && always != HeroType::Random) return always;
    if (!ignoreYet && yetToBeSeen != nullptr)
        for (HeroType h : *yetToBeSeen)
            if (h != HeroType::None && !IsTypeInUse(h)) {
                AddHeroToAlreadyChosenHeroes(h);
                return h;
            }
    HeroType result = GetCurrentHeroType(0);
    if (!candidates.empty()) {
        auto drop = [&](HeroType h) {
            candidates.erase(std::remove(candidates.begin(), candidates.end(), h),
                             candidates.end());
        };
        if (static_cast<int>(candidates.size()) > GetPlayersPlayingCount())
            for (int p = 0; p < PlayerSlots::kSlots; ++p) drop(GetCurrentHeroType(p));
        const auto& chosen = Slots().heroAlreadyChosenTypes;
        if (candidates.size() > chosen.size()) {
            for (HeroType h : chosen) drop(h);
        } else {
            for (std::size_t k = chosen.size(); k-- > 1 && candidates.size() >= 2;) drop(chosen[k]);
        }
        if (!candidates.empty())
            result = candidates[static_cast<std::size_t>(
                Slots().heroChoiceStream.Next(static_cast<std::int32_t>(candidates.size())))];
    }
    AddHeroToAlreadyChosenHeroes(result);
    return result;
}

void HeroController::AddHeroToAlreadyChosenHeroes(HeroType currentType) {
    auto& list = Slots().heroAlreadyChosenTypes;
    const int U = static_cast<int>(GetUnlockedHeroes(false).size());
    const int P = GetPlayersPlayingCount();
    if (!list.empty()) {
        const int next = static_cast<int>(list.size()) + 1;
        if (U > P + 1 ? static_cast<float>(next) >= static_cast<float>(U - P) * 0.8f : next >= P)
            list.erase(list.begin());
    }
    list.push_back(currentType);
}
