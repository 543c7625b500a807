// "The gull shore": a short stretch of jungle by the sea. Smart gulls sit on
// the sand at the start and flap up at the first shot; a bending tree stands
// among them; flies, beetles and worms sit by the soldiers further on, whose
// blood sends them off; a soldier waits in a hollow under an overhang, whose
// roof soaks up his blood and drips; a pit of blood pools ripples as it is
// shot; the general waits at the far end.

#include <string>
#include <vector>

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing GullShore() {
    const int w = 64, h = 12;
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 2, '#');
    fill(0, 1, 0, 10, 'S');
    at(3, 3) = 'X';
    at(5, 3) = 'X';
    // The overhang: a mound with a hollow under its roof, a soldier in it.
    fill(40, 50, 3, 7, '#');
    fill(43, 47, 3, 4, '.');
    at(45, 3) = 'M';
    // The soldiers among the critters.
    at(30, 3) = 'M';
    at(34, 3) = 'M';
    // The pit of pools, walled on both sides.
    fill(54, 56, 2, 2, '.');
    at(58, 3) = 'M';
    at(61, 3) = 'E';
    LevelDrawing level{"38_gull_shore.bytes", "The gull shore", LevelTheme::Jungle, rows};
    using D = DoodadType;
    // Smart gulls on the sand (each there one time in three).
    for (int c : {8, 10, 12, 14, 16, 18, 20}) level.extras.push_back({c, 3, D::Animal, 4});
    level.extras.push_back({22, 3, D::Tree, 1});  // the bending tree
    // Flies, beetles and worms about the soldiers.
    level.extras.push_back({28, 3, D::Animal, 5});
    level.extras.push_back({29, 3, D::Animal, 6});
    level.extras.push_back({31, 3, D::Animal, 7});
    level.extras.push_back({32, 3, D::Animal, 5});
    level.extras.push_back({33, 3, D::Animal, 6});
    level.extras.push_back({35, 3, D::Animal, 7});
    level.extras.push_back({44, 3, D::Animal, 6});
    // The blood pools in the pit.
    for (int c = 54; c <= 56; ++c) level.extras.push_back({c, 2, D::IndoorDoodad, 9});
    return level;
}

}  // namespace levelgen
