// The big guns: a jungle road held by the enemy's heaviest machines. Past the
// start, a drill carrier lies buried deep under the road; when the heroes come
// into view of it, it drills up through the ground and throws out its eight
// soldiers. Further on, past a bank of sandbags, a giant tank sits under a heap
// of leaves: seeing the heroes, its captain taunts from the hatch, the leaves
// fall, and its massive gun alternates mortar salvos with minigun bursts while
// the tank grinds on. The exit lies beyond it.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheBigGuns() {
    const int w = 110, h = 16;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    // The road, five blocks of earth deep.
    fill(0, w - 1, 0, 4, '#');
    at(2, 5) = 'X';
    at(3, 5) = 'X';
    at(18, 5) = 'M';
    // A bank of sandbags to duck behind before the tank.
    fill(48, 49, 5, 5, 'q');
    at(56, 5) = 'M';
    // A ledge behind the tank, and the far end.
    fill(86, 92, 5, 6, '#');
    at(96, 5) = 'M';
    at(104, 5) = 'E';
    LevelDrawing level{"26_the_big_guns.bytes", "The big guns", LevelTheme::Jungle, rows};
    // The buried drill carrier (vehicle 4) and the giant tank (miniboss 0).
    level.extras = {{32, 5, DoodadType::Vehicle, 4}, {72, 5, DoodadType::Miniboss, 0}};
    return level;
}

}  // namespace levelgen
