// The trap village's pieces: the alien bridge's deck and the slime that hangs
// under it, the girder bridge's planks, railing and posts, its girder piece
// (whole, broken on either side, and the bits that hang from it), and the hut
// scaffolding's dressing pieces with the shattered top a post shows when the
// one above it falls.
#include <cstdint>

#include "art.hpp"

namespace artgen {

namespace {

// A small fixed hash for the speckles: the same picture every run.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
}

// The alien deck, variant v of 0 .. 5: a purple-green crust with pale nodules.
void AlienDeck(Cell c, int v) {
    c.Fill(0, 2, 16, 9, Hex(0x4a2a52));
    c.HLine(0, 15, 2, Hex(0x7a4a86));
    c.HLine(0, 15, 10, Hex(0x2a1430));
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(i));
        const int x = static_cast<int>(h % 14) + 1, y = static_cast<int>((h >> 8) % 6) + 3;
        c.Dot(x, y, Hex(0x9ad060));
        c.Dot(x + 1, y, Hex(0x6aa040));
    }
    // A knot of growth that tells the variants apart.
    c.Disc(2.5f + 2.0f * static_cast<float>(v), 6.5f, 1.2f, Hex(0xb080c0));
}

// The slime hanging under the deck at sheet column i of 0 .. 9: strands of
// lengths that run on from one column to the next.
void HangingSlime(Cell c, int i) {
    for (int x = 0; x < 16; x += 2) {
        const int len = 3 + static_cast<int>(Hash(static_cast<std::uint32_t>(i * 16 + x), 77u) % 9);
        const bool end = (i == 0 && x < 4) || (i == 9 && x > 11);
        const int l = end ? 2 : len;
        c.VLine(x, 0, l, Hex(0x7ac040));
        c.Dot(x, l + 1, Hex(0xa8e070));
    }
    c.HLine(0, 15, 0, Hex(0x5a9030));
}

// The girder bridge's planks: a middle plank (even column a shade darker), the
// left end and the right end with their beams.
void Plank(Cell c, int kind, bool even) {
    const Color32 wood = even ? Hex(0x8a5e30) : Hex(0x9a6a38);
    c.Fill(0, 0, 16, 5, wood);
    c.HLine(0, 15, 0, Hex(0xc08a50));
    c.HLine(0, 15, 4, Hex(0x5a3a1a));
    c.VLine(even ? 7 : 8, 0, 4, Hex(0x5a3a1a));
    if (kind == 1) c.Fill(0, 5, 3, 8, Hex(0x4a3018));   // the left beam
    if (kind == 2) c.Fill(13, 5, 3, 8, Hex(0x4a3018));  // the right beam
}

// The hand rail along the deck, and the posts at its two ends.
void Railing(Cell c) {
    c.HLine(0, 15, 1, Hex(0xb07a40));
    c.HLine(0, 15, 2, Hex(0x6a4420));
    for (int x : {3, 11}) c.VLine(x, 3, 15, Hex(0x7a5028));
}
void Post(Cell c, bool left) {
    const int x = left ? 1 : 12;
    c.Fill(x, 0, 3, 16, Hex(0x5a3a1a));
    c.HLine(x, x + 2, 0, Hex(0xc08a50));
    c.HLine(left ? 4 : 0, left ? 15 : 11, 1, Hex(0xb07a40));
}

// The girder piece: a steel-dark timber frame with cross braces, variant v of
// 0 .. 5; `broken` 1 split on the left, 2 split on the right (or standing
// alone).
void Girder(Cell c, int v, int broken) {
    const Color32 beam = Hex(0x3a2a1e), brace = Hex(0x5e4630), bolt = Hex(0xa09080);
    c.Fill(0, 0, 16, 3, beam);
    c.Fill(0, 13, 16, 3, beam);
    c.Line(0, 3, 15, 12, brace);
    if (v % 2 == 0) c.Line(15, 3, 0, 12, brace);
    c.VLine(static_cast<int>(v * 2 + 2) % 16, 3, 12, brace);
    for (int x : {2, 13}) {
        c.Dot(x, 1, bolt);
        c.Dot(x, 14, bolt);
    }
    if (broken == 1) {
        c.Fill(0, 0, 5, 16, Hex(0, 0));
        c.Line(5, 0, 3, 15, Hex(0xd0a070));
    } else if (broken == 2) {
        c.Fill(11, 0, 5, 16, Hex(0, 0));
        c.Line(10, 0, 12, 15, Hex(0xd0a070));
    }
}

// A bit hanging under the girder: a rope end, a plank and a chain.
void HangingBit(Cell c, int i) {
    if (i == 0) {
        c.VLine(7, 0, 9, Hex(0xc0a060));
        c.Dot(7, 10, Hex(0x806030));
    } else if (i == 1) {
        c.VLine(4, 0, 3, Hex(0xc0a060));
        c.Fill(2, 4, 9, 3, Hex(0x8a5e30));
    } else {
        for (int y = 0; y < 10; y += 3) c.Fill(9, y, 2, 2, Hex(0x8a8a90));
    }
}

// A hut scaffolding piece at column x (0 left end, 2 or 3 middle, 5 right end)
// and picture row y (0 top, 1 second, 2 middle, 3 bottom): poles and lashed
// cross bars.
void Scaffold(Cell c, int x, int y) {
    const Color32 pole = Hex(0x8a6232), dark = Hex(0x5a3c1c), rope = Hex(0xd8c080);
    const bool left = x == 0, right = x == 5;
    if (!right) c.Fill(1, y == 0 ? 3 : 0, 3, y == 0 ? 13 : 16, pole);
    if (!left) c.Fill(12, y == 0 ? 3 : 0, 3, y == 0 ? 13 : 16, pole);
    c.Fill(0, 6, 16, 2, dark);
    if (y == 0) c.Fill(0, 0, 16, 3, dark);            // the top bar under the roof
    if (y == 3) c.Fill(0, 13, 16, 3, Hex(0x4a3018));  // the foot on the ground
    if (x == 2 || x == 3) c.Line(x == 2 ? 4 : 11, 8, x == 2 ? 11 : 4, 15, dark);
    for (int px : {2, 13}) c.Dot(px, 7, rope);
    c.Dot(x * 2 + 2, y * 3 + 2, rope);
}

// The shattered top of a post left standing: splinters up from a broken bar.
void ShatteredTop(Cell c, int v) {
    c.Fill(1, 10, 14, 3, Hex(0x6a4a24));
    for (int i = 0; i < 4; ++i) {
        const int x = 2 + i * 4 - (v % 2);
        const int h = 3 + static_cast<int>(Hash(static_cast<std::uint32_t>(v), i) % 6);
        c.VLine(x, 10 - h, 9, Hex(0xc89858));
        c.Dot(x, 9 - h, Hex(0xe0c090));
    }
}

}  // namespace

std::vector<Sheet> MakeTrapVillageSheets() {
    std::vector<Sheet> out;

    Sheet alien("alien_bridge", 6, 1);
    for (int v = 0; v < 6; ++v) AlienDeck(alien.At(v, 0), v);
    alien.Name("deck", 0, 0, 6);
    out.push_back(std::move(alien));

    Sheet slime("alien_bridge_slime", 10, 1);
    for (int i = 0; i < 10; ++i) HangingSlime(slime.At(i, 0), i);
    slime.Name("slime", 0, 0, 10);
    out.push_back(std::move(slime));

    // Rows: the middle plank (odd, even column), the railing and posts, the
    // left end, the right end.
    Sheet girder("girder_bridge", 3, 4);
    for (int even = 0; even < 2; ++even) {
        Plank(girder.At(even, 0), 0, even == 1);
        Plank(girder.At(even, 2), 1, even == 1);
        Plank(girder.At(even, 3), 2, even == 1);
    }
    Railing(girder.At(0, 1));
    Post(girder.At(1, 1), true);
    Post(girder.At(2, 1), false);
    girder.Name("deck", 0, 0, 2);
    girder.Name("railing", 0, 1);
    girder.Name("post_left", 1, 1);
    girder.Name("post_right", 2, 1);
    girder.Name("deck_left_end", 0, 2, 2);
    girder.Name("deck_right_end", 0, 3, 2);
    out.push_back(std::move(girder));

    // Rows: whole girders, the hanging bits, girders split on the left, (none),
    // girders split on the right or alone.
    Sheet under("girder_bridge_under", 6, 5);
    for (int v = 0; v < 6; ++v) {
        Girder(under.At(v, 0), v, 0);
        Girder(under.At(v, 2), v, 1);
        Girder(under.At(v, 4), v, 2);
    }
    for (int i = 0; i < 3; ++i) HangingBit(under.At(i, 1), i);
    under.Name("girder", 0, 0, 6);
    under.Name("bit_a", 0, 1);
    under.Name("bit_b", 1, 1);
    under.Name("bit_c", 2, 1);
    under.Name("girder_split_left", 0, 2, 6);
    under.Name("girder_split_right", 0, 4, 6);
    out.push_back(std::move(under));

    // Picture rows 0, 2, 4 and 6 (32 pixels apart) hold the top, second,
    // middle and bottom pieces; columns 0 .. 5 the left end, middles, right end.
    Sheet scaffold("hut_scaffold", 6, 7);
    for (int y = 0; y < 4; ++y)
        for (int x : {0, 2, 3, 5}) Scaffold(scaffold.At(x, 2 * y), x, y);
    scaffold.Name("top_left", 0, 0);
    scaffold.Name("top_middle", 2, 0, 2);
    scaffold.Name("top_right", 5, 0);
    scaffold.Name("second_left", 0, 2);
    scaffold.Name("second_middle", 2, 2, 2);
    scaffold.Name("second_right", 5, 2);
    scaffold.Name("middle_left", 0, 4);
    scaffold.Name("middle_middle", 2, 4, 2);
    scaffold.Name("middle_right", 5, 4);
    scaffold.Name("bottom_left", 0, 6);
    scaffold.Name("bottom_middle", 2, 6, 2);
    scaffold.Name("bottom_right", 5, 6);
    out.push_back(std::move(scaffold));

    Sheet shattered("hut_scaffold_shattered", 4, 1);
    for (int v = 0; v < 4; ++v) ShatteredTop(shattered.At(v, 0), v);
    shattered.Name("shattered", 0, 0, 4);
    out.push_back(std::move(shattered));
    return out;
}

}  // namespace artgen
