// The helicopter boss, every part facing left: its great hull on 160 x 64
// cells (the flying cell, the wreck on cell 9) in three sheets of the same
// layout, intact, smoking and torn open, so that its material swap alone
// shows the damage; its main rotor; the bomb bay doors opening over eleven
// cells; and on one sheet of 32 x 32 cells its two guns: the grenade launcher
// (row 0, whole on cell 0, shattered on cell 21), the chaingun (row 1:
// spinning 0-3, firing 4-7, turning 8-12, the wreck on 13) and the chaingun
// unfolding out of its hatch (row 2, cells 0-20); and the six pieces it
// breaks into, each on a 32 x 24 cell: a hull plate, the tail boom, a rotor
// blade, the cockpit's frame, a chaingun barrel and a bay door.
#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kHull = Hex(0x3e4a34);
constexpr Color32 kHullDark = Hex(0x26301f);
constexpr Color32 kHullLight = Hex(0x64724e);
constexpr Color32 kGlass = Hex(0x86bcd2);
constexpr Color32 kGlassShine = Hex(0xd8f0f8);
constexpr Color32 kSteel = Hex(0x34343a);
constexpr Color32 kSteelLight = Hex(0x80808a);
constexpr Color32 kSoot = Hex(0x161210);
constexpr Color32 kEmber = Hex(0xc8501e);
constexpr Color32 kFlame = Hex(0xffc040);
constexpr Color32 kRed = Hex(0xb01818);
constexpr Color32 kStripe = Hex(0xd8b020);

constexpr int kW = 160, kH = 64;

enum class Wear { Intact, Smoking, Torn };

void Hull(Cell c, Wear wear, bool wreck) {
    const float cx = 76.0f, cy = 34.0f, rx = 52.0f, ry = 18.0f;
    const Color32 body = wreck ? kSoot : kHull, dark = wreck ? kSoot : kHullDark;
    // The tail boom out to the right, its fin and the stabiliser.
    c.Fill(118, 26, 36, 8, dark);
    c.Fill(148, 12, 8, 16, dark);
    c.Fill(140, 30, 14, 3, dark);
    // The hull: a long oval, lighter along its top, with the stripes of the
    // enemy's heavy squadron.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Dot(x, y, dy < -0.6f && !wreck ? kHullLight : body);
        }
    if (!wreck) {
        c.Fill(60, 40, 50, 2, kStripe);
        c.Fill(60, 44, 50, 2, kStripe);
        // The cockpit's glass at the nose (left).
        c.Disc(36.0f, 30.0f, 9.0f, kGlass);
        c.Fill(28, 30, 18, 10, body);
        c.Dot(33, 25, kGlassShine);
        c.Dot(34, 24, kGlassShine);
        // The rotor mast and the engine housing.
        c.Fill(70, 8, 14, 8, kSteel);
        c.Fill(74, 2, 6, 6, kSteel);
        c.Disc(96.0f, 30.0f, 3.0f, kRed);
    }
    if (wear != Wear::Intact && !wreck) {
        // Scorch marks, and with the worst of it the hull torn open.
        for (float sx : {54.0f, 88.0f, 110.0f}) c.Disc(sx, 28.0f, 5.0f, kSoot);
        if (wear == Wear::Torn) {
            c.Fill(62, 24, 20, 10, kSoot);
            c.Line(62, 24, 80, 33, kEmber);
            c.Disc(70.0f, 28.0f, 3.0f, kFlame);
            c.Disc(100.0f, 26.0f, 2.5f, kEmber);
            c.Fill(120, 28, 6, 4, kSoot);
        }
    }
    if (wreck) {
        c.Disc(60.0f, 32.0f, 6.0f, kEmber);
        c.Disc(90.0f, 28.0f, 4.0f, kFlame);
        c.Line(40, 40, 110, 24, kEmber);
    }
    // Skids.
    c.HLine(40, 112, kH - 3, wreck ? kSoot : kSteel);
    for (int sx : {50, 100}) c.VLine(sx, 50, kH - 3, kSteel);
}

Sheet HullSheet(const char* name, Wear wear) {
    Sheet s(name, 10, 1, kW, kH);
    for (int i = 0; i < 9; ++i) Hull(s.At(i, 0), wear, false);
    Hull(s.At(9, 0), wear, true);
    s.Name("mammoth_body", 0, 0, 10);
    return s;
}

// The great rotor: a blur of blades right across the cell, in two positions.
void Rotor(Cell c, int frame) {
    const int y = 8;
    if (frame == 0) {
        c.HLine(2, 173, y, kSteel);
        c.HLine(30, 145, y - 1, kSteelLight);
    } else {
        c.HLine(24, 151, y, kSteel);
        c.HLine(80, 96, y - 1, kSteelLight);
    }
    c.Fill(84, y - 2, 8, 4, kSteel);
}

// The bomb bay doors, 96 wide, parted by `open` (0 to 1).
void Doors(Cell c, float open) {
    const int half = static_cast<int>(46.0f * open);
    c.Fill(2, 4, 92, 8, kHullDark);
    if (half > 0) c.Fill(48 - half, 5, 2 * half, 6, kSoot);
    c.VLine(48 - half, 4, 11, kSteelLight);
    c.VLine(47 + half, 4, 11, kSteelLight);
}

// The chaingun: six barrels round a hub, the barrels' turn shown by which one
// is light (`spin` 0-3); firing, a flash at the muzzle; turned (`squeeze`).
void Chaingun(Cell c, int spin, bool firing, float squeeze, bool wreck) {
    const int len = static_cast<int>(20.0f * squeeze);
    c.Fill(16, 12, 12, 10, wreck ? kSoot : kSteel);
    for (int b = 0; b < 3; ++b) {
        const Color32 col = wreck ? kSoot : (b == spin % 3 ? kSteelLight : kSteel);
        c.HLine(16 - len, 16, 14 + 3 * b, col);
    }
    if (firing && !wreck) {
        c.Disc(static_cast<float>(14 - len), 17.0f, 3.0f + spin % 2, kFlame);
        c.Dot(12 - len, 17, kGlassShine);
    }
    if (wreck) c.Disc(20.0f, 16.0f, 2.5f, kEmber);
}

// The chaingun coming out of its hatch: `k` of 20 steps.
void Unfolding(Cell c, int k) {
    const float f = static_cast<float>(k) / 20.0f;
    c.Fill(14, 2, 16, 4, kHullDark);
    const int drop = static_cast<int>(10.0f * std::min(1.0f, 2.0f * f));
    c.Fill(16, 2 + drop, 12, 10, kSteel);
    const int len = static_cast<int>(20.0f * std::max(0.0f, 2.0f * f - 1.0f));
    for (int b = 0; b < 3; ++b) c.HLine(16 - len, 16, 4 + drop + 3 * b, kSteel);
}

// The grenade launcher: a stubby tube on a ring, whole or shattered.
void Launcher(Cell c, bool broken) {
    c.Disc(16.0f, 10.0f, 6.0f, broken ? kSoot : kSteel);
    if (!broken) {
        c.Fill(16, 8, 14, 5, kSteel);
        c.HLine(28, 30, 9, kSteelLight);
    } else {
        c.Fill(16, 9, 7, 3, kSoot);
        c.Dot(22, 8, kEmber);
    }
}

// The debris, one piece a cell: scorched at its torn edges.
void Gib(Cell c, int piece) {
    switch (piece) {
        case 0:  // a hull plate with a stripe
            c.Fill(4, 6, 24, 12, kHull);
            c.Fill(4, 10, 24, 2, kStripe);
            c.Fill(4, 6, 3, 12, kSoot);
            break;
        case 1:  // the tail boom and its fin
            c.Fill(2, 9, 26, 6, kHullDark);
            c.Fill(24, 3, 5, 12, kHullDark);
            c.Fill(2, 9, 3, 6, kEmber);
            break;
        case 2:  // a bent rotor blade
            c.HLine(1, 20, 12, kSteel);
            c.HLine(20, 30, 13, kSteel);
            c.HLine(4, 18, 11, kSteelLight);
            break;
        case 3:  // the cockpit's frame with a shard of glass
            c.Disc(14.0f, 12.0f, 8.0f, kHull);
            c.Disc(13.0f, 12.0f, 5.0f, kGlass);
            c.Dot(11, 10, kGlassShine);
            c.Fill(18, 6, 4, 12, kSoot);
            break;
        case 4:  // a chaingun barrel
            c.Fill(6, 10, 8, 6, kSteel);
            c.HLine(14, 28, 12, kSteel);
            c.HLine(14, 26, 14, kSteelLight);
            break;
        default:  // a bay door
            c.Fill(4, 8, 22, 7, kHullDark);
            c.VLine(4, 8, 14, kSteelLight);
            c.Dot(20, 10, kEmber);
            break;
    }
}

}  // namespace

std::vector<Sheet> MakeMammothKopterSheets() {
    std::vector<Sheet> sheets;
    sheets.push_back(HullSheet("mammoth_kopter", Wear::Intact));
    sheets.push_back(HullSheet("mammoth_kopter_damaged", Wear::Smoking));
    sheets.push_back(HullSheet("mammoth_kopter_wrecked", Wear::Torn));
    Sheet rotor("mammoth_rotor", 2, 1, 176, 16);
    for (int f = 0; f < 2; ++f) Rotor(rotor.At(f, 0), f);
    rotor.Name("mammoth_rotor", 0, 0, 2);
    sheets.push_back(std::move(rotor));
    Sheet doors("mammoth_bomb_doors", 12, 1, 96, 16);
    for (int f = 0; f < 12; ++f) Doors(doors.At(f, 0), std::min(1.0f, f / 11.0f));
    doors.Name("mammoth_bomb_doors", 0, 0, 12);
    sheets.push_back(std::move(doors));
    Sheet guns("mammoth_guns", 22, 3, 32, 32);
    Launcher(guns.At(0, 0), false);
    Launcher(guns.At(21, 0), true);
    // Whole at the row's start, shattered at its end (the boss shows cell 21).
    guns.Name("mammoth_launcher", 0, 0);
    guns.Name("mammoth_launcher_broken", 21, 0);
    for (int i = 0; i < 4; ++i) Chaingun(guns.At(i, 1), i, false, 1.0f, false);
    for (int i = 0; i < 4; ++i) Chaingun(guns.At(4 + i, 1), i, true, 1.0f, false);
    for (int k = 0; k < 5; ++k) Chaingun(guns.At(8 + k, 1), 0, false, 1.0f - 0.18f * k, false);
    Chaingun(guns.At(13, 1), 0, false, 1.0f, true);
    guns.Name("mammoth_chaingun_barrel", 0, 1, 14);
    for (int k = 0; k < 21; ++k) Unfolding(guns.At(k, 2), k);
    guns.Name("mammoth_chaingun", 0, 2, 21);
    sheets.push_back(std::move(guns));
    Sheet gibs("mammoth_gibs", 6, 1, 32, 24);
    const char* pieces[6] = {"mammoth_gib_plate",   "mammoth_gib_tail",   "mammoth_gib_blade",
                             "mammoth_gib_cockpit", "mammoth_gib_barrel", "mammoth_gib_door"};
    for (int i = 0; i < 6; ++i) {
        Gib(gibs.At(i, 0), i);
        gibs.Name(pieces[i], i, 0);
    }
    sheets.push_back(std::move(gibs));
    return sheets;
}

}  // namespace artgen
