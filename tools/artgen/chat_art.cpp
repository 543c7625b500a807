// The HUD's special frames ("hero_special_avatars"): for every hero (and every
// plain face of a player's colour) six cells of 64 × 32 pixels, the hero's
// angry face at the left and a burst beside it that flares, grows and holds,
// named "special_vintrell", "special_blue" and so on. The face is copied from
// the hero's own face sheet, so it wears the same headwear.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.hpp"
#include "hero_kit.hpp"

namespace artgen {

namespace {
constexpr Color32 kBurstCore = Hex(0xfff6c0), kBurstRing = Hex(0xffb030),
                  kBurstEdge = Hex(0xd04818);

// Frame `frame` of the burst in the right half of a special cell: a flash,
// then a ring of sparks opening out, the last frame held.
void Burst(Cell c, int frame) {
    const float cx = 44.0f, cy = 16.0f;
    const float r = 3.0f + 2.2f * static_cast<float>(frame);
    c.Disc(cx, cy, r + 1.5f, kBurstEdge);
    c.Disc(cx, cy, r, kBurstRing);
    c.Disc(cx, cy, std::max(1.5f, r - 3.0f), kBurstCore);
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785398f * static_cast<float>(i) + 0.2f * static_cast<float>(frame);
        const float len = r + 3.0f + static_cast<float>(frame);
        const int x = static_cast<int>(cx + std::cos(a) * len);
        const int y = static_cast<int>(cy + std::sin(a) * len);
        if (x >= 33 && x < 64 && y >= 0 && y < 32) c.Fill(x, y, 2, 2, kBurstCore);
    }
    // A streak from the mouth to the burst.
    c.Fill(28, 19, 10, 2, kBurstRing);
}

// Copies the 32-pixel face at (column, row) of `from` into the left of `to`.
void CopyFace(Sheet& from, int column, int row, Cell to) {
    const Cell face = from.At(column, row);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color32 p = face.At(x, y);
            if (p.a > 0) to.Dot(x, y, p);
        }
}
}  // namespace

Sheet MakeHeroSpecialAvatars() {
    const auto kits = HeroKits();
    const auto palettes = HeroPalettes();
    Sheet heroFaces = MakeHeroAvatars();
    Sheet plainFaces = MakeAvatars();
    const int rows = static_cast<int>(kits.size() + palettes.size());
    Sheet s("hero_special_avatars", 6, rows, 64, 32);
    for (int row = 0; row < rows; ++row) {
        const bool hero = row < static_cast<int>(kits.size());
        const int from = hero ? row : row - static_cast<int>(kits.size());
        for (int f = 0; f < 6; ++f) {
            Cell c = s.At(f, row);
            Burst(c, f);
            // Column 1 of a face sheet is the angry face.
            CopyFace(hero ? heroFaces : plainFaces, 1, from, c);
        }
        const std::string name = hero ? kits[static_cast<std::size_t>(from)].name
                                      : palettes[static_cast<std::size_t>(from)].name;
        s.Name("special_" + name, 0, row, 6);
    }
    return s;
}

}  // namespace artgen

namespace artgen {

// The Vektality meter's marks ("vektality"): the fist that rides the meter
// ("vektality_fist") and the skull of a level reached ("vektality_icon"),
// 16 pixels square each.
Sheet MakeVektalityArt() {
    Sheet s("vektality", 2, 1, 16, 16);
    constexpr Color32 kInk = Hex(0x141418), kSkin = Hex(0xf0c090), kShade = Hex(0xc89060);
    Cell fist = s.At(0, 0);
    fist.Fill(3, 4, 10, 8, kInk);
    fist.Fill(4, 5, 8, 6, kSkin);
    for (int k = 0; k < 4; ++k) fist.VLine(5 + 2 * k, 5, 7, kShade);
    fist.Fill(2, 7, 3, 4, kSkin);
    fist.Fill(6, 12, 4, 3, Hex(0xd04818));
    Cell skull = s.At(1, 0);
    constexpr Color32 kBone = Hex(0xf4eedc), kBoneShade = Hex(0xb8ae98);
    skull.Disc(7.5f, 6.5f, 5.5f, kBone);
    skull.Fill(4, 10, 8, 4, kBone);
    skull.Fill(4, 13, 8, 1, kBoneShade);
    skull.Fill(4, 6, 3, 3, kInk);
    skull.Fill(9, 6, 3, 3, kInk);
    skull.Fill(7, 10, 2, 2, kInk);
    for (int k = 0; k < 3; ++k) skull.Dot(5 + 2 * k, 13, kInk);
    s.Name("vektality_fist", 0, 0);
    s.Name("vektality_icon", 1, 0);
    return s;
}

}  // namespace artgen

namespace artgen {

// The head HUD of the versus modes ("head_hud"), 8-pixel cells drawn in white
// on a dark outline so the player's colour tints them: the numbers 0 to 9
// ("head_number", a strip of ten), a special's pip ("head_grenade"), the
// leader's crown ("head_king") and the score plums ("head_plus",
// "head_minus").
Sheet MakeHeadHudArt() {
    Sheet s("head_hud", 14, 1, 8, 8);
    constexpr Color32 kWhite = Hex(0xffffff), kOutline = Hex(0x141418);
    // Three by five glyphs, a row a string.
    static const char* const kDigits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
        {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
        {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
        {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};
    auto glyph = [&](Cell c, const char* const rows[5], int ox, int oy) {
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 3; ++x) {
                    if (rows[y][x] != '#') continue;
                    if (pass == 0)
                        c.Fill(ox + x - 1, oy + y - 1, 3, 3, kOutline);
                    else
                        c.Dot(ox + x, oy + y, kWhite);
                }
    };
    for (int d = 0; d < 10; ++d) glyph(s.At(d, 0), kDigits[d], 2, 1);
    Cell pip = s.At(10, 0);
    pip.Disc(3.5f, 4.5f, 3.0f, kOutline);
    pip.Disc(3.5f, 4.5f, 2.0f, kWhite);
    pip.Fill(3, 0, 2, 2, kOutline);
    Cell king = s.At(11, 0);
    king.Fill(0, 2, 8, 5, kOutline);
    king.Fill(1, 4, 6, 2, kWhite);
    for (int k = 0; k < 3; ++k) king.Fill(1 + 2 * k + (k > 0 ? k - 1 : 0), 3, 1, 1, kWhite);
    king.Dot(1, 3, kWhite);
    king.Dot(3, 3, kWhite);
    king.Dot(4, 3, kWhite);
    king.Dot(6, 3, kWhite);
    Cell plus = s.At(12, 0);
    plus.Fill(2, 0, 4, 8, kOutline);
    plus.Fill(0, 2, 8, 4, kOutline);
    plus.Fill(3, 1, 2, 6, kWhite);
    plus.Fill(1, 3, 6, 2, kWhite);
    Cell minus = s.At(13, 0);
    minus.Fill(0, 2, 8, 4, kOutline);
    minus.Fill(1, 3, 6, 2, kWhite);
    s.Name("head_number", 0, 0, 10);
    s.Name("head_grenade", 10, 0);
    s.Name("head_king", 11, 0);
    s.Name("head_plus", 12, 0);
    s.Name("head_minus", 13, 0);
    return s;
}

}  // namespace artgen
