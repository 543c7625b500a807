// The lair: a long alien cave of traps. A mouth waits in the floor just past
// the start; webs and slime drips hang in the corners of the low ceilings and
// a tendril sways from one; a wind sack sucks at the air of the stretch to
// its right; an earthquake pod under a loose ceiling brings it down on whoever
// wakes it; past the middle unseen nests let face huggers and wall climbers
// out at the heroes from just beyond the view, and the checkpoint and the
// enemy general wait at the far end.

#include "level_drawing.hpp"

namespace levelgen {

namespace {
// The alien traps' variations: the mouth, the wind sack, the earthquake pod.
constexpr int kMouth = 0, kWindSack = 1, kQuake = 2;
// The decorations': the slime drip, the turned web, the framed web, the tendril.
constexpr int kSlime = 0, kWeb = 1, kFramedWeb = 2, kTendril = 3;
// The nests': face huggers, wall climbers.
constexpr int kHuggers = 0, kClimbers = 2;
}  // namespace

LevelDrawing TheLair() {
    LevelDrawing level{"24_the_lair.bytes",
                       "The lair",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "................................................................",
                           "################################################################",
                           "################################################################",
                           "#....######........#####..###......##########.......#######....#",
                           "#..........................#...................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#.XX...................................................P....E..#",
                           "################################################################",
                           "################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    level.extras = {
        // The mouth in the floor, a few steps from the start.
        {9, 3, DoodadType::TrapAlien, kMouth},
        // Webs in the pockets of the first low ceiling: turned into the corner
        // by its left end, framed by its right; slime in the floor's corner at
        // the start and a drip under the ceiling.
        {4, 8, DoodadType::AlienTerrainDecoration, kWeb},
        {11, 8, DoodadType::AlienTerrainDecoration, kFramedWeb},
        {1, 3, DoodadType::AlienTerrainDecoration, kSlime},
        {7, 7, DoodadType::AlienTerrainDecoration, kSlime},
        {14, 8, DoodadType::AlienTerrainDecoration, kFramedWeb},
        {16, 8, DoodadType::AlienTerrainDecoration, kTendril},
        // The wind sack on the floor, sucking at the stretch to its right.
        {17, 3, DoodadType::TrapAlien, kWindSack},
        {22, 7, DoodadType::AlienTerrainDecoration, kSlime},
        {27, 6, DoodadType::AlienTerrainDecoration, kSlime},
        // The earthquake pod on the floor under the long ceiling.
        {39, 3, DoodadType::TrapAlien, kQuake},
        {34, 8, DoodadType::AlienTerrainDecoration, kWeb},
        {45, 8, DoodadType::AlienTerrainDecoration, kSlime},
        // The nests beyond: huggers on the floor, climbers under the ceiling.
        {50, 3, DoodadType::AlienSpawner, kHuggers},
        {58, 7, DoodadType::AlienSpawner, kClimbers},
        {62, 8, DoodadType::AlienTerrainDecoration, kWeb},
    };
    return level;
}

}  // namespace levelgen
