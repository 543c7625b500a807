/*
 * Keeps the players' shared money, perk lists and flex powers in one Inventory struct, which the
 * static functions read and change through g_inventory. The flex power code reaches its slots
 * through flexPowers(), and Reset puts the whole struct back to its initial values.
 */
#include "players/player_inventory.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace {
struct Inventory {
    int dollars = 0;
    std::array<PerkItemList, PlayerInventory::kPlayers> items;
    // An entry left out here would get the zero value of PickupType, so the list needs one None
    // per player.
    std::array<PickupType, PlayerInventory::kPlayers> flex{PickupType::None, PickupType::None,
                                                           PickupType::None, PickupType::None};
};
engine::EngineLocal<Inventory> g_inventory;
}  // namespace

const BasePerk& BasePerk::Revive() {
    static const BasePerk perk{"Revive", 0, false, 0};
    return perk;
}

const BasePerk& BasePerk::Damage() {
    static const BasePerk perk{"Damage", 1, false, 0};
    return perk;
}

void PerkItemList::AddItem(const BasePerk& perk) {
    perks.push_back({perk, 0});
}

// Spent entries count too, since only the name is compared: two Damage perks, one of them spent,
// give 2.
int PerkItemList::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(perks.begin(), perks.end(),
                                          [&](const HeldPerk& p) { return p.perk.name == name; }));
}

int PlayerInventory::Dollars() {
    return g_inventory->dollars;
}

void PlayerInventory::AddDollars(int amount) {
    g_inventory->dollars += amount;
}

bool PlayerInventory::CanAfford(int amount) {
    return g_inventory->dollars >= amount;
}

bool PlayerInventory::TrySpendDollars(int amount) {
    if (!CanAfford(amount)) return false;
    g_inventory->dollars -= amount;
    return true;
}

std::array<PerkItemList, PlayerInventory::kPlayers>& PlayerInventory::items() {
    return g_inventory->items;
}

std::array<PickupType, PlayerInventory::kPlayers>& PlayerInventory::flexPowers() {
    return g_inventory->flex;
}

void PlayerInventory::HeroHasDied(int playerNum) {
    if (playerNum >= 0 && playerNum < kPlayers)
        flexPowers()[static_cast<std::size_t>(playerNum)] = PickupType::None;
}

void PlayerInventory::Reset() {
    g_inventory.get() = Inventory{};
}
