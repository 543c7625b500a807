// The animated sheets of heroes, soldiers (the rifle, suicide and jet pack
// soldiers) and dogs (the mega dog in 48-pixel cells). Every moving unit picks its
// cell by state and frame from one layout of 32 by 32 cells (33 columns, 16
// rows): row 1 idle, ducking, deaths, wall drags, specials and high fives; row 2
// running, ducking runs and rolls; row 3 jumps and wall climbs; row 4 dashes and
// hanging; row 5 pushing and throws; row 6 ladders; row 7 ladder transitions and
// chimney flips; row 8 air dashes; rows 9 to 16 gestures (32 pixels wide each).
// The figure stands in the lower middle 16 by 16 pixels of its cell, facing
// right; the rest of the cell is free for arms, rolls and falls. Cells that no
// pose claims show the idle pose, so no state ever draws an empty cell.
#include <cmath>

#include "art.hpp"
#include "enemies/soldier_gib_strips.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {

constexpr int kColumns = 33, kRows = 16, kCell = 32;
constexpr Color32 kSkin = Hex(0xf0c090);
constexpr Color32 kSkinShade = Hex(0xc89060);
constexpr Color32 kBoots = Hex(0x2a2018);
constexpr Color32 kGun = Hex(0x303038);
constexpr Color32 kOutline = Hex(0x141418);

// Draws in cell coordinates with the figure's 16 by 16 box at (8, 16).
struct Pen {
    Cell c;
    int ox = 8, oy = 16;
    void Dot(int x, int y, Color32 col) { c.Dot(ox + x, oy + y, col); }
    void Fill(int x, int y, int w, int h, Color32 col) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) Dot(xx, yy, col);
    }
    void Line(int x0, int y0, int x1, int y1, Color32 col) {
        c.Line(ox + x0, oy + y0, ox + x1, oy + y1, col);
    }
};

void Head(Pen& p, int hx, int hy, const Look& l) {
    if (l.headless) {
        p.Fill(hx + 1, hy + 3, 3, 2, Hex(0xa01010));
        return;
    }
    p.Fill(hx, hy, 5, 5, kSkin);
    p.Fill(hx, hy + 4, 5, 1, kSkinShade);
    p.Dot(hx + 3, hy + 2, kOutline);
    if (l.kit) {
        HeroHeadwear(p.c, p.ox + hx, p.oy + hy, *l.kit);
    } else if (l.helmet) {
        p.Fill(hx - 1, hy - 1, 7, 3, l.head);
        p.Fill(hx - 1, hy + 1, 8, 1, l.shade);
    } else {
        p.Fill(hx, hy, 5, 2, l.head);
        p.Dot(hx - 1, hy + 1, l.head);
        p.Dot(hx - 2, hy + 2, l.head);
    }
}

void Figure(Cell cell, const Pose& pose, const Look& l) {
    Pen p{cell};
    const int b = pose.bob;
    Head(p, 6 + pose.lean, 1 + b, l);
    p.Fill(6, 6 + b, 5, 5 - (b > 2 ? 1 : 0), l.shirt);
    p.Fill(6, 10 + b - (b > 2 ? 1 : 0), 5, 1, l.shade);
    const int sy = 7 + b;  // shoulder height
    switch (pose.arms) {
        case Arms::Gun:
            if (l.kit) {
                HeroWeapon(p.c, p.ox + 9, p.oy + sy, *l.kit);
                break;
            }
            if (l.shield) {
                p.Fill(9, sy + 1, 3, 1, kSkin);
                p.Fill(12, sy - 5, 3, 11, Hex(0x8090a0));
                p.Fill(12, sy - 5, 1, 11, Hex(0x505a68));
                p.Fill(13, sy - 3, 1, 2, Hex(0xc0d0e0));
                break;
            }
            p.Fill(9, sy + 1, 3, 1, kSkin);
            p.Fill(10, sy, 6, 2, kGun);
            p.Dot(15, sy, Hex(0x606068));
            break;
        case Arms::Up:
            p.Fill(6, sy - 9, 1, 9, kSkin);
            p.Fill(10, sy - 9, 1, 9, kSkin);
            break;
        case Arms::OneUp: {
            const bool left = pose.armFrame % 2 == 0;
            p.Fill(left ? 6 : 10, sy - 9, 1, 9, kSkin);
            p.Fill(left ? 10 : 6, sy - 5, 1, 5, kSkin);
            break;
        }
        case Arms::Forward:
            p.Fill(10, sy - 1 - pose.armFrame, 6, 1, kSkin);
            p.Dot(16, sy - 2 - pose.armFrame, kSkin);
            break;
        case Arms::Salute:
            p.Line(10, sy, 11, sy - 5, kSkin);
            p.Fill(10, sy - 6, 2, 1, kSkin);
            break;
        case Arms::Wave: {
            const int s = pose.armFrame % 4 - 1;  // -1, 0, 1, 2
            p.Line(10, sy, 12 + s, sy - 8, kSkin);
            p.Fill(11 + s, sy - 10, 3, 2, kSkin);
            break;
        }
        case Arms::Point:
            p.Fill(10, sy, 7 + pose.armFrame % 2, 1, kSkin);
            break;
        case Arms::Flex: {
            const int up = pose.armFrame % 3;
            p.Fill(3, sy - up, 3, 1, kSkin);
            p.Fill(2, sy - 4 - up, 2, 4, kSkin);
            p.Fill(11, sy - up, 3, 1, kSkin);
            p.Fill(13, sy - 4 - up, 2, 4, kSkin);
            p.Fill(1, sy - 6 - up, 3, 2, kSkinShade);
            p.Fill(13, sy - 6 - up, 3, 2, kSkinShade);
            break;
        }
        case Arms::Shhh:
            p.Line(10, sy + 1, 10, sy - 3, kSkin);
            p.Fill(10, sy - 5, 1, 2, kSkin);
            break;
        case Arms::Down:
            p.Fill(10, sy, 1, 4, kSkin);
            break;
    }
    auto leg = [&](int footX, int lift, Color32 col) {
        const int hipX = 8, top = 11 + b, footY = 15 - lift;
        for (int y = top; y <= footY; ++y) {
            const int x = hipX + (footX * (y - top)) / std::max(1, footY - top);
            p.Fill(x - 1, y, 2, 1, col);
        }
        p.Fill(hipX + footX - 1, footY, 3, 1, kBoots);
    };
    leg(pose.back, pose.backLift, l.kit ? l.kit->pantsShade : l.shade);
    leg(pose.front, pose.frontLift, l.pants);
}

// Dead on the ground, or falling back with the arms thrown up.
void Lying(Cell cell, const Look& l, bool falling) {
    Pen p{cell};
    if (falling) {
        Head(p, 2, 3, l);
        p.Line(6, 7, 12, 11, l.shirt);
        p.Line(6, 8, 12, 12, l.shirt);
        p.Line(12, 11, 16, 6, l.pants);
        p.Line(12, 12, 17, 8, l.pants);
        p.Line(4, 8, 0, 3, kSkin);
        return;
    }
    Head(p, -2, 11, l);
    p.Fill(3, 12, 7, 3, l.shirt);
    p.Fill(10, 13, 6, 2, l.pants);
    p.Fill(16, 13, 2, 2, kBoots);
    p.Fill(4, 10, 3, 1, Hex(0xa01010));  // blood
}

// Rolled into a ball, turned by `frame` eighths.
void Ball(Cell cell, int frame, const Look& l) {
    Pen p{cell};
    p.c.Disc(16.0f, 24.0f, 6.0f, l.shirt);
    static const int dx[8] = {0, 3, 4, 3, 0, -3, -4, -3}, dy[8] = {-4, -3, 0, 3, 4, 3, 0, -3};
    const int f = frame % 8;
    p.c.Disc(16.0f + dx[f], 24.0f + dy[f], 2.5f, kSkin);
    p.c.Disc(16.0f - dx[f], 24.0f - dy[f], 2.0f, kBoots);
}

// Flat against a wall at the right, hands up on it, the knife in the upper one.
void Clinging(Cell cell, int frame, const Look& l, bool knife) {
    Pose pose;
    pose.front = 2;
    pose.back = 1;
    pose.frontLift = 3 + frame % 3;
    pose.arms = Arms::OneUp;
    pose.armFrame = frame;
    Figure(cell, pose, l);
    if (knife) Pen{cell}.Fill(frame % 2 == 0 ? 6 : 10, -4, 1, 3, Hex(0xd0d0d8));
}

// Stride f of the eight of a run.
Pose RunPose(int f) {
    static const int strideF[8] = {3, 2, 0, -2, -3, -2, 0, 2};
    Pose run;
    run.front = strideF[f % 8];
    run.back = -strideF[f % 8];
    run.frontLift = f % 4 == 2 ? 2 : 0;
    run.backLift = f % 4 == 0 ? 2 : 0;
    run.bob = f % 2;
    return run;
}

void HumanSheet(Sheet& s, const Look& l) {
    for (int k = 1; k <= kRows; ++k)
        for (int c = 0; c < kColumns; ++c) Figure(s.At(c, k - 1), Pose{}, l);
    auto at = [&](int c, int k) { return s.At(c, k - 1); };
    // Running: eight strides; dashing leans forward with longer strides.
    const int strideF[8] = {3, 2, 0, -2, -3, -2, 0, 2};
    for (int f = 0; f < 8; ++f) {
        const Pose run = RunPose(f);
        Figure(at(f, 2), run, l);
        Pose dash = run;
        dash.front = strideF[f] * 3 / 2;
        dash.back = -dash.front;
        dash.lean = 2;
        Figure(at(f, 4), dash, l);
        Pen{at(f, 4)}.Fill(-6, 8 + f % 3, 4, 1, Hex(0xffffff, 160));  // speed streak
        // Ducking runs.
        Pose duck = run;
        duck.bob = 4;
        duck.front = strideF[f] / 2;
        duck.back = -duck.front;
        Figure(at(8 + f, 2), duck, l);
        // Pushing: leaning into the block with both hands forward.
        Pose push = run;
        push.lean = 2;
        push.arms = Arms::Forward;
        Figure(at(f, 5), push, l);
        // Ladder climbing, hand over hand.
        Pose climb;
        climb.arms = Arms::OneUp;
        climb.armFrame = f / 2;
        climb.frontLift = (f / 2) % 2 == 0 ? 4 : 0;
        climb.backLift = (f / 2) % 2 == 0 ? 0 : 4;
        climb.front = 1;
        climb.back = -1;
        Figure(at(f, 6), climb, l);
    }
    // Standing and ducking still.
    Pose duck;
    duck.bob = 4;
    Figure(at(6, 1), duck, l);
    Figure(at(8, 1), Pose{4, 2, -2, 2, 2, 0, Arms::Gun, 0}, l);
    Figure(at(9, 1), Pose{4, 1, -1, 0, 0, 0, Arms::Gun, 0}, l);
    Lying(at(4, 1), l, true);
    Lying(at(5, 1), l, false);
    // Jumps: rising with the knees up, the top and falling with the legs apart.
    for (int m = 0; m < 3; ++m) {
        Figure(at(m, 3), Pose{-1, 3, -2, 3, 1, 1, Arms::Gun, 0}, l);
        Figure(at(6 + m, 3), Pose{-1, 1, -1, 3, 2, 0, Arms::Gun, 0}, l);
        Figure(at(3 + m, 3), Pose{0, 3, -3, 1, 0, 1, Arms::Up, 0}, l);
        Figure(at(9 + m, 3), Pose{0, 2, -2, 0, 1, 0, Arms::Up, 0}, l);
        // Ladder slides and the still hold.
        Figure(at(8 + m, 6), Pose{0, 1, -1, 0, 0, 0, Arms::Up, 0}, l);
        Figure(at(11 + m, 6), Pose{0, 1, -1, 2, 0, 0, Arms::OneUp, m}, l);
        // Air dashes: sideways, down and up.
        Figure(at(m, 8), Pose{0, -3, -5, 2, 2, 3, Arms::Forward, 0}, l);
        Figure(at(13 + m, 8), Pose{2, -2, -4, 1, 1, -1, Arms::Gun, 0}, l);
        Figure(at(3 + m, 8), Pose{-2, 0, 0, 0, 0, 0, Arms::Up, 0}, l);
        Figure(at(10 + m, 8), Pose{0, 0, 0, 3, 3, 0, Arms::Up, 0}, l);
    }
    // Wall drags, anticipation and knife climbs along row 3 (and the old ones in row 1).
    for (int c = 12; c <= 31; ++c) Clinging(at(c, 3), c, l, true);
    for (int c = 10; c <= 16; ++c) Clinging(at(c, 1), c, l, false);
    // Hanging hand over hand, and hanging still by one arm.
    for (int c = 11; c <= 28; ++c)
        Figure(at(c, 4), Pose{0, 1, -1, 0, 0, 0, c <= 22 ? Arms::OneUp : Arms::Up, c}, l);
    // Rolls.
    for (int c = 16; c <= 23; ++c) Ball(at(c, 1), c, l);
    for (int c = 19; c <= 32; ++c) Ball(at(c, 2), c, l);
    // Chimney flips and ladder transitions.
    for (int c = 11; c <= 22; ++c) Ball(at(c, 7), c, l);
    for (int c = 0; c <= 5; ++c) Figure(at(c, 7), Pose{0, 1, -1, c % 2 * 2, 0, 0, Arms::Up, 0}, l);
    // High fives, specials and throws: the arm comes forward and up.
    for (int c = 16; c <= 22; ++c)
        Figure(at(c, 1), Pose{0, 2, -1, 0, 0, 1, Arms::Forward, c % 4}, l);
    for (int c = 17; c <= 24; ++c)
        Figure(at(c, 5), Pose{0, 2, -2, 0, 0, 1, Arms::Forward, (c - 17) % 5}, l);
    for (int c = 15; c <= 18; ++c)
        Figure(at(c, 1), Pose{c % 2, strideF[c % 8], -strideF[c % 8], 1, 0, 0, Arms::Up, 0}, l);
    // Gestures, 32 pixels a frame whatever the cell size.
    for (int f = 0; f < 5; ++f) Figure(at(f, 9), Pose{0, 1, -1, 0, 0, 0, Arms::Salute, f}, l);
    for (int f = 0; f < 11; ++f) Figure(at(f, 10), Pose{0, 1, -1, 0, 0, 0, Arms::Wave, f}, l);
    for (int f = 0; f < 6; ++f) Figure(at(f, 11), Pose{0, 1, -1, 0, 0, 0, Arms::Point, f}, l);
    for (int f = 0; f < 24; ++f) Figure(at(f, 12), Pose{0, 2, -2, 0, 0, 0, Arms::Flex, f}, l);
    for (int f = 0; f < 6; ++f)
        Figure(at(f, 13), Pose{f % 2, 2, -2, 0, 0, f % 2, Arms::Down, f}, l);
    for (int f = 0; f < 12; ++f)
        Figure(at(f, 14), Pose{std::min(f, 5), 3, -2, 0, 0, 0, Arms::Salute, f}, l);
    for (int f = 0; f < 13; ++f) Figure(at(f, 16), Pose{0, 1, -1, 0, 0, 0, Arms::Shhh, f}, l);
    s.Name("idle", 0, 0);
}

// The enemy soldier's own rows (row numbers as the soldier's frames name them,
// counted from 1): panic runs with the arms up (row 1, from column 21), tumbles
// (row 2) and somersaults out of hiding (row 3) as balls, electrified, face-down
// and getting-up cells (row 4), the back tumble (row 6), the reveal from the
// grass (row 7), bodies flying backwards (row 9) and forwards (row 12) by angle
// from straight up (column 0) to straight down (column 12), quiet kills (rows 9
// and 10 from column 15), choking on gas (row 11) and frozen poses (row 13).
void Flying(Cell cell, int column, const Look& l, bool backwards) {
    // The body's line from straight up (column 0) to straight down (column 12),
    // the head leading forwards or trailing backwards.
    const float a = 3.1415927f * (0.5f - static_cast<float>(column) / 12.0f);
    const float dx = std::cos(a), dy = -std::sin(a);
    const float cx = 16.0f, cy = 22.0f;
    const float hx = cx + (backwards ? -6.0f : 6.0f) * dx,
                hy = cy + (backwards ? -6.0f : 6.0f) * dy;
    const float fx = cx - (backwards ? -7.0f : 7.0f) * dx,
                fy = cy - (backwards ? -7.0f : 7.0f) * dy;
    cell.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(fx),
              static_cast<int>(fy), l.pants);
    cell.Line(static_cast<int>(cx) + 1, static_cast<int>(cy), static_cast<int>(fx) + 1,
              static_cast<int>(fy), l.pants);
    cell.Disc(fx, fy, 1.5f, kBoots);
    cell.Disc(cx, cy, 3.0f, l.shirt);
    cell.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(hx - 3.0f * dy),
              static_cast<int>(hy + 3.0f * dx), kSkin);
    cell.Disc(hx, hy, 2.5f, kSkin);
    cell.Disc(hx - 0.8f * dx, hy - 0.8f * dy, 1.6f, l.head);
}

void SoldierRows(Sheet& s, const Look& l) {
    auto at = [&](int c, int k) { return s.At(c, k - 1); };
    // The cells these rows claim start empty.
    struct Span {
        int row, from, to;
    } spans[] = {{1, 21, 28},  {2, 21, 30}, {3, 21, 30}, {4, 6, 7},   {4, 15, 31},
                 {6, 9, 18},   {7, 5, 19},  {9, 0, 12},  {9, 15, 30}, {10, 15, 30},
                 {11, 15, 23}, {12, 0, 12}, {13, 15, 23}};
    for (const Span& sp : spans)
        for (int c = sp.from; c <= sp.to; ++c) at(c, sp.row).Fill(0, 0, kCell, kCell, Hex(0, 0));
    for (int f = 0; f < 8; ++f) {
        Pose run = RunPose(f);
        run.arms = Arms::Up;
        Figure(at(21 + f, 1), run, l);
    }
    for (int f = 0; f < 10; ++f) {
        Ball(at(21 + f, 2), f, l);
        Ball(at(21 + f, 3), f, l);
        Ball(at(9 + f, 6), f, l);
    }
    // Electrified: the figure lit by sparks; dead electrified, lying lit.
    for (int f = 0; f < 2; ++f) {
        Figure(at(6 + f, 4), Pose{0, 2, -2, f, 1 - f, 0, Arms::Up, 0}, l);
        Pen{at(6 + f, 4)}.Line(2, 2 + f * 3, 14, 12 - f * 3, Hex(0xf0f060));
        Lying(at(15 + f, 4), l, true);
        Lying(at(17 + f, 4), l, false);
        Pen{at(15 + f, 4)}.Line(0, 4 + f * 2, 16, 10 - f * 2, Hex(0xf0f060));
        Pen{at(17 + f, 4)}.Line(0, 10 + f, 16, 14 - f, Hex(0xf0f060));
    }
    // Face down, then pushing up and standing again.
    for (int f = 0; f < 6; ++f) {
        Pen p{at(20 + f, 4)};
        p.Fill(-1, 12, 5, 4, l.head);
        p.Fill(3, 12, 7, 3, l.shirt);
        p.Fill(10, 13, 6, 2, l.pants);
        p.Fill(16, 13, 2, 2, kBoots);
    }
    for (int f = 0; f < 7; ++f)
        Figure(at(25 + f, 4), Pose{std::max(0, 5 - f), 2, -2, 0, 0, 0, Arms::Down, 0}, l);
    // The reveal: crouched in the grass, then standing up out of it.
    const Color32 grass = Hex(kGrassGreen), grassDark = Hex(0x2e7a22);
    for (int f = 0; f < 15; ++f) {
        Figure(at(5 + f, 7), Pose{std::max(0, 5 - f / 2), 1, -1, 0, 0, 0, Arms::Gun, 0}, l);
        Pen p{at(5 + f, 7)};
        for (int gx = -2; gx < 18; gx += 2)
            p.Line(gx, 16, gx + 1, 16 - 7 + std::min(f, 6), gx % 4 == 0 ? grass : grassDark);
    }
    for (int c = 0; c <= 12; ++c) {
        Flying(at(c, 9), c, l, true);
        Flying(at(c, 12), c, l, false);
    }
    // Killed quietly: the body sags and falls, the blood spurts.
    for (int f = 0; f < 16; ++f) {
        for (int k : {9, 10}) {
            if (f < 6)
                Figure(at(15 + f, k), Pose{f, 1, -1, 0, 0, f / 2, Arms::Down, 0}, l);
            else
                Lying(at(15 + f, k), l, f < 9);
            if (f >= 3 && f <= 6) Pen{at(15 + f, k)}.Fill(11, 4, 3, 2, Hex(0xa01010));
        }
    }
    // Choking: the hands at the throat in a green cloud.
    for (int f = 0; f < 9; ++f) {
        Figure(at(15 + f, 11), Pose{f % 3, 1, -1, 0, 0, f % 2, Arms::Shhh, f}, l);
        Pen{at(15 + f, 11)}.c.Disc(8.0f + static_cast<float>(f % 3) * 5.0f, 14.0f, 3.0f,
                                   Hex(0x80c040, 140));
    }
    // Frozen: three poses of three frames, cold blue.
    const Look ice{Hex(0xa0d0f0), Hex(0x80b0e0), Hex(0x90c0e8), Hex(0xc0e8ff), l.helmet};
    for (int pose = 0; pose < 3; ++pose)
        for (int f = 0; f < 3; ++f)
            Figure(at(15 + 3 * pose + f, 13),
                   Pose{pose, 2 - pose, -1 - pose, f % 2, 0, pose - 1,
                        pose == 1 ? Arms::Up : Arms::Gun, 0},
                   ice);
}
// The rifle soldier's own cells (rows counted from 1): the hurt stumble (row 7,
// columns 20 to 26), the look-around while he is suspicious (row 8, columns 0
// to 9: he turns to look behind him and back), the gun-raise as he turns alert
// (row 15, columns 1 to 6, the rifle coming up from pointing at the ground),
// and three dances of twelve steps (rows 14 to 16 from column 15).
void TrooperRows(Sheet& s, const Look& l) {
    auto at = [&](int c, int k) {
        Cell cell = s.At(c, k - 1);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        return cell;
    };
    for (int f = 0; f < 7; ++f) {
        Pose stumble{f < 3 ? 1 : 0, 2 - f / 3, -2, 0, f % 2, -1 - (f < 4 ? f / 2 : 1),
                     Arms::Gun,     0};
        Figure(at(20 + f, 7), stumble, l);
    }
    const int leans[10] = {0, -1, -1, -2, -2, -2, -1, -1, 0, 0};
    for (int f = 0; f < 10; ++f) {
        Cell cell = at(f, 8);
        Pose look;
        look.lean = leans[f];
        Figure(cell, look, l);
        if (f >= 2 && f <= 6 && !l.headless) {  // the eye on the far side: looking back
            Pen p{cell};
            const int hx = 6 + look.lean, hy = 1;
            p.Dot(hx + 3, hy + 2, kSkin);
            p.Dot(hx, hy + 2, kOutline);
        }
    }
    for (int f = 1; f <= 6; ++f) {
        Cell cell = at(f, 15);
        Pose raise;
        raise.arms = Arms::Down;
        Figure(cell, raise, l);
        // From pointing at the ground (column 1) to level (column 6).
        const float a = 1.2f * static_cast<float>(6 - f) / 5.0f;
        const int sy = 8;
        Pen p{cell};
        p.Fill(9, sy, 2, 1, kSkin);
        p.Line(10, sy, 10 + static_cast<int>(6.0f * std::cos(a)),
               sy + static_cast<int>(6.0f * std::sin(a)), kGun);
        p.Line(10, sy + 1, 10 + static_cast<int>(6.0f * std::cos(a)),
               sy + 1 + static_cast<int>(6.0f * std::sin(a)), kGun);
    }
    const int sway[12] = {0, 1, 2, 1, 0, -1, -2, -1, 0, 1, 0, -1};
    for (int f = 0; f < 12; ++f) {
        // Arms up by turns, bobbing.
        Figure(at(15 + f, 14), Pose{f % 2, 1, -1, 0, 0, 0, Arms::OneUp, f / 2}, l);
        // Waving, a foot kicked out on the beat.
        Figure(at(15 + f, 15),
               Pose{0, f % 4 == 1 ? 4 : 1, -1, f % 4 == 1 ? 3 : 0, 0, 0, Arms::Wave, f}, l);
        // Both arms up, swaying from side to side.
        Figure(
            at(15 + f, 16),
            Pose{f % 3 == 0 ? 1 : 0, 2 + sway[f] / 2, -2 + sway[f] / 2, 0, 0, sway[f], Arms::Up, 0},
            l);
    }
}

// Draws a dog in cell coordinates, `scale` pixels a dot (a dot of a dog drawn
// half as large again covers one or two pixels), its 16 by 16 box (at scale 1)
// in the lower middle of the cell.
struct DogPen {
    Cell c;
    float scale = 1.0f;
    int Box() const { return static_cast<int>(std::lround(16.0f * scale)); }
    int ox() const { return (c.width() - Box()) / 2; }
    int oy() const { return c.height() - Box(); }
    // The pixel where dot x (or y) begins.
    int At(int v) const { return static_cast<int>(std::lround(static_cast<float>(v) * scale)); }
    void Dot(int x, int y, Color32 col) { Fill(x, y, 1, 1, col); }
    void Fill(int x, int y, int w, int h, Color32 col) {
        c.Fill(ox() + At(x), oy() + At(y), At(x + w) - At(x), At(y + h) - At(y), col);
    }
    void Line(int x0, int y0, int x1, int y1, Color32 col) {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i)
            Dot(x0 + (n == 0 ? 0 : (x1 - x0) * i / n), y0 + (n == 0 ? 0 : (y1 - y0) * i / n), col);
    }
};

enum class DogPose { Stand, Leap, Dead, Eat, Howl, Crouch, Shock };

// A dog: low and long, facing right.
void Dog(Cell cell, int frame, DogPose pose, float scale = 1.0f, Color32 fur = Hex(0x5a3a22)) {
    DogPen p{cell, scale};
    const Color32 dark = Hex(0x3a2414), collar = Hex(0xd02020);
    if (pose == DogPose::Dead) {  // on its side
        p.Fill(1, 11, 13, 4, fur);
        p.Fill(13, 10, 4, 4, fur);
        p.Dot(15, 11, kOutline);
        p.Fill(5, 10, 3, 1, Hex(0xa01010));
        return;
    }
    const bool leap = pose == DogPose::Leap;
    const int bob = leap ? -2 : (pose == DogPose::Crouch ? 2 : frame % 2);
    // The head: lowered to eat, raised to howl, level otherwise.
    const int headY = pose == DogPose::Eat ? 8 + frame % 2 : (pose == DogPose::Howl ? 2 : 5);
    p.Fill(3, 7 - bob, 9, 4, fur);
    p.Fill(3, 10 - bob, 9, 1, dark);
    p.Fill(11, headY - bob, 5, 4, fur);
    p.Fill(14, headY + 2 - bob, 2, 2, dark);
    p.Dot(15, headY + 2 - bob, kOutline);
    p.Dot(13, headY + 1 - bob, Hex(0xf0e040));
    p.Fill(11, headY - 2 - bob, 2, 2, dark);
    p.Fill(11, 5 - bob, 1, 4, collar);
    if (pose == DogPose::Howl) p.Line(15, headY - 1, 16 + frame % 3, headY - 4, Hex(0xffffff, 160));
    if (pose == DogPose::Shock) p.Line(1 + frame % 2, 3, 14, 14 - frame % 2, Hex(0x80e0ff));
    p.Line(2, 7 - bob, 0, 4 - bob, fur);
    const int swing[4] = {-1, 0, 1, 0};
    const int s = leap ? 2 : swing[frame % 4];
    for (int lx : {4, 10}) {
        p.Line(lx, 11 - bob, lx + s, 15 - (leap ? 2 : 0), dark);
        p.Line(lx + 1, 11 - bob, lx + 1 - s, 15 - (leap ? 2 : 0), fur);
    }
}

// Every cell drawn again 4/3 as large about the feet (the middle of its
// bottom edge): the big guy's bulk.
void Enlarge(Sheet& s, int columns) {
    for (int k = 0; k < kRows; ++k)
        for (int c = 0; c < columns; ++c) {
            Cell cell = s.At(c, k);
            Color32 copy[kCell][kCell];
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) copy[y][x] = cell.At(x, y);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const int sx = 16 + ((x - 16) * 3) / 4, sy = kCell + ((y - kCell) * 3) / 4;
                    const bool inside = sx >= 0 && sx < kCell && sy >= 0 && sy < kCell;
                    cell.Dot(x, y, inside ? copy[sy][sx] : Hex(0, 0));
                }
        }
}

// The big guy's own cells: the panic or headless run (row 1, columns 13 to 16),
// ducking and plain jumps (row 1, columns 11 and 12), electrified (row 2,
// columns 13 to 16), the quiet kills (row 6 from column 20) and the flinch and
// stumble (row 7, columns 20 to 28).
// The armoured suit's own rows: its 14-frame stomp (row 4), one foot planted
// through frames 1 to 4 and the other through 8 to 11, the body dipping as each
// lands (frames 2 and 9), and the gleam running across its helm (row 5,
// columns 0 to 5).
void SuitRows(Sheet& s, const Look& l) {
    auto at = [&](int c, int k) {
        Cell cell = s.At(c, k - 1);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        return cell;
    };
    const int stride[14] = {2, 3, 3, 3, 3, 2, 0, -2, -3, -3, -3, -3, -2, 0};
    for (int f = 0; f < 14; ++f) {
        Pose stomp{(f == 2 || f == 9) ? 1 : 0, stride[f], -stride[f], 0, 0, 0, Arms::Gun, 0};
        if (f >= 5 && f <= 7) stomp.backLift = 2;
        if (f >= 12 || f == 0) stomp.frontLift = 2;
        Figure(at(f, 4), stomp, l);
    }
    for (int f = 0; f < 6; ++f) {
        Cell cell = at(f, 5);
        Figure(cell, Pose{}, l);
        Pen p{cell};
        p.Line(4 + f, 0, 6 + f, 2, Hex(0xffffff, 230));
        p.Dot(5 + f, 1, Hex(0xffffff));
    }
}

void BigGuyRows(Sheet& s, const Look& l) {
    auto at = [&](int c, int k) {
        Cell cell = s.At(c, k - 1);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        return cell;
    };
    const int strideF[4] = {3, 0, -3, 0};
    for (int f = 0; f < 4; ++f) {
        Figure(at(13 + f, 1), Pose{f % 2, strideF[f], -strideF[f], 0, 0, 0, Arms::Up, 0}, l);
        Cell zap = at(13 + f, 2);
        Figure(zap, Pose{0, 2, -2, f % 2, 0, 0, Arms::Up, 0}, l);
        Pen{zap}.Line(1, 2 + f, 15, 13 - f, Hex(0xf0f060));
    }
    Figure(at(11, 1), Pose{4, 3, -2, 3, 1, 0, Arms::Gun, 0}, l);
    Figure(at(12, 1), Pose{-1, 3, -2, 3, 1, 1, Arms::Gun, 0}, l);
    for (int f = 0; f < 15; ++f) {
        Cell kill = at(20 + f, 6);
        if (f < 6)
            Figure(kill, Pose{f, 1, -1, 0, 0, f / 2, Arms::Down, 0}, l);
        else
            Lying(kill, l, f < 9);
        if (f >= 3 && f <= 6) Pen{kill}.Fill(11, 4, 3, 2, Hex(0xa01010));
    }
    for (int f = 0; f < 9; ++f)
        Figure(at(20 + f, 7), Pose{f < 5 ? 1 : 2, 1, -2, 0, 0, f < 5 ? -1 : -2, Arms::Gun, 0}, l);
}

// The elite big guy's own cells on row 1: coming down on his target with the
// gun away (column 21), then the crouch of a hard landing rising in four steps
// (columns 21 to 24).
void EliteRows(Sheet& s, const Look& l) {
    for (int f = 0; f < 4; ++f) {
        Cell cell = s.At(21 + f, 0);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        Figure(cell, Pose{4 - f, 3, -3, f == 0 ? 2 : 0, 0, f == 0 ? 2 : 1, Arms::Up, 0}, l);
    }
}

// The skinned soldier's rope cells. Strung up by his wrists on a rope from the
// block above (row 1, columns 15 to 18): hanging still, then kicking. Swinging
// from a rope of his own (row 10, columns 0 to 6): hanging still by his bound
// hands (column 0), his legs swinging forward, back and forward again through
// columns 1 to 5, and a kick with the knees drawn up (column 6). That rope
// runs from his hands to the top of the cell, so he hangs from whatever is 32
// pixels above his feet.
void SkinnedRopeRows(Sheet& s, const Look& l) {
    constexpr Color32 kRope = Hex(0x7a5a30), kRopeShade = Hex(0x5a3a18);
    const Pose kicks[4] = {{0, 1, -1, 0, 0, 0, Arms::Up, 0},
                           {0, 3, -1, 3, 0, -1, Arms::Up, 0},
                           {0, 1, -3, 0, 3, 1, Arms::Up, 0},
                           {0, 2, 1, 4, 2, 0, Arms::Up, 0}};
    for (int f = 0; f < 4; ++f) {
        Cell cell = s.At(15 + f, 0);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        Figure(cell, kicks[f], l);
    }
    const int swing[5] = {3, 0, -3, 0, 2};
    for (int f = 0; f <= 6; ++f) {
        Cell cell = s.At(f, 9);
        cell.Fill(0, 0, kCell, kCell, Hex(0, 0));
        Pose hang{0, 1, -1, 0, 0, 0, Arms::Up, 0};
        if (f >= 1 && f <= 5) {
            const int d = swing[f - 1];
            hang.front = 1 + d;
            hang.back = -1 + d;
            hang.lean = -d / 2;
        } else if (f == 6) {
            hang = Pose{0, 4, 2, 5, 3, -1, Arms::Up, 0};
        }
        Figure(cell, hang, l);
        // His wrists bound together under the rope, which goes straight up.
        Pen{cell}.Fill(6, -3, 5, 1, kRopeShade);
        for (int y = 0; y < 13; ++y) cell.Dot(16, y, y % 4 < 2 ? kRope : kRopeShade);
    }
}

// The dog's sheet: rows 1 to 5 as its animation reads them (cells at rows
// counted from 1 at the top): row 1 the alerted run (0 to 3) and eating (28,
// 29); row 2 the calm run (0 to 7), the reveal (9 to 23) and the howl (14 to
// 29); row 3 the jumps and hiding (15 to 26); row 4 the long run (0 to 7);
// row 5 the shocked cells (6, 7).
void DogSheet(Sheet& s, float scale, Color32 fur) {
    for (int k = 0; k < kRows; ++k)
        for (int c = 0; c < kColumns; ++c) Dog(s.At(c, k), 0, DogPose::Stand, scale, fur);
    for (int f = 0; f < 8; ++f) {
        Dog(s.At(f, 0), f, DogPose::Stand, scale, fur);
        Dog(s.At(f, 1), f, DogPose::Stand, scale, fur);
        Dog(s.At(f, 3), f, DogPose::Stand, scale, fur);
    }
    for (int c = 0; c < 12; ++c) Dog(s.At(c, 2), c, DogPose::Leap, scale, fur);
    for (int c = 9; c <= 13; ++c) Dog(s.At(c, 1), c, DogPose::Crouch, scale, fur);
    for (int c = 14; c <= 29; ++c) Dog(s.At(c, 1), c, DogPose::Howl, scale, fur);
    for (int c = 15; c <= 26; ++c) Dog(s.At(c, 2), c, DogPose::Crouch, scale, fur);
    for (int c = 28; c <= 29; ++c) Dog(s.At(c, 0), c, DogPose::Eat, scale, fur);
    for (int c = 6; c <= 7; ++c) Dog(s.At(c, 4), c, DogPose::Shock, scale, fur);
    Dog(s.At(4, 0), 0, DogPose::Leap, scale, fur);
    Dog(s.At(5, 0), 0, DogPose::Dead, scale, fur);
    s.Name("idle", 0, 0);
}

// The suicide soldier's own cells: the screaming run with both arms up
// (columns 21 to 28 of row 1), with the charges on his belt.
void SuicideRun(Sheet& s, const Look& l) {
    const int strideF[8] = {3, 2, 0, -2, -3, -2, 0, 2};
    for (int f = 0; f < 8; ++f) {
        Pose run;
        run.front = strideF[f];
        run.back = -strideF[f];
        run.bob = f % 2;
        run.arms = Arms::Up;
        run.lean = 1;
        Figure(s.At(21 + f, 0), run, l);
    }
}

// The suicide soldier's idle fidget (columns 0 to 16 of row 8): he looks down
// at his charges, pats them and looks up again.
void SuicideFidget(Sheet& s, const Look& l) {
    for (int f = 0; f <= 16; ++f) {
        Pose p;
        p.lean = f >= 3 && f <= 13 ? -1 : 0;
        p.bob = f >= 5 && f <= 11 ? 1 : 0;
        p.arms = f >= 6 && f <= 11 ? Arms::Down : Arms::Forward;
        p.armFrame = f % 2;
        Figure(s.At(f, 7), p, l);
    }
}

// Red sticks of explosive across a soldier's belly, on every cell.
void Charges(Sheet& s) {
    for (int k = 0; k < kRows; ++k)
        for (int c = 0; c < kColumns; ++c) {
            Cell cell = s.At(c, k);
            for (int x = 14; x <= 18; x += 2)
                if (cell.At(x, 26).a > 0) cell.Fill(x, 25, 1, 3, Hex(0xd03020));
        }
}

// The jet pack mook's spiral: thirteen cells of row 10, from diving (column
// 12) to climbing (column 0), the pack's flame behind him.
void JetpackSpiral(Sheet& s, const Look& l) {
    for (int c = 0; c <= 12; ++c) {
        Cell cell = s.At(c, 9);
        Pen p{cell};
        // The body tilts from pointing up (column 0) to pointing down (12).
        const int tilt = c - 6;
        Head(p, 6 + tilt / 2, 1 + std::abs(tilt) / 2, l);
        p.Line(8, 6, 8 + tilt, 12, l.shirt);
        p.Line(9, 6, 9 + tilt, 12, l.shirt);
        p.Fill(4, 7, 3, 5, Hex(0x606068));
        p.Fill(4, 12, 3, 2, Hex(0xffa020));
    }
}

// A pack on the back of every cell of a soldier.
void Packs(Sheet& s) {
    for (int k = 0; k < kRows; ++k)
        for (int c = 0; c < kColumns; ++c) {
            if (k == 9 && c <= 12) continue;
            Cell cell = s.At(c, k);
            if (cell.At(14, 24).a > 0) cell.Fill(11, 22, 3, 5, Hex(0x606068));
        }
}

// A soldier's sheet: his frames, and his body pieces past them.
constexpr int kSoldierColumns = kColumns + soldier_gibs::kStripColumns;
static_assert(kColumns == soldier_gibs::kSoldierFrameColumns);

void BodyPieces(Sheet& s, int frameColumns, const Look& l) {
    SoldierGibStrips(s, frameColumns,
                     {l.shirt, l.shade, l.pants, l.head, kSkin, kBoots, l.headless});
}

}  // namespace

void DrawFigure(Cell cell, const Pose& pose, const Look& look) {
    Figure(cell, pose, look);
}
void DrawBall(Cell cell, int frame, const Look& look) {
    Ball(cell, frame, look);
}
void DrawHumanSheet(Sheet& s, const Look& look) {
    HumanSheet(s, look);
}

std::vector<Sheet> MakeUnitSheets() {
    std::vector<Sheet> out;
    const Color32 pants = Hex(0x303848);
    for (const auto& pal : HeroPalettes()) {
        Sheet s(std::string("hero_") + pal.name, kColumns, kRows, kCell, kCell);
        HumanSheet(s, {Hex(pal.main), Hex(pal.dark), pants, Hex(pal.main), false});
        out.push_back(std::move(s));
    }
    Sheet soldier("soldier", kSoldierColumns, kRows, kCell, kCell);
    const Look soldierLook{Hex(0x5a6b2e), Hex(0x3b4a1e), Hex(0x4a5428), Hex(0x3b4a1e), true};
    HumanSheet(soldier, soldierLook);
    SoldierRows(soldier, soldierLook);
    TrooperRows(soldier, soldierLook);
    BodyPieces(soldier, kColumns, soldierLook);
    out.push_back(std::move(soldier));
    // The rifle soldier without his head.
    Look headlessLook = soldierLook;
    headlessLook.headless = true;
    Sheet soldierHeadless("soldier_headless", kSoldierColumns, kRows, kCell, kCell);
    HumanSheet(soldierHeadless, headlessLook);
    SoldierRows(soldierHeadless, headlessLook);
    TrooperRows(soldierHeadless, headlessLook);
    BodyPieces(soldierHeadless, kColumns, headlessLook);
    out.push_back(std::move(soldierHeadless));
    // The riot shield soldier: blue-grey, the shield where the gun would be.
    Look shieldLook{Hex(0x4a5a7a), Hex(0x2e3a52), Hex(0x3a4660), Hex(0x2e3a52), true};
    shieldLook.shield = true;
    Sheet shield("soldier_shield", kSoldierColumns, kRows, kCell, kCell);
    HumanSheet(shield, shieldLook);
    SoldierRows(shield, shieldLook);
    BodyPieces(shield, kColumns, shieldLook);
    out.push_back(std::move(shield));
    // The big guy, bare-headed in brown, a third larger; and the same body
    // without its head.
    // The elite big guy is the same bulk in black and red, with his leap and
    // landing crouch. The hell big guy is a red-skinned demon; the armoured one
    // the same demon in iron plates and a helm.
    struct BigKind {
        const char* name;
        Look look;
        bool elite;
    };
    const BigKind bigKinds[] = {
        {"soldier_big", {Hex(0x7a5a3a), Hex(0x553d26), Hex(0x4a3a2a), Hex(0x2a1a10), false}, false},
        {"soldier_big_elite",
         {Hex(0x2e2e34), Hex(0x1a1a1e), Hex(0x6a1e1e), Hex(0x2a1a10), true},
         true},
        {"soldier_big_hell",
         {Hex(0x9a2e1e), Hex(0x641a10), Hex(0x2a1616), Hex(0xa8321e), false},
         false},
        {"soldier_big_hell_armoured",
         {Hex(0x4e4e58), Hex(0x2c2c34), Hex(0x2a1616), Hex(0xa8321e), true},
         false},
        // The armoured suit: steel plates, a dark visor and its stomp.
        {"soldier_armoured_suit",
         {Hex(0x6a7488), Hex(0x3e4656), Hex(0x4a5262), Hex(0x2a303a), true},
         false},
    };
    for (const BigKind& kind : bigKinds)
        for (bool headless : {false, true}) {
            Look big = kind.look;
            big.headless = headless;
            constexpr int kBigColumns = 35;
            static_assert(kBigColumns == soldier_gibs::kBigFrameColumns);
            Sheet sheet(std::string(kind.name) + (headless ? "_headless" : ""),
                        kBigColumns + soldier_gibs::kStripColumns, kRows, kCell, kCell);
            for (int k = 0; k < kRows; ++k)
                for (int c = kColumns; c < kBigColumns; ++c) Figure(sheet.At(c, k), Pose{}, big);
            HumanSheet(sheet, big);
            SoldierRows(sheet, big);
            BigGuyRows(sheet, big);
            if (kind.elite) EliteRows(sheet, big);
            if (std::string(kind.name) == "soldier_armoured_suit") SuitRows(sheet, big);
            Enlarge(sheet, kBigColumns);
            BodyPieces(sheet, kBigColumns, big);
            out.push_back(std::move(sheet));
        }
    // The suicide soldier, and the same body without its head.
    for (bool headless : {false, true}) {
        Look suicideLook{Hex(0x8a4a2a), Hex(0x5a3018), Hex(0x4a5428), Hex(0x3a2a20), false};
        suicideLook.headless = headless;
        Sheet suicide(headless ? "soldier_suicide_headless" : "soldier_suicide", kSoldierColumns,
                      kRows, kCell, kCell);
        HumanSheet(suicide, suicideLook);
        SoldierRows(suicide, suicideLook);
        SuicideRun(suicide, suicideLook);
        SuicideFidget(suicide, suicideLook);
        Charges(suicide);
        BodyPieces(suicide, kColumns, suicideLook);
        out.push_back(std::move(suicide));
    }
    // The hell's undead suicide soldier: the suicide soldier pale as bone in
    // his rags, with the undead soldier's summoning rows for the portal that
    // holds him.
    {
        const Look look{Hex(0xc8bca4), Hex(0x8a806c), Hex(0x5e4a36), Hex(0x9a907a), false};
        Sheet undead("soldier_suicide_undead", kSoldierColumns, kRows, kCell, kCell);
        HumanSheet(undead, look);
        SoldierRows(undead, look);
        SuicideRun(undead, look);
        SuicideFidget(undead, look);
        Charges(undead);
        BodyPieces(undead, kColumns, look);
        UndeadRows(undead);
        out.push_back(std::move(undead));
    }
    const Look jetLook{Hex(0x4a5a6e), Hex(0x303c4a), Hex(0x4a5428), Hex(0x303c4a), true};
    Sheet jet("soldier_jetpack", kSoldierColumns, kRows, kCell, kCell);
    HumanSheet(jet, jetLook);
    SoldierRows(jet, jetLook);
    TrooperRows(jet, jetLook);
    Packs(jet);
    JetpackSpiral(jet, jetLook);
    BodyPieces(jet, kColumns, jetLook);
    out.push_back(std::move(jet));
    Sheet dog("dog", kColumns, kRows, kCell, kCell);
    DogSheet(dog, 1.0f, Hex(0x5a3a22));
    out.push_back(std::move(dog));
    // The mega dog: the same layout in 48-pixel cells, drawn as much larger as
    // its cells are (half as large again, its head at the mega dog's head
    // height of 19) and darker.
    Sheet mega("dog_mega", kColumns, kRows, 48, 48);
    DogSheet(mega, 48.0f / kCell, Hex(0x3a2a1a));
    out.push_back(std::move(mega));
    // The mega dog covered in acid: its cells again, the fur gone acid green,
    // for the body to wear in place of its own sheet until it melts.
    Sheet megaAcid("dog_mega_acid", kColumns, kRows, 48, 48);
    DogSheet(megaAcid, 48.0f / kCell, Hex(0x6cc228));
    out.push_back(std::move(megaAcid));
    // The hell's undead soldier, bone-white in rags, with his rising and
    // summoning rows; the red hell dog with its eating, spitting and hatching.
    const Look undeadLook{Hex(0xd8d0bc), Hex(0x9a9080), Hex(0x5e4a36), Hex(0xa49c86), false};
    Sheet undead("soldier_undead", kSoldierColumns, kRows, kCell, kCell);
    HumanSheet(undead, undeadLook);
    SoldierRows(undead, undeadLook);
    TrooperRows(undead, undeadLook);
    BodyPieces(undead, kColumns, undeadLook);
    UndeadRows(undead);
    out.push_back(std::move(undead));
    // The hell's skinned soldier: bare-headed, the flesh showing raw under the
    // template's red, with his cells on ropes; and the same without his head.
    for (bool headless : {false, true}) {
        Look skinned{Hex(0xc87060), Hex(0x8a4038), Hex(0x7a3a30), Hex(0xd89080), false};
        skinned.headless = headless;
        Sheet sheet(headless ? "soldier_skinned_headless" : "soldier_skinned", kSoldierColumns,
                    kRows, kCell, kCell);
        HumanSheet(sheet, skinned);
        SoldierRows(sheet, skinned);
        TrooperRows(sheet, skinned);
        BodyPieces(sheet, kColumns, skinned);
        SkinnedRopeRows(sheet, skinned);
        out.push_back(std::move(sheet));
    }
    Sheet hellDog("dog_hell", kColumns, kRows, kCell, kCell);
    DogSheet(hellDog, 1.0f, Hex(0x8e1c10));
    HellDogRows(hellDog);
    out.push_back(std::move(hellDog));
    // The village's people, bare-headed in homespun: a man in a faded blue
    // shirt, a woman in rose, and the town's citizen in a yellow shirt; the
    // farm's cow, pale with brown patches, and its rotten twin, grey-green.
    struct Civilian {
        const char* name;
        Look look;
    };
    const Civilian civilians[] = {
        {"villager", {Hex(0x6a86a8), Hex(0x465a74), Hex(0x6a5a44), Hex(0x3a2a1a), false}},
        {"villager_woman", {Hex(0xc07a8a), Hex(0x8a4e5c), Hex(0x5a4a6a), Hex(0x6a3a1a), false}},
        {"citizen", {Hex(0xd8b848), Hex(0x9a8030), Hex(0x3a3a4a), Hex(0x2a1a10), false}},
    };
    for (const Civilian& c : civilians) {
        Sheet sheet(c.name, kSoldierColumns, kRows, kCell, kCell);
        HumanSheet(sheet, c.look);
        SoldierRows(sheet, c.look);
        TrooperRows(sheet, c.look);
        BodyPieces(sheet, kColumns, c.look);
        out.push_back(std::move(sheet));
    }
    // A cow at rest grazes: columns 25 to 30 of row 1, the head going down to
    // the grass and up again.
    const DogPose graze[6] = {DogPose::Stand, DogPose::Eat,   DogPose::Eat,
                              DogPose::Eat,   DogPose::Stand, DogPose::Stand};
    Sheet cow("cow", kColumns, kRows, kCell, kCell);
    DogSheet(cow, 1, Hex(0xe0d6c4));
    for (int f = 0; f < 6; ++f) {
        cow.At(25 + f, 0).Fill(0, 0, kCell, kCell, Hex(0, 0));
        Dog(cow.At(25 + f, 0), 0, graze[f], 1, Hex(0xe0d6c4));
    }
    out.push_back(std::move(cow));
    Sheet rotten("cow_rotten", kColumns, kRows, kCell, kCell);
    DogSheet(rotten, 1, Hex(0x7a8a5a));
    for (int f = 0; f < 6; ++f) {
        rotten.At(25 + f, 0).Fill(0, 0, kCell, kCell, Hex(0, 0));
        Dog(rotten.At(25 + f, 0), 0, graze[f], 1, Hex(0x7a8a5a));
    }
    out.push_back(std::move(rotten));
    return out;
}

}  // namespace artgen
