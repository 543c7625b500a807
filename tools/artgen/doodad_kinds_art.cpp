// Scenery a level places as plain pictures, one 32 x 32 cell each: scaffolds in
// front of and behind the terrain (each with a braced alternative), a tree and a
// bush behind, a bush in front, foliage far behind, the evil ones' totem, a
// dripping water pipe; windows of a factory, a stone wall, a vault and a city
// house, a piece of the alien backdrop, sandstorm debris, a trench, a temple, a
// city's far mast and the desert's far dune and its filler.
#include <cmath>
#include <cstdint>
#include <functional>

#include "art.hpp"

namespace artgen {

namespace {

constexpr Color32 kNone = Hex(0, 0);
using Picture = std::function<Color32(int x, int y)>;

void Draw(Sheet& s, int column, int row, const Picture& pixel) {
    Cell cell = s.At(column, row);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (const Color32 c = pixel(x, y); c.a != 0) cell.Dot(x, y, c);
}

// Two poles and planks; `braced` adds a cross brace. Behind the terrain the
// wood is darker.
Color32 Scaffold(int x, int y, bool braced, bool behind) {
    const std::uint32_t pole = behind ? 0x4a3a28 : 0x7a5a36;
    const std::uint32_t plank = behind ? 0x5a4630 : 0x9a7444;
    if (x == 3 || x == 4 || x == 27 || x == 28) return Hex(pole);
    if ((y == 4 || y == 5 || y == 20 || y == 21) && x > 1 && x < 30) return Hex(plank);
    if (braced && y > 5 && y < 20) {
        const int d = (x - 4) * 14 / 23 + 6;
        if (std::abs(d - y) < 1 || std::abs((25 - d) - y) < 1) return Hex(pole);
    }
    return kNone;
}

// A round crown on a trunk; `shade` darkens it (far trees).
Color32 Tree(int x, int y, float shade) {
    auto tone = [shade](std::uint32_t rgb) {
        const auto ch = [&](int s) {
            return static_cast<std::uint32_t>(static_cast<float>((rgb >> s) & 0xff) * shade) << s;
        };
        return Hex(ch(16) | ch(8) | ch(0));
    };
    const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 11.0f;
    if (dx * dx + dy * dy < 100.0f) return tone((x + y) % 5 ? 0x2f7a2a : 0x3f9a36);
    if (x >= 14 && x <= 17 && y >= 18) return tone(0x5a3a1e);
    return kNone;
}

// A low clump of leaves on the ground.
Color32 Bush(int x, int y, std::uint32_t leaf, std::uint32_t light) {
    const float dx = (static_cast<float>(x) - 15.5f) / 15.0f;
    const float dy = (static_cast<float>(y) - 31.0f) / 14.0f;
    if (dx * dx + dy * dy < 1.0f) return Hex((x * 3 + y) % 7 ? leaf : light);
    return kNone;
}

// Hanging leaves that fill the far back, thinning towards the bottom.
Color32 Foliage(int x, int y) {
    const int reach = 20 + static_cast<int>(6.0f * std::sin(static_cast<float>(x) * 0.6f));
    if (y > reach) return kNone;
    return Hex((x + 2 * y) % 6 ? 0x1e4a22 : 0x2c6430);
}

// A horned skull on a stake.
Color32 EvilTotem(int x, int y) {
    if (x >= 15 && x <= 16 && y >= 16) return Hex(0x3a2418);
    const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 10.0f;
    if ((x == 8 || x == 23) && y >= 2 && y <= 8) return Hex(0xd8d0b0);  // the horns
    if (dx * dx + dy * dy < 36.0f) {
        if ((x == 13 || x == 18) && y >= 8 && y <= 10) return Hex(0xc02010);  // the eyes
        return Hex(0xe8e0c8);
    }
    return kNone;
}

// A pipe out of the wall with a trickle of water under its mouth.
Color32 WaterPipe(int x, int y) {
    if (y >= 6 && y <= 11 && x <= 18) return Hex(y == 6 || y == 11 ? 0x404850 : 0x707a84);
    if (x >= 14 && x <= 17 && y > 11 && (y + x) % 3) return Hex(0x60a0e0, 200);
    return kNone;
}

// A window of `panes` x `panes` in a frame.
Color32 Window(int x, int y, std::uint32_t frame, std::uint32_t glass, int panes) {
    if (x < 4 || x > 27 || y < 4 || y > 27) return kNone;
    if (x < 6 || x > 25 || y < 6 || y > 25) return Hex(frame);
    const int step = 20 / panes;
    if ((x - 6) % step == 0 || (y - 6) % step == 0) return Hex(frame);
    return Hex((x - y) % 9 == 0 ? 0xe8f0f8 : glass);
}

// A round vault hatch with its wheel.
Color32 VaultWindow(int x, int y) {
    const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r < 4.0f) return Hex(0xb0b4b8);
    if (r < 10.0f) return (std::abs(dx) < 1.0f || std::abs(dy) < 1.0f) ? Hex(0x9aa0a6) : kNone;
    if (r < 13.0f) return Hex(0x5a6068);
    return kNone;
}

// A ribbed growth of the alien backdrop.
Color32 AlienPiece(int x, int y) {
    const float dx = (static_cast<float>(x) - 15.5f) / 12.0f;
    const float dy = (static_cast<float>(y) - 18.0f) / 14.0f;
    if (dx * dx + dy * dy >= 1.0f) return kNone;
    return Hex(y % 5 == 0 ? 0x3a1a40 : 0x6a3470);
}

// Splintered planks and a sheet of tin left by a storm.
Color32 Debris(int x, int y) {
    if (y >= 24 && y <= 26 && x >= 2 && x <= 20) return Hex(0x8a6a40);
    if (y >= 20 && y <= 22 && x >= 10 && x <= 29 && (x + y) % 11) return Hex(0x6a5030);
    if (y >= 27 && x >= 14 && x <= 28) return Hex(0x8a9096);
    return kNone;
}

// Sandbags along a dug trench's lip.
Color32 Trench(int x, int y) {
    if (y >= 22) return Hex(0x5a4630);
    if (y >= 14 && (x % 8) != 0) return Hex((x / 8 + y) % 2 ? 0xb8a070 : 0xa08858);
    return kNone;
}

// Columns under a pediment.
Color32 Temple(int x, int y) {
    if (y <= 6 && std::abs(x - 16) <= y * 2 + 2) return Hex(0xc8b888);
    if (y > 6 && y <= 8) return Hex(0xb0a070);
    if (y > 8 && y < 30 && (x % 8 == 2 || x % 8 == 3 || x % 8 == 4)) return Hex(0xd8c898);
    if (y >= 30) return Hex(0xb0a070);
    return kNone;
}

// A radio mast with a red light.
Color32 CityMast(int x, int y) {
    if (y <= 2 && x >= 15 && x <= 16) return Hex(0xe02020);
    if (x >= 15 && x <= 16 && y > 2) return Hex(0x404048);
    if (y > 8 && (y % 6 == 0) && std::abs(x - 15) <= (y - 6) / 3) return Hex(0x505058);
    return kNone;
}

// A far dune, and the flat sand that fills beneath it.
Color32 Dune(int x, int y) {
    const float top = 14.0f + 8.0f * std::cos(static_cast<float>(x) / 32.0f * 6.2832f);
    if (static_cast<float>(y) < top) return kNone;
    return Hex((x + y) % 9 ? 0xc8a060 : 0xd8b070);
}
Color32 DuneFiller(int x, int y) {
    return Hex((x * 5 + y * 3) % 13 ? 0xc8a060 : 0xb89050);
}

}  // namespace

Sheet MakeDoodadKinds() {
    Sheet s("doodad_kinds", 8, 3, 32, 32);
    const struct {
        const char* name;
        Picture picture;
    } cells[] = {
        {"scaffolding", [](int x, int y) { return Scaffold(x, y, false, false); }},
        {"scaffolding_braced", [](int x, int y) { return Scaffold(x, y, true, false); }},
        {"scaffolding_back", [](int x, int y) { return Scaffold(x, y, false, true); }},
        {"scaffolding_back_braced", [](int x, int y) { return Scaffold(x, y, true, true); }},
        {"tree_back", [](int x, int y) { return Tree(x, y, 0.55f); }},
        {"bush_back", [](int x, int y) { return Bush(x, y, 0x1e4a1c, 0x285a24); }},
        {"bush_front", [](int x, int y) { return Bush(x, y, 0x3a8a30, 0x58b040); }},
        {"foliage_back", Foliage},
        {"window_factory", [](int x, int y) { return Window(x, y, 0x50545a, 0x6a8aa0, 4); }},
        {"window_stone", [](int x, int y) { return Window(x, y, 0x807868, 0x304050, 2); }},
        {"evil_decor", EvilTotem},
        {"water_source", WaterPipe},
        {"window_vault", VaultWindow},
        {"alien_back_piece", AlienPiece},
        {"window_city", [](int x, int y) { return Window(x, y, 0xa07858, 0xf0d890, 2); }},
        {"sandstorm_debris", Debris},
        {"trench", Trench},
        {"temple", Temple},
        {"city_mast", CityMast},
        {"desert_dune", Dune},
        {"desert_filler", DuneFiller},
    };
    int i = 0;
    for (const auto& cell : cells) {
        Draw(s, i % 8, i / 8, cell.picture);
        s.Name(cell.name, i % 8, i / 8);
        ++i;
    }
    return s;
}

}  // namespace artgen
