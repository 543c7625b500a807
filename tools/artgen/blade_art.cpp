// The thrown knife: the knife in flight, level with its point on the right as
// the bullets are, and the hilt left in a stabbed soldier, one cell for each
// of his assassination frames, sinking lower as he slumps.

#include "art.hpp"

namespace artgen {

namespace {

// A slim steel blade with a dark wrapped grip and a brass guard.
void Knife(Cell c) {
    c.Fill(2, 7, 4, 2, Hex(0x3a2a20));
    c.VLine(6, 6, 9, Hex(0xc8a040));
    c.Fill(7, 7, 5, 2, Hex(0xc8d0d8));
    c.HLine(7, 12, 7, Hex(0xf0f4ff));
    c.Dot(13, 8, Hex(0xe0e8f0));
}

// The grip and guard sticking out of the soldier's back, `sink` rows lower.
void Hilt(Cell c, int sink) {
    const int y = 6 + sink;
    c.Fill(1, y, 4, 2, Hex(0x3a2a20));
    c.Dot(1, y, Hex(0x5a4030));
    c.VLine(5, y - 1, y + 2, Hex(0xc8a040));
    c.Fill(6, y, 2, 2, Hex(0xa8b0b8));
}

}  // namespace

Sheet MakeThrownKnife() {
    constexpr int kHiltFrames = 16;
    Sheet s("thrown_knife", kHiltFrames, 2, 16, 16);
    for (int f = 0; f < kHiltFrames; ++f) Hilt(s.At(f, 0), f / 4);
    s.Name("hilt", 0, 0, kHiltFrames);
    Knife(s.At(0, 1));
    s.Name("knife", 0, 1);
    return s;
}

}  // namespace artgen
