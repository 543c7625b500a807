// The mechs: a wide field of earth where a walking mech waits past the
// start. As soon as it comes on screen it wakes: it fires its rockets at the
// heroes, leaps at them on its jets and stomps the ground flat, lobs grenades
// at a hero standing on it and sweeps the field with its two chain guns.
// Beyond it the field goes on to the exit.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheMechs() {
    const int w = 96, h = 16;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 3, '#');
    at(2, 4) = 'X';
    at(3, 4) = 'X';
    // A low bank the mech crushes as it walks and stomps.
    fill(44, 45, 4, 4, '#');
    at(92, 4) = 'E';
    LevelDrawing level{"25_the_mechs.bytes", "The mechs", LevelTheme::Jungle, rows};
    // Miniboss 4: the walking mech.
    level.extras = {{30, 4, DoodadType::Miniboss, 4}};
    return level;
}

}  // namespace levelgen
