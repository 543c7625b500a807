#include "triggers/actions/player_actions.hpp"

#include <any>
#include <functional>

#include "ai/polymorphic_ai.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "feedback/hud_feedback.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/stored_values.hpp"
#include "objects/elevator.hpp"
#include "objects/hidden_explosives.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/player.hpp"
#include "projectiles/scripted_throws.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"

namespace {

using Manipulation = VariableActionInfo::VariableManipulation;
using Argument = ExecuteFunctionAction::Argument;

// The handlers a level may call by name: each on the components of one kind,
// with the one argument kind it takes.
struct AllowedHandler {
    const char* name;
    Argument argument;
    // Calls the handler on the object's component; false when it has none.
    bool (*call)(engine::GameObject& go, const std::any& arg);
};

template <class C, void (C::*Method)()>
bool CallNoArgument(engine::GameObject& go, const std::any&) {
    C* c = go.GetComponent<C>();
    if (!c) return false;
    (c->*Method)();
    return true;
}

const AllowedHandler kAllowedHandlers[] = {
    // A hidden charge goes off.
    {"Explode", Argument::None, &CallNoArgument<HiddenExplosives, &HiddenExplosives::Explode>},
    // A block drops as if stepped on.
    {"StepOnBlockForced", Argument::None, &CallNoArgument<Block, &Block::StepOnBlockForced>},
    // A soldier wakes up to the heroes.
    {"ForceFullyAlert", Argument::None,
     &CallNoArgument<PolymorphicAI, &PolymorphicAI::ForceFullyAlert>},
    // A lift is asked to go up or down (the host decides the move).
    {"GoUp", Argument::None, &CallNoArgument<Elevator, &Elevator::GoUp>},
    {"GoDown", Argument::None, &CallNoArgument<Elevator, &Elevator::GoDown>},
    // A hero throws one of the thrown weapons by name (on the hero's own peer).
    {"ThrowWeapon", Argument::Text,
     [](engine::GameObject& go, const std::any& arg) {
         return scripted_throws::Throw(go, std::any_cast<std::string>(arg));
     }},
};

}  // namespace

// ---- variables ----

void VariableAction::Start() {
    const std::string name = info->variableName.value_or("");
    switch (info->manipulation) {
        case Manipulation::IncrementOverTime:
        case Manipulation::DecrementOverTime:
            state = TriggerActionState::Busy;
            return;
        case Manipulation::Increment:
            TriggerManager::IncrementVariable(name, info->alterByValue);
            break;
        case Manipulation::Decrement:
            TriggerManager::IncrementVariable(name, -info->alterByValue);
            break;
        case Manipulation::Set:
            TriggerManager::SetVariable(name, info->alterByValue);
            break;
    }
    state = TriggerActionState::Done;
}

void VariableAction::Update() {
    const float dt = engine::Time::deltaTime();
    const std::string name = info->variableName.value_or("");
    if (info->manipulation == Manipulation::IncrementOverTime)
        TriggerManager::IncrementVariable(name, info->alterByValue * dt);
    else if (info->manipulation == Manipulation::DecrementOverTime)
        TriggerManager::IncrementVariable(name, -info->alterByValue * dt);
}

// ---- system ----

void SystemAction::Start() {
    switch (info->systemType) {
        case SystemActionType::InfoBarText:
            HudFeedback::Get().InfoBarText(1.0f, info->text.value_or(""),
                                           engine::Color{0.5f, 0.5f, 0.5f, 0.5f}, 1.0f);
            break;
        case SystemActionType::HighlightPlayer:
            if (Player* player = HeroController::GetPlayer(info->playernum);
                player && player->character)
                player->character->ShowStartBubble();
            break;
        case SystemActionType::StartCountdown:
            HeroController::StartCountdown();
            break;
        default:
            return;  // stays waiting, as a record of another kind does
    }
    state = TriggerActionState::Done;
}

// ---- heroes ----

void VekChangeAction::Start() {
    state = TriggerActionState::Done;
    const int n = info->playerNumAffected;
    if (n < 1 || n > 5) return;
    const int first = n == 5 ? 0 : n - 1, last = n == 5 ? 3 : n - 1;
    // Every peer asks for every target slot; the slot's owner alone takes the old
    // hero away and makes the new one, and both reach the others. Slots not
    // playing or with a dead hero are skipped.
    // A stored hero number the game does not know changes no hero.
    if (info->heroType != HeroType::None && IsKnownStoredHero(info->heroType))
        for (int p = first; p <= last; ++p) HeroController::ChangeVek(p, info->heroType);
    if (info->specialsCount >= 0)
        for (int p = first; p <= last; ++p)
            HeroHudForwarders::SetSpecialAmmo(p, info->specialsCount);
    if (info->changeLives > 0 && !LevelRules::Current().hardcoreMode)
        for (int p = first; p <= last; ++p)
            if (n != 5 || HeroController::IsPlaying(p))
                HeroController::SetLives(p, info->changeLives);
}

void ChangeAvailableVeksAction::Start() {
    state = TriggerActionState::Done;
    if (MapData* data = Map::GetMapData()) data->forcedVeks = info->allowableHeros;
}

// ---- named handlers ----

Argument ExecuteFunctionAction::ArgumentKind() const {
    if (info->useScriptedVariable) return Argument::Number;
    return info->parameter && !info->parameter->empty() ? Argument::Text : Argument::None;
}

bool ExecuteFunctionAction::IsAllowed(const std::string& function, Argument argument) {
    for (const AllowedHandler& h : kAllowedHandlers)
        if (function == h.name && argument == h.argument) return true;
    return false;
}

void ExecuteFunctionAction::Start() {
    state = TriggerActionState::Done;
    if (refused) return;
    std::vector<engine::GameObject*> targets;
    if (info->callFunctionOnVeks) {
        for (int p = 0; p < HeroController::kSlots; ++p)
            if (Player* player = HeroController::GetPlayer(p); player && player->character)
                targets.push_back(&player->character->gameObject());
    } else {
        targets = Map::GetDoodadsByTag(info->entity);
    }
    const Argument kind = ArgumentKind();
    std::any arg;
    if (kind == Argument::Number)
        arg = TriggerManager::GetVariableValue(info->variableName.value_or(""));
    else if (kind == Argument::Text)
        arg = *info->parameter;
    const std::string function = info->function.value_or("");
    for (engine::GameObject* go : targets) {
        if (!go) continue;
        for (const AllowedHandler& h : kAllowedHandlers)
            if (function == h.name && kind == h.argument) h.call(*go, arg);
    }
}
