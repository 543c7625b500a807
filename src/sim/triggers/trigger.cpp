/*
 * Decides when a trigger's condition holds and which of its actions the vektality level allows.
 * Setup turns the corner cells into world bounds and signs up for enemy deaths where needed.
 * SingleConditionEvaluation then answers for the polled types through one helper each, while enemy
 * deaths come in through EvaluateEnemyDeathEvent, which asks the TriggerManager to run the
 * trigger. PassesVektalityCheck and SetEvaluationType both judge by the kind of action, using the
 * same small helpers.
 */
#include "triggers/trigger.hpp"

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/statistics_controller.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/kavox_object.hpp"
#include "units/unit_searches.hpp"

namespace {

const SpawnMooksActionInfo* SpawnRecord(TriggerAction* action) {
    if (!action) return nullptr;
    // The cast is on a pointer, so an action of another kind gives null instead of throwing.
    return dynamic_cast<const SpawnMooksActionInfo*>(&action->Info());
}

bool IsBombardment(TriggerAction* action) {
    return action && action->Info().type == TriggerActionType::Bombardment;
}

// Soldiers that come in by truck, or alert or suicidal on foot, count as the
// stronger kind of spawn.
bool IsStrongSpawn(const SpawnMooksActionInfo& s) {
    // A parachute cancels the alert and suicide tests, but not the truck. A negative suicide
    // count, as the paradrop doodad stores for dogs, does not reach 1 and so is not strong by
    // itself.
    return s.spawnTruck || (!s.parachute && (s.isAlert || s.mooksSuicideCount >= 1));
}

}  // namespace

// The first bombardment or mook spawn in the list settles the type, and later actions are not
// looked at; other kinds are passed over. With neither, the type stays None.
void Trigger::SetEvaluationType() {
    vektalityEvaluationType = VektalityEvaluationType::None;
    for (const auto& action : actions) {
        if (IsBombardment(action.get())) {
            vektalityEvaluationType = VektalityEvaluationType::Bombardment;
            return;
        }
        if (const SpawnMooksActionInfo* s = SpawnRecord(action.get())) {
            if (s->spawnTruck)
                vektalityEvaluationType = VektalityEvaluationType::Trucks;
            else if (s->parachute || (!s->isAlert && s->mooksSuicideCount < 1))
                vektalityEvaluationType = VektalityEvaluationType::Paratroopers;
            else
                vektalityEvaluationType = VektalityEvaluationType::SuicideMooks;
            return;
        }
    }
}

void Trigger::Setup() {
    // A cell is 16 units wide: adjusted columns 10 and 12 give 152 and 184. OnScreen compares
    // these bounds with the camera's.
    minX = 16.0f * info->bottomLeft->CollumnAdjusted() - 8.0f;
    minY = 16.0f * info->bottomLeft->RowAdjusted() - 8.0f;
    maxX = 16.0f * info->upperRight->CollumnAdjusted() - 8.0f;
    maxY = 16.0f * info->upperRight->RowAdjusted() - 8.0f;
    // Enemy deaths can fire the trigger many times, so its actions are made repeatable, except in
    // the editor. The listener takes a shared pointer, so the trigger must already be owned by
    // one.
    if (info->type == TriggerType::EnemyDeath) {
        if (!Map::State().isEditing)
            for (auto& action : actions) action->repeat = true;
        Map::RegisterEnemyDeathListener(shared_from_this());
    }
    enabled = info->startEnabled;
}

bool Trigger::SingleConditionEvaluation(TriggerType kind) {
    // A disabled trigger stops here, so EntityHolds does not count down its delay either.
    if (!enabled) return false;
    switch (kind) {
        case TriggerType::Area:
            return AreaHolds();
        case TriggerType::Entity:
            return EntityHolds();
        case TriggerType::Variable:
            return VariableHolds();
        case TriggerType::CheckTerrain:
            return TerrainChanged();
        case TriggerType::OnScreen:
            return OnScreen();
        case TriggerType::CheckEnemies:
            return NoEnemiesNear();
        default:
            return false;  // Time never; the others fire by their own roads
    }
}

bool Trigger::AreaHolds() const {
    const int ox = Map::lastXLoadOffset(), oy = Map::lastYLoadOffset();
    for (int p = 0; p < HeroController::kSlots; ++p) {
        Player* player = HeroController::GetPlayer(p);
        if (!player || !player->IsAlive()) continue;
        TestMarvadiAnim* hero = player->character.get();
        if (!hero || hero->health < 1) continue;
        // The trigger's cells include the load offset and the hero's do not. With an offset of 5,
        // corners at columns 23 and 27 match heroes in columns 18 to 22, both ends included. One
        // living hero inside is enough.
        if (info->bottomLeft->collumn - ox <= hero->collumn &&
            hero->collumn <= info->upperRight->collumn - ox &&
            info->bottomLeft->row - oy <= hero->row && hero->row <= info->upperRight->row - oy)
            return true;
    }
    return false;
}

bool Trigger::EntityHolds() {
    // A request for the next frame is used up by one answer and skips both the tag and the delay.
    if (triggerNextFrame) {
        triggerNextFrame = false;
        return true;
    }
    if (!info->tag || info->tag->empty()) return false;
    // The search through the doodads is spaced out: with frames of 0.02 s the delay goes 0.05,
    // 0.03, 0.01, -0.01, so the third frame searches again.
    evaluateDelay -= engine::Time::deltaTime();
    if (evaluateDelay >= 0) return false;
    evaluateDelay = 0.05f;
    MapData* data = Map::GetMapData();
    if (!data) return false;
    bool holds = false;
    for (const auto& doodad : data->DoodadList()) {
        if (!doodad || !doodad->tag || doodad->tag->empty() || *doodad->tag != *info->tag) continue;
        engine::GameObject* go = doodad->entity.get();
        // A tagged doodad with no object behind it counts as destroyed. One such doodad, or one
        // whose KavoxObject is not alive, is enough even if others with the tag still stand; a tag
        // that matches nothing never holds.
        if (!go) return true;
        if (auto* thing = go->GetComponent<KavoxObject>(); thing && !thing->IsAlive()) holds = true;
    }
    return holds;
}

bool Trigger::VariableHolds() const {
    const std::string name = info->variableName.value_or("");
    const bool exists = TriggerManager::HasVariable(name);
    const float v = TriggerManager::GetVariableValue(name);
    // A variable that was never set counts as just below zero for the "at least" test: it holds
    // against -1 but not against 0. The "at most" test needs the variable to exist.
    if (!info->evaluateOnSmallerThan)
        return exists ? v >= info->evaluateAgainstValue : info->evaluateAgainstValue < 0;
    return exists && v <= info->evaluateAgainstValue;
}

// terrainValues holds the earlier solidity by column, then row, starting at terrainColumn and
// terrainRow. With isTerrainEmpty a solid cell must have opened; without it an open cell must have
// filled. One changed cell is enough.
bool Trigger::TerrainChanged() const {
    for (std::size_t i = 0; i < terrainValues.size(); ++i)
        for (std::size_t j = 0; j < terrainValues[i].size(); ++j) {
            const bool now = Map::IsBlockSolid(terrainColumn + static_cast<int>(i),
                                               terrainRow + static_cast<int>(j));
            if (info->isTerrainEmpty ? terrainValues[i][j] && !now : !terrainValues[i][j] && now)
                return true;
        }
    return false;
}

bool Trigger::OnScreen() const {
    // An overlap test with a margin: the area counts from 16 units beyond either side, 32 above
    // the view and 64 below it.
    return minX < CameraFeedback::Get().MaxX() + 16 && maxX > CameraFeedback::Get().MinX() - 16 &&
           minY < CameraFeedback::Get().MaxY() + 32 && maxY > CameraFeedback::Get().MinY() - 64;
}

bool Trigger::NoEnemiesNear() const {
    // The halves are whole numbers, so the centre leans to the lower left: columns 10 to 13 give w
    // = 3, centre column 11, x = 168 and a width of 48.
    const int w = info->upperRight->collumn - info->bottomLeft->collumn;
    const int h = info->upperRight->row - info->bottomLeft->row;
    const float x = 16.0f * (info->bottomLeft->collumn + w / 2) - 8.0f;
    const float y = 16.0f * (info->bottomLeft->row + h / 2) - 8.0f;
    return !MapUnitSearches::IsEnemyUnitNearby(0, x, y, 16.0f * w, 16.0f * h, false);
}

void Trigger::EvaluateEnemyDeathEvent(Unit*) {
    if (info->type == TriggerType::EnemyDeath) {
        ++enemyDeathCount;
        // A frequency of 3 fires on the 3rd, 6th and 9th death; anything below 1 fires on each
        // death.
        if (info->enemyDeathFrequency < 1 || enemyDeathCount % info->enemyDeathFrequency == 0) {
            // Finished actions go back to Waiting before the trigger runs, so that they can start
            // again; failed ones stay as they are.
            for (auto& action : actions)
                if (action->state == TriggerActionState::Done && !action->failed)
                    action->state = TriggerActionState::Waiting;
            if (TriggerManager* manager = TriggerManager::Instance())
                manager->ExecuteTrigger_Networked(*this);
        }
    }
    // Cleared after the run, so the trigger is not left marked as fired when the next death comes.
    hasBeenTriggered = false;
}

int Trigger::VektalityLevel() {
    return StatisticsController::GetVektalityLevel();
}

bool Trigger::PassesVektalityCheck(TriggerAction* action) const {
    if (!info->useCustomVektality && !info->useDefaultVektality) return true;
    const int level = VektalityLevel();
    if (info->useCustomVektality &&
        (info->minVektalityLevel < 1 || level >= info->minVektalityLevel))
        return true;
    if (!action) return true;
    // The default levels: 3 for a bombardment, 2 for a strong spawn, 1 for other mook spawns.
    // Actions of other kinds pass at any level.
    if (IsBombardment(action)) return level >= 3;
    if (const SpawnMooksActionInfo* s = SpawnRecord(action))
        return level >= (IsStrongSpawn(*s) ? 2 : 1);
    return true;
}

void Trigger::Reset() {
    hasBeenTriggered = false;
    fireSent = false;
    for (auto& action : actions) action->Reset();
}

std::string Trigger::ToString() const {
    // The tag follows the type name without a space; a missing name or tag adds no text.
    return info->name.value_or("") + " " + TriggerTypeName(info->type) + info->tag.value_or("");
}
