#pragma once
// The kind of pieces an object drops when it breaks.

enum class DoodadGibsType : int {
    None = 0,
    TreeBush = 1,
    Filecabinet = 2,
    Metal = 3,
    Wood = 4,
    SmallMolotov = 5,
    AlienCarapace = 6,
    Meat = 7,
    Demon = 8,
    MeatAndBone = 9,
    HellBush = 10,
};
