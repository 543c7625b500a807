// The blimp: a jungle valley held from the air and from the ground. Past the
// start a gun lies hidden under a heap of leaves by the path; the leaves fall
// away as it sees the heroes and it opens up. A second gun sits on a ridge
// further on, facing the way the heroes come. Over the open ground beyond, an
// airship hangs high above the trees; seeing the heroes below it sinks toward
// them and drops soldiers from its gondola, and shot down it burns, sheds its
// sandbags and its last soldiers and blows up where it comes down. The
// general holds the far end.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheBlimp() {
    const int w = 100, h = 18;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 2, '#');
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    // A low wall of sandbags to duck behind before the hidden gun.
    fill(14, 15, 3, 3, 'q');
    // The ridge the second gun holds, with a ladder up its near side.
    fill(36, 46, 3, 5, '#');
    fill(35, 35, 3, 5, 'H');
    at(30, 3) = 'M';
    at(44, 6) = 'M';
    at(50, 3) = 'P';
    // The open ground under the airship, a few crates to hide behind.
    at(58, 3) = 'W';
    at(66, 3) = 'W';
    at(62, 3) = 'M';
    at(74, 3) = 'M';
    // Stone huts by the far end.
    fill(82, 86, 3, 5, 'S');
    fill(83, 85, 3, 4, 's');
    fill(82, 86, 6, 6, '=');
    fill(80, 80, 3, 5, 'H');
    at(90, 3) = 'M';
    at(95, 3) = 'E';
    LevelDrawing level{"23_the_blimp.bytes", "The blimp", LevelTheme::Jungle, rows};
    // The gun under its leaves (14), the gun on the ridge (13), the airship (7).
    level.extras = {{24, 3, DoodadType::Vehicle, 14},
                    {42, 6, DoodadType::Vehicle, 13},
                    {64, 12, DoodadType::Vehicle, 7}};
    return level;
}

}  // namespace levelgen
