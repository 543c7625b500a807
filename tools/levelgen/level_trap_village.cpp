// The trap village: a jungle village stretch between two huts whose thatch
// roofs drip, crossed over three pits on three kinds of bridge (a plank bridge,
// a bridge of alien growth with slime hanging under it, and a wooden bridge on
// girders), and set with the village's traps on the way: ground spikes, a
// mine field behind its sign, a spring spike, a spike mounted on the floor, a
// barb shooter grown in front of the sandbags, and up on the second hut's roof
// a crushing wall whose lane runs back along the roof to a pile of earth, where
// it squeezes the soldier keeping watch there.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheTrapVillage() {
    LevelDrawing level{"39_the_trap_village.bytes",
                       "The trap village",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
            "................................................................................................",
            "................................................................................................",
            "................................................................................................",
            ".............................................................................M..................",
            "........rrrrrrr.............................................................rrrrrrrr............",
            "........hwwwwwh.............................................................hwwwwwwh............",
            "........hwwwwwh.............................................................hwwwwwwh............",
            "..XX....hwwwwwh.........................................qqM.................hwwwwwwh......P..E..",
            "#########################======#####======####========##########################################",
            "#########################......#####......####........##########################################",
            "#########################......#####......####........##########################################",
            "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    level.extras = {
        // A brazier by the first hut and a fire bin by the second.
        {6, 4, DoodadType::OutdoorDoodad, 1},
        {86, 4, DoodadType::OutdoorDoodad, 2},
        // Drips from the two huts' roofs.
        {11, 4, DoodadType::Effects, 5},
        {80, 4, DoodadType::Effects, 5},
        // Ground spikes before the first pit.
        {21, 4, DoodadType::Trap, 0},
        // The mine field past the sandbags, behind its sign.
        {63, 4, DoodadType::Trap, 1},
        // A spring spike in its sheath, and a spike mounted on the floor.
        {68, 4, DoodadType::Trap, 8},
        {72, 4, DoodadType::Trap, 3},
        // The crushing wall up on the second hut's roof.
        {82, 8, DoodadType::Trap, 6},
        // Long grass by the start and between the huts.
        {4, 4, DoodadType::TreeBushes, 2},
        {16, 4, DoodadType::TreeBushes, 2},
        {44, 4, DoodadType::TreeBushes, 2},
    };
    level.triggers = [](MapData& record) {
        // The second pit's bridge is of alien growth, the third's a wooden
        // bridge whose lower row are girders under the deck.
        for (int c = 36; c <= 41; ++c) (*record.foregroundBlocks)(c, 3) = TerrainType::AlienBridge;
        for (int c = 46; c <= 53; ++c)
            for (int r : {2, 3}) (*record.foregroundBlocks)(c, r) = TerrainType::Bridge2;
        // The pile of earth the crushing wall squeezes against.
        (*record.foregroundBlocks)(76, 8) = TerrainType::Earth;
        (*record.foregroundBlocks)(76, 9) = TerrainType::Earth;
        // An alien barb shooter grown in front of the sandbags, open to the
        // left: a shot at the soldier behind them that strikes it sends a barb
        // back along the way at the hero who fired.
        (*record.foregroundBlocks)(56, 4) = TerrainType::AlienBarbShooter;
    };
    return level;
}

}  // namespace levelgen
