/*
 * Answers how a player's perks change a number. A query gathers the slot's own modifiers and one
 * more for each unspent copy of a hero perk that has one, read from the shared player inventory,
 * then folds those of the asked type into the base. Nothing is cached, so a perk gained or spent
 * shows in the next query. The slots live in engine-local state, and the player number a slot
 * carries links it to its inventory entry.
 */
#include "heroes/perks/value_orchestrator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.hpp"
#include "map/level_rules.hpp"

namespace {

struct Orchestrators {
    std::array<ValueOrchestrator, PlayerInventory::kPlayers> slots;
    ValueOrchestrator none;
    Orchestrators() {
        // HeldPerks and SpendPerk index the inventory by this number; left at -1, a slot would
        // find no perks.
        for (int p = 0; p < PlayerInventory::kPlayers; ++p)
            slots[static_cast<std::size_t>(p)].playerNum = p;
    }
};
engine::EngineLocal<Orchestrators> g_orchestrators;

}  // namespace

const BasePerk& HeroPerk(PerkKind kind) {
    static const BasePerk cardio{"Cardio", 2, false, 0};
    static const BasePerk jetpack{"Jetpack", 3, false, 0};
    static const BasePerk flatulence{"Flatulence", 4, false, 0};
    static const BasePerk pickPocket{"PickPocket", 5, false, 0};
    static const BasePerk drones{"Drones", 6, false, 0};
    switch (kind) {
        case PerkKind::Cardio:
            return cardio;
        case PerkKind::Jetpack:
            return jetpack;
        case PerkKind::Flatulence:
            return flatulence;
        case PerkKind::HolyWater:
            return BasePerk::Revive();
        case PerkKind::PickPocket:
            return pickPocket;
        case PerkKind::Drones:
            break;
    }
    return drones;
}

bool PerkKindFromNumber(int number, PerkKind& out) {
    for (PerkKind kind : kHeroPerkKinds)
        if (static_cast<int>(kind) == number) {
            // Written on a match alone, so on false the caller's value stays as it was.
            out = kind;
            return true;
        }
    return false;
}

bool HeroPerkModifier(PerkKind kind, ValueModifier& out) {
    switch (kind) {
        case PerkKind::Cardio:
            out = {ModifiableType::SprintTime, 2.5f, 1.0f};
            return true;
        case PerkKind::Jetpack:
            out = {ModifiableType::Jetpack, 1.0f, 1.0f};
            return true;
        case PerkKind::Flatulence:
            out = {ModifiableType::Flatulence, 1.0f, 1.0f};
            return true;
        case PerkKind::PickPocket:
            out = {ModifiableType::PickPocketMoney, 1.0f, 1.0f};
            return true;
        case PerkKind::Drones:
            out = {ModifiableType::Drones, 1.0f, 1.0f};
            return true;
        // Holy water changes no number: it is counted with HeldPerks and spent at a revival.
        case PerkKind::HolyWater:
            break;
    }
    return false;
}

ValueOrchestrator& ValueOrchestrator::ForPlayer(int playerNum) {
    Orchestrators& o = g_orchestrators.get();
    if (playerNum < 0 || playerNum >= PlayerInventory::kPlayers) {
        // Blanked on each such call, so modifiers written through an earlier reference don't reach
        // the next caller; its playerNum of -1 makes HeldPerks return 0.
        o.none = ValueOrchestrator{};
        return o.none;
    }
    return o.slots[static_cast<std::size_t>(playerNum)];
}

void ValueOrchestrator::Reset() {
    // The fresh set's constructor numbers the slots again. Held perks survive, as they live in
    // PlayerInventory.
    g_orchestrators.get() = Orchestrators{};
}

int ValueOrchestrator::HeldPerks(PerkKind kind) const {
    if (playerNum < 0 || playerNum >= PlayerInventory::kPlayers) return 0;
    const std::string& name = HeroPerk(kind).name;
    const auto& perks = PlayerInventory::items()[static_cast<std::size_t>(playerNum)].perks;
    return static_cast<int>(std::count_if(perks.begin(), perks.end(), [&](const HeldPerk& held) {
        return held.perk.name == name && !held.spent;
    }));
}

bool ValueOrchestrator::SpendPerk(PerkKind kind) {
    if (playerNum < 0 || playerNum >= PlayerInventory::kPlayers) return false;
    auto& perks = PlayerInventory::items()[static_cast<std::size_t>(playerNum)].perks;
    const std::string& name = HeroPerk(kind).name;
    // The oldest copy goes first; the list keeps its order (the HUD shows it).
    auto it = std::find_if(perks.begin(), perks.end(), [&](const HeldPerk& held) {
        return held.perk.name == name && !held.spent;
    });
    if (it == perks.end()) return false;
    it->spent = true;
    return true;
}

std::vector<ValueModifier> ValueOrchestrator::All() const {
    // Works on a copy, so the perks' modifiers don't pile up in the slot's own list. Two copies of
    // Cardio append two entries, 5 s of sprint together.
    std::vector<ValueModifier> all = modifiers;
    for (PerkKind kind : kHeroPerkKinds) {
        ValueModifier m;
        if (!HeroPerkModifier(kind, m)) continue;
        for (int n = HeldPerks(kind); n > 0; --n) all.push_back(m);
    }
    return all;
}

bool ValueOrchestrator::ContainsValueModifierType(ModifiableType type) const {
    const std::vector<ValueModifier> all = All();
    return std::any_of(all.begin(), all.end(),
                       [type](const ValueModifier& m) { return m.type == type; });
}

float ValueOrchestrator::Apply(const std::vector<ValueModifier>& all, ModifiableType type,
                               float base) {
    // Sum and product are kept apart, so the order of the list doesn't matter: base 3 with two
    // entries adding 2.5 and one multiplying by 2 gives (3 + 5) * 2 = 16.
    float value = base, factor = 1.0f;
    for (const ValueModifier& m : all) {
        if (m.type != type) continue;
        value += m.add;
        factor *= m.multiply;
    }
    return value * factor;
}

float ValueOrchestrator::GetModifiedFloatValue(ModifiableType type, float base) const {
    const LevelRules& rules = LevelRules::Current();
    // The rules change the base before the perks apply: outside generated levels a sprint base of
    // 3 becomes 1000, and one Cardio copy makes it 1002.5.
    if (type == ModifiableType::JumpForce && rules.useProcGenRules) base *= 0.675f;
    if (type == ModifiableType::SprintTime && !rules.useProcGenRules) base = 1000.0f;
    return Apply(All(), type, base);
}

int ValueOrchestrator::GetModifiedIntValue(ModifiableType type, int base) const {
    return static_cast<int>(std::lround(Apply(All(), type, static_cast<float>(base))));
}
