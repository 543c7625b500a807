// The signs that pop up over an enemy: a white speech bubble with a red "!"
// when he notices someone (or laughs), and a yellow "?" when he is puzzled;
// over a door a hero may go through, a blue arrow; and over a caged prisoner
// calling for rescue, a bubble with a little waving hand and "!"; and over a
// player's hero, a bubble with the player's number in the player's colour.
#include <string>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kRim = Hex(0x202020);
constexpr Color32 kPaper = Hex(0xffffff);

// A rounded bubble filling the cell's top 13 rows, with its tail pointing down
// at the speaker.
void Bubble(Cell c) {
    c.Fill(2, 0, 12, 13, kRim);
    c.Fill(1, 1, 14, 11, kRim);
    c.Fill(3, 1, 10, 11, kPaper);
    c.Fill(2, 2, 12, 9, kPaper);
    c.Fill(6, 13, 4, 1, kRim);
    c.Fill(7, 14, 2, 1, kRim);
    c.Fill(7, 12, 2, 2, kPaper);
}

// A player's number, five pixels wide and seven high, with its top-left pixel
// at (x, y).
void Digit(Cell c, int x, int y, int digit, Color32 colour) {
    static const char* const kGlyphs[4][7] = {
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
        {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
        {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
        {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}};
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (kGlyphs[digit - 1][row][col] == '#') c.Dot(x + col, y + row, colour);
}

}  // namespace

Sheet MakeBubbles() {
    Sheet s("bubbles", 8, 1);
    {  // the exclamation mark
        Cell c = s.At(0, 0);
        Bubble(c);
        c.Fill(7, 2, 2, 6, Hex(0xd81818));
        c.Fill(7, 9, 2, 2, Hex(0xd81818));
    }
    {  // the question mark
        Cell c = s.At(1, 0);
        Bubble(c);
        const Color32 q = Hex(0xd8a010);
        c.Fill(6, 2, 4, 1, q);
        c.Fill(5, 3, 2, 1, q);
        c.Fill(9, 3, 2, 2, q);
        c.Fill(8, 5, 2, 1, q);
        c.Fill(7, 6, 2, 2, q);
        c.Fill(7, 9, 2, 2, q);
    }
    {  // a door a hero may go through: a blue arrow pointing in
        Cell c = s.At(2, 0);
        Bubble(c);
        const Color32 a = Hex(0x2060d0);
        c.Fill(7, 5, 2, 6, a);
        c.HLine(5, 10, 5, a);
        c.HLine(6, 9, 4, a);
        c.Fill(7, 3, 2, 1, a);
    }
    {  // a prisoner calling to be saved: a waving hand and a red "!"
        Cell c = s.At(3, 0);
        Bubble(c);
        const Color32 skin = Hex(0xf0c090), mark = Hex(0xd81818);
        c.Fill(4, 5, 4, 4, skin);  // the palm
        for (int finger : {4, 5, 6, 7}) c.VLine(finger, finger % 2 == 0 ? 2 : 3, 4, skin);
        c.Fill(5, 9, 2, 2, skin);  // the wrist
        c.Fill(10, 2, 2, 6, mark);
        c.Fill(10, 9, 2, 2, mark);
    }
    s.Name("exclamation", 0, 0);
    s.Name("question", 1, 0);
    s.Name("enter", 2, 0);
    s.Name("save_me", 3, 0);
    // The players' colours, in slot order: blue, red, orange, purple.
    const Color32 players[4] = {Hex(0x0080ff), Hex(0xff0000), Hex(0xff7300), Hex(0x8c00ff)};
    for (int p = 0; p < 4; ++p) {
        Cell c = s.At(4 + p, 0);
        Bubble(c);
        Digit(c, 6, 3, p + 1, players[p]);
        s.Name("player" + std::to_string(p + 1), 4 + p, 0);
    }
    return s;
}

}  // namespace artgen
