#pragma once
// The walking figure every human sheet is drawn with (unit_sheets.cpp), shared
// with the heroes' own sheets (hero_sheets.cpp): a look, a pose and the cell
// layout of 32 by 32 cells.

#include "hero_kit.hpp"
#include "painter.hpp"

namespace artgen {

enum class Arms { Gun, Up, OneUp, Forward, Salute, Wave, Point, Flex, Shhh, Down };

struct Look {
    Color32 shirt, shade, pants, head;
    bool helmet;
    // A riot shield in place of the gun; no head (a stump) for a beheaded body.
    bool shield = false, headless = false;
    // A hero's own headwear, weapon and trouser shade; none for everyone else.
    const HeroKit* kit = nullptr;
};

// A standing or moving figure. `bob` lowers the body (a crouch), the feet are
// x offsets from the hip with their lift, `lean` shifts the head forward.
struct Pose {
    int bob = 0, front = 1, back = -1, frontLift = 0, backLift = 0, lean = 0;
    Arms arms = Arms::Gun;
    int armFrame = 0;
};

// The figure in the lower middle 16 by 16 pixels of a 32-pixel cell.
void DrawFigure(Cell cell, const Pose& pose, const Look& look);
// Rolled into a ball, turned by `frame` eighths.
void DrawBall(Cell cell, int frame, const Look& look);
// Every cell the walking units share (unit_sheets.cpp's layout).
void DrawHumanSheet(Sheet& s, const Look& look);

}  // namespace artgen
