// The traps: a land mine (armed and clicked), the mine-field warning sign,
// ground spikes, a strip of barbed wire and wall spikes.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

// A flat round mine with its pressure plate; clicked, the plate sinks and a
// red light shows.
void MineCell(Cell c, bool clicked) {
    c.Fill(2, 10, 12, 4, Hex(0x4a4a3a));
    c.HLine(2, 13, 10, Hex(0x6a6a52));
    c.HLine(2, 13, 13, Hex(0x2a2a20));
    c.Fill(5, clicked ? 9 : 8, 6, 2, Hex(0x8a8a78));
    c.Dot(12, 11, clicked ? Hex(0xff2a1a) : Hex(0x3a1a10));
}

// A wooden post with a board showing a skull over crossed bones.
void MineSign(Cell c) {
    c.Fill(7, 8, 2, 8, Hex(0x6a4a2a));
    c.Fill(1, 1, 14, 8, Hex(0xc8a060));
    c.HLine(1, 14, 1, Hex(0xe0c080));
    c.HLine(1, 14, 8, Hex(0x7a5a30));
    c.Disc(7.5f, 4.0f, 2.2f, Hex(0xf0f0e8));
    c.Dot(6, 4, Hex(0x101010));
    c.Dot(9, 4, Hex(0x101010));
    c.Line(4, 7, 11, 5, Hex(0xd02020));
    c.Line(4, 5, 11, 7, Hex(0xd02020));
}

// Sharp iron stakes standing on the bottom of the cell.
void SpikesCell(Cell c, bool bloody) {
    for (int i = 0; i < 4; ++i) {
        const int x0 = 1 + i * 4;
        for (int h = 0; h < 8; ++h) {
            const int half = (8 - h) / 4;
            c.Fill(x0 + 1 - half, 15 - h, 1 + 2 * half, 1, Hex(0x8a8a96));
        }
        c.Dot(x0 + 1, 7, bloody ? Hex(0xb01010) : Hex(0xd0d0e0));
        if (bloody) c.VLine(x0 + 1, 8, 10, Hex(0x901010));
    }
    c.HLine(0, 15, 15, Hex(0x4a4a50));
}

// Coils of wire with barbs, low over the ground.
void BarbedWire(Cell c) {
    for (int i = 0; i < 3; ++i) c.Ring(2.5f + i * 5.0f, 11.5f, 2.0f, 3.2f, Hex(0x9a9aa4));
    c.HLine(0, 15, 11, Hex(0x7a7a84));
    for (int x = 1; x < 16; x += 3) {
        c.Dot(x, 10, Hex(0xd0d0dc));
        c.Dot(x, 12, Hex(0xd0d0dc));
    }
}

// A row of short stakes hanging from the top of the cell (the game turns it
// to the block it is mounted on).
void WallSpikeCell(Cell c) {
    c.HLine(0, 15, 0, Hex(0x4a4a50));
    for (int i = 0; i < 4; ++i) {
        const int x0 = 1 + i * 4;
        for (int h = 0; h < 6; ++h) {
            const int half = (6 - h) / 3;
            c.Fill(x0 + 1 - half, 1 + h, 1 + 2 * half, 1, Hex(0x9a9aa6));
        }
        c.Dot(x0 + 1, 7, Hex(0xe0e0ec));
    }
}

// A round grey boulder with cracks, turned by `angle` (radians): the cracks
// and the lichen spots turn with it, so the frames roll.
void BoulderCell(Cell c, float angle) {
    const float cx = 23.5f, cy = 23.5f;
    c.Disc(cx, cy + 1.0f, 21.0f, Hex(0x3a342c));
    c.Disc(cx, cy, 20.0f, Hex(0x7a7062));
    c.Disc(cx - 5.0f, cy - 6.0f, 9.0f, Hex(0x8e8474));
    for (int k = 0; k < 3; ++k) {
        const float a = angle + k * 2.0943951f;
        const float ca = std::cos(a), sa = std::sin(a);
        c.Line(static_cast<int>(cx + ca * 4.0f), static_cast<int>(cy + sa * 4.0f),
               static_cast<int>(cx + ca * 17.0f), static_cast<int>(cy + sa * 17.0f), Hex(0x4a4238));
        c.Disc(cx + std::cos(a + 1.0f) * 12.0f, cy + std::sin(a + 1.0f) * 12.0f, 2.0f,
               Hex(0x5a6a3a));
    }
}

// Heavy riveted iron plates with spikes along both faces (drawn at twice the
// size, over the wall's two by two cells).
void CrushingWallCell(Cell c) {
    c.Fill(0, 0, 16, 16, Hex(0x5a5048));
    c.Fill(1, 1, 14, 14, Hex(0x6e645a));
    c.HLine(1, 14, 7, Hex(0x463e36));
    c.VLine(7, 1, 14, Hex(0x463e36));
    for (int i = 0; i < 4; ++i) {
        c.Dot(3 + i * 3, 3, Hex(0xa09888));
        c.Dot(3 + i * 3, 12, Hex(0xa09888));
    }
    for (int y = 1; y < 15; y += 3) {
        c.Dot(0, y, Hex(0xd0d0dc));
        c.Dot(15, y, Hex(0xd0d0dc));
    }
}

// A round saw blade with teeth and a hub; `blood` 0 to 3 paints more of it red.
void SawCell(Cell c, int blood) {
    const float cx = 15.5f, cy = 15.5f;
    for (int k = 0; k < 16; ++k) {
        const float a = k * 6.2831853f / 16.0f;
        c.Disc(cx + std::cos(a) * 13.0f, cy + std::sin(a) * 13.0f, 2.0f, Hex(0xb8b8c4));
    }
    c.Disc(cx, cy, 12.5f, Hex(0x9a9aa8));
    c.Ring(cx, cy, 7.0f, 8.0f, Hex(0x7a7a88));
    c.Disc(cx, cy, 3.5f, Hex(0x4a4a54));
    for (int k = 0; k < blood * 5; ++k) {
        const float a = k * 2.3999632f;
        const float rr = 5.0f + static_cast<float>(k % 7);
        c.Disc(cx + std::cos(a) * rr, cy + std::sin(a) * rr, 1.5f, Hex(0xa01010));
    }
}

// One long stake, tip up, over a small sheath at the bottom of the cell.
void SpringSpikeCell(Cell c) {
    for (int h = 0; h < 12; ++h) {
        const int half = h < 4 ? 0 : 1;
        c.Fill(7 - half, 1 + h, 2 + 2 * half, 1, Hex(0x9a9aa8));
    }
    c.Dot(7, 0, Hex(0xe0e0ec));
    c.Fill(3, 13, 10, 3, Hex(0x4a3a2a));
    c.HLine(3, 12, 13, Hex(0x6a5a40));
}

}  // namespace

// The saw blade, from clean to soaked.
Sheet MakeSaw() {
    Sheet s("saw", 4, 1, 32, 32);
    for (int b = 0; b < 4; ++b) SawCell(s.At(b, 0), b);
    s.Name("saw", 0, 0, 4);
    return s;
}

// The rolling boulder: 24 frames of one turn.
Sheet MakeBoulder() {
    Sheet s("boulder", 24, 1, 48, 48);
    for (int f = 0; f < 24; ++f) BoulderCell(s.At(f, 0), f * 6.2831853f / 24.0f);
    s.Name("boulder", 0, 0, 24);
    return s;
}

Sheet MakeTraps() {
    Sheet s("traps", 9, 1, 16, 16);
    MineCell(s.At(0, 0), false);
    MineCell(s.At(1, 0), true);
    s.Name("mine", 0, 0, 2);
    MineSign(s.At(2, 0));
    s.Name("mine_sign", 2, 0);
    SpikesCell(s.At(3, 0), false);
    SpikesCell(s.At(4, 0), true);
    s.Name("spikes", 3, 0, 2);
    BarbedWire(s.At(5, 0));
    s.Name("barbed_wire", 5, 0);
    WallSpikeCell(s.At(6, 0));
    s.Name("wall_spike", 6, 0);
    CrushingWallCell(s.At(7, 0));
    s.Name("crushing_wall", 7, 0);
    SpringSpikeCell(s.At(8, 0));
    s.Name("spring_spike", 8, 0);
    return s;
}

}  // namespace artgen
