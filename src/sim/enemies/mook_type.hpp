#pragma once
// The enemy kinds, by the number each one has in the game's records: a unit
// tells its kind to the level's death list (the death reports every peer
// receives carry it) and the campaign counts its enemies' deaths by kind in the
// saved progress. A kind's number is never changed nor given to another kind;
// a new kind takes a number no kind has had.
//
// Enemies of the kinds a theme's soldiers are built on without a kind of their
// own (the ninja, the shield soldier, the big guys, the bazooka and jet pack
// soldiers, the general) keep the rifle soldier's. The numbers 0 to 22 are the
// enemies' (the tally draws 0 to 21 but 3 as soldiers); those between the
// named ones belong to kinds the game does not have yet.

#include <cstdint>

enum class MookType : std::int32_t {
    None = -1,  // not an enemy: a hero, or a unit of no kind
    Trooper = 0,
    Suicide = 1,
    Dog = 5,
    Grenadier = 9,
    Melter = 14,
    HellBoomer = 18,
    HellDog = 19,
    ArmouredGuy = 21,  // the rotor cannot hurt it, and it brings a helicopter down
    Vehicle = 22,
};
