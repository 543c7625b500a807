// The goliath: a walled yard of earth with the goliath at its far end. It
// wakes as soon as it comes on screen and fights the heroes with its rockets,
// its leaps and stomps, its grenades and its chain guns; below half health its
// eye glares red and it leaps further and faster. There is no way out: the
// goliath's death wins the level, and the camera settles on its wreck.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing TheGoliath() {
    const int w = 72, h = 18;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 3, '#');
    // Walls at both ends keep the fight in the yard; the sky's top row stays
    // open, as in every level.
    fill(0, 0, 4, h - 2, '#');
    fill(w - 1, w - 1, 4, h - 2, '#');
    at(3, 4) = 'X';
    at(4, 4) = 'X';
    LevelDrawing level{"28_the_goliath.bytes", "The goliath", LevelTheme::Jungle, rows};
    // Miniboss 3: the goliath.
    level.extras = {{44, 4, DoodadType::Miniboss, 3}};
    return level;
}

}  // namespace levelgen
