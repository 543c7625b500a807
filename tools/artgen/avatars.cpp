// The HUD's hero faces: one row per hero palette, four moods in a row, each
// 32 pixels square: calm, angry, firing (shouting, a flash at the side) and
// dead (grey, crossed-out eyes).
#include "art.hpp"

namespace artgen {

namespace {
constexpr Color32 kSkin = Hex(0xf0c090), kShade = Hex(0xc89060), kInk = Hex(0x141418);
constexpr Color32 kDeadSkin = Hex(0x9a9a90), kDeadShade = Hex(0x707068);

enum class Mood { Calm, Angry, Fire, Dead };

void Face(Cell c, Mood mood, Color32 bandana, Color32 bandanaDark) {
    const bool dead = mood == Mood::Dead;
    const Color32 skin = dead ? kDeadSkin : kSkin, shade = dead ? kDeadShade : kShade;
    // Head and jaw, the shade on the far side.
    c.Fill(8, 6, 16, 20, skin);
    c.Fill(20, 8, 4, 18, shade);
    c.Fill(10, 26, 12, 3, skin);
    c.HLine(10, 21, 29, kInk);
    // The bandana across the brow, its knot trailing to the left.
    c.Fill(7, 6, 18, 5, dead ? kDeadShade : bandana);
    c.HLine(7, 24, 10, dead ? kInk : bandanaDark);
    c.Fill(2, 8, 5, 3, dead ? kDeadShade : bandana);
    c.Fill(1, 11, 3, 4, dead ? kDeadShade : bandanaDark);
    // Eyes and brows.
    switch (mood) {
        case Mood::Dead:
            for (int i = 0; i < 3; ++i) {
                c.Dot(11 + i, 13 + i, kInk);
                c.Dot(13 - i, 13 + i, kInk);
                c.Dot(17 + i, 13 + i, kInk);
                c.Dot(19 - i, 13 + i, kInk);
            }
            break;
        case Mood::Angry:
        case Mood::Fire:
            c.Line(10, 11, 14, 13, kInk);
            c.Line(21, 11, 17, 13, kInk);
            c.Fill(12, 14, 2, 2, kInk);
            c.Fill(18, 14, 2, 2, kInk);
            break;
        case Mood::Calm:
            c.HLine(10, 14, 12, kInk);
            c.HLine(17, 21, 12, kInk);
            c.Fill(12, 14, 2, 2, kInk);
            c.Fill(18, 14, 2, 2, kInk);
            break;
    }
    // Nose, stubble and mouth.
    c.VLine(16, 16, 19, shade);
    switch (mood) {
        case Mood::Calm:
            c.HLine(13, 19, 23, kInk);
            break;
        case Mood::Angry:
            c.HLine(12, 20, 22, kInk);
            c.Fill(13, 23, 7, 1, Hex(0xffffff));
            c.HLine(12, 20, 24, kInk);
            break;
        case Mood::Fire:
            c.Fill(12, 21, 8, 5, kInk);
            c.Fill(13, 22, 6, 1, Hex(0xffffff));
            c.Fill(14, 24, 4, 1, Hex(0xc03030));
            // The muzzle flash beside the face.
            c.Disc(28.0f, 22.0f, 3.5f, Hex(0xffd040));
            c.Disc(28.0f, 22.0f, 1.8f, Hex(0xfff8d0));
            break;
        case Mood::Dead:
            c.Line(13, 24, 19, 22, kInk);
            break;
    }
}
}  // namespace

Sheet MakeAvatars() {
    const auto palettes = HeroPalettes();
    Sheet s("avatars", 4, static_cast<int>(palettes.size()), 32, 32);
    for (int row = 0; row < static_cast<int>(palettes.size()); ++row) {
        const auto& pal = palettes[static_cast<std::size_t>(row)];
        for (int m = 0; m < 4; ++m)
            Face(s.At(m, row), static_cast<Mood>(m), Hex(pal.main), Hex(pal.dark));
        s.Name(std::string("avatar_") + pal.name, 0, row, 4);
    }
    return s;
}

}  // namespace artgen
