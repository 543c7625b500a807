/*
 * Takes a hero through a door: one press becomes a request, a timed walk and then a run of the
 * door's own trigger. `Activate` asks, `UseRequestRPC` decides, and `UsedRPC` sets `enteringUnit`
 * and `teleportCounter`, which together with `used` lock the door. From there `Update` works by
 * counters: `RunWalkIn` or the end of `teleportCounter` calls `Teleport`, `TriggerActions` runs
 * the trigger, and on an exit door `exitCounter` later calls `MakeVulnerable`. Pairing is also
 * tried from `Update`; it rewrites the places stored in `triggerInfo`, which `InitTriggers` must
 * have built first.
 */
#include "objects/teleport_door.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/switches.hpp"
#include "players/player_inventory.hpp"
#include "players/player_queries.hpp"
#include "terrain/block.hpp"
#include "triggers/actions/camera_action_info.hpp"
#include "triggers/actions/character_action_info.hpp"
#include "triggers/actions/level_event_action_info.hpp"
#include "triggers/character_action.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_info.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(TeleportDoor) {
    // The hero's own peer asks (checked in the call); the host answers.
    AllowedRPC(t, "UseRequestRPC", &TeleportDoor::UseRequestRPC, RpcRule::Anyone);
    AllowedRPC(t, "UsedRPC", &TeleportDoor::UsedRPC, RpcRule::HostOnly);
}

namespace {

int GroundMask() {
    return engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
}

// Finds the block under a point by a ray that starts 5 above it and runs 16 down, so to 11 below.
// Without a collision service in the engine it gives null, as it does when the ray hits something
// that is not a block.
Block* BlockBelow(float x, float y) {
    if (!engine::Engine::Current().FindService<MapCollision>()) return nullptr;
    auto hit = Map::Collision().Raycast({x, y + 5.0f, 0.0f}, {0, -1, 0}, 16.0f, GroundMask());
    return hit && hit->object ? hit->object->GetComponent<Block>() : nullptr;
}

float Distance2(const GridPoint& a, const GridPoint& b) {
    const float dc = static_cast<float>(a.collumn - b.collumn);
    const float dr = static_cast<float>(a.row - b.row);
    return dc * dc + dr * dr;
}

}  // namespace

// ---- life ----

void TeleportDoor::Start() {
    MookDoor::Start();
    if (!isShopDoor && entranceDoor)
        MakeGroundStronger();
    else
        MakeGroundIndestructible();
    // Must be set before `InitTriggers`, which copies `exitTime` into the camera and teleport
    // actions of an exit door.
    if (isShopDoor) exitTime = 0.33f;
    SetUpActions();
    InitTriggers();
    // Once, even when something registered it before it started.
    if (!Map::State().teleportDoors.Contains(this)) Map::RegisterTeleportDoor(this);
}

void TeleportDoor::OnDestroy() {
    Map::RemoveTeleportDoor(this);
    RemoveTriggerFromMap();
    MookDoor::OnDestroy();
}

void TeleportDoor::MakeGroundStronger() {
    if (!engine::Engine::Current().FindService<MapCollision>()) return;
    // Two rays, one at the door and one 16 to its left. Health and maximum are both tripled so
    // their ratio stays: 5 of 10 becomes 15 of 30.
    for (float dx : {-16.0f, 0.0f}) {
        auto hit =
            Map::Collision().Raycast({x + dx, y + 5.0f, 0.0f}, {0, -1, 0}, 16.0f, GroundMask());
        if (!hit || !hit->object) continue;
        if (Block* b = hit->object->GetComponent<Block>()) {
            b->health *= 3;
            b->maxHealth *= 3;
        }
    }
}

void TeleportDoor::MakeGroundIndestructible() {
    if (Block* b = BlockBelow(x, y)) {
        b->replaceOnCollapse = true;
        b->replacementBlockType = GroundType::Steel;
    }
}

std::string TeleportDoor::GetName() const {
    return std::string(isShopDoor ? "Shop " : "") + (entranceDoor ? "Entrance " : "Exit ") +
           "door at " + std::to_string(collumn) + ", " + std::to_string(row);
}

// ---- its trigger ----

void TeleportDoor::InitTriggers() {
    // A target already set is kept. Otherwise it lies 20 rows above the door: a door at column 12,
    // row 7 aims at 12, 27, and its camera at 22, 27. The camera place is worked out from the door
    // in either case.
    if (!hasTeleportTarget) {
        teleportTarget = GridPoint(collumn, row + 20);
        hasTeleportTarget = true;
    }
    cameraTarget = GridPoint(collumn + 10, row + 20);
    triggerInfo = std::make_shared<TriggerInfo>();
    triggerInfo->type = TriggerType::Entity;
    triggerInfo->name = GetName();
    triggerInfo->bottomLeft = GridPoint::New(collumn, row);
    triggerInfo->upperRight = GridPoint::New(collumn, row);
    auto camera = std::make_shared<CameraActionInfo>();
    camera->time = 0.01f;
    camera->targetPoint = GridPoint::New(cameraTarget.collumn, cameraTarget.row);
    camera->posList = std::vector{GridPoint::New(cameraTarget.collumn, cameraTarget.row)};
    // An entrance cuts to its view almost at once and locks the zoom and both axes; an exit gives
    // the camera `exitTime` instead, and its teleport below is offset by the same time.
    if (entranceDoor) {
        camera->zoom = 0.666f;
        camera->lockZoomLevel = camera->lockCameraX = camera->lockCameraY = true;
        camera->times = std::vector{0.01f};
        camera->zooms = std::vector{0.666f};
    } else {
        camera->zoom = 1.0f;
        camera->times = std::vector{exitTime};
        camera->zooms = std::vector{1.0f};
    }
    triggerInfo->actions->push_back(camera);
    auto teleport = std::make_shared<LevelEventActionInfo>();
    teleport->name = "Teleport";
    teleport->levelActionType = LevelEventActionType::TeleportVeks;
    teleport->pos = GridPoint::New(teleportTarget.collumn, teleportTarget.row);
    if (!entranceDoor) teleport->timeOffset = exitTime;
    triggerInfo->actions->push_back(teleport);
    ResetTrigger();
}

void TeleportDoor::RemoveTriggerFromMap() {
    MapData* data = Map::GetMapData();
    if (!data || !data->entityTriggers || !triggerInfo) return;
    auto& list = *data->entityTriggers;
    list.erase(std::remove(list.begin(), list.end(), triggerInfo), list.end());
}

void TeleportDoor::ResetTrigger() {
    // Removing first keeps the info from being listed twice, since this runs again when doors are
    // paired. Registering again also replaces `trigger`.
    RemoveTriggerFromMap();
    if (MapData* data = Map::GetMapData()) data->AddTriggerToEntityTriggers(triggerInfo);
    trigger = TriggerManager::RegisterEntityTrigger(triggerInfo);
}

// Every action of the trigger that names a place for the heroes.
template <class F>
void ForEachTeleport(TriggerInfo& info, F&& f) {
    for (auto& action : *info.actions)
        if (auto* e = dynamic_cast<LevelEventActionInfo*>(action.get())) f(*e);
}

// Picks the free exit of the same kind nearest to `teleportTarget`, not to this door; of two
// equally near, the first listed wins. Returns false when there is none, and `Update` tries again.
bool TeleportDoor::TryConnectToExitDoor() {
    TeleportDoor* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (const auto& ref : Map::State().exitDoors.Entries()) {
        TeleportDoor* d = ref.get();
        if (!d || d == this || d->connectedDoor.get() || d->isShopDoor != isShopDoor) continue;
        const float dist = Distance2(GridPoint(d->collumn, d->row), teleportTarget);
        if (dist < bestD) {
            bestD = dist;
            best = d;
        }
    }
    if (!best) return false;
    connectedDoor = best;
    best->connectedDoor = this;
    // The way back leads to this door.
    for (auto& action : *best->triggerInfo->actions) {
        if (auto* cam = dynamic_cast<CameraActionInfo*>(action.get())) {
            // The camera looks one row above the door, while the heroes are sent to its own cell.
            cam->targetPoint = GridPoint::New(collumn, row + 1);
            cam->posList = std::vector{GridPoint::New(collumn, row + 1)};
        }
    }
    ForEachTeleport(*best->triggerInfo,
                    [&](LevelEventActionInfo& e) { e.pos = GridPoint::New(collumn, row); });
    best->ResetTrigger();
    // A shop entrance leads straight to its shop exit. A plain one keeps its target here, and
    // `TryConnectInDoorBack` moves it afterwards.
    if (isShopDoor && best->isShopDoor) {
        ForEachTeleport(*triggerInfo, [&](LevelEventActionInfo& e) {
            e.pos = GridPoint::New(best->collumn, best->row);
        });
        ResetTrigger();
    }
    return true;
}

// Sends the heroes of a plain entrance to the enemy door nearest its paired exit, so it can work
// only after `TryConnectToExitDoor` has succeeded.
bool TeleportDoor::TryConnectInDoorBack() {
    TeleportDoor* partner = connectedDoor.get();
    if (!partner) return false;
    MookDoor* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    const GridPoint at(partner->collumn, partner->row);
    for (const auto& ref : Map::State().mookDoors.Entries()) {
        MookDoor* d = ref.get();
        // The partner lies at distance 0 from itself and would win the search, so it is skipped.
        if (!d || d == partner) continue;
        const float dist = Distance2(GridPoint(d->collumn, d->row), at);
        if (dist < bestD) {
            bestD = dist;
            best = d;
        }
    }
    if (!best) return false;
    connectedInDoorBack = best;
    teleportTarget = GridPoint(best->collumn, best->row);
    ForEachTeleport(*triggerInfo, [&](LevelEventActionInfo& e) {
        e.pos = GridPoint::New(best->collumn, best->row);
    });
    return true;
}

// ---- the walk in ----

namespace {
std::shared_ptr<CharacterAction> WalkTo(int collumn, int row) {
    auto action = std::make_shared<CharacterAction>();
    action->info->commandingVeks = true;
    CharacterCommand walk;
    walk.type = CharacterCommandType::Move;
    walk.target = GridPoint(collumn, row);
    walk.hasTarget = true;
    walk.maxTime = 1.0f;
    action->info->commands.push_back(walk);
    return action;
}
bool Busy(const std::shared_ptr<CharacterAction>& a) {
    return a && a->state == TriggerActionState::Busy;
}
}  // namespace

void TeleportDoor::SetUpActions() {
    // Makes only what is missing, so `UsedRPC` can call it again without losing an action. To get
    // fresh ones, clear the pointers first, as `MakeVulnerable` does.
    if (!moveToDoorAction) moveToDoorAction = WalkTo(collumn, row);
    if (!moveBehindDoorAction) moveBehindDoorAction = WalkTo(collumn + 2, row);
}

void TeleportDoor::RunWalkIn() {
    for (auto* a : {&moveToDoorAction, &moveBehindDoorAction})
        if (Busy(*a)) (*a)->Update();
    // Only on the way in: once through, an exit door keeps its hero for the
    // blast, and he must not go through again meanwhile.
    TestMarvadiAnim* unit = enteringUnit.get();
    if (!unit || teleportCounter <= 0.0f) return;
    // Measured on x alone, within 6 of the door. For a door at x 100 that is between 94 and 106,
    // and the second test below passes between 108 and 116.
    if (!movingBehind && std::abs(unit->x - x) < 6.0f) {
        // At the door: the hero slips behind it and walks on.
        movingBehind = true;
        if (moveToDoorAction) moveToDoorAction->CompleteCurrentCommand(unit);
        unit->zOffset = 11.0f;
        if (moveBehindDoorAction) moveBehindDoorAction->Start();
    }
    if (movingBehind && std::abs(unit->x - (x + 12.0f)) < 4.0f) Teleport();
}

void TeleportDoor::ChainsAnimCoroutine() {
    chainSteps = kChainSteps;
    chainsCounter = kChainStepTime;
}

void TeleportDoor::RunChains(float dt) {
    if (chainSteps <= 0) return;
    chainsCounter -= dt;
    // A loop, so one long frame catches up on several steps and the remainder is kept. With 0.05
    // left, a frame of 0.12 takes two steps and leaves 0.03. All nine steps take 0.45 seconds and
    // move the picture 576 pixels.
    while (chainSteps > 0 && chainsCounter <= 0.0f) {
        if (engine::SpriteSM* chains = chainsAnim.get()) {
            const engine::Vector2 ll = chains->lowerLeftPixel();
            chains->SetLowerLeftPixel(ll.x + kChainStepPixels, ll.y);
        }
        --chainSteps;
        chainsCounter += kChainStepTime;
    }
}

void TeleportDoor::ShowBubble() {
    if (bubble) EffectFeedback::Get().ShowBubble(bubble.get());
    if (hasCost) HudFeedback::Get().ShowDollars();
}

void TeleportDoor::HideBubble() {
    if (bubble && EffectFeedback::Get().IsBubbleAtRest(bubble.get()))
        EffectFeedback::Get().SendBubbleAway(bubble.get());
}

// ---- use ----

bool TeleportDoor::CanActivate() const {
    // The default range of 48 gives the hero test 48 by 24 and the enemy test the slightly larger
    // 56 by 28.
    if (!PlayerQueries::IsPlayerNearby(x, y, reactRange, reactRange / 2.0f)) return false;
    if (canShowAroundEnemies) return true;
    const float r = reactRange + 8.0f;
    return !MapUnitSearches::IsEnemyUnitNearby(5, x, y, r, r / 2.0f, false);
}

bool TeleportDoor::MayEnter(const TestMarvadiAnim* unit) const {
    // Asked twice for a use, by the hero's peer before it sends and by the host before it grants.
    // `CanActivate` is content with any player nearby, so the range of this very hero is tested as
    // well.
    if (unit == nullptr || used || enteringUnit.get() || teleportCounter > 0.0f) return false;
    if (!CanActivate()) return false;
    if (std::abs(unit->x - x) > reactRange || std::abs(unit->y - y) > reactRange / 2.0f)
        return false;
    return !hasCost || PlayerInventory::CanAfford(cost);
}

bool TeleportDoor::Activate(TestMarvadiAnim* activatingUnit) {
    if (!activatingUnit || !activatingUnit->IsMine() || !MayEnter(activatingUnit)) return false;
    Networking::RPC(PID::TargetServer(), RpcSignature(*this, "UseRequestRPC"), false,
                    activatingUnit);
    return true;
}

void TeleportDoor::UseRequestRPC(TestMarvadiAnim* unit) {
    if (!Connect::IsHost() && !Connect::IsOffline()) return;
    if (!Switch::SentForOwnUnit(gameObject(), unit, false, "a teleport request")) return;
    if (!MayEnter(unit)) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "UsedRPC"), false, unit);
}

void TeleportDoor::UsedRPC(TestMarvadiAnim* unit) {
    // The lock is tested again in case a second grant arrives while a hero is already going in; it
    // is dropped here, before the purse pays.
    if (!unit || used || enteringUnit.get() || teleportCounter > 0.0f) return;
    // Every peer's purse pays once, on the host's word.
    if (hasCost) PlayerInventory::TrySpendDollars(cost);
    // Every peer walks its own copies of the heroes in alike.
    SetUpActions();
    moveToDoorAction->Start();
    enteringUnit = unit;
    teleportCounter = kTeleportDelay;
    if (hasCost) ChainsAnimCoroutine();
    unit->beingControlledByTriggerAction = true;
}

void TeleportDoor::Teleport() {
    HideBubble();
    TestMarvadiAnim* unit = enteringUnit.get();
    if (unit) {
        if (Busy(moveBehindDoorAction)) moveBehindDoorAction->CompleteCurrentCommand(unit);
        unit->zOffset = 0.0f;
        unit->beingControlledByTriggerAction = false;
        unit->controllingTriggerAction = nullptr;
    }
    // `RunWalkIn` can lead here earlier in the same `Update`; a zero count keeps that update from
    // teleporting a second time.
    teleportCounter = 0.0f;
    // Coming back out: the entrance bursts open.
    if (!entranceDoor)
        if (TeleportDoor* partner = connectedDoor.get()) partner->Collapse();
    if (trigger) trigger->Reset();
    TriggerActions();
}

void TeleportDoor::TriggerActions() {
    if (!trigger || !trigger->enabled || used) return;
    if (TriggerManager* manager = TriggerManager::Instance())
        manager->ExecuteTrigger_Networked(*trigger);
    if (!isShopDoor) used = true;
    // An exit door holds `enteringUnit` until `MakeVulnerable`, which blocks another entry for
    // `exitTime`; an entrance lets go at once.
    if (!entranceDoor)
        exitCounter = exitTime;
    else
        enteringUnit = nullptr;
}

void TeleportDoor::MakeVulnerable() {
    TestMarvadiAnim* unit = enteringUnit.get();
    TeleportDoor* partner = connectedDoor.get();
    // The blast goes off at the partner, the entrance the hero came back to, not at this door. If
    // the hero or the partner is gone there is no blast, but the door still lets go of its hero
    // below.
    if (!isShopDoor && unit && partner) {
        const float px = partner->x, py = partner->y;
        EffectFeedback::Get().ShaderExplosion(ExplosionSize::Medium, {px, py, 0.0f}, 0.0f);
        unit->SetInvulnerable(false);
        MapController::DamageGroundLocal(this, 10, DamageType::Explosion, 48.0f, px, py);
        EffectFeedback::Get().ExplosionRangePop(px, py, 0.0f, 96.0f);
        MapUnitBlasts::ExplodeUnits(this, 10, DamageType::Explosion, 62.4f, 48.0f, px, py, 50.0f,
                                    400.0f, unit->playerNum(), false, true, true);
        unit->yI = 150.0f;
    }
    enteringUnit = nullptr;
    // A shop door is used again and again: its walks start afresh.
    if (isShopDoor) {
        moveToDoorAction = nullptr;
        moveBehindDoorAction = nullptr;
        SetUpActions();
    }
}

void TeleportDoor::Collapse() {
    if (isShopDoor || !entranceDoor) return;
    MookDoor::Collapse();
    used = true;
}

void TeleportDoor::Update() {
    MookDoor::Update();
    if (Map::State().isEditing) return;
    // Tried every update until it works, as the exit may start later than the entrance. The second
    // search needs the partner found by the first, so this order lets both succeed in one update.
    if (entranceDoor && !connectedDoor.get()) TryConnectToExitDoor();
    if (entranceDoor && !isShopDoor && connectedDoor.get() && !connectedInDoorBack.get())
        TryConnectInDoorBack();
    const float dt = engine::Time::deltaTime();
    if (!used) {
        if (CanActivate())
            ShowBubble();
        else
            HideBubble();
    }
    RunChains(dt);
    RunWalkIn();
    if (teleportCounter > 0.0f) {
        teleportCounter -= dt;
        if (teleportCounter <= 0.0f) Teleport();
    }
    // When `Teleport` ran above, this count loses its first step in the same update: 2.0 with a
    // frame of 0.1 is already 1.9. Only exit doors start it.
    if (exitCounter > 0.0f) {
        exitCounter -= dt;
        if (exitCounter <= 0.0f) MakeVulnerable();
    }
}
