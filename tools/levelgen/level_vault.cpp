// The vault: a low roofed hall over a deep pit. A climber hangs from the ceiling over
// the pit's near side; the ceiling runs on unbroken over the pit and the far
// ledge, so the climber crawls along it to whoever stands on either ledge and
// drops onto him. The heroes come down into the pit and up its ladder (the
// aliens take no ladders); the checkpoint and the enemy general wait on the
// far ledge.

#include "level_drawing.hpp"

namespace levelgen {

namespace {
// Placed aliens' variations: the climber.
constexpr int kClimber = 5;
}  // namespace

LevelDrawing TheVault() {
    LevelDrawing level{"36_the_vault.bytes",
                       "The vault",
                       LevelTheme::Jungle,
                       {
                           // clang-format off
                           "............................................",
                           "............................................",
                           "............................................",
                           "############################################",
                           "#..........................................#",
                           "#..........................................#",
                           "#.XX.....................H..........P...E..#",
                           "############.............H##################",
                           "############.............H##################",
                           "############.............H##################",
                           "############.............H##################",
                           "############.............H##################",
                           "############.............H##################",
                           "############################################",
                           "############################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
                           // clang-format on
                       }};
    // The climber under the ceiling over the pit's near side.
    level.extras = {
        {14, 11, DoodadType::Alien, kClimber},
    };
    return level;
}

}  // namespace levelgen
