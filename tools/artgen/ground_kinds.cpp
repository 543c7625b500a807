// The "ground" sheet: one cell for each block kind beyond the few the terrain
// sheet draws. A kind is one of a handful of patterns (soil, rock, bricks, metal
// plates, planks, tiles, flesh, ...) in a palette of its own, so a player tells
// desert sand from quicksand and alien flesh from hell rock. Background kinds
// use the same patterns in dim colours.
#include <cstdint>
#include <iterator>

#include "art.hpp"
#include "engine/math/seeded_stream.hpp"

namespace artgen {

namespace {

// Each value selects one case in `Draw`, whose switch has no default. A value added here needs a
// case there too, or its cells get no pattern and at most the top band. The order of the values
// carries no meaning, since the table refers to them by name.
enum class Pattern {
    Soil,
    Rock,
    Bricks,
    Plate,
    Planks,
    Thatch,
    Tiles,
    Bridge,
    Ladder,
    Flesh,
    Egg,
    Drum,
    Pipe,
    Sand,
    Swirl,
    Bones,
    Bags,
    Boulder,
    Bars,
    Hive,
    Tyre,
    Road,
    Teeth,
    Rocket,
    Face,
    Grille,
    Stripes,
    Crate,
};

// Colours are 0xRRGGBB words that `Draw` passes through `Hex`. The field names are roles rather
// than strict brightness: "desert_tent" puts its red stripe in `dark`, and "city_road" puts its
// yellow lane marks in `light`.
struct Palette {
    std::uint32_t base, dark, light;
};

// The table fills this by position, so the order of the fields matters. `topBand` stays last with
// a default, which lets most entries leave it out.
struct Kind {
    // The name given to the finished cell in the sheet; changing it renames the cell for whoever
    // looks it up.
    const char* cell;
    Pattern pattern;
    Palette colours;
    // A band of `light` across the top (grass, pavement, a capstone).
    bool topBand = false;
};

// clang-format off
const Kind kKinds[] = {
    {"wall", Pattern::Bricks, {0x8a8478, 0x5a544a, 0xb0a898}},
    {"wall_top", Pattern::Bricks, {0x8a8478, 0x5a544a, 0xc8c0b0}, true},
    {"cave_earth", Pattern::Soil, {0x4a2e18, 0x2e1a0c, 0x6a4426}},
    {"cave_rock", Pattern::Rock, {0x5a5a60, 0x38383e, 0x7c7c84}},
    {"sand", Pattern::Sand, {0xd8c080, 0xb09858, 0xf0dca0}},
    {"bunker", Pattern::Plate, {0x5e6a4a, 0x3c4630, 0x84906a}},
    {"bunker_behind", Pattern::Plate, {0x343b2a, 0x22281a, 0x48523a}},
    {"bathroom_behind", Pattern::Tiles, {0x7a8a94, 0x56646c, 0x98a8b2}},
    {"shaft_behind", Pattern::Grille, {0x3a3e46, 0x24272c, 0x50555e}},
    {"factory_behind", Pattern::Plate, {0x5a3a2a, 0x3a241a, 0x70503a}},
    {"wood_background", Pattern::Planks, {0x4a3422, 0x2e2014, 0x5e4430}},
    {"pipe", Pattern::Pipe, {0x7a8890, 0x4a565c, 0xb8c4ca}},
    {"ass_mouth", Pattern::Teeth, {0xb05a6a, 0x6a2a36, 0xf0e8d0}},
    {"hut_scaffolding", Pattern::Bars, {0xa08040, 0x6a5226, 0xc8a868}},
    {"thatch_roof", Pattern::Thatch, {0xc8a050, 0x8a6a2a, 0xe8c878}},
    {"factory_roof", Pattern::Grille, {0x8a9098, 0x5a6068, 0xb0b8c0}, true},
    {"roof", Pattern::Tiles, {0xa03a2a, 0x6a2218, 0xc85a48}},
    {"tyre", Pattern::Tyre, {0x2a2a2e, 0x141416, 0x5a5a60}},
    {"watch_tower", Pattern::Bars, {0x7a5a34, 0x4a341c, 0x9a7a4a}, true},
    {"bee_hive", Pattern::Hive, {0xe0a020, 0x9a6a10, 0xf8d060}},
    {"alien_earth", Pattern::Soil, {0x5a3a6a, 0x3a2246, 0x7a5a8a}, true},
    {"alien_dirt", Pattern::Soil, {0x4e4a2a, 0x302c16, 0x6a6440}},
    {"alien_earth_behind", Pattern::Soil, {0x30223a, 0x1e1426, 0x40304c}},
    {"alien_flesh", Pattern::Flesh, {0xb04a6a, 0x702a42, 0xe07a98}},
    {"alien_exploding_flesh", Pattern::Flesh, {0xd0803a, 0x8a4a1a, 0xf8b060}},
    {"alien_barb_shooter", Pattern::Teeth, {0x5a8a3a, 0x34561e, 0xd8f0a0}},
    {"alien_bridge", Pattern::Bridge, {0xc8c0a0, 0x8a8468, 0xe8e0c8}},
    {"alien_egg", Pattern::Egg, {0x9aa070, 0x5e6440, 0xd0d8a0}},
    {"alien_egg_explosive", Pattern::Egg, {0xc06030, 0x7a3414, 0xf09a60}},
    {"bridge2", Pattern::Bridge, {0xb8884a, 0x7a5628, 0xe0b878}},
    {"metal_bridge", Pattern::Bridge, {0x8a96a6, 0x4e5866, 0xc4ccd8}},
    {"metal_bridge2", Pattern::Bridge, {0x6a7686, 0x3e4652, 0xa4aebc}},
    {"sacred_bridge", Pattern::Bridge, {0xc8a860, 0x8a7034, 0xf0d890}},
    {"statue", Pattern::Face, {0x9a9a90, 0x62625a, 0xc4c4b8}},
    {"sacred_big_block", Pattern::Rock, {0xb89a50, 0x7a6430, 0xe0c878}},
    {"small_cage", Pattern::Bars, {0x4a4a58, 0x2a2a34, 0x9898b0}, true},
    {"buried_rocket", Pattern::Rocket, {0x6a4a2a, 0x3a2414, 0xc8c8c0}},
    {"desert_earth", Pattern::Soil, {0xb08a50, 0x7a5c30, 0xd8b878}, true},
    {"city_earth", Pattern::Soil, {0x6a5a4a, 0x463a2e, 0x9a9a98}, true},
    {"sacred_temple", Pattern::Bricks, {0xc8a868, 0x8a7040, 0xe8d098}},
    {"city_brick", Pattern::Bricks, {0x7a2a22, 0x4a1610, 0x9a4a3a}},
    {"desert_brick", Pattern::Bricks, {0xc89a5a, 0x8a6434, 0xe8c080}},
    {"desert_background_earth", Pattern::Soil, {0x6a543a, 0x463624, 0x806a4e}},
    {"desert_background_brick", Pattern::Bricks, {0x7a5e3a, 0x503c24, 0x927452}},
    {"city_background_brick", Pattern::Bricks, {0x4a2420, 0x301412, 0x5e3430}},
    {"city_ass_mouth", Pattern::Teeth, {0x6a6a70, 0x3a3a40, 0xe0e0d8}},
    {"desert_roof", Pattern::Tiles, {0xc8a070, 0x8a6a44, 0xe8c898}},
    {"desert_cave_rock", Pattern::Rock, {0x9a7a50, 0x64502e, 0xc0a070}},
    {"desert_cave_earth", Pattern::Soil, {0x7a5a34, 0x4e381e, 0x9a7a4e}},
    {"desert_sand", Pattern::Sand, {0xe8d090, 0xc0a868, 0xfff0c0}},
    {"quicksand", Pattern::Swirl, {0xc0a060, 0x8a6e34, 0xe0c888}},
    {"oil_pipe", Pattern::Pipe, {0x3a3a3e, 0x1e1e22, 0x8a8a90}},
    {"city_road", Pattern::Road, {0x3e3e42, 0x2a2a2e, 0xe8d040}},
    {"desert_oil_barrel", Pattern::Drum, {0x2e3a2e, 0x1a221a, 0xe8c020}},
    {"oil_tank", Pattern::Drum, {0x9aa0a6, 0x5e646a, 0xd0d6dc}},
    {"desert_roof_red", Pattern::Tiles, {0xb84a34, 0x7a2c1c, 0xe07a5a}},
    {"desert_tent", Pattern::Stripes, {0xe8dcc0, 0xa8402a, 0xfff8e8}},
    {"sandbag", Pattern::Bags, {0xa89460, 0x6e6038, 0xc8b480}},
    {"sandbag_top", Pattern::Bags, {0xb8a470, 0x6e6038, 0xd8c898}, true},
    {"metal_ladder", Pattern::Ladder, {0x8a96a6, 0x4e5866, 0xc4ccd8}},
    {"city_ladder", Pattern::Ladder, {0x6a6a70, 0x3a3a40, 0xe0c040}},
    {"desert_ladder", Pattern::Ladder, {0xb08a50, 0x6e5430, 0xd8b878}},
    {"alien_ladder", Pattern::Ladder, {0x8a5a9a, 0x52305e, 0xc090d0}},
    {"boulder", Pattern::Boulder, {0x7a746a, 0x4a4640, 0xa8a296}},
    {"boulder_big", Pattern::Boulder, {0x6a645a, 0x3e3a34, 0x9a9488}, true},
    {"skulls", Pattern::Bones, {0x3a2e26, 0x1e1812, 0xe8e0c8}, true},
    {"bones", Pattern::Bones, {0x4a3a2a, 0x2a2016, 0xd8ceb0}},
    {"corpses", Pattern::Flesh, {0x6a3a2e, 0x3e1e16, 0x9a5a48}},
    {"vent_behind", Pattern::Grille, {0x2e3238, 0x1c1e22, 0x444a52}},
    {"vault", Pattern::Plate, {0x9a8a5a, 0x625632, 0xd0c080}},
    {"vault_behind", Pattern::Plate, {0x4a4432, 0x2e2a1e, 0x5e5840}},
    {"sacred_temple_gold", Pattern::Bricks, {0xe0b030, 0x9a7410, 0xfff080}},
    {"metal", Pattern::Plate, {0x6a7a90, 0x404a5a, 0xa0b0c8}},
    {"hell_dirt", Pattern::Soil, {0x5a1a14, 0x340c08, 0x8a2a1a}, true},
    {"hell_rock", Pattern::Rock, {0x3a1a1a, 0x200c0c, 0x6a2a22}},
    {"standard_cage", Pattern::Bars, {0x3a3a44, 0x22222a, 0xb0b0c8}, true},
    {"money_crate", Pattern::Crate, {0x5a8a3a, 0x34561e, 0xf0e060}},
    {"pills_crate", Pattern::Crate, {0xe0e0e0, 0xa03030, 0xffffff}},
    {"sandstorm_barrel", Pattern::Drum, {0xc8a060, 0x7a5a30, 0xf0d890}},
    {"sandstorm_debris", Pattern::Boulder, {0xb08a58, 0x6e5232, 0xdcc090}},
};
// clang-format on

void Draw(Cell c, const Kind& k) {
    const Color32 base = Hex(k.colours.base), dark = Hex(k.colours.dark),
                  light = Hex(k.colours.light);
    // Each call makes its own stream, seeded by the kind's base colour, so adding or moving table
    // entries doesn't disturb the specks of the others. Changing a base colour also moves that
    // kind's specks, while changing `dark` or `light` only recolours them. The mask keeps the seed
    // from turning negative in the cast.
    engine::SeededStream rng(static_cast<std::int32_t>(k.colours.base & 0x7fffffff));
    switch (k.pattern) {
        case Pattern::Soil:
            c.Fill(0, 0, 16, 16, base);
            // Specks may land on one another, so 24 and 6 are upper limits. The light ones come
            // last and win where they meet a dark one.
            for (int i = 0; i < 24; ++i) c.Dot(rng.Next(16), rng.Next(16), dark);
            for (int i = 0; i < 6; ++i) c.Dot(rng.Next(16), rng.Next(16), light);
            break;
        case Pattern::Rock:
            c.Fill(0, 0, 16, 16, base);
            // The two upper segments share the point (7, 3) and the two lower ones (9, 9), so each
            // pair reads as one bent crack.
            c.Line(0, 5, 7, 3, dark);
            c.Line(7, 3, 15, 7, dark);
            c.Line(4, 15, 9, 9, dark);
            c.Line(9, 9, 15, 12, dark);
            for (int i = 0; i < 5; ++i) c.Dot(rng.Next(16), rng.Next(16), light);
            c.HLine(1, 6, 1, light);
            break;
        case Pattern::Bricks:
            // The dark fill is the mortar: bricks of 7 by 3 on a pitch of 8 by 4 leave one pixel
            // of it showing to the left of and above each brick.
            c.Fill(0, 0, 16, 16, dark);
            for (int row = 0; row < 4; ++row) {
                // Odd rows shift by half a brick. There x runs -4, 4, 12, so the last brick covers
                // columns 13 to 19 and the first -3 to 3. Three pixels at the right edge and four
                // at the left of the next cell make up one whole brick of 7. This needs `Cell` to
                // drop pixels outside its bounds.
                const int y = row * 4, shift = (row % 2) ? 4 : 0;
                for (int x = -shift; x < 16; x += 8) {
                    c.Fill(x + 1, y + 1, 7, 3, base);
                    c.Dot(x + 1, y + 1, light);
                }
            }
            break;
        case Pattern::Plate:
            c.Fill(0, 0, 16, 16, base);
            c.HLine(0, 15, 0, light);
            c.VLine(0, 0, 15, light);
            // The dark edges are drawn after the light ones, so the top right and bottom left
            // corners end up dark and the plate looks lit from the top left.
            c.HLine(0, 15, 15, dark);
            c.VLine(15, 0, 15, dark);
            c.HLine(1, 14, 8, dark);
            for (int x : {2, 13})
                for (int y : {2, 5, 11, 13}) c.Dot(x, y, light);
            break;
        case Pattern::Planks:
            c.Fill(0, 0, 16, 16, base);
            for (int y = 3; y < 16; y += 4) c.HLine(0, 15, y, dark);
            // Spreads one nail per plank without the random stream: y = 0, 4, 8, 12 gives columns
            // 1, 7, 13, 5. The row y + 1 keeps each nail off the seams at rows 3, 7, 11 and 15.
            for (int y = 0; y < 16; y += 4) c.Dot((y * 5) % 14 + 1, y + 1, light);
            break;
        case Pattern::Thatch:
            c.Fill(0, 0, 16, 16, base);
            // Straws lean eight columns to the right on their way up, so the loop starts at -8 for
            // the upper left corner to be covered as well. The part left of column 0 falls outside
            // the cell.
            for (int x = -8; x < 16; x += 3) c.Line(x, 15, x + 8, 0, dark);
            // A step of 5 against the dark straws' 3 keeps the two sets from lining up; they
            // coincide only at x = 4, where the light one covers the dark.
            for (int x = -6; x < 16; x += 5) c.Line(x, 15, x + 8, 0, light);
            break;
        case Pattern::Tiles:
            c.Fill(0, 0, 16, 16, dark);
            // Tiles of 3 by 3 on a pitch of 4 leave a dark joint to the right of and below each
            // one; odd rows shift by half the pitch.
            for (int row = 0; row < 4; ++row)
                for (int x = (row % 2) * 2; x < 16; x += 4) {
                    c.Fill(x, row * 4, 3, 3, base);
                    c.Dot(x, row * 4, light);
                }
            break;
        case Pattern::Bridge:
            // There is no background fill in this pattern, so the gaps at columns 3, 7, 11 and 15
            // and the space around the planks stay as the sheet made them. The same holds for the
            // ladder, drum, pipe, boulder, bars and tyre.
            for (int x = 0; x < 16; x += 4) {
                c.Fill(x, 4, 3, 4, base);
                c.HLine(x, x + 2, 7, dark);
            }
            c.HLine(0, 15, 1, light);
            // Posts stand 8 columns apart, at 3 and 11, so the spacing carries on evenly into the
            // next bridge cell at 19.
            for (int x : {3, 11}) {
                c.VLine(x, 1, 3, light);
                c.Fill(x, 8, 2, 8, dark);
            }
            break;
        case Pattern::Ladder:
            for (int x : {2, 12}) {
                // The rails run the full height so that ladders stacked on one another join; the
                // rungs fill exactly the columns 4 to 11 between them.
                c.Fill(x, 0, 2, 16, dark);
                c.VLine(x, 0, 15, base);
            }
            for (int y : {2, 7, 12}) {
                c.Fill(4, y, 8, 2, base);
                c.HLine(4, 11, y + 1, light);
            }
            break;
        case Pattern::Flesh:
            c.Fill(0, 0, 16, 16, base);
            for (int i = 0; i < 5; ++i)
                c.Disc(static_cast<float>(rng.Next(16)), static_cast<float>(rng.Next(16)),
                       1.5f + static_cast<float>(rng.Next(3)), light);
            // The veins come after the blobs, which could otherwise cover them, since the blobs
            // fall at random places.
            c.Line(0, 10, 8, 6, dark);
            c.Line(8, 6, 15, 11, dark);
            break;
        case Pattern::Egg:
            c.Fill(0, 0, 16, 16, dark);
            c.Disc(7.5f, 8.5f, 6.5f, base);
            c.Disc(5.5f, 5.5f, 2.0f, light);
            break;
        case Pattern::Drum:
            c.Fill(3, 1, 10, 15, base);
            // This wider, shorter box over the taller one sticks out one column on each side in
            // rows 3 to 13 only, which rounds off the drum's corners.
            c.Fill(2, 3, 12, 11, base);
            c.VLine(4, 2, 14, light);
            c.VLine(12, 2, 14, dark);
            // The band goes on after the two shading lines, so it crosses them unbroken.
            c.Fill(2, 6, 12, 2, light);
            c.HLine(3, 12, 0, dark);
            break;
        case Pattern::Pipe:
            c.Fill(0, 4, 16, 8, base);
            c.HLine(0, 15, 5, light);
            c.HLine(0, 15, 11, dark);
            // The collar spans rows 3 to 12, one row beyond the pipe's 4 to 11 on both sides, and
            // must follow the long highlight to cut across it.
            c.Fill(6, 3, 3, 10, dark);
            c.VLine(7, 3, 12, light);
            break;
        case Pattern::Sand:
            c.Fill(0, 0, 16, 16, base);
            for (int i = 0; i < 30; ++i) c.Dot(rng.Next(16), rng.Next(16), light);
            // Ripples are drawn over the specks to stay unbroken. This one steps between rows 4
            // and 5 every 3 columns, the next between 11 and 12 every 4, so the two don't run in
            // parallel.
            for (int x = 0; x < 16; ++x) c.Dot(x, 4 + (x / 3) % 2, dark);
            for (int x = 0; x < 16; ++x) c.Dot(x, 11 + (x / 4) % 2, dark);
            break;
        case Pattern::Swirl:
            c.Fill(0, 0, 16, 16, base);
            // The rings are what sets this apart from plain sand, as the palettes of the two are
            // close.
            c.Ring(5.5f, 5.5f, 2.0f, 3.0f, dark);
            c.Ring(11.5f, 11.5f, 2.0f, 3.0f, dark);
            c.Dot(5, 5, light);
            c.Dot(11, 11, light);
            c.HLine(0, 15, 0, light);
            break;
        case Pattern::Bones:
            c.Fill(0, 0, 16, 16, base);
            c.Disc(5.5f, 6.5f, 3.0f, light);
            c.Fill(4, 9, 4, 2, light);
            // The eye sockets have to follow the skull's disc, which covers both of these pixels.
            c.Dot(4, 6, dark);
            c.Dot(7, 6, dark);
            c.Line(9, 13, 15, 9, light);
            c.Disc(9.5f, 13.5f, 1.2f, light);
            break;
        case Pattern::Bags:
            c.Fill(0, 0, 16, 16, dark);
            for (int row = 0; row < 2; ++row)
                for (int x = (row % 2) * 4 - 4; x < 16; x += 8) {
                    c.Fill(x + 1, row * 8 + 1, 7, 6, base);
                    c.HLine(x + 2, x + 6, row * 8 + 1, light);
                }
            break;
        case Pattern::Boulder:
            c.Disc(7.5f, 8.5f, 7.2f, dark);
            // The smaller disc sits half a pixel higher than the dark one, so the rim is about 0.3
            // pixels at the top (1.6 - 1.3) and 1.3 at the bottom (15.7 - 14.4), like a shadow
            // underneath.
            c.Disc(7.5f, 8.0f, 6.4f, base);
            c.Disc(5.0f, 5.0f, 1.8f, light);
            c.Line(8, 9, 12, 12, dark);
            break;
        case Pattern::Bars:
            c.Fill(0, 0, 16, 2, dark);
            c.Fill(0, 14, 16, 2, dark);
            for (int x = 0; x < 16; x += 4) {
                c.VLine(x + 1, 2, 13, base);
                c.Dot(x + 1, 3, light);
            }
            // The brace runs from the foot of the first bar, at column 1, to the head of the last,
            // at column 13.
            c.Line(1, 13, 13, 2, base);
            break;
        case Pattern::Hive:
            c.Fill(0, 0, 16, 16, dark);
            for (int row = 0; row < 4; ++row)
                for (int x = (row % 2) * 2; x < 16; x += 4)
                    c.Disc(x + 1.5f, row * 4 + 1.5f, 1.4f, base);
            c.Dot(8, 8, light);
            break;
        case Pattern::Tyre:
            c.Ring(7.5f, 7.5f, 3.0f, 7.5f, base);
            // Repaints only the outermost pixel of the wider ring, so it has to come second.
            c.Ring(7.5f, 7.5f, 6.5f, 7.5f, dark);
            for (int i = 0; i < 8; ++i) c.Dot(2 + (i * 3) % 12, (i * 5) % 16, light);
            break;
        case Pattern::Road:
            c.Fill(0, 0, 16, 16, base);
            // The pavement's grey is fixed here instead of coming from the palette, whose `light`
            // is taken by the lane marks.
            c.Fill(0, 0, 16, 2, Hex(0x8a8a8e));
            // Dashes of 5 start at columns 2 and 10, leaving gaps of 3 both between them and
            // across the cell's edge (15, 0, 1), so the line repeats evenly along a road.
            c.Fill(2, 8, 5, 1, light);
            c.Fill(10, 8, 5, 1, light);
            // The offset of 3 keeps the dark specks below the pavement.
            for (int i = 0; i < 8; ++i) c.Dot(rng.Next(16), 3 + rng.Next(13), dark);
            break;
        case Pattern::Teeth:
            c.Fill(0, 0, 16, 16, base);
            c.Fill(1, 5, 14, 6, dark);
            for (int x = 1; x < 15; x += 3) {
                // Upper teeth reach down to row 8 and lower ones up to row 7, one column further
                // right, so they interlock.
                c.Line(x, 5, x + 1, 8, light);
                c.Line(x + 1, 10, x + 2, 7, light);
            }
            break;
        case Pattern::Rocket:
            c.Fill(0, 0, 16, 16, base);
            for (int i = 0; i < 14; ++i) c.Dot(rng.Next(16), rng.Next(16), dark);
            // The body covers the specks drawn before it and runs off the bottom of the cell, so
            // the rocket looks sunk in the ground.
            c.Fill(5, 4, 6, 12, light);
            c.Disc(7.5f, 4.5f, 3.0f, light);
            c.Fill(5, 9, 6, 2, Hex(0xc02020));
            break;
        case Pattern::Face:
            c.Fill(0, 0, 16, 16, base);
            c.Fill(3, 5, 3, 2, dark);
            c.Fill(10, 5, 3, 2, dark);
            c.VLine(8, 6, 10, dark);
            c.HLine(5, 11, 12, dark);
            c.HLine(0, 15, 0, light);
            c.HLine(0, 15, 15, dark);
            break;
        case Pattern::Grille:
            c.Fill(0, 0, 16, 16, base);
            for (int y = 2; y < 16; y += 3) c.HLine(1, 14, y, dark);
            c.VLine(0, 0, 15, light);
            c.VLine(15, 0, 15, dark);
            break;
        case Pattern::Stripes:
            c.Fill(0, 0, 16, 16, base);
            // The period of 4 divides the cell's 16 columns, so stripes continue without a break
            // over neighbouring cells.
            for (int x = 0; x < 16; x += 4) c.Fill(x, 0, 2, 16, dark);
            c.HLine(0, 15, 0, light);
            break;
        case Pattern::Crate:
            c.Fill(0, 0, 16, 16, base);
            c.Fill(0, 0, 16, 2, dark);
            c.Fill(0, 14, 16, 2, dark);
            c.Fill(0, 0, 2, 16, dark);
            c.Fill(14, 0, 2, 16, dark);
            // Two overlapping bars, 4 by 8 and 8 by 4, form a cross centred in columns and rows 4
            // to 11, clear of the frame.
            c.Fill(6, 4, 4, 8, light);
            c.Fill(4, 6, 8, 4, light);
            break;
    }
    // Runs after the switch because it must replace what the pattern drew in rows 0 to 2, such as
    // the upper rail of the cages. It spans the full width even where the pattern left pixels
    // bare, as around a boulder.
    if (k.topBand) {
        c.Fill(0, 0, 16, 2, light);
        c.HLine(0, 15, 2, dark);
    }
}

}  // namespace

// Lays the table out row by row, so an entry's position fixes its cell: index 13 lands in column 1
// of row 1. Inserting an entry moves all later cells, though their names move with them.
Sheet MakeGroundKinds() {
    constexpr int kColumns = 12;
    constexpr int count = static_cast<int>(std::size(kKinds));
    // Rounds the row count up so that a part-filled last row still gets its space: 80 kinds give
    // (80 + 11) / 12 = 7 rows, the last holding 8. The cell size is left to the sheet's default,
    // and the patterns need it to be 16 by 16.
    Sheet s("ground", kColumns, (count + kColumns - 1) / kColumns);
    for (int i = 0; i < count; ++i) {
        Draw(s.At(i % kColumns, i / kColumns), kKinds[i]);
        s.Name(kKinds[i].cell, i % kColumns, i / kColumns);
    }
    return s;
}

}  // namespace artgen
