// The beginning and the end of a level as the map serves them: how the heroes
// arrive, the explosions that run over the screen once they leave, the
// deathmatch collapse from the top, and a few questions about the level.

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/decision_time.hpp"
#include "engine/math/seeded_stream.hpp"
#include "map/level_end_blasts.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "map/set_resolution_camera.hpp"
#include "map/theme_holder.hpp"
#include "map/transport_call_in.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "objects/hidden_explosives.hpp"
#include "objects/zip_line.hpp"
#include "players/hero_level_enter_portal.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

void Map::ExitLevel() {
    State().blocks.reset();
}

bool Map::ShouldTheVeksArriveByHeli(engine::Vector3 start) {
    if (start.x <= 0.0f) return false;
    for (float x = start.x; x > 0.0f; x -= 16.0f) {
        const int c = GetCollumn(x);
        if (GetBlock(c, GetRow(start.y)) != nullptr ||
            GetBlock(c, GetRow(start.y - 16.0f)) == nullptr)
            return true;
    }
    return false;
}

// ---- level-end explosions ----

void Map::StartLevelEndExplosionsOverNetwork() {
    Map* map = Instance();
    if (map == nullptr || map->explosionsHaveStarted) return;
    if (const MapData* data = GetMapData(); data != nullptr && data->recordDestruction)
        MakeAllBlocksUltraTough();
    // Only the host tells everyone; a client's hero at the helicopter starts them
    // through its attachment (HeroController::AttachHeroToHelicopter).
    if (!Connect::IsHost() && !Connect::IsOffline()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*map, "StartLevelEndExplosions"), false);
}

void Map::StartLevelEndExplosions() {
    if (explosionsHaveStarted) return;
    // Every peer hardens the blocks of a level that records its destruction
    // before its blasts, as the peer that ended the level did, whichever call
    // starts them here.
    if (const MapData* data = GetMapData(); data != nullptr && data->recordDestruction)
        MakeAllBlocksUltraTough();
    explosionsHaveStarted = true;
    // The blasts harm the ground and the units where they fall: in network
    // play the host alone picks the places, from its own screen, and every
    // peer sets each blast off on one frame (map/level_end_blasts.hpp).
    // Offline this peer picks and sets off.
    if (!decision_time::Waits() || Connect::IsHost()) StartCoroutine(LevelEndExplosionRoutine());
}

void Map::MakeAllBlocksUltraTough() {
    const MapState& s = State();
    if (!s.blocks) return;
    for (int c = 0; c < s.Width; ++c)
        for (int r = 0; r < s.Height; ++r)
            if (Block* b = GetBlock(c, r)) b->health = 1000000;
}

engine::Routine Map::LevelEndExplosionRoutine() {
    // The blasts fall about this peer's own screen (the host's in network
    // play), at places drawn from a stream of their own, not the one the
    // peers share.
    engine::SeededStream random(Networking::RandomSeed() ^ 0x51ed);
    auto value = [&] {
        return static_cast<float>(static_cast<double>(random.Next()) /
                                  (engine::SeededStream::kMax - 1));
    };
    for (;;) {
        // Without a camera the extents stay unset, and no place is found.
        const float unset = std::numeric_limits<float>::quiet_NaN();
        float minX = unset, maxX = unset, minY = unset, maxY = unset;
        SetResolutionCamera::GetScreenExtents(minX, maxX, minY, maxY);
        for (int attempt = 0; attempt < 50; ++attempt) {
            const float r1 = value(), r2 = value();
            if (!std::isfinite(minX + maxX + minY + maxY)) break;  // no camera: no place
            const float wx = minX + (maxX - minX) * (1.4f * r1 - 0.2f);
            const float wy = minY + (maxY - minY) * (1.4f * r2 - 0.2f);
            const int c = GetCollumn(wx), r = GetRow(wy);
            if (!IsWithinBounds(c, r)) continue;
            if (IsBlockSolid(c, r) || GetBackgroundBlock(c, r) != nullptr ||
                IsBlockSolid(c, r - 2) || IsBlockLadder(c, r)) {
                LevelEndBlasts::Place(*this, {wx, wy, 0.0f});
                break;
            }
        }
        co_await engine::WaitForSeconds(0.1f + 0.3f * value());
    }
}

void Map::PopulateLevelEndExplosionBank() {
    MapState& s = State();
    if (!s.LevelEndExplosionBank.empty()) return;
    for (int i = 0; i < kLevelEndBankSize; ++i) {
        auto& go = gameObject().engine().CreateObject("Level End Explosion");
        Persist(go);
        go.SetActive(false);
        s.LevelEndExplosionBank.emplace_back(&go.AddComponent<HiddenExplosives>());
    }
}

void Map::MakeLevelEndExplosion(engine::Vector3 pos) {
    MapState& s = State();
    // Explosives whose objects went with an earlier scene are dropped.
    std::erase_if(s.LevelEndExplosionBank, [](const auto& e) { return !e; });
    if (s.LevelEndExplosionBank.empty()) PopulateLevelEndExplosionBank();
    if (s.LevelEndExplosionBank.empty()) return;
    engine::Ref<HiddenExplosives> e = s.LevelEndExplosionBank.back();
    s.LevelEndExplosionBank.pop_back();
    e->gameObject().SetActive(true);
    e->Reset();
    e->transform().SetPosition(pos);
    s.LevelEndExplosionActiveList.push_back(e);
    e->Explode();
}

// ---- the deathmatch collapse ----

int Map::CollapseTop() {
    MapState& s = State();
    s.highestSolidBlock = std::max(s.highestSolidBlock - 1, 11);
    const int r = s.highestSolidBlock + 1;
    if (r >= s.Height) return s.highestSolidBlock;
    using G = GroundType;
    static constexpr G spared[] = {
        G::Ladder,       G::Barrel,          G::PropaneBarrel,  G::WoodenBlock, G::BuriedRocket,
        G::TyreBlock,    G::AlienLadder,     G::SmallCageBlock, G::MetalLadder, G::CityLadder,
        G::DesertLadder, G::DesertOilBarrel, G::OilTank};
    for (int c = 0; c < s.Width; ++c)
        for (engine::GameObject* go :
             Collision().OverlapSphere(GetCenterPosition(c, r), 7.0f, s.groundLayer)) {
            if (Block* b = go->GetComponent<Block>()) {
                if (std::find(std::begin(spared), std::end(spared), b->groundType) ==
                    std::end(spared))
                    go->SendMessage(
                        "Damage", DamageObject(1, DamageType::InstaGib, 0, 0, b->x, b->y, nullptr));
            } else {
                const engine::Vector3 p = go->transform().position();
                go->SendMessage("Damage",
                                DamageObject(15, DamageType::InstaGib, 0, 0, p.x, p.y, nullptr));
            }
        }
    return s.highestSolidBlock;
}

int Map::CollapseTopLadders() {
    MapState& s = State();
    s.highestSolidBlockLadder = std::max(s.highestSolidBlockLadder - 1, 16);
    const int r = s.highestSolidBlockLadder + 1;
    if (r >= 0 && r < s.Height)
        for (int c = 0; c < s.Width; ++c)
            if (Block* b = GetBlock(c, r); b != nullptr && b->groundType == GroundType::Ladder)
                b->gameObject().SendMessage(
                    "Damage", DamageObject(1, DamageType::InstaGib, 0, 0, b->x, b->y, nullptr));
    return s.highestSolidBlock;
}

// ---- questions about the level ----

bool Map::HasSandStormTrigger() {
    const MapData* data = GetMapData();
    if (data == nullptr) return false;
    for (const auto& trigger : data->TriggerList()) {
        if (!trigger || !trigger->actions) continue;
        for (const auto& action : *trigger->actions)
            if (action && (action->type == TriggerActionType::CallSandworm ||
                           action->type == TriggerActionType::Sandstorm))
                return true;
    }
    return false;
}

bool Map::IsMapOpenAboveCrate(int collumn, int row) {
    const MapData* data = GetMapData();
    if (data == nullptr) return false;
    if (!IsWithinBounds(collumn, row + 3)) return true;
    using G = GroundType;
    static constexpr G open[] = {G::Empty,       G::Bridge,       G::Ladder,       G::Bridge2,
                                 G::AlienLadder, G::MetalBridge,  G::SacredBridge, G::MetalLadder,
                                 G::CityLadder,  G::DesertLadder, G::MetalBridge2};
    int closed = 0;
    for (int r = data->Height() - 9; r < data->Height(); ++r) {
        if (r < 0) continue;
        G g = data->GetForegroundGroundType(collumn, r);
        if (std::find(std::begin(open), std::end(open), g) == std::end(open) && ++closed >= 5)
            return false;
    }
    return true;
}

// ---- arrival ----

// The level's way in is the host's, as the map and its transports are: in
// network play the host alone calls it in, once, at the start it found itself
// and with the view its camera had (a deathmatch fly-by goes by it), and every
// peer, the host too, enters it there the decision delay after the host's word
// (TransportCallIn). Another peer's ask goes nowhere (its heroes still board,
// through their owner's load); offline this peer calls it in, at once. Called
// in, the way in waits for the players; in network play it sets off on the
// host's second word (SetOffTransport), held the same way.
namespace {
bool DecidesTheWayIn() {
    return Connect::IsOffline() || Connect::IsHost();
}
}  // namespace

void Map::CallInTransport(engine::Vector3 start, bool byHelicopter, bool byPortal) {
    if (!DecidesTheWayIn()) return;
    // Called in already, waiting for its moment.
    if (TransportCallIn::Holds(byHelicopter, byPortal)) return;
    // The host's view: its centre, and its half width and height (none: zero).
    const std::optional<Helicopter::View> view = Helicopter::CameraView();
    const engine::Vector2 centre = view ? view->centre : engine::Vector2{};
    const engine::Vector2 half =
        view ? engine::Vector2{view->halfWidth, view->halfHeight} : engine::Vector2{};
    if (Map* map = Instance())
        Networking::RPC(PID::TargetAll(), RpcSignature(*map, "CallInTransport_RPC"), false, start,
                        byHelicopter, byPortal, centre, half);
}

void Map::CallInTransport_RPC(engine::Vector3 start, bool byHelicopter, bool byPortal,
                              engine::Vector2 viewCentre, engine::Vector2 viewHalf) {
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(start.x) || !finite(start.y) || !finite(viewCentre.x) || !finite(viewCentre.y) ||
        !finite(viewHalf.x) || !finite(viewHalf.y))
        return;
    TransportCallIn::Word word;
    word.start = start;
    word.byHelicopter = byHelicopter;
    word.byPortal = byPortal;
    if (viewHalf.x > 0.0f && viewHalf.y > 0.0f)
        word.view = Helicopter::View{viewCentre, viewHalf.x, viewHalf.y};
    if (Map* map = Instance()) TransportCallIn::Heard(*map, word);
}

void Map::SetOffTransport(bool byHelicopter, bool byPortal) {
    if (!Connect::IsHost()) return;
    if (Map* map = Instance())
        Networking::RPC(PID::TargetAll(), RpcSignature(*map, "SetOffTransport_RPC"), false,
                        byHelicopter, byPortal);
}

void Map::SetOffTransport_RPC(bool byHelicopter, bool byPortal) {
    TransportCallIn::Word word;
    word.setOff = true;
    word.byHelicopter = byHelicopter;
    word.byPortal = byPortal;
    if (Map* map = Instance()) TransportCallIn::Heard(*map, word);
}

void Map::CallInHeroTransportAnyway() {
    const MapData* data = GetMapData();
    if (data == nullptr) return;
    bool byHelicopter = false, byPortal = false, entered = true;
    if (data->heroSpawnMode == HeroSpawnMode::Portal) {
        HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance();
        byPortal = true;
        entered = portal == nullptr || portal->hasEnteredLevel;
    } else if (data->heroSpawnMode == HeroSpawnMode::Truck) {
        HeroTransport* truck = HeroTransport::instance();
        entered = truck == nullptr || truck->hasEnteredLevel;
    } else if (startFromSuperCheckPoint() || data->heroSpawnMode == HeroSpawnMode::Helicopter) {
        Helicopter* heli = Helicopter::DropOffHeliInstance();
        byHelicopter = true;
        entered = heli == nullptr || heli->hasBeenCalledDown;
    }
    if (!entered) CallInTransport(FindStartLocation(), byHelicopter, byPortal);
}

void Map::AddVekToHeroTransport(TestMarvadiAnim* vek) {
    const MapData* data = GetMapData();
    if (data == nullptr || vek == nullptr) return;
    // Only the hero's owner loads it: a call from another peer changes nothing.
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) &&
        !(vek->Owner() == sender ||
          (vek->Owner() == PID::TargetServer() && sender == Connect::HostID())))
        return;
    // Every peer loads the hero; only the host calls the way in (CallInTransport).
    // In a deathmatch the start alternates with each ask, so only the peer
    // that calls the helicopter in asks; elsewhere every peer finds the same
    // start and asks it for the choice of way in.
    const bool deathMatch = GameModeController::IsDeathMatchMode();
    const engine::Vector3 start =
        DecidesTheWayIn() || !deathMatch ? FindStartLocation() : engine::Vector3{};
    if (!deathMatch && !startFromSuperCheckPoint() &&
        data->heroSpawnMode != HeroSpawnMode::Helicopter) {
        if (data->heroSpawnMode == HeroSpawnMode::Portal) {
            HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance();
            if (portal == nullptr || !portal->hasEnteredLevel) CallInTransport(start, false, true);
            if (portal != nullptr) portal->AddVekToTransport(vek);
            return;
        }
        if (data->heroSpawnMode == HeroSpawnMode::Truck || !ShouldTheVeksArriveByHeli(start)) {
            HeroTransport* truck = HeroTransport::instance();
            if (truck == nullptr || !truck->hasEnteredLevel) CallInTransport(start, false, false);
            if (truck != nullptr) truck->AddVekToTransport(vek);
            return;
        }
    }
    Helicopter* heli = Helicopter::DropOffHeliInstance();
    if (heli == nullptr) heli = Helicopter::CreateDropoffInstance();
    if (!heli->hasBeenCalledDown) CallInTransport(start, true, false);
    if (!heli->hasReleasedHeros) heli->AddVekToTransport(vek);
}

bool Map::HeroTransportHasEntered() {
    HeroTransport* truck = HeroTransport::instance();
    Helicopter* heli = Helicopter::DropOffHeliInstance();
    HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance();
    return (truck != nullptr && truck->hasReleasedHeros) ||
           (heli != nullptr && heli->hasReleasedHeros) ||
           (portal != nullptr && portal->hasReleasedHeros);
}

// ---- creations ----

namespace {
TestMarvadiAnim* Hatch(const std::string& templateName, float x, float y, float xI, float yI) {
    engine::Engine& e = engine::Engine::Current();
    if (templateName.empty() || !e.HasTemplate(templateName)) return nullptr;
    auto& go =
        e.Instantiate(e.Template(templateName), {x, y, 0.0f}, engine::Quaternion::identity());
    auto* climber = go.GetComponent<TestMarvadiAnim>();
    if (climber == nullptr) return nullptr;
    climber->SetActionState(ActionState::Jumping);
    climber->xI = xI;
    climber->yI = yI;
    return climber;
}
}  // namespace

TestMarvadiAnim* Map::SpawnFaceBaneling(float x, float y, float xI, float yI) {
    Map* map = Instance();
    ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
    return theme != nullptr ? Hatch(theme->alienBaneling, x, y, xI, yI) : nullptr;
}

TestMarvadiAnim* Map::SpawnFaceHugger(float x, float y, float xI, float yI) {
    Map* map = Instance();
    ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
    return theme != nullptr ? Hatch(theme->alienFaceHugger, x, y, xI, yI) : nullptr;
}

ZiplinePoint* Map::GetOtherZiplinePoint(ZiplinePoint* point) {
    const MapData* data = GetMapData();
    if (data == nullptr || point == nullptr) return nullptr;
    const auto& list = data->DoodadList();
    std::size_t own = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->entity.get() == &point->gameObject()) {
            own = i;
            break;
        }
    auto pointOf = [](const DoodadInfo& d) -> ZiplinePoint* {
        engine::GameObject* go = d.entity.get();
        return go != nullptr ? go->GetComponent<ZiplinePoint>() : nullptr;
    };
    if (own < list.size()) {
        if (GridPointPtr target = list[own]->TagAsGridPoint()) {
            for (const auto& d : list)
                if (d && d->type == DoodadType::Zipline && d->position &&
                    d->position->collumn == target->collumn && d->position->row == target->row)
                    if (ZiplinePoint* other = pointOf(*d); other && !other->otherPoint)
                        return other;
            return nullptr;  // the tagged cell holds no free end
        }
    }
    for (std::size_t i = own; i-- > 0;) {
        if (!list[i] || list[i]->type != DoodadType::Zipline) continue;
        ZiplinePoint* other = pointOf(*list[i]);
        return other != nullptr && !other->otherPoint ? other : nullptr;
    }
    return nullptr;
}

void Map::ResetZiplines() {
    const MapData* data = GetMapData();
    if (data == nullptr) return;
    const auto& list = data->DoodadList();
    auto pointOf = [](const std::shared_ptr<DoodadInfo>& d) -> ZiplinePoint* {
        if (!d || d->type != DoodadType::Zipline) return nullptr;
        engine::GameObject* go = d->entity.get();
        return go != nullptr ? go->GetComponent<ZiplinePoint>() : nullptr;
    };
    auto link = [](ZiplinePoint& point) {
        point.otherPoint = GetOtherZiplinePoint(&point);
        point.SetupZipline();
    };
    for (const auto& d : list)
        if (ZiplinePoint* point = pointOf(d)) point->ResetZipline();
    // Tagged poles name their partner's cell.
    for (const auto& d : list)
        if (ZiplinePoint* point = pointOf(d); point && d->TagAsGridPoint()) link(*point);
    // Untagged ones pair up in list order: the second of each pair links.
    int count = 0;
    for (const auto& d : list) {
        if (!d || d->type != DoodadType::Zipline) continue;
        ++count;
        if (count % 2 != 0) continue;
        if (ZiplinePoint* point = pointOf(d); point && !d->TagAsGridPoint()) link(*point);
    }
}

TestMarvadiAnim* Map::CreateRemoteControlCar(float x, float y) {
    Map* map = Instance();
    engine::Engine& e = engine::Engine::Current();
    if (map == nullptr || !e.HasTemplate(map->remoteCarPrefabReference)) return nullptr;
    engine::GameObject* go = Networking::Instantiate(e.Template(map->remoteCarPrefabReference),
                                                     {x, y, 0.0f}, engine::Quaternion::identity());
    return go != nullptr ? go->GetComponent<TestMarvadiAnim>() : nullptr;
}

void Map::CreateExitPortal(engine::Vector2 position) {
    Map* map = Instance();
    engine::Engine& e = engine::Engine::Current();
    if (map == nullptr || !e.HasTemplate(map->exitPortalPrefabReference)) return;
    const NID id = map->exitPortalNID;
    if (Registry::IsKeyInUse(id)) return;  // one portal under the id
    auto& go = e.Instantiate(e.Template(map->exitPortalPrefabReference),
                             {position.x + 16.0f, position.y + 112.0f, 0.0f},
                             engine::Quaternion::identity());
    Registry::RegisterGameObject(id, go);
}

void Map::CallFakeHelicopter(engine::Vector2 position, float delay) {
    HelicopterFake* fake = State().helicopterFake.get();
    if (fake == nullptr) fake = HelicopterFake::CreateFakeHelicopter();
    fake->Enter(position, delay);
}
