// The clone vats: a long cave whose ceiling is hung with pods of cloned
// soldiers. Each drops when a hero comes under it, smashes through the earth
// floor to the rock and throws its eight soldiers out of the pit it made, right
// and left by turns. The checkpoint and the enemy general wait at the far end.

#include "level_drawing.hpp"

namespace levelgen {

namespace {
// The vehicles' variation that is the clone pod.
constexpr int kClonePod = 6;
}  // namespace

LevelDrawing TheCloneVats() {
    LevelDrawing level{"27_the_clone_vats.bytes",
                       "The clone vats",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "................................................................",
                           "################################################################",
                           "################################################################",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#..............................................................#",
                           "#.XX...................................................P....E..#",
                           "################################################################",
                           "################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    // The pods hang with their roofs against the ceiling (row 9), their
    // bottoms two blocks over the floor.
    level.extras = {
        {14, 5, DoodadType::Vehicle, kClonePod},
        {30, 5, DoodadType::Vehicle, kClonePod},
        {46, 5, DoodadType::Vehicle, kClonePod},
    };
    return level;
}

}  // namespace levelgen
