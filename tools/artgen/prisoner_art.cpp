// The caged prisoner's sheet, "rescue_prisoner": one row of 32 by 32 cells on
// the walking units' figure. Column 0 shows him tied up, his arms bound to his
// sides (every column up to 20 repeats it); columns 21 to 30 show him breaking
// free: he strains twice, the ropes snap on the fourth cell and their pieces
// fall while he throws his arms up; columns 30 and 31 are the flash before the
// new hero comes out, the freed figure and its white silhouette.
#include <algorithm>

#include "art.hpp"
#include "unit_figure.hpp"

namespace artgen {

namespace {

constexpr int kColumns = 32, kCell = 32;
constexpr int kFirstBreaking = 21, kBreakingFrames = 10, kFlash = 30;
constexpr int kSnapFrame = 3;
constexpr Color32 kRope = Hex(0xa07840), kRopeShade = Hex(0x6a4e28);
constexpr Color32 kWhite = Hex(0xffffff);

Look PrisonerLook() {
    return {Hex(0xe0b020), Hex(0x8a6a10), Hex(0x303848), Hex(0xe0b020), false};
}

// Three turns of rope round the chest, the waist and the knees.
void Ropes(Cell c, int bob) {
    for (int y : {22, 25, 28}) {
        c.HLine(13, 19, y + bob, kRope);
        c.Dot(19, y + bob, kRopeShade);
    }
}

// The pieces of the snapped ropes, `fall` pixels down from where they were,
// thrown outward as they fall.
void RopePieces(Cell c, int fall) {
    const int spread = fall / 2;
    for (int y : {22, 25, 28}) {
        const int yy = std::min(31, y + fall);
        c.HLine(std::max(0, 10 - spread), std::max(1, 12 - spread), yy, kRope);
        c.HLine(std::min(29, 20 + spread), std::min(31, 22 + spread), yy, kRopeShade);
    }
}

// Every drawn pixel of the cell turned white.
void Whiten(Cell c) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (c.At(x, y).a > 0) c.Dot(x, y, kWhite);
}

}  // namespace

Sheet MakeRescuePrisoner() {
    Sheet s("rescue_prisoner", kColumns, 1, kCell, kCell);
    const Look look = PrisonerLook();
    Pose tied;
    tied.arms = Arms::Down;
    for (int col = 0; col < kFirstBreaking; ++col) {
        DrawFigure(s.At(col, 0), tied, look);
        Ropes(s.At(col, 0), 0);
    }
    for (int f = 0; f < kBreakingFrames; ++f) {
        Cell c = s.At(kFirstBreaking + f, 0);
        Pose p = tied;
        if (f < kSnapFrame) {
            // Straining against the ropes: down, up and down again (the first
            // strain already shows him pulling, not as he stood tied).
            p.bob = (f + 1) % 2;
            DrawFigure(c, p, look);
            Ropes(c, p.bob);
        } else {
            // Free: the arms go up, the pieces fall away.
            p.arms = f == kSnapFrame ? Arms::OneUp : Arms::Up;
            DrawFigure(c, p, look);
            if (f < kBreakingFrames - 1) RopePieces(c, 2 * (f - kSnapFrame));
        }
    }
    Pose up;
    up.arms = Arms::Up;
    DrawFigure(s.At(kFlash + 1, 0), up, look);
    Whiten(s.At(kFlash + 1, 0));
    s.Name("prisoner_tied", 0, 0);
    s.Name("prisoner_breaking_free", kFirstBreaking, 0, kBreakingFrames);
    s.Name("prisoner_flash", kFlash, 0, 2);
    return s;
}

}  // namespace artgen
