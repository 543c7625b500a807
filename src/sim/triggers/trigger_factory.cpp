/*
 * Turns a stored trigger record into a live trigger. CreateTrigger takes the terrain snapshot
 * where the condition needs one, then passes the action records in stored order through
 * CreateAction, which picks a class, hands it the record, sets its countdown and lets it take its
 * ids. Since ids are taken during this pass, the order of building must be the same on every peer.
 * An exception from an action leaves the caller without a trigger.
 */
#include "triggers/trigger_factory.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/console/console.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "triggers/actions/camera_move_action.hpp"
#include "triggers/actions/creature_actions.hpp"
#include "triggers/actions/destruction_actions.hpp"
#include "triggers/actions/level_event_action.hpp"
#include "triggers/actions/mammoth_kopter_command_action.hpp"
#include "triggers/actions/player_actions.hpp"
#include "triggers/actions/sandstorm_action.hpp"
#include "triggers/actions/spawn_actions.hpp"
#include "triggers/actions/weather_action.hpp"
#include "triggers/character_action.hpp"

namespace {

template <class A>
std::shared_ptr<TriggerAction> Make() {
    return std::make_shared<A>();
}

// The class chosen here must accept the record class that MakeTriggerActionRecord builds for the
// same number. There is no default case, so a number without an enumerator reaches the null
// return, which CreateAction turns into an exception.
std::shared_ptr<TriggerAction> MakeAction(TriggerActionType type) {
    using T = TriggerActionType;
    switch (type) {
        case T::CameraMove:
            return Make<CameraMoveAction>();
        case T::Explosion:
            return Make<ExplosionAction>();
        case T::System:
            return Make<SystemAction>();
        case T::Collapse:
            return Make<CollapseAction>();
        case T::Burn:
            return Make<BurnAction>();
        case T::SpawnResource:
            return Make<SpawnResourceAction>();
        case T::SpawnMooks:
            return Make<SpawnMooksAction>();
        case T::LevelEvent:
            return Make<LevelEventAction>();
        case T::Bombardment:
            return Make<BombardmentAction>();
        case T::SpawnBlock:
            return Make<SpawnBlockAction>();
        case T::Variable:
            return Make<VariableAction>();
        case T::ExecuteFunction:
            return Make<ExecuteFunctionAction>();
        case T::Character:
            return Make<CharacterAction>();
        case T::VekChange:
            return Make<VekChangeAction>();
        case T::ChangeAvailableVeks:
            return Make<ChangeAvailableVeksAction>();
        case T::ProtectAreaFromReplayedDestruction:
            return Make<World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionAction>();
        case T::Weather:
            return Make<WeatherAction>();
        case T::AlienSpawn:
            return Make<AlienSpawnAction>();
        case T::MammothKopterCommand:
            return Make<MammothKopterCommandAction>();
        // Both kinds share one class, so a level that stores them still builds; a null here would
        // make CreateAction throw.
        case T::CallSandworm:
        case T::ZandrelBombardmentChange:
            return Make<UnplayedAction>();
        case T::Sandstorm:
            return Make<SandStormAction>();
    }
    return nullptr;
}

std::string LevelName() {
    MapData* data = Map::GetMapData();
    if (data && data->levelDescription && !data->levelDescription->empty())
        return *data->levelDescription;
    // CurrentLevelNum 0 reads as "level 1".
    return "level " + std::to_string(LevelSelectionController::Current().CurrentLevelNum + 1);
}

const char* ArgumentName(ExecuteFunctionAction::Argument a) {
    switch (a) {
        case ExecuteFunctionAction::Argument::Number:
            return "a number";
        case ExecuteFunctionAction::Argument::Text:
            return "a text";
        default:
            return "no argument";
    }
}

// A named handler outside the allow-list is told once, as the level loads, and
// its action does nothing.
void CheckHandler(ExecuteFunctionAction& action, const TriggerInfo& trigger) {
    const std::string function = action.info->function.value_or("");
    const auto kind = action.ArgumentKind();
    if (ExecuteFunctionAction::IsAllowed(function, kind)) return;
    action.refused = true;
    engine::Console::LogWarning("Level '" + LevelName() + "': " + trigger.Describe() +
                                " calls the handler '" + function + "' with " + ArgumentName(kind) +
                                ", which levels may not call; it is left out");
}

}  // namespace

std::shared_ptr<TriggerAction> TriggerFactory::CreateAction(
    std::shared_ptr<TriggerActionInfo> info) {
    if (!info) throw std::invalid_argument("a trigger action without a record");
    std::shared_ptr<TriggerAction> action = MakeAction(info->type);
    if (!action)
        throw std::invalid_argument("no trigger action of type " +
                                    std::to_string(static_cast<int>(info->type)));
    // TriggerActionOf ignores a record of another class and keeps its default one, with no error.
    // This comes before AssignDeterministicIDs so that the record is in place when ids are taken.
    action->SetInfo(info);
    // Starts from the full offset, as Reset does; at the default of 0 a stored delay of 2.5 would
    // be lost.
    action->timeOffsetLeft = info->timeOffset;
    action->AssignDeterministicIDs();
    return action;
}

std::shared_ptr<Trigger> TriggerFactory::CreateTrigger(std::shared_ptr<TriggerInfo> info,
                                                       const NID& nid) {
    auto trigger = std::make_shared<Trigger>();
    trigger->info = info;
    trigger->id = nid;
    if (info->type == TriggerType::CheckTerrain) {
        // Cells outside the map are solid and stay so: only those inside are
        // kept, which also bounds the snapshot by the map's size.
        const int c0 = std::max(info->bottomLeft->collumn, 0);
        const int r0 = std::max(info->bottomLeft->row, 0);
        const int c1 = std::min(info->upperRight->collumn, Map::Width() - 1);
        const int r1 = std::min(info->upperRight->row, Map::Height() - 1);
        trigger->terrainColumn = c0;
        trigger->terrainRow = r0;
        // Stored columns -2 to 3 give c0 = 0 and c1 = 3, so four columns are kept. Columns 105 to
        // 110 on a map 100 wide give c0 = 105 and c1 = 99, so none is.
        for (int c = c0; c <= c1; ++c) {
            std::vector<bool> column;
            // Index 0 is terrainRow: with r0 at 3, row 5 sits at index 2.
            for (int r = r0; r <= r1; ++r) column.push_back(Map::IsBlockSolid(c, r));
            trigger->terrainValues.push_back(std::move(column));
        }
    }
    for (const auto& record : *info->actions) {
        auto action = CreateAction(record);
        // The action already has its ids by now, and a refused one is still added below, so a
        // refusal does not shift the ids of later actions.
        if (auto* call = dynamic_cast<ExecuteFunctionAction*>(action.get()))
            CheckHandler(*call, *info);
        trigger->AddAction(std::move(action));
    }
    // Both calls come last, when the record, id, snapshot and actions are all in place for them to
    // read.
    trigger->SetEvaluationType();
    trigger->Setup();
    return trigger;
}
