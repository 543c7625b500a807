// The oil works: a blob of spilt oil, a flame vent's nozzle and the
// compartments of a petrol tanker.
#include "art.hpp"
#include "fx_shapes.hpp"

namespace artgen {

namespace {

// A glossy black drop with a brown rim and a highlight.
void OilBlob(Cell c) {
    const float cx = c.width() / 2.0f - 0.5f, cy = c.height() / 2.0f - 0.5f;
    c.Disc(cx, cy, 3.2f, Hex(0x2a1a0a));
    c.Disc(cx, cy - 0.3f, 2.5f, Hex(0x0c0806));
    c.Dot(static_cast<int>(cx) - 1, static_cast<int>(cy) + 1, Hex(0x8a7a60));
}

// A steel nozzle set in a grate, its mouth scorched, pointing up.
void FlameVent(Cell c) {
    c.Fill(1, 0, 14, 4, Hex(0x3a3a40));  // grate
    for (int x = 2; x < 14; x += 3) c.VLine(x, 0, 3, Hex(0x1a1a1e));
    c.Fill(5, 4, 6, 7, Hex(0x6a6a72));  // nozzle
    c.VLine(5, 4, 10, Hex(0x9a9aa2));
    c.VLine(10, 4, 10, Hex(0x44444a));
    c.Fill(4, 11, 8, 2, Hex(0x2a2020));  // scorched mouth
    c.Dot(7, 12, Hex(0xff8a30));
    c.Dot(8, 12, Hex(0xffc060));
}

// One compartment of a tanker, three cells high: a red drum with a pale band
// over a black chassis (its wheel is a picture of its own, which turns). The
// end compartment has a rounded cap and a valve on its left side.
void PetrolTank(Cell c, bool end) {
    const int x0 = end ? 2 : 0;
    c.Fill(x0, 4, 16 - x0, 36, Hex(0xa8281e));  // the drum
    c.Fill(x0, 5, 16 - x0, 3, Hex(0xd85a40));   // light along the top
    c.Fill(x0, 37, 16 - x0, 3, Hex(0x5a120c));  // shade underneath
    c.Fill(x0, 20, 16 - x0, 6, Hex(0xe8d8a0));  // the band
    c.HLine(x0, 15, 23, Hex(0xc8b880));
    c.VLine(15, 4, 39, Hex(0x6a1812));  // the seam to the next one
    if (end) {
        c.Fill(0, 8, 2, 28, Hex(0x8a2018));  // the cap
        c.Fill(3, 1, 4, 3, Hex(0x7a7a80));   // the valve
        c.Dot(4, 1, Hex(0xc0c0c8));
    }
    c.Fill(0, 40, 16, 4, Hex(0x2a2a2e));  // the chassis
}

// A tanker's wheel, 8 pixels across: a black tyre round a grey hub, two
// spokes and a bright bolt on the rim, so it is seen to turn.
void TankerWheel(Cell c) {
    c.Disc(4.0f, 4.0f, 4.0f, Hex(0x101012));
    c.Ring(4.0f, 4.0f, 1.5f, 2.6f, Hex(0x3a3a40));
    c.Line(1, 1, 6, 6, Hex(0x5a5a60));
    c.Line(1, 6, 6, 1, Hex(0x5a5a60));
    c.Disc(4.0f, 4.0f, 1.0f, Hex(0x8a8a90));
    c.Dot(4, 0, Hex(0xd0d0d8));
}

// A shelter from the sandstorm: a striped awning on two poles.
void SafeArea(Cell c) {
    c.VLine(2, 4, 15, Hex(0x5a4028));
    c.VLine(13, 4, 15, Hex(0x5a4028));
    for (int x = 0; x < 16; ++x) c.VLine(x, 1, 4, (x / 3) % 2 ? Hex(0xe8dcc0) : Hex(0x3a7a8a));
    c.HLine(0, 15, 5, Hex(0x2a5a66));
}

}  // namespace

Sheet MakeOilWorks() {
    Sheet s("oil", 3, 1, 16, 16);
    OilBlob(s.At(0, 0));
    s.Name("oil_blob", 0, 0);
    FlameVent(s.At(1, 0));
    s.Name("flame_vent", 1, 0);
    SafeArea(s.At(2, 0));
    s.Name("safe_area", 2, 0);
    return s;
}

Sheet MakePetrolTanker() {
    Sheet s("petrol_tanker", 2, 1, 16, 48);
    PetrolTank(s.At(0, 0), true);
    s.Name("end", 0, 0);
    PetrolTank(s.At(1, 0), false);
    s.Name("middle", 1, 0);
    return s;
}

Sheet MakePetrolTankerWheel() {
    Sheet s("petrol_tanker_wheel", 1, 1, 8, 8);
    TankerWheel(s.At(0, 0));
    s.Name("wheel", 0, 0);
    return s;
}

}  // namespace artgen
