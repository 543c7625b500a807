// The enemy's motorbike, on one sheet of 32 x 24 cells, facing left (its fork
// and lamp on the left): two rolling cells (the spokes turn), the wreck, then
// its riders, each on a cell of its own: the driver hunched over the bars, the
// suicide passenger with his belt of charges, and the nuclear bomb strapped
// behind the seat.
#include <cmath>

#include "art.hpp"

namespace artgen {

namespace {

constexpr int kW = 32, kH = 24;

constexpr Color32 kFrameRed = Hex(0x8a2a22);
constexpr Color32 kFrameDark = Hex(0x5a1a16);
constexpr Color32 kChrome = Hex(0xb8bcc4);
constexpr Color32 kTyre = Hex(0x18181c);
constexpr Color32 kHub = Hex(0x8a8a90);
constexpr Color32 kSeat = Hex(0x2a2420);
constexpr Color32 kLamp = Hex(0xf0e08a);
constexpr Color32 kSoot = Hex(0x1a1614);
constexpr Color32 kEmber = Hex(0xd8601e);
constexpr Color32 kUniform = Hex(0x56643a);
constexpr Color32 kUniformDark = Hex(0x3a4426);
constexpr Color32 kSkin = Hex(0xd8a070);
constexpr Color32 kHelmet = Hex(0x44502c);
constexpr Color32 kVest = Hex(0xb02a1a);
constexpr Color32 kCharge = Hex(0xd8c040);
constexpr Color32 kBomb = Hex(0x6a7060);
constexpr Color32 kBombDark = Hex(0x3e4238);
constexpr Color32 kWarn = Hex(0xe8c81a);

void Wheel(Cell c, float cx, int roll, bool wreck) {
    const float cy = kH - 5.0f;
    c.Disc(cx, cy, 4.5f, wreck ? kSoot : kTyre);
    if (wreck) return;
    c.Disc(cx, cy, 1.5f, kHub);
    for (int k = 0; k < 2; ++k) {
        const float a = roll * 0.785f + k * 1.571f;
        c.Line(static_cast<int>(cx - 3.0f * std::cos(a)), static_cast<int>(cy - 3.0f * std::sin(a)),
               static_cast<int>(cx + 3.0f * std::cos(a)), static_cast<int>(cy + 3.0f * std::sin(a)),
               kHub);
    }
}

void Bike(Cell c, int roll, bool wreck) {
    const Color32 body = wreck ? kSoot : kFrameRed, dark = wreck ? kSoot : kFrameDark;
    Wheel(c, 6.0f, roll, wreck);
    Wheel(c, 25.0f, roll, wreck);
    // The fork up to the bars, the lamp in front of them.
    c.Line(6, kH - 5, 9, kH - 15, wreck ? kSoot : kChrome);
    c.HLine(7, 11, kH - 16, wreck ? kSoot : kChrome);
    if (!wreck) c.Fill(5, kH - 14, 3, 3, kLamp);
    // The tank and the engine, the seat behind, the exhaust under it.
    c.Fill(10, kH - 13, 9, 4, body);
    c.Fill(11, kH - 9, 7, 4, dark);
    c.Fill(18, kH - 12, 9, 2, wreck ? kSoot : kSeat);
    c.HLine(15, 29, kH - 6, wreck ? kSoot : kChrome);
    c.Line(18, kH - 9, 25, kH - 5, dark);
    if (wreck) {
        c.Disc(14.0f, kH - 12.0f, 1.5f, kEmber);
        c.Disc(22.0f, kH - 10.0f, 1.0f, kEmber);
    }
}

// The driver, leaning over the bars to the left.
void Driver(Cell c) {
    c.Fill(13, kH - 6, 6, 3, kUniformDark);  // thighs on the seat
    c.Fill(12, kH - 3, 3, 3, kUniformDark);  // a boot on the peg
    c.Line(14, kH - 7, 11, kH - 13, kUniform);
    c.Fill(12, kH - 13, 5, 7, kUniform);        // the back, bent forward
    c.Line(12, kH - 11, 7, kH - 10, kUniform);  // the arm to the bars
    c.Disc(11.0f, kH - 15.0f, 2.5f, kSkin);
    c.Fill(9, kH - 18, 5, 2, kHelmet);
}

// The passenger behind, sitting up, his belt of charges showing.
void Passenger(Cell c) {
    c.Fill(14, kH - 6, 6, 3, kUniformDark);
    c.Fill(14, kH - 14, 5, 8, kUniform);
    c.Fill(14, kH - 10, 5, 3, kVest);
    for (int x = 14; x < 19; x += 2) c.Dot(x, kH - 9, kCharge);
    c.Disc(16.0f, kH - 16.0f, 2.5f, kSkin);
    c.HLine(14, 18, kH - 18, kVest);  // the head band
}

// The bomb in its cradle: a fat drum with fins and the warning sign.
void Bomb(Cell c) {
    c.Fill(11, kH - 11, 12, 8, kBomb);
    c.Disc(11.0f, kH - 7.0f, 4.0f, kBomb);
    c.Fill(23, kH - 12, 3, 10, kBombDark);  // the fins
    c.Disc(16.0f, kH - 7.0f, 2.5f, kWarn);
    c.Dot(16, kH - 7, kBombDark);
    c.Dot(15, kH - 9, kBombDark);
    c.Dot(18, kH - 7, kBombDark);
    c.Dot(15, kH - 5, kBombDark);
    c.HLine(10, 24, kH - 2, kBombDark);  // the strap
}

}  // namespace

Sheet MakeMotorBikes() {
    Sheet s("motorbikes", 4, 2, kW, kH);
    for (int i = 0; i < 2; ++i) Bike(s.At(i, 0), i, false);
    Bike(s.At(2, 0), 0, true);
    s.Name("motorbike", 0, 0, 3);
    Driver(s.At(0, 1));
    s.Name("bike_driver", 0, 1);
    Passenger(s.At(1, 1));
    s.Name("bike_passenger", 1, 1);
    Bomb(s.At(2, 1));
    s.Name("bike_bomb", 2, 1);
    return s;
}

}  // namespace artgen
