// A player's flex power: one slot per player number in the player inventory.

#include "players/player.hpp"
#include "players/player_inventory.hpp"

namespace {
// Keeps a negative number from turning into a huge index when it is cast to std::size_t below.
bool InRange(int p) {
    return p >= 0 && p < PlayerInventory::kPlayers;
}
}  // namespace

void Player::AddFlexPower(PickupType pickup, bool forced) {
    if (!InRange(playerNum) || !IsFlexPower(pickup)) return;
    PickupType& slot = PlayerInventory::flexPowers()[static_cast<std::size_t>(playerNum)];
    // Without forced, a power already held stays and the new one is dropped; an empty slot takes
    // either.
    if (forced || slot == PickupType::None) slot = pickup;
}

PickupType Player::GetFlexPower() const {
    return InRange(playerNum) ? PlayerInventory::flexPowers()[static_cast<std::size_t>(playerNum)]
                              : PickupType::None;
}

bool Player::HasFlexPower() const {
    return GetFlexPower() != PickupType::None;
}

// Asking for None gives false, although an empty slot would compare equal to it.
bool Player::HasFlexPower(PickupType type) const {
    return type != PickupType::None && GetFlexPower() == type;
}
