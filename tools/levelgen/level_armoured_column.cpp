// The armoured column: a jungle road the enemy holds with its armour. Past
// the start, a carrier waits with its bikes parked inside: seeing the heroes,
// it lets its bikes go, which race at them, then its suicide soldiers. On the
// road behind it stand the big tanks, one with each of the ordinary turrets:
// the cannon, the rocket battery, the soldier launcher and the chaingun, a
// bank of sandbags before each gun to duck behind. The exit lies past the last.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheArmouredColumn() {
    const int w = 180, h = 16;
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
    at(16, 5) = 'M';
    // A bank of sandbags before the big tanks that shoot (the launcher's
    // soldiers would land on one).
    for (int c : {50, 82, 146}) fill(c, c + 1, 5, 5, 'q');
    at(170, 5) = 'M';
    at(176, 5) = 'E';
    LevelDrawing level{"34_the_armoured_column.bytes", "The armoured column", LevelTheme::Jungle,
                       rows};
    // The carrier (vehicle 15), then the big tanks: 16 the cannon, 17 the
    // rocket battery, 18 the soldier launcher, 19 the chaingun.
    level.extras = {{34, 5, DoodadType::Vehicle, 15},
                    {64, 5, DoodadType::Vehicle, 16},
                    {96, 5, DoodadType::Vehicle, 17},
                    {128, 5, DoodadType::Vehicle, 18},
                    {160, 5, DoodadType::Vehicle, 19}};
    return level;
}

}  // namespace levelgen
