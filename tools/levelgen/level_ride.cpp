// The ride: a dirt road where the enemy's motorbikes come racing at the
// heroes. Past the start a bank of earth crosses the road; the first bike
// races in from the right with a suicide passenger behind its driver and
// throws him at the first hero it reaches (or, left alone, drives into the
// bank and is wrecked, its driver jumping clear). Further on a second bike
// with a passenger comes past the soldiers' post, and at the far end, before
// the general, a bike carries a nuclear bomb.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheRide() {
    const int w = 128, h = 12;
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
    // The banks the bikes crash into when nobody stops them.
    fill(14, 15, 3, 3, '#');
    fill(56, 57, 3, 3, '#');
    fill(96, 97, 3, 3, '#');
    at(48, 3) = 'M';
    at(70, 3) = 'M';
    at(74, 3) = 'P';
    at(88, 3) = 'M';
    at(124, 3) = 'E';
    LevelDrawing level{"22_the_ride.bytes", "The ride", LevelTheme::Jungle, rows};
    // 9 a bike with a suicide passenger, 10 a bike with a nuclear bomb.
    level.extras = {{36, 3, DoodadType::Vehicle, 9},
                    {84, 3, DoodadType::Vehicle, 9},
                    {116, 3, DoodadType::Vehicle, 10}};
    return level;
}

}  // namespace levelgen
