/*
 * Moves each unit through the action's command list on its own index. Start gathers and marks the
 * units and begins their first command; from then on CompleteCurrentCommand drives the progress,
 * called for a unit or, for heroes out of time, by Update. The lists characters and
 * currentCommandIndices run in parallel, so slot i must mean the same unit in both.
 */
#include "triggers/character_action.hpp"

#include <algorithm>

#include "ai/polymorphic_ai.hpp"
#include "engine/time/time.hpp"
#include "feedback/hud_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

// A null unit gives -1 even if some slot's reference has gone empty, because the test needs a unit
// before it compares.
int CharacterAction::IndexOf(const Unit* unit) const {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (unit && characters[i].get() == unit) return static_cast<int>(i);
    return -1;
}

// The unit gets a shared pointer back to this action, so the action must itself be held by a
// shared_ptr before Start runs.
void CharacterAction::Mark(Unit& unit) {
    characters.emplace_back(&unit);
    unit.beingControlledByTriggerAction = true;
    unit.controllingTriggerAction = shared_from_this();
}

// The unit keeps its slot in characters; removing it would shift the later units away from their
// command indices.
void CharacterAction::Release(Unit& unit) {
    unit.beingControlledByTriggerAction = false;
    unit.controllingTriggerAction = nullptr;
}

void CharacterAction::Start() {
    state = TriggerActionState::Busy;
    characters.clear();
    if (info->commandingVeks) {
        for (int p = 0; p < HeroController::kSlots; ++p) {
            Player* player = HeroController::GetPlayer(p);
            if (player && HeroController::IsPlaying(p) && player->character)
                Mark(*player->character);
        }
    } else {
        const std::vector<engine::GameObject*> tagged = Map::GetDoodadsByTag(info->characterTag);
        if (tagged.empty()) {
            if (Map::State().isEditing)
                HudFeedback::Get().ShowTitle(
                    "COULD NOT FIND CHARACTER TAGGED AS " + info->characterTag.value_or(""), 0,
                    false);
            state = TriggerActionState::Done;
        }
        for (engine::GameObject* go : tagged) {
            Unit* unit = go ? go->GetComponent<Unit>() : nullptr;
            if (!unit) continue;
            Mark(*unit);
            if (auto* brain = go->GetComponent<PolymorphicAI>()) brain->ClearActionQueue(true);
        }
    }
    // Sized only after the units are gathered, one index each, all at the first command.
    currentCommandIndices.assign(characters.size(), 0);
    if (info->commands.empty()) {
        state = TriggerActionState::Done;
        return;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) BeginCommand(static_cast<int>(i));
}

// Only these two types need a push at the start; a command of another type is just there to be
// read through GetCurrentCommand.
void CharacterAction::BeginCommand(int i) {
    CharacterCommand* command = GetCurrentCommand(i);
    Unit* unit = characters[static_cast<std::size_t>(i)].get();
    if (!command || !unit) return;
    if (command->type == CharacterCommandType::AICommand) {
        AddAICommand(i);
    } else if (command->type == CharacterCommandType::DropBrainBox) {
        unit->gameObject().SendMessage("DropBrainBox");
        Release(*unit);
    }
}

void CharacterAction::Update() {
    // A slow frame counts for at most 0.0333334 s: one of 0.2 s adds no more than that.
    timeOnCurrentCommand += std::clamp(engine::Time::deltaTime(), 0.0f, 0.0333334f);
    if (!info->commandingVeks) return;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        CharacterCommand* command = GetCurrentCommand(static_cast<int>(i));
        auto* hero = dynamic_cast<TestMarvadiAnim*>(characters[i].get());
        if (command && hero && timeOnCurrentCommand > command->maxTime)
            CompleteCurrentCommand(hero);
    }
}

// An index equal to the number of commands marks a finished unit and gives null.
CharacterCommand* CharacterAction::GetCurrentCommand(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= currentCommandIndices.size()) return nullptr;
    const int k = currentCommandIndices[static_cast<std::size_t>(i)];
    if (k < 0 || static_cast<std::size_t>(k) >= info->commands.size()) return nullptr;
    return &info->commands[static_cast<std::size_t>(k)];
}

CharacterCommand* CharacterAction::GetCurrentCommand(TestMarvadiAnim* unit) {
    return GetCurrentCommand(IndexOf(unit));
}

void CharacterAction::AddAICommand(int i) {
    CharacterCommand* command = GetCurrentCommand(i);
    Unit* unit = characters[static_cast<std::size_t>(i)].get();
    if (!command || !unit) return;
    auto* brain = unit->GetComponent<PolymorphicAI>();
    if (!brain) return;
    GridPointPtr target = GridPoint::New(command->target.collumn, command->target.row);
    // The time limit goes along to the brain, since Update times only heroes.
    brain->AddAction(command->aiCommandType, *target->Adjusted(), command->maxTime);
}

// With two commands and two units, a unit's index goes 0, 1, 2: at 1 its second command begins, at
// 2 it is released. The action is Done only once the other unit's index has reached 2 as well. A
// unit that is not in the list changes nothing.
void CharacterAction::CompleteCurrentCommand(TestMarvadiAnim* unit) {
    const int i = IndexOf(unit);
    if (i < 0) return;
    int& k = currentCommandIndices[static_cast<std::size_t>(i)];
    ++k;
    if (static_cast<std::size_t>(k) < info->commands.size()) {
        BeginCommand(i);
    } else {
        if (auto* brain = unit->GetComponent<PolymorphicAI>()) brain->Reassess();
        Release(*unit);
    }
    const bool allDone = std::all_of(
        currentCommandIndices.begin(), currentCommandIndices.end(),
        [&](int index) { return static_cast<std::size_t>(index) >= info->commands.size(); });
    if (allDone) state = TriggerActionState::Done;
}
