// The grenades that burn, gas, flash or split, and the things thrown that only
// break: a bottle with a burning rag, a blob of burning fuel, the cluster and
// its small grenades, the tear-gas and flash-bang cans, a coconut, a martini
// glass and a bag of rubbish. One 16 x 16 cell each, drawn at the middle so that
// they read when they spin.

#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// A green bottle lying a little tilted, a rag of flame at its neck.
void Molotov(Cell c) {
    c.Fill(5, 7, 6, 8, Hex(0x2e6b2a));
    c.Fill(6, 8, 1, 5, Hex(0x5aa050));
    c.Fill(7, 3, 2, 4, Hex(0x2e6b2a));
    c.Fill(6, 2, 4, 1, Hex(0xd8c8a0));
    c.Disc(8.0f, 1.5f, 1.6f, Hex(0xff9a20));
    c.Dot(8, 0, Hex(0xfff080));
    c.HLine(5, 10, 14, Hex(0x1c4418));
}

// A round blob of burning fuel: yellow heart, orange skin, red edge.
void FireBlob(Cell c) {
    c.Disc(7.5f, 7.5f, 5.5f, Hex(0xc02010));
    c.Disc(7.5f, 7.0f, 4.2f, Hex(0xff7a10));
    c.Disc(7.0f, 6.5f, 2.3f, Hex(0xffe060));
}

// A fat olive grenade banded with the small grenades it carries.
void Cluster(Cell c) {
    c.Disc(7.5f, 8.5f, 5.8f, Hex(0x4a5a2a));
    c.HLine(2, 13, 8, Hex(0x2a3418));
    for (int i = 0; i < 3; ++i) c.Disc(4.5f + 3.0f * i, 8.5f, 1.2f, Hex(0xb0a040));
    c.Fill(6, 1, 4, 2, Hex(0x8a8a90));
    c.Line(10, 2, 13, 4, Hex(0xc0c0c8));
}

// A small grenade with a red cap, so that its blinking shows.
void SmallGrenade(Cell c) {
    c.Disc(7.5f, 9.0f, 3.8f, Hex(0x5a6a30));
    c.Disc(6.5f, 8.0f, 1.2f, Hex(0x7a8a48));
    c.Fill(6, 3, 4, 2, Hex(0xc02818));
}

// A grey can with a yellow band and a pin ring.
void TearGas(Cell c) {
    c.Fill(4, 4, 8, 11, Hex(0x7a7e84));
    c.Fill(4, 8, 8, 3, Hex(0xe0c020));
    c.Fill(5, 4, 1, 11, Hex(0x9aa0a8));
    c.Fill(6, 2, 4, 2, Hex(0x4a4e54));
    c.Ring(11.5f, 2.5f, 1.0f, 2.0f, Hex(0xc0c0c8));
}

// A black can with white bands and holes.
void FlashBangCan(Cell c) {
    c.Fill(4, 4, 8, 11, Hex(0x24262a));
    c.HLine(4, 11, 6, Hex(0xf0f0f0));
    c.HLine(4, 11, 12, Hex(0xf0f0f0));
    for (int x = 5; x < 12; x += 2) c.Dot(x, 9, Hex(0x90949a));
    c.Fill(6, 2, 4, 2, Hex(0x5a5e64));
    c.Ring(11.5f, 2.5f, 1.0f, 2.0f, Hex(0xc0c0c8));
}

// A hairy brown coconut with its three eyes.
void CoconutCell(Cell c) {
    c.Disc(7.5f, 8.0f, 5.8f, Hex(0x5a3a1a));
    c.Disc(6.0f, 6.5f, 2.5f, Hex(0x7a5230));
    for (int k = 0; k < 7; ++k) c.Dot(3 + (k * 5) % 10, 5 + (k * 3) % 7, Hex(0x3a2410));
    c.Dot(6, 4, Hex(0x1e120a));
    c.Dot(9, 4, Hex(0x1e120a));
    c.Dot(7, 6, Hex(0x1e120a));
}

// A cone of glass on a stem, an olive in it.
void MartiniGlassCell(Cell c) {
    for (int h = 0; h < 6; ++h) c.HLine(2 + h, 13 - h, 2 + h, Hex(0xb8e0f0));
    c.HLine(3, 12, 3, Hex(0xe8f8ff));
    c.Disc(9.0f, 4.5f, 1.3f, Hex(0x6a9a20));
    c.VLine(7, 8, 13, Hex(0xd0ecf8));
    c.VLine(8, 8, 13, Hex(0xd0ecf8));
    c.HLine(4, 11, 14, Hex(0xd0ecf8));
}

// A bulging black bin bag tied at the top.
void TrashBagCell(Cell c) {
    c.Disc(7.5f, 10.0f, 5.8f, Hex(0x1c1e22));
    c.Disc(6.0f, 8.5f, 2.2f, Hex(0x3a3e46));
    c.Fill(6, 2, 3, 3, Hex(0x1c1e22));
    c.Dot(5, 2, Hex(0x2c2e34));
    c.Dot(9, 2, Hex(0x2c2e34));
    c.HLine(3, 12, 15, Hex(0x101114));
}

// A palm: a curved ringed trunk rising from the bottom of the cell to a crown of
// fronds at the top, where the coconuts hang (they are drawn on their own).
void PalmCell(Cell c) {
    for (int y = 14; y < 64; ++y) {
        const int x = 22 + (64 - y) / 12;
        c.Fill(x, y, 4, 1, (y / 3) % 2 ? Hex(0x8a6a3a) : Hex(0x6e522a));
    }
    // Each frond a drooping arc of leaves, thick at the crown and thin at its tip.
    const float fronds[][2] = {{-21, 9}, {-16, -2}, {-6, -8}, {7, -8}, {17, -2}, {21, 9}};
    for (const auto& f : fronds)
        for (int k = 1; k <= 10; ++k) {
            const float u = static_cast<float>(k) / 10.0f;
            const float px = 26.0f + f[0] * u, py = 13.0f + f[1] * u + 7.0f * u * u;
            c.Disc(px, py, 2.4f - 1.6f * u, k % 2 ? Hex(0x2e7a24) : Hex(0x3e9a30));
        }
    c.Disc(26.0f, 12.0f, 4.0f, Hex(0x2e7a24));
}

}  // namespace

// The palm the coconuts hang in.
Sheet MakeCoconutTree() {
    Sheet s("coconut_tree", 1, 1, 48, 64);
    PalmCell(s.At(0, 0));
    s.Name("coconut_tree", 0, 0);
    return s;
}

Sheet MakeGrenades() {
    Sheet s("grenades", 9, 1, 16, 16);
    const struct {
        const char* name;
        void (*draw)(Cell);
    } cells[] = {{"molotov", Molotov},       {"fire_blob", FireBlob},
                 {"cluster", Cluster},       {"small_grenade", SmallGrenade},
                 {"tear_gas", TearGas},      {"flash_bang", FlashBangCan},
                 {"coconut", CoconutCell},   {"martini_glass", MartiniGlassCell},
                 {"trash_bag", TrashBagCell}};
    int i = 0;
    for (const auto& cell : cells) {
        cell.draw(s.At(i, 0));
        s.Name(cell.name, i, 0);
        ++i;
    }
    return s;
}

}  // namespace artgen
