// "The palm grove": a short stretch of jungle where a barrel stands among the
// plants. A shot on it bends the two trees either side (each the shock wave's
// travel time later), shakes the palm's coconuts down and sends the flock of
// gulls by it up; the grass leans from the blast. Further on, soldiers behind
// a bamboo fence and a skull pile, vines hanging in a hollow under a mound, a
// snake on the mound, a lone gull by a lantern on a bamboo pole, and the
// general at the far end.

#include <string>
#include <vector>

#include "level_drawing.hpp"

namespace levelgen {

LevelDrawing ThePalmGrove() {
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
    // The barrel among the plants.
    at(19, 3) = 'B';
    // Soldiers behind the fence.
    at(34, 3) = 'M';
    at(37, 3) = 'M';
    // The mound with a hollow under its roof, a soldier in it.
    fill(42, 52, 3, 7, '#');
    fill(45, 49, 3, 4, '.');
    at(47, 3) = 'M';
    at(61, 3) = 'E';
    LevelDrawing level{"46_palm_grove.bytes", "The palm grove", LevelTheme::Jungle, rows};
    using D = DoodadType;
    // Grass in tufts by the start, about the barrel and past the trees.
    for (int c : {8, 9, 10, 17, 18, 20, 24, 25, 28, 29})
        level.extras.push_back({c, 3, D::TreeBushes, 0});
    level.extras.push_back({12, 3, D::Tree, 1});    // a bending tree
    level.extras.push_back({15, 3, D::Tree, 0});    // the palm with its coconuts
    level.extras.push_back({21, 3, D::Animal, 3});  // the flock of gulls
    level.extras.push_back({26, 3, D::Tree, 1});    // the other bending tree
    level.extras.push_back({32, 3, D::Fence, 0});
    level.extras.push_back({39, 3, D::OutdoorDoodad, 4});  // a skull pile
    // Vines under the mound's roof.
    for (int c : {45, 46, 48, 49}) level.extras.push_back({c, 4, D::TreeBushes, 1});
    level.extras.push_back({56, 3, D::Animal, 2});  // a lone gull
    // A bamboo pole with a lantern, grown down from its top to the ground.
    level.extras.push_back({54, 6, D::OutdoorDoodad, 5});
    // A snake lies on the mound's top, lunging at a hero who climbs up.
    level.extras.push_back({50, 8, D::Mook, 15});
    // The barrel stays a barrel: a propane tank would take off instead.
    level.triggers = [](MapData& record) { record.propaneTankSpawnProbability = 0; };
    return level;
}

}  // namespace levelgen
