// The nest: a long cave where the heavy aliens sleep. A brute waits past a
// low steel block that its charge smashes into; under the middle ceiling
// melters hang over another brute, a cluster that wakes together when one of
// them sees a hero; two melters roll on the floor beyond, and a last brute
// guards the way to the checkpoint and the enemy general.

#include "level_drawing.hpp"

namespace levelgen {

namespace {
// Placed aliens' variations: the brute and the melter.
constexpr int kBrute = 2, kMelter = 3;
}  // namespace

LevelDrawing TheNest() {
    LevelDrawing level{"20_the_nest.bytes",
                       "The nest",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "................................................................",
                           "################################################################",
                           "################################################################",
                           "################################################################",
                           "#.....######..........############................########.....#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#.XX..........T...........................................P..E.#",
                           "################################################################",
                           "################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    level.extras = {
        {20, 3, DoodadType::Alien, kBrute},
        // The sleeping cluster: three melters under the ceiling, a brute below.
        {24, 6, DoodadType::Alien, kMelter},
        {28, 6, DoodadType::Alien, kMelter},
        {32, 6, DoodadType::Alien, kMelter},
        {30, 3, DoodadType::Alien, kBrute},
        {40, 3, DoodadType::Alien, kMelter},
        {44, 3, DoodadType::Alien, kMelter},
        {54, 3, DoodadType::Alien, kBrute},
    };
    return level;
}

}  // namespace levelgen
