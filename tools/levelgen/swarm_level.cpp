// The swarm: a jungle clearing where mosquitoes nest.
// Some sit on the ground and take off when they notice a hero, some already
// hover in the air; each climbs over its target and dives at 45 degrees,
// bursting in acid. The hell's pit gets its lost souls here too.
//
// In the drawing 'm' is a mosquito (the jungle's alien of variation 4); it is
// drawn as open air and placed as a level object.

#include <memory>
#include <string>
#include <vector>

#include "level_drawing.hpp"
#include "map/doodad_info.hpp"
#include "map/map_data.hpp"

namespace levelgen {

namespace {

constexpr int kFlyerVariation = 4;

// Every 'm' of the rows becomes open air and a mosquito in the extras.
void PlaceFlyers(LevelDrawing& level) {
    const int h = static_cast<int>(level.rows.size());
    for (int k = 0; k < h; ++k) {
        std::string& row = level.rows[static_cast<std::size_t>(k)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] != 'm') continue;
            row[c] = '.';
            level.extras.push_back(
                {static_cast<int>(c), h - 1 - k, DoodadType::Alien, kFlyerVariation});
        }
    }
}

}  // namespace

LevelDrawing TheSwarm() {
    LevelDrawing level{
        "14_the_swarm.bytes",
        "The swarm",
        LevelTheme::Jungle,
        {
            // clang-format off
                           "........................................................................",
                           "........................................................................",
                           "........................................................................",
                           "......................................m....................m............",
                           "...........m............................................................",
                           "..............................m.........................................",
                           "........................................................................",
                           "..XX.....m.........M......m.....f.....m.......m......m........P...E.....",
                           "########################################################################",
                           "########################################################################",
                           "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
            // clang-format on
        }};
    PlaceFlyers(level);
    return level;
}

void AddLostSouls(MapData& record) {
    // Hovering four cells over the pit's floor, before and over the rock:
    // wary from the start, they dive at the heroes below.
    for (const auto& [c, r] : {std::pair{28, 7}, {36, 7}})
        record.DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, r), DoodadType::Alien, kFlyerVariation));
}

}  // namespace levelgen
