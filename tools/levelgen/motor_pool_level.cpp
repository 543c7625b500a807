// The motor pool: the enemy's ground vehicles along one long road. Past the
// start, a cannon tank on open ground; a rocket tank half over a ditch, whose
// edge it breaks down once it has stood there a while; a cannon tank behind a
// wall of earth it crushes on its way; and at the far end, by the general, a
// tank that throws soldiers at the heroes.

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing MotorPool() {
    const int w = 120, h = 12;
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
    // A soldier or two about each vehicle.
    at(22, 3) = 'M';
    // The ditch under the left half of the rocket tank.
    fill(43, 44, 2, 2, '.');
    at(52, 3) = 'M';
    // The earth wall the second cannon tank drives through.
    fill(70, 71, 3, 4, '#');
    at(66, 3) = 'M';
    at(90, 3) = 'P';
    at(100, 3) = 'M';
    at(116, 3) = 'E';
    LevelDrawing level{"16_motor_pool.bytes", "The motor pool", LevelTheme::Jungle, rows};
    level.extras = {{28, 3, DoodadType::Vehicle, 8},
                    {45, 3, DoodadType::Vehicle, 0},
                    {80, 3, DoodadType::Vehicle, 8},
                    {108, 3, DoodadType::Vehicle, 1}};
    return level;
}

}  // namespace levelgen
