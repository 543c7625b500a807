// What a crate drops, each drawn as the thing it gives so a player knows it at a
// glance: an ammo box, the airstrike's radio, the time-slow hourglass, the
// remote-control car, the mech drop's beacon, the alien-pheromone vial, the
// steroid syringe, a perk's green star, a bundle of dollars and the golden
// prize of the flex powers. One 16 by 16 cell each, in that order, named.
#include <algorithm>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kInk = Hex(0x1a1420);
constexpr Color32 kShine = Hex(0xfff8e0);

void AmmoBox(Cell c) {
    // Three brass rounds standing in an olive box with a stencilled band.
    for (int i = 0; i < 3; ++i) {
        const int x = 4 + 3 * i;
        c.Fill(x, 2, 2, 5, Hex(0xd8a030));
        c.Fill(x, 1, 2, 2, Hex(0xb07018));
        c.Dot(x, 3, kShine);
    }
    c.Fill(1, 6, 14, 9, kInk);
    c.Fill(2, 7, 12, 7, Hex(0x5a6a28));
    c.HLine(2, 13, 7, Hex(0x7a8a3a));
    c.Fill(2, 10, 12, 2, Hex(0xe0c040));
    c.Fill(7, 8, 2, 2, Hex(0x3a4418));  // the latch
}

void Radio(Cell c) {
    // A field radio with its aerial up and a red call button.
    c.VLine(11, 0, 5, kInk);
    c.Dot(11, 0, Hex(0xd03020));
    c.Fill(3, 4, 10, 11, kInk);
    c.Fill(4, 5, 8, 9, Hex(0x4a5a3a));
    c.Fill(5, 6, 6, 3, Hex(0x90c070));  // the dial
    c.HLine(6, 9, 7, Hex(0x2a3a1a));
    c.Disc(6.0f, 11.5f, 1.4f, Hex(0xe03020));
    c.Fill(9, 10, 2, 1, Hex(0x202820));
    c.Fill(9, 12, 2, 1, Hex(0x202820));
}

void Hourglass(Cell c) {
    // Gold caps, glass bulbs, sand running from the top into the bottom.
    c.Fill(3, 1, 10, 2, Hex(0xc89020));
    c.Fill(3, 13, 10, 2, Hex(0xc89020));
    c.HLine(3, 12, 1, Hex(0xf0c850));
    for (int y = 3; y < 13; ++y) {
        const int half = y < 8 ? 5 - (y - 3) : (y - 8);
        const int w = std::max(half, 1);
        c.HLine(8 - w, 7 + w, y, Hex(0xb8e0f0));
        c.Dot(8 - w - 1, y, kInk);
        c.Dot(7 + w + 1, y, kInk);
    }
    c.HLine(6, 9, 5, Hex(0xe8c070));
    c.HLine(7, 8, 6, Hex(0xe8c070));
    c.VLine(8, 7, 10, Hex(0xe8c070));
    c.HLine(5, 10, 11, Hex(0xe8c070));
    c.HLine(4, 11, 12, Hex(0xe8c070));
}

void RemoteCar(Cell c) {
    // A little red car with its aerial and black wheels.
    c.VLine(12, 2, 7, kInk);
    c.Dot(12, 2, Hex(0xf0f040));
    c.Fill(4, 6, 7, 3, Hex(0xc02818));
    c.Fill(5, 5, 5, 1, Hex(0xc02818));
    c.Fill(6, 6, 3, 2, Hex(0x90d0f0));  // the windscreen
    c.Fill(1, 8, 14, 4, Hex(0xe03a20));
    c.HLine(1, 14, 8, Hex(0xff7050));
    c.Disc(4.0f, 12.5f, 2.2f, kInk);
    c.Disc(11.5f, 12.5f, 2.2f, kInk);
    c.Dot(4, 12, Hex(0x909090));
    c.Dot(11, 12, Hex(0x909090));
}

void MechBeacon(Cell c) {
    // A steel beacon with a flashing lamp and a mech's visor stamped on it.
    c.Disc(8.0f, 2.5f, 2.2f, Hex(0xffb020));
    c.Dot(8, 2, kShine);
    c.Fill(3, 5, 10, 10, kInk);
    c.Fill(4, 6, 8, 8, Hex(0x7a808a));
    c.HLine(4, 11, 6, Hex(0xa0a8b0));
    c.Fill(5, 8, 6, 2, Hex(0x202428));
    c.Fill(6, 8, 4, 1, Hex(0x50e0ff));  // the visor's glow
    c.Fill(5, 11, 2, 2, Hex(0x4a5058));
    c.Fill(9, 11, 2, 2, Hex(0x4a5058));
}

void PheromoneVial(Cell c) {
    // A stoppered vial of glowing pink lure with bubbles rising.
    c.Fill(6, 0, 4, 3, Hex(0x7a4a2a));
    c.Fill(5, 3, 6, 2, kInk);
    c.Disc(8.0f, 10.0f, 5.2f, kInk);
    c.Disc(8.0f, 10.0f, 4.3f, Hex(0xe040b0));
    c.Fill(6, 4, 4, 3, Hex(0xe040b0));
    c.Dot(6, 8, Hex(0xffb0e8));
    c.Dot(9, 11, Hex(0xffb0e8));
    c.Dot(7, 5, Hex(0xffb0e8));
    c.Dot(5, 11, kShine);
}

void Syringe(Cell c) {
    // A syringe lying slanted: plunger, a green dose, the needle.
    c.Line(1, 14, 3, 12, Hex(0xd0d0d0));
    c.Line(0, 12, 3, 15, Hex(0xd0d0d0));
    for (int k = 0; k < 7; ++k) {
        c.Line(3 + k, 10 - k + 1, 5 + k, 12 - k + 1, kInk);
        c.Dot(4 + k, 11 - k + 1, k < 4 ? Hex(0x60e040) : Hex(0xe8f4f8));
    }
    c.Line(11, 4, 15, 0, Hex(0xb0b8c0));
}

void PerkStar(Cell c) {
    // A green badge with a white star.
    c.Disc(7.5f, 7.5f, 7.5f, kInk);
    c.Disc(7.5f, 7.5f, 6.5f, Hex(0x2a9a40));
    c.Fill(7, 2, 2, 12, kShine);
    c.Fill(2, 6, 12, 2, kShine);
    c.Line(4, 12, 8, 7, kShine);
    c.Line(11, 12, 7, 7, kShine);
    c.Line(4, 4, 11, 11, Hex(0xc8f0c8));
    c.Line(11, 4, 4, 11, Hex(0xc8f0c8));
}

void Dollars(Cell c) {
    // A banded stack of green notes with a dollar sign.
    for (int k = 0; k < 3; ++k) c.Fill(1, 11 - 2 * k, 14, 3, k % 2 ? Hex(0x2e7a30) : Hex(0x3a9a3c));
    c.Fill(1, 4, 14, 7, kInk);
    c.Fill(2, 5, 12, 5, Hex(0x5ac060));
    c.Fill(6, 4, 3, 7, Hex(0xe8d8a0));  // the band
    c.VLine(7, 5, 9, Hex(0x2a5a20));
    c.Dot(6, 6, Hex(0x2a5a20));
    c.Dot(8, 8, Hex(0x2a5a20));
}

void GoldenPrize(Cell c) {
    // A golden cup on a dark foot, shining.
    c.Fill(4, 13, 8, 2, kInk);
    c.Fill(5, 12, 6, 1, Hex(0x8a5a10));
    c.Fill(7, 9, 2, 3, Hex(0xc88a18));
    c.Fill(3, 2, 10, 7, Hex(0xe0a820));
    c.Fill(4, 8, 8, 1, Hex(0xc88a18));
    c.VLine(1, 3, 6, Hex(0xe0a820));
    c.VLine(14, 3, 6, Hex(0xe0a820));
    c.HLine(1, 3, 3, Hex(0xe0a820));
    c.HLine(12, 14, 3, Hex(0xe0a820));
    c.HLine(3, 12, 2, Hex(0xfff0a0));
    c.VLine(5, 3, 6, kShine);
}

}  // namespace

Sheet MakePickups() {
    Sheet s("pickups", 10, 1);
    const struct {
        const char* name;
        void (*draw)(Cell);
    } kinds[] = {{"ammo", AmmoBox},         {"airstrike", Radio},
                 {"time_slow", Hourglass},  {"remote_car", RemoteCar},
                 {"mech_drop", MechBeacon}, {"pheromones", PheromoneVial},
                 {"steroids", Syringe},     {"perk", PerkStar},
                 {"dollars", Dollars},      {"golden_prize", GoldenPrize}};
    int column = 0;
    for (const auto& k : kinds) {
        k.draw(s.At(column, 0));
        s.Name(k.name, column, 0);
        ++column;
    }
    return s;
}

}  // namespace artgen
