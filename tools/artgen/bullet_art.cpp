// The heroes' special bullets and the mini-gun's bullet: one 16 x 16 cell each,
// drawn level with the tip on the right as the plain bullet is, so that each
// turns with its flight the same way.

#include "art.hpp"

namespace artgen {

namespace {

// A long steel-jacketed slug with a hard white point.
void Piercing(Cell c) {
    c.Fill(3, 7, 8, 2, Hex(0x8a9098));
    c.HLine(3, 10, 8, Hex(0x5a6068));
    c.Fill(11, 7, 2, 2, Hex(0xe8f0ff));
    c.Dot(13, 7, Hex(0xffffff));
    c.HLine(0, 2, 7, Hex(0xc0c8d0, 120));
}

// A blue plasma blob with a white heart and a fading tail.
void PlasmaBolt(Cell c) {
    c.Disc(10.0f, 7.5f, 4.0f, Hex(0x2050ff, 180));
    c.Disc(10.0f, 7.5f, 2.6f, Hex(0x60a0ff));
    c.Disc(10.5f, 7.5f, 1.3f, Hex(0xf0f8ff));
    c.Fill(2, 7, 5, 2, Hex(0x4080ff, 110));
}

// A tall pale crescent of pressed air.
void ShockWave(Cell c) {
    c.Ring(5.0f, 7.5f, 6.0f, 8.0f, Hex(0xffffff, 200));
    c.Ring(5.0f, 7.5f, 4.5f, 6.0f, Hex(0xb0d8ff, 140));
    c.Fill(0, 0, 6, 16, Hex(0x000000, 0));  // cut away the back: a crescent
}

// A sniper's round with a red homing light behind its tip.
void Guided(Cell c) {
    c.Fill(4, 7, 7, 2, Hex(0x505860));
    c.Fill(11, 7, 2, 2, Hex(0xd0d8e0));
    c.Dot(8, 7, Hex(0xff3020));
    c.Dot(8, 8, Hex(0xff8060));
    c.HLine(1, 3, 8, Hex(0xff4030, 120));
}

// A squat copper slug with a flattened nose, scuffed from bouncing.
void Ricochet(Cell c) {
    c.Fill(5, 6, 6, 4, Hex(0xb86a30));
    c.Fill(11, 6, 1, 4, Hex(0xe0a060));
    c.Dot(7, 6, Hex(0x804018));
    c.Dot(9, 9, Hex(0x804018));
}

// A small finned dart with a green seeker eye.
void Seeking(Cell c) {
    c.Fill(4, 7, 7, 2, Hex(0x7a8060));
    c.Fill(11, 7, 2, 2, Hex(0x60ff60));
    c.Line(3, 5, 5, 7, Hex(0x4a5038));
    c.Line(3, 10, 5, 8, Hex(0x4a5038));
}

// A glowing orange tracer the hero flies by hand.
void Remote(Cell c) {
    c.Fill(3, 7, 9, 2, Hex(0xff8020));
    c.Fill(8, 7, 4, 2, Hex(0xffd060));
    c.Dot(12, 7, Hex(0xffffff));
    c.Dot(12, 8, Hex(0xfff0c0));
}

// A violet cross-hair ring with a bright middle: where the hero will land.
void TeleportTarget(Cell c) {
    c.Ring(7.5f, 7.5f, 5.0f, 6.5f, Hex(0xb050ff));
    c.Disc(7.5f, 7.5f, 1.8f, Hex(0xf0d0ff));
    c.VLine(7, 0, 2, Hex(0xd090ff));
    c.VLine(7, 13, 15, Hex(0xd090ff));
    c.HLine(0, 2, 7, Hex(0xd090ff));
    c.HLine(13, 15, 7, Hex(0xd090ff));
}

// A heavy barbed bolt: a dark shaft, a broad head and its hooks.
void ImpalingBolt(Cell c) {
    c.Fill(1, 7, 10, 2, Hex(0x4a3a2a));
    for (int i = 0; i < 4; ++i) c.VLine(11 + i, 7 - (3 - i), 8 + (3 - i), Hex(0x9098a0));
    c.Dot(10, 5, Hex(0x70787f));
    c.Dot(10, 10, Hex(0x70787f));
    c.Fill(1, 6, 2, 4, Hex(0xa02020));
}

// A short pistol slug, bright brass.
void Parrox(Cell c) {
    c.Fill(6, 7, 4, 2, Hex(0xd8a040));
    c.Fill(10, 7, 1, 2, Hex(0xfff0b0));
}

// A fat rubber-tipped slug that shoves rather than pierces.
void Ondrevo(Cell c) {
    c.Fill(5, 6, 5, 4, Hex(0x9a7030));
    c.Disc(11.0f, 8.0f, 2.0f, Hex(0x303030));
}

// A slim red-tipped round of a quick burst.
void Andrevo(Cell c) {
    c.Fill(5, 7, 6, 2, Hex(0xc08838));
    c.Fill(11, 7, 2, 2, Hex(0xff5030));
}

// The mini-gun's thin hot streak.
void MiniGun(Cell c) {
    c.Fill(2, 7, 9, 1, Hex(0xffa040, 170));
    c.Fill(8, 7, 4, 2, Hex(0xffe070));
}

}  // namespace

Sheet MakeBullets() {
    const struct {
        const char* name;
        void (*draw)(Cell);
    } cells[] = {{"piercing", Piercing},
                 {"plasma_bolt", PlasmaBolt},
                 {"shock_wave", ShockWave},
                 {"guided", Guided},
                 {"ricochet", Ricochet},
                 {"seeking", Seeking},
                 {"remote", Remote},
                 {"teleport_target", TeleportTarget},
                 {"impaling_bolt", ImpalingBolt},
                 {"parrox", Parrox},
                 {"ondrevo", Ondrevo},
                 {"andrevo", Andrevo},
                 {"mini_gun", MiniGun}};
    Sheet s("bullets", static_cast<int>(std::size(cells)), 1, 16, 16);
    int i = 0;
    for (const auto& cell : cells) {
        cell.draw(s.At(i, 0));
        s.Name(cell.name, i, 0);
        ++i;
    }
    return s;
}

}  // namespace artgen
