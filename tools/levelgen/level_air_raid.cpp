// The air raid: a jungle town under attack from the air. Past the start, the
// road runs into town between stone houses; a troop helicopter hangs over the
// first houses and comes for the heroes as they arrive, dropping soldiers from
// its door and bombs from its rack; a second waits over the square beyond,
// and the general holds the far end.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing AirRaid() {
    const int w = 110, h = 16;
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
    // The town's houses: stone walls under bridge roofs, each with a ladder
    // up to its roof.
    auto house = [&](int c0, int c1, int tall) {
        fill(c0, c1, 3, 2 + tall, 'S');
        fill(c0 + 1, c1 - 1, 3, 1 + tall, 's');
        fill(c0, c1, 3 + tall, 3 + tall, '=');
        fill(c0 - 2, c0 - 2, 3, 2 + tall, 'H');
    };
    house(30, 34, 3);
    house(44, 47, 4);
    house(58, 62, 3);
    house(84, 88, 4);
    at(40, 3) = 'M';
    at(52, 3) = 'M';
    at(70, 3) = 'P';
    at(78, 3) = 'M';
    at(96, 3) = 'M';
    at(106, 3) = 'E';
    LevelDrawing level{"18_air_raid.bytes", "The air raid", LevelTheme::Jungle, rows};
    // The troop helicopters, high over the town.
    level.extras = {{36, 10, DoodadType::Vehicle, 3}, {76, 11, DoodadType::Vehicle, 3}};
    return level;
}

}  // namespace levelgen
