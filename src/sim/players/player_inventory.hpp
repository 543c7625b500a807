#pragma once
// What the players hold beyond their heroes: the shared purse, each player's
// flex power and each player's perks. Pickups pay into it on every peer alike
// (the pickup's owner tells every peer once), the HUD shows it. One set per
// engine, kept from level to level.

#include <array>
#include <string>
#include <vector>

#include "objects/pickup_type.hpp"

// A perk as the level hands it out: its name (which tells one stack from
// another), the cell of its icon and, for a perk that waits for kills, how
// many it needs.
struct BasePerk {
    std::string name;
    int iconCell = 0;
    bool killCounter = false;
    int numKillsRequired = 0;

    // The perks the jungle's crates hold.
    static const BasePerk& Revive();
    static const BasePerk& Damage();
};

struct HeldPerk {
    BasePerk perk;
    int killsCount = 0;
    // A perk used up (the holy water of a revival) stays in the list, spent.
    bool spent = false;
};

// One player's perks, in the order they were taken (a second copy stacks as a
// second entry of the same name).
struct PerkItemList {
    std::vector<HeldPerk> perks;
    void AddItem(const BasePerk& perk);
    int Count(const std::string& name) const;
};

class PlayerInventory {
  public:
    static constexpr int kPlayers = 4;
    static int Dollars();
    static void AddDollars(int amount);
    static bool CanAfford(int amount);
    // Spends the amount when the purse holds it; false and nothing spent else.
    static bool TrySpendDollars(int amount);
    static std::array<PerkItemList, kPlayers>& items();
    static std::array<PickupType, kPlayers>& flexPowers();
    // A campaign hero of slot `playerNum` (0 to 3) died: its flex power goes.
    static void HeroHasDied(int playerNum);
    // Empty purse, no perks, no flex powers.
    static void Reset();
};
