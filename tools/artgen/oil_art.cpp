// The oil works: a blob of spilt oil and a flame vent's nozzle.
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

}  // namespace

Sheet MakeOilWorks() {
    Sheet s("oil", 2, 1, 16, 16);
    OilBlob(s.At(0, 0));
    s.Name("oil_blob", 0, 0);
    FlameVent(s.At(1, 0));
    s.Name("flame_vent", 1, 0);
    return s;
}

}  // namespace artgen
