// The slime shots: a spit ball, a slime drop, an egg's thin drip and the
// target cross where a ball's predicted flight lands. One 16 x 16 cell each,
// the shots drawn with their front on the right so that each turns with its
// flight.

#include "art.hpp"

namespace artgen {

namespace {

// A heavy ball of green slime with a glossy highlight and a wet tail.
void SpitBall(Cell c) {
    c.Disc(2.5f, 7.5f, 1.6f, Hex(0x4a9a20, 140));
    c.Disc(5.0f, 7.5f, 2.6f, Hex(0x5aae28, 190));
    c.Disc(9.0f, 7.5f, 5.0f, Hex(0x3c8a18));
    c.Disc(9.5f, 7.5f, 4.0f, Hex(0x6cc830));
    c.Disc(10.5f, 6.0f, 1.6f, Hex(0xc8f890));
    c.Dot(11, 5, Hex(0xffffff));
    c.Dot(7, 10, Hex(0x2a6a10));
}

// A small drop of slime, pointed at the back.
void SlimeDrop(Cell c) {
    c.Line(4, 7, 7, 7, Hex(0x5aae28, 150));
    c.Disc(9.0f, 7.5f, 2.5f, Hex(0x3c8a18));
    c.Disc(9.3f, 7.5f, 1.8f, Hex(0x7cd838));
    c.Dot(10, 6, Hex(0xe0ffc0));
}

// A thinner, paler drip of an egg's slime.
void SlimeDrip(Cell c) {
    c.Line(5, 7, 7, 7, Hex(0x90d060, 120));
    c.Disc(9.0f, 7.5f, 1.8f, Hex(0x6ab838));
    c.Dot(9, 7, Hex(0xc8f0a0));
}

// A green cross in a broken ring: where the ball will come down.
void TargetCross(Cell c) {
    c.Ring(7.5f, 7.5f, 5.5f, 7.0f, Hex(0x70e040, 220));
    c.HLine(2, 5, 7, Hex(0xb0ff80));
    c.HLine(10, 13, 7, Hex(0xb0ff80));
    c.VLine(7, 2, 5, Hex(0xb0ff80));
    c.VLine(7, 10, 13, Hex(0xb0ff80));
    c.Dot(7, 7, Hex(0xffffff));
}

}  // namespace

Sheet MakeSlimeShots() {
    const struct {
        const char* name;
        void (*draw)(Cell);
    } cells[] = {{"spit_ball", SpitBall},
                 {"slime_drop", SlimeDrop},
                 {"slime_drip", SlimeDrip},
                 {"target_cross", TargetCross}};
    Sheet s("slime_shots", static_cast<int>(std::size(cells)), 1, 16, 16);
    int i = 0;
    for (const auto& cell : cells) {
        cell.draw(s.At(i, 0));
        s.Name(cell.name, i, 0);
        ++i;
    }
    return s;
}

}  // namespace artgen
