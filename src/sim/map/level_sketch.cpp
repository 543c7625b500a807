/*
 * Builds a map record from rows of text, one character to a cell. The text has its top row first
 * while grid row 0 is the bottom one, so the rows are read from last to first and each from left
 * to right. Block letters write to the foreground and background grids, and doodad letters append
 * to the record's doodad list without touching either grid. Malformed input throws, and the
 * half-built record is then released, so a caller gets a complete level or none.
 */
#include "map/level_sketch.hpp"

#include <stdexcept>

std::shared_ptr<MapData> LevelFromSketch(const std::vector<std::string>& rows, LevelTheme theme) {
    // The order of the two tests matters, as front() needs at least one row. The first row also
    // sets the width that the others are held to.
    if (rows.empty() || rows.front().empty())
        throw std::invalid_argument("a level sketch needs rows");
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    auto record = std::make_shared<MapData>(w, h);
    record->theme = theme;
    record->ambience = AmbienceType::Auto;  // the theme's own ambient loop
    auto& fg = *record->foregroundBlocks;
    auto& bg = *record->backgroundBlocks;
    for (int r = 0; r < h; ++r) {
        // With 3 rows, grid row 0 reads rows[2] and grid row 2 reads rows[0].
        const std::string& line = rows[static_cast<std::size_t>(h - 1 - r)];
        // Must come before the cell loop, which indexes the line up to the full width. The message
        // counts rows from 0 at the top, as the caller's list does, but the lowest bad row is the
        // one reported.
        if (static_cast<int>(line.size()) != w)
            throw std::invalid_argument("row " + std::to_string(h - 1 - r) + " is " +
                                        std::to_string(line.size()) + " wide, not " +
                                        std::to_string(w));
        for (int c = 0; c < w; ++c) {
            using T = TerrainType;
            // Doodads are listed in scan order, bottom row first, so rearranging the loops would
            // change their order in the record.
            auto doodad = [&](DoodadType t, int variation = -1) {
                record->DoodadList().push_back(
                    std::make_shared<DoodadInfo>(GridPoint::New(c, r), t, variation));
            };
            const char ch = line[static_cast<std::size_t>(c)];
            // Case matters: 'S' is solid stone with stone behind it, while 's' sets the background
            // alone, and 'Q' is quicksand where 'q' is a sandbag.
            switch (ch) {
                case '.':
                case ' ':
                    // Writes nothing, so the cell keeps what the new record started with.
                    break;
                case '#':
                    fg(c, r) = T::Earth;
                    bg(c, r) = T::BackgroundEarth;
                    break;
                case 'S':
                    fg(c, r) = T::Stone;
                    bg(c, r) = T::BackgroundStone;
                    break;
                case 'T':
                    // Nothing is set behind steel, nor behind the ladder, bridge, barrel, crate,
                    // big block and falling block that follow.
                    fg(c, r) = T::Steel;
                    break;
                case 'H':
                    fg(c, r) = T::Ladder;
                    break;
                case '=':
                    fg(c, r) = T::Bridge;
                    break;
                case 'B':
                    fg(c, r) = T::Barrel;
                    break;
                case 'W':
                    fg(c, r) = T::Wood;
                    break;
                case 'G':
                    fg(c, r) = T::BigBlock;
                    break;
                case 'F':
                    fg(c, r) = T::FallingBlock;
                    break;
                case 'Q':
                    fg(c, r) = T::Quicksand;
                    // Quicksand gets earth behind it, just as solid earth does.
                    bg(c, r) = T::BackgroundEarth;
                    break;
                case 'q':
                    fg(c, r) = T::Sandbag;
                    break;
                case 'b':
                    bg(c, r) = T::BackgroundEarth;
                    break;
                case 's':
                    bg(c, r) = T::BackgroundStone;
                    break;
                case 'h':
                    fg(c, r) = T::HutScaffolding;
                    bg(c, r) = T::WoodBackground;
                    break;
                case 'r':
                    fg(c, r) = T::ThatchRoof;
                    break;
                case 'w':
                    bg(c, r) = T::WoodBackground;
                    break;
                case 't':
                    fg(c, r) = T::TentRoof;
                    break;
                case 'i':
                    fg(c, r) = T::Statue;
                    break;
                case 'M':
                    doodad(DoodadType::Mook);
                    break;
                case 'C':
                    doodad(DoodadType::Cage);
                    break;
                case 'P':
                    doodad(DoodadType::CheckPoint);
                    break;
                case 'X':
                    doodad(DoodadType::SpawnPoint);
                    break;
                case 'D':
                    doodad(DoodadType::MookDoor);
                    break;
                case 'E':
                    // The one letter that passes a variation; the other doodads keep the default
                    // of -1.
                    doodad(DoodadType::PureEvil, 2);  // the enemy general
                    break;
                // The alien ground.
                case 'A':
                    fg(c, r) = T::AlienEarth;
                    bg(c, r) = T::AlienEarthBehind;
                    break;
                case 'L':
                    fg(c, r) = T::AlienFlesh;
                    // Flesh shares its background with alien earth, while the egg and the tube
                    // below set none.
                    bg(c, r) = T::AlienEarthBehind;
                    break;
                case 'O':
                    fg(c, r) = T::AlienEggExplosive;
                    break;
                case 'J':
                    fg(c, r) = T::AssMouth;
                    break;
                default:
                    // An unknown character stops the whole level, so a typing slip cannot pass as
                    // an empty cell. A new letter needs a case above and an entry in the header's
                    // legend.
                    throw std::invalid_argument(std::string("unknown cell '") + ch + "' in row " +
                                                std::to_string(h - 1 - r));
            }
        }
    }
    return record;
}
