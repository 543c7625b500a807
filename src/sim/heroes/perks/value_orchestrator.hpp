#pragma once
// The numbers a player's perks change, and the perks that change a hero's
// moves. Each player slot has one orchestrator: it answers with the slot's own
// modifiers (the ones a run hands out) and those of the hero perks the slot
// holds (taken from perk crates), so a perk changes the same number on every
// peer. A hero of no slot has no modifiers: every query then answers as for an
// absent one.

#include <string>
#include <vector>

#include "players/player_inventory.hpp"

// The kinds of number a modifier changes, numbered as the run's perks store
// them.
enum class ModifiableType : int {
    Jetpack = 4,
    JumpForce = 5,
    SprintTime = 6,
    PrimaryFire = 7,
    Flatulence = 11,
    ReviveBoost = 14,
    PickPocketMoney = 16,
    Drones = 23,
    // The reach of the sword heroes' attack-range shot, and the life it lends.
    AttackRange = 12,
};

// One modifier: added to the base first, then the sum multiplied.
struct ValueModifier {
    ModifiableType type = ModifiableType::Jetpack;
    float add = 0.0f;
    float multiply = 1.0f;
};

// The perks that change how a hero moves and lives; a perk crate carries one of
// them (`HeroPerk(kind)` is the perk it holds).
enum class PerkKind : int {
    Cardio = 0,      // sprints 2.5 s longer before tiring
    Jetpack = 1,     // one burst of the jetpack per jump
    Flatulence = 2,  // a boosted air jump; a second copy adds the blasts
    HolyWater = 3,   // one revival after a death
    PickPocket = 4,  // soldiers brushed past while dashing are alerted
    Drones = 5,      // a gun drone follows the hero
};
inline constexpr PerkKind kHeroPerkKinds[] = {PerkKind::Cardio,     PerkKind::Jetpack,
                                              PerkKind::Flatulence, PerkKind::HolyWater,
                                              PerkKind::PickPocket, PerkKind::Drones};

// The kind numbered `number` (its value above), for a crate or level that names
// one by number; false for a number no kind has.
bool PerkKindFromNumber(int number, PerkKind& out);
// The perk of the kind, as a crate hands it out. Holy water is the revival perk
// the jungle's crates already hold.
const BasePerk& HeroPerk(PerkKind kind);
// The modifier a held copy of the perk adds, if it adds one.
bool HeroPerkModifier(PerkKind kind, ValueModifier& out);

class ValueOrchestrator {
  public:
    // The slot's own modifiers (the run's, or a test's).
    std::vector<ValueModifier> modifiers;

    // Slot 0 to 3; any other player number gets an orchestrator that holds
    // nothing and keeps nothing.
    static ValueOrchestrator& ForPlayer(int playerNum);
    // Forgets every slot's own modifiers.
    static void Reset();

    bool ContainsValueModifierType(ModifiableType type) const;
    // The base with every modifier of the type applied, the additions first.
    // Under the generated levels' rules the jump force's base is first scaled
    // by 0.675; outside them the sprint time's base is 1000 s (no one tires).
    float GetModifiedFloatValue(ModifiableType type, float base) const;
    int GetModifiedIntValue(ModifiableType type, int base) const;

    // How many copies of the hero perk the slot holds, not counting spent ones.
    int HeldPerks(PerkKind kind) const;
    // Spends one copy (the holy water of a revival): it stays in the list, marked
    // spent; false without one.
    bool SpendPerk(PerkKind kind);

    int playerNum = -1;

  private:
    std::vector<ValueModifier> All() const;
    static float Apply(const std::vector<ValueModifier>& all, ModifiableType type, float base);
};
