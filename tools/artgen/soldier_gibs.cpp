// A soldier's body pieces, drawn past the frames of his own sheet in his own
// colours: the head (a bloody stump on a headless body), a piece of the chest,
// an arm and a leg, each turning over in eight frames.
#include <cmath>

#include "art.hpp"
#include "enemies/soldier_gib_strips.hpp"

namespace artgen {

namespace {

using soldier_gibs::Piece;

constexpr Color32 kBlood = Hex(0xa01010);
constexpr Color32 kFlesh = Hex(0xc83838);

// The colour of the unturned piece at (u, v), measured from its middle, or
// transparent outside it.
Color32 PieceAt(Piece piece, float u, float v, const GibLook& l) {
    const Color32 none = Hex(0, 0);
    auto box = [&](float x0, float y0, float x1, float y1) {
        return u >= x0 && u < x1 && v >= y0 && v < y1;
    };
    switch (piece) {
        case Piece::Head: {
            if (l.headless) {
                if (u * u + v * v > 4.0f) return none;
                return v < 0.0f ? kFlesh : kBlood;
            }
            if (u * u + v * v > 7.0f) return none;
            if (v > 1.2f) return kBlood;   // the torn neck
            if (v < -0.5f) return l.head;  // helmet or hair
            return u > 1.0f && v < 0.6f ? Hex(0x141418) : l.skin;
        }
        case Piece::Chest:
            if (!box(-2.5f, -2.0f, 2.5f, 2.5f)) return none;
            if (v >= 1.5f) return kBlood;
            return v >= 0.5f ? l.shade : l.shirt;
        case Piece::Arm:
            if (!box(-1.0f, -3.0f, 1.0f, 3.0f)) return none;
            if (v < -2.0f) return kBlood;
            return v < 1.0f ? l.shirt : l.skin;
        case Piece::Leg:
            if (!box(-1.0f, -3.5f, 1.0f, 3.5f)) return none;
            if (v < -2.5f) return kBlood;
            return v < 2.0f ? l.pants : l.boots;
    }
    return none;
}

}  // namespace

void SoldierGibStrips(Sheet& s, int frameColumns, const GibLook& l) {
    constexpr int n = soldier_gibs::kPiecePixels;
    for (Piece piece : {Piece::Head, Piece::Chest, Piece::Arm, Piece::Leg})
        for (int f = 0; f < soldier_gibs::kFrames; ++f) {
            // Frame f is the piece turned by f eighths of a turn.
            const float a = 6.2831855f * static_cast<float>(f) / soldier_gibs::kFrames;
            const float ca = std::cos(a), sa = std::sin(a);
            Cell cell = s.At(soldier_gibs::FirstColumn(frameColumns) + f / 4, 0);
            const int ox = (f % 4) * n, oy = static_cast<int>(piece) * n;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const float px = static_cast<float>(x) - 3.5f,
                                py = static_cast<float>(y) - 3.5f;
                    const Color32 c = PieceAt(piece, ca * px + sa * py, -sa * px + ca * py, l);
                    if (c.a > 0) cell.Dot(ox + x, oy + y, c);
                }
        }
}

}  // namespace artgen
