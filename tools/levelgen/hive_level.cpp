// The hive: a long cave under the rock where the aliens live. Climbers and
// face-huggers cling to the cave's low ceilings and drop on whoever passes
// under them; rocks hang from the ceiling into the cave, their walls for the
// climbers; xenomorphs prowl the floor. Just past the start a tuft of alien
// fronds grows on the floor: a hero who brushes through it makes it curl shut
// (the first two tufts together, as soon as he touches the first of them), and
// the two melters asleep under the first low ceiling wake and roll at him,
// while the pod on the back wall beside the last tuft stirs and calls.
// At the far end, the checkpoint and the enemy general.

#include "level_drawing.hpp"

namespace levelgen {

namespace {
// Placed aliens' variations: the face-hugger, the xenomorph, the melter, the
// climber.
constexpr int kHugger = 0, kXenomorph = 1, kMelter = 3, kClimber = 5;
// The fronds' variations: one tuft, two linked tufts side by side.
constexpr int kFronds = 0, kFrondsPair = 1;
}  // namespace

LevelDrawing TheHive() {
    LevelDrawing level{"13_the_hive.bytes",
                       "The hive",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "....................................................",
                           "####################################################",
                           "####################################################",
                           "####################################################",
                           "#......#####........#######......######.....####...#",
                           "#.......................###.................#......#",
                           "#.......................###.................#......#",
                           "#..................................................#",
                           "#.XX.....................................P....E....#",
                           "####################################################",
                           "####################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    // Two huggers hang under the first low ceiling, a climber under the
    // second by the rock that hangs into the cave, two huggers under the
    // third and a climber under the last, beside the rock's wall; xenomorphs
    // prowl the floor between.
    level.extras = {
        {8, 6, DoodadType::Alien, kHugger},     {10, 6, DoodadType::Alien, kHugger},
        {16, 3, DoodadType::Alien, kXenomorph}, {21, 6, DoodadType::Alien, kClimber},
        {30, 3, DoodadType::Alien, kXenomorph}, {34, 6, DoodadType::Alien, kHugger},
        {37, 6, DoodadType::Alien, kHugger},    {45, 6, DoodadType::Alien, kClimber},
    };
    // The fronds on the floor, a pair that curls together and then a tuft of
    // its own, and the melters their wave reaches: the first within four
    // columns of the last frond, the second woken by the first.
    level.extras.push_back({4, 3, DoodadType::AlienFronds, kFrondsPair});  // and column 5
    level.extras.push_back({6, 3, DoodadType::AlienFronds, kFronds});
    level.extras.push_back({7, 3, DoodadType::AlienBackgroundDecoration, 0});
    for (int c : {9, 11}) level.extras.push_back({c, 3, DoodadType::Alien, kMelter});
    return level;
}

}  // namespace levelgen
