#pragma once
// A save slot's campaign counts its dead in the slot: each entry of a level's
// death list adds one to its kind's counter (a hero's to the heroes' list), and
// a tank or truck one to the vehicles' at the kill. A missing counter is
// appended first. Outside a slot's campaign nothing is counted.

#include <vector>

#include "enemies/mook_type.hpp"

struct DeathObject;

namespace campaign_tally {

// The scene a won slot's campaign ends in.
inline constexpr const char* kTrophyRoomScene = "TrophyRoom";

// The enemy kinds the trophy room tallies that no enemy of the game reports
// yet, by numbers no kind has had; their rows stay hidden until one does.
inline constexpr MookType BigGuy = static_cast<MookType>(2);
inline constexpr MookType General = static_cast<MookType>(4);
inline constexpr MookType Alien = static_cast<MookType>(10);
inline constexpr MookType FaceHugger = static_cast<MookType>(11);
inline constexpr MookType UndeadTrooper = static_cast<MookType>(15);
inline constexpr MookType Warlock = static_cast<MookType>(16);
inline constexpr MookType UndeadSuicide = static_cast<MookType>(17);
inline constexpr MookType Villager = static_cast<MookType>(20);

void CountDeaths(const std::vector<DeathObject>& deaths);
void CountVehicle();

}  // namespace campaign_tally
