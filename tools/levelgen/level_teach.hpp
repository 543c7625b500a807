// The campaign's first levels: each shows a new player one thing at a time,
// with few soldiers, each in sight before he can shoot (level_teach.cpp).
#pragma once

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TeachRunAndJump();  // running, jumping and climbing
LevelDrawing TeachShooting();    // soldiers to shoot
LevelDrawing TeachBlowingUp();   // earth to shoot through, a barrel, crates
LevelDrawing TeachPrisoners();   // cages to shoot open
LevelDrawing TeachTheWayHome();  // checkpoints, the general and the helicopter

}  // namespace levelgen
