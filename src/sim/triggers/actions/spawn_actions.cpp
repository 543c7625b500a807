#include "triggers/actions/spawn_actions.hpp"

#include "enemies/enemy_templates.hpp"
#include "enemies/hell/hell_dog_egg.hpp"
#include "enemies/hell/skinned_mook.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemies/mook.hpp"

#include "engine/engine.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "vehicles/big_guns_templates.hpp"
#include "vehicles/blimp_templates.hpp"
#include "vehicles/goliath_mech.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

engine::GameObject* TemplateNamed(const std::string& name) {
    return engine::Engine::Current().FindTemplate(name);
}

// The enemy templates a spawn may name, in a fixed order.
std::vector<const std::string*> EnemyNames(const ThemeHolder& t) {
    std::vector<const std::string*> names = {&t.mook,    &t.mookSuicide, &t.mookStrong,
                                             &t.mookDog, &t.mookBigGuy,  &t.mookBigGuyElite,
                                             &t.satan,   &t.mookBazooka};
    if (!t.animals.empty()) names.push_back(&t.animals.front());
    return names;
}

}  // namespace

void SpawnMooksAction::RegisterThemeSpawnables() {
    Map* map = Map::Instance();
    if (!map || !map->activeTheme) return;
    for (const std::string* name : EnemyNames(*map->activeTheme))
        if (TemplateNamed(*name)) InstantiationController::AddSpawnable({*name, *name});
    // The ground vehicles a trigger may call in.
    for (const char* name : vehicle_templates::SpawnedVehicles())
        if (TemplateNamed(name)) InstantiationController::AddSpawnable({name, name});
    // And the troop truck, the airship, the drill carrier and the goliath.
    for (const char* name : {vehicle_templates::kMookTruck, vehicle_templates::kMookBlimp,
                             vehicle_templates::kMookDrillCarrier, vehicle_templates::kGoliathMech})
        if (TemplateNamed(name)) InstantiationController::AddSpawnable({name, name});
    // And the mortar soldier, whom no level cell names: a trigger brings him in by name.
    if (TemplateNamed("Jungle Mortar Mook"))
        InstantiationController::AddSpawnable({"Jungle Mortar Mook", "Jungle Mortar Mook"});
    // And the skinned soldier who swings from a rope of his own, whom a trigger hangs.
    if (TemplateNamed(SkinnedMook::kHangingTemplate))
        InstantiationController::AddSpawnable(
            {SkinnedMook::kHangingTemplate, SkinnedMook::kHangingTemplate});
    // And the jungle's soldiers the vehicles carry, in hell too.
    for (const char* name : {"Jungle Mook", "Jungle Suicide Mook", "Jungle Bazooka Mook"})
        if (TemplateNamed(name)) InstantiationController::AddSpawnable({name, name});
    // And what hell's creatures make in any level they come to: the egg's dog
    // and the boomer's soldiers.
    for (const char* name : {hell_templates::kHellDog, hell_templates::kUndeadTrooper})
        if (TemplateNamed(name)) InstantiationController::AddSpawnable({name, name});
    // And the armoured suit a mech drop brings down.
    if (TemplateNamed(enemy_templates::kSupplyDropSuit))
        InstantiationController::AddSpawnable(
            {enemy_templates::kSupplyDropSuit, enemy_templates::kSupplyDropSuit});
}

void SpawnMooksAction::AssignDeterministicIDs() {
    const NID id = Registry::AllocateDeterministicID();
    random.emplace(static_cast<int>(
        (static_cast<std::uint32_t>(Networking::RandomSeed()) * 2654435761u ^ id.GameObjectID()) &
        0x7FFFFFFFu));
}

float SpawnMooksAction::Draw() {
    if (!random) random.emplace(1);
    return random->value();
}

void SpawnMooksAction::SpawnMook(engine::GameObject* prefab, float x, float y, bool alert) {
    if (!prefab) return;
    // A soldier comes to life at the host's moment on every peer, as a door's
    // does: his copies hear of him a frame or more after the host made him
    // (much more on a loaded line), and each had landed, turned and walked
    // that many frames behind the host's for good.
    if (prefab->GetComponent<Mook>() != nullptr) {
        MapController::SpawnMookAtOwnersMoment_Networked(*prefab, x, y, 0, 0, info->tumble, false,
                                                         info->parachute, info->isOnFire, alert);
        return;
    }
    MapController::SpawnTestMarvadi_Networked(*prefab, x, y, 0, 0, info->tumble, false,
                                              info->parachute, info->isOnFire, alert);
}

void SpawnMooksAction::SpawnGroup(const std::string& name, int n, float X, float Y, bool animal) {
    if (n <= 0) return;
    engine::GameObject* prefab = TemplateNamed(name);
    const bool alert = info->isAlert && !animal;  // animals have no alert
    const int xRange = info->xRange, yRange = info->yRange;
    if (n == 1) {
        const float r1 = Draw(), r2 = Draw();
        SpawnMook(prefab, X - static_cast<float>(xRange / 2) + xRange * r1,
                  Y - static_cast<float>(yRange / 2) + yRange * r2, alert);
        return;
    }
    for (int j = 0; j < n; ++j) {
        const float r = Draw();
        SpawnMook(prefab,
                  X - static_cast<float>(xRange / 2) + static_cast<float>(xRange / (n - 1) * j),
                  Y - static_cast<float>(yRange / 2) + yRange * r, alert);
    }
}

engine::GameObject* SpawnMooksAction::SpawnVehicle(const char* name, float x, float y) {
    engine::GameObject* prefab = name ? TemplateNamed(name) : nullptr;
    if (!prefab) return nullptr;
    return Networking::InstantiateBuffered(*prefab, {x, y, 0.0f}, engine::Quaternion::identity());
}

void SpawnMooksAction::SpawnTruck(const char* name, float x, float y) {
    if (!TemplateNamed(name)) return;
    const float g = Map::GetGroundHeight(x, y + 16.0f);
    // Called in from just past the view's right edge when the road there is
    // level with the target's; never made in plain sight.
    const float edge = CameraFeedback::Get().MaxX();
    if (edge > x - 24.0f) {
        if (Map::GetGroundHeight(edge + 24.0f, y + 16.0f) == g)
            x = edge + 24.0f;
        else if (CameraFeedback::Get().IsItSortOfVisible(x, y))
            return;
    }
    SpawnVehicle(name, x, g + 8.0f);
}

void SpawnMooksAction::SpawnGoliath(float x, float y) {
    engine::GameObject* go = SpawnVehicle(vehicle_templates::kGoliathMech, x, y);
    if (!go) return;
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddTaggedObject"), false, go,
                    Map::UpperTag("GOLIATHMECH"));
    // Called in by a trigger it faces the way in and leaves the level running.
    if (auto* goliath = go->GetComponent<GoliathMech>()) {
        goliath->ForceFaceLeft();
        goliath->DontCauseLevelVictory();
    }
}

void SpawnMooksAction::Start() {
    state = TriggerActionState::Done;
    Map* map = Map::Instance();
    if (!map || !map->activeTheme) return;
    const ThemeHolder& t = *map->activeTheme;
    const int c = info->mooksCount, s = info->mooksSuicideCount;
    const float X = Map::GetBlocksX(info->targetPoint->CollumnAdjusted());
    const float Y = Map::GetBlocksY(info->targetPoint->RowAdjusted());
    // Undead come through warlock portals around the target cell.
    if (info->spawnUndead) {
        const int col = info->targetPoint->CollumnAdjusted(),
                  row = info->targetPoint->RowAdjusted();
        if (c > 0 || s > 0)
            WarlockPortalController::SpawnPortals(s, c, false, false, col, row, 8, 3, 0.333f, true,
                                                  0.0f);
        if (info->spawnBoomer)
            WarlockPortalController::SpawnPortals(0, 0, true, false, col, row, 2, 0, 0.333f, true,
                                                  0.0f);
    }
    if (!info->spawnUndead && !info->spawnTruck) {
        if (info->spawnSatan && c >= 1) {
            if (c <= 99)
                SpawnGroup(t.mookBigGuy, c, X, Y, false);
            else if (c <= 199)
                SpawnGroup(t.mookBigGuyElite, c - 100, X, Y, false);
        } else if (c <= 99) {
            SpawnGroup(t.mook, c, X, Y, false);
        } else if (c <= 199) {
            SpawnGroup(t.mookStrong, c - 100, X, Y, false);
        }
        SpawnGroup(t.mookSuicide, s, X, Y, false);
        if (s < 0) SpawnGroup(t.mookDog, -s, X, Y, false);
        if (c < 0 && !t.animals.empty()) SpawnGroup(t.animals.front(), -c, X, Y, true);
    }
    // A vehicle, by the suicide count: the troop truck (0 or more), the rocket
    // tank (-1), the airship with two rocket soldiers (-2), the drill carrier
    // (-3), the soldier launcher (-4) and the goliath (-8).
    if (info->spawnTruck && TriggerManager::MayFire()) {
        namespace vt = vehicle_templates;
        if (s >= 0) {
            SpawnTruck(vt::kMookTruck, X, Y);
        } else if (s == -2) {
            SpawnVehicle(vt::kMookBlimp, X, Y);
            engine::GameObject* bazooka = TemplateNamed(t.mookBazooka);
            SpawnMook(bazooka, X - 14.0f, Y + 32.0f, info->isAlert);
            SpawnMook(bazooka, X + 12.0f, Y + 32.0f, info->isAlert);
        } else if (s == -8) {
            SpawnGoliath(X, Y);
        } else {
            SpawnVehicle(s == -1   ? vt::kTankRockets
                         : s == -3 ? vt::kMookDrillCarrier
                         : s == -4 ? vt::kTankMookLauncher
                                   : nullptr,
                         X, Y);
        }
    }
    if (info->spawnSatan && c <= 0) SpawnGroup(t.satan, 1, X, Y, false);
}

void SpawnResourceAction::Start() {
    state = TriggerActionState::Done;
    const float x = 16.0f * (info->targetPoint->collumn - Map::lastXLoadOffset()) - 8.0f;
    const float y = 16.0f * (info->targetPoint->row - Map::lastYLoadOffset()) - 8.0f;
    MapController::SpawnResource_Networked(info->resourceName.value_or(""), x, y,
                                           info->newObjectTag.value_or(""));
}

void SpawnBlockAction::AssignDeterministicIDs() {
    blockNID = Registry::AllocateDeterministicID();
    actionNID = Registry::AllocateDeterministicID();
    TriggerManager::RegisterAction(actionNID, *this);
}

void SpawnBlockAction::Start() {
    state = TriggerActionState::Done;
    // Every peer runs the action; the host's call makes the block on all.
    if (!blockCreated && TriggerManager::MayFire())
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<TriggerManager>("CreateBlockRPC"),
                        false, actionNID);
}

void SpawnBlockAction::CreateBlock() {
    if (blockCreated) return;
    blockCreated = true;
    Map* map = Map::Instance();
    MapState& s = Map::State();
    if (!map || !s.blocks) return;
    const int c = info->targetPoint->CollumnAdjusted(), r = info->targetPoint->RowAdjusted();
    MapData* data = Map::GetMapData();
    // A scripted barrel never turns into a random propane tank.
    const float propane = data ? data->propaneTankSpawnProbability : 0;
    if (data) data->propaneTankSpawnProbability = 0;
    Block* block = nullptr;
    try {
        block = map->PlaceGround(static_cast<GroundType>(info->groundType), c, r, *s.blocks);
    } catch (...) {
        if (data) data->propaneTankSpawnProbability = propane;
        throw;
    }
    if (data) data->propaneTankSpawnProbability = propane;
    if (!block) return;
    Registry::RegisterGameObject(blockNID, block->gameObject());
    block->SetupBlock(r, c, Map::GetBlock(c, r + 1), Map::GetBlock(c, r - 1));
    block->SetEnabled(true);
    block->FirstFrame();
    if (!info->disturbed) return;
    const auto g = static_cast<GroundType>(info->groundType);
    if (g == GroundType::Cage || g == GroundType::AmmoCrate || g == GroundType::StandardCage)
        block->SetParachuteActive(true);
    block->StepOnBlockForced();
    if (s.blocks->Contains(c, r)) Map::SetBlockEmpty(block, c, r);
}
