// The HUD's hero faces: one row per hero palette, four moods in a row, each
// 32 pixels square: calm, angry, firing (shouting, a flash at the side) and
// dead (grey, crossed-out eyes); then, after an empty column, three gunfire
// frames.
#include "art.hpp"
#include "face_parts.hpp"

namespace artgen {

namespace {
using namespace face_parts;

void Face(Cell c, Mood mood, Color32 bandana, Color32 bandanaDark) {
    const bool dead = mood == Mood::Dead;
    Head(c, mood);
    // The bandana across the brow, its knot trailing to the left.
    c.Fill(7, 6, 18, 5, dead ? kDeadShade : bandana);
    c.HLine(7, 24, 10, dead ? kInk : bandanaDark);
    c.Fill(2, 8, 5, 3, dead ? kDeadShade : bandana);
    c.Fill(1, 11, 3, 4, dead ? kDeadShade : bandanaDark);
    Features(c, mood, 22.0f);
}
}  // namespace

Sheet MakeAvatars() {
    const auto palettes = HeroPalettes();
    Sheet s("avatars", kFireFrameLast + 1, static_cast<int>(palettes.size()), 32, 32);
    for (int row = 0; row < static_cast<int>(palettes.size()); ++row) {
        const auto& pal = palettes[static_cast<std::size_t>(row)];
        for (int m = 0; m < 4; ++m)
            Face(s.At(m, row), static_cast<Mood>(m), Hex(pal.main), Hex(pal.dark));
        for (int f = kFireFrameFirst; f <= kFireFrameLast; ++f) {
            Face(s.At(f, row), Mood::Fire, Hex(pal.main), Hex(pal.dark));
            MuzzleFlash(s.At(f, row), f);
        }
        s.Name(std::string("avatar_") + pal.name, 0, row, 4);
    }
    return s;
}

}  // namespace artgen
