// The scenery drawn as plain pictures, set by theme on the levels that would
// carry it: windows and scaffolds in the city and the vault, far trees, bushes
// and foliage in the woods, dunes and storm debris in the desert, stone
// windows in the bunker, the evil ones' decor in hell, a trench by the
// convoy's road, a temple behind the village and a water source on the shore.
// The backdrop's layers placed by hand go the same way: far, middle and near
// pieces of the theme's backdrop standing on a column's floor, clouds above the
// top of the level (outside the loaded area, where only such layers are still
// placed), lamp posts at the near layer's depth in the city, pairs of posts
// with a chain hung between them in the city and on the first level, and the
// three layers of a cave under the dripping roof. The game makes each follow the
// camera by its layer's fraction.
// None has a collider or a unit in it, so none changes the ground, a path or a
// fight; each stands on the floor of its column. The game gives scenery ids of
// its own count and draws its looks from the level's looks, so a level plays
// the same with or without it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "level_drawing.hpp"

namespace levelgen {

namespace {

bool Free(char ch) {
    // Empty cells, and cells holding only a wall behind.
    return ch == '.' || ch == ' ' || ch == 'b' || ch == 's' || ch == 'w' || ch == 'h';
}

bool Solid(char ch) {
    return std::string_view("#STGAL=qWBFQirt").find(ch) != std::string_view::npos;
}

// The lowest free cell of column `c` that stands on ground, counted from the
// bottom row; the next column's when this one has none.
int Floor(const LevelDrawing& d, int& c) {
    const int h = static_cast<int>(d.rows.size());
    const int w = static_cast<int>(d.rows.front().size());
    const int first = c;
    for (; c < w; ++c) {
        auto at = [&](int r) { return d.rows[static_cast<std::size_t>(h - 1 - r)][c]; };
        for (int r = 1; r < h; ++r)
            if (Free(at(r)) && Solid(at(r - 1))) return r;
    }
    throw std::invalid_argument(std::string(d.file) + ": no floor for scenery from column " +
                                std::to_string(first));
}

struct Piece {
    DoodadType type;
    int column;
    int variation = 0;
};

void Place(LevelDrawing& d, std::initializer_list<Piece> pieces) {
    for (Piece p : pieces) {
        int c = p.column;
        const int r = Floor(d, c);
        d.scenery.push_back({c, r, p.type, p.variation});
    }
}

// Clouds `above` rows over the top of the level, in the given columns.
void Clouds(LevelDrawing& d, int above, std::initializer_list<Piece> pieces) {
    const int top = static_cast<int>(d.rows.size()) - 1;
    for (Piece p : pieces) d.scenery.push_back({p.column, top + above, p.type, p.variation});
}

using D = DoodadType;

// The jungle's and the woods' far hills and near trees, with clouds above.
void JungleLayers(LevelDrawing& d) {
    Place(d, {{D::Parallax3, 12, 0}, {D::Parallax2, 20, 1}, {D::Parallax1, 28, 2}});
    Clouds(d, 14, {{D::Cloud, 8, 0}, {D::Cloud, 30, 2}});
}

}  // namespace

void AddScenery(LevelDrawing& d) {
    const std::string file = d.file;
    if (file == "10_city.bytes") {
        // Windows along the street and in the house, the city's masts far off,
        // and a scaffold behind the teleport's tower and one in front of the
        // ledge by the city's end.
        Place(d, {{D::BackgroundWindowCity, 4},
                  {D::BackgroundWindowCity, 13},
                  {D::BackgroundWindowCity, 34},
                  {D::CityBackgroundProp, 32},
                  {D::CityBackgroundProp, 61},
                  {D::ScaffoldingBackground, 43, 1},
                  {D::Scaffolding, 54, 0}});
        // Far towers, near ones and lamp posts in front of them, and a chain
        // hung between two posts.
        Place(d, {{D::Parallax3, 10, 1},
                  {D::Parallax1, 40, 3},
                  {D::ParallaxDecoration, 20, 0},
                  {D::ParallaxDecoration, 48, 1},
                  {D::ParallaxDecoration, 24, 2},
                  {D::ParallaxDecoration, 40, 2}});
    } else if (file == "01_first_steps.bytes") {
        // Foliage far behind, and a scaffold behind by the hut.
        Place(d, {{D::TreeFoliageBackground, 9},
                  {D::TreeFoliageBackground, 19},
                  {D::ScaffoldingBackground, 33, 0}});
        JungleLayers(d);
        // A chain hung between two posts behind the start (their layer
        // follows the camera by 0.6, so on screen they stand 0.4 of their
        // columns' distance apart).
        Place(d, {{D::ParallaxDecoration, 3, 2}, {D::ParallaxDecoration, 19, 2}});
    } else if (file == "03_tower.bytes") {
        Place(d, {{D::BackgroundWindowCity, 3}, {D::ScaffoldingBackground, 8, 0}});
    } else if (file == "36_the_vault.bytes") {
        // Windows in the hall on both ledges and one down in the pit.
        Place(d, {{D::BackgroundWindowVault, 6},
                  {D::BackgroundWindowVault, 18},
                  {D::BackgroundWindowVault, 31},
                  {D::BackgroundWindowVault, 38}});
    } else if (file == "05_valley.bytes" || file == "49_the_night_woods.bytes") {
        // Far trees and bushes, foliage far behind, and a bush in front.
        Place(d, {{D::TreeBackground, 9},
                  {D::TreeFoliageBackground, 15},
                  {D::TreeBushBackground, 22},
                  {D::TreeBackground, 27},
                  {D::TreeBushForeground, 34},
                  {D::TreeFoliageBackground, 44},
                  {D::TreeBushBackground, 50}});
        JungleLayers(d);
    } else if (file == "21_sandstorm.bytes" || file == "47_the_dust_storm.bytes") {
        // The desert's far dunes and their filler, and what the storm left.
        Place(d, {{D::DesertParallax, 6},
                  {D::DesertParallaxFiller, 14},
                  {D::SandstormDebris, 20},
                  {D::DesertParallax, 28},
                  {D::SandstormDebris, 36}});
        // The theme's own far and middle dunes, and a cloud in the glare.
        Place(d, {{D::Parallax3, 10, 0}, {D::Parallax2, 24, 2}});
        Clouds(d, 15, {{D::Cloud, 18, 1}});
    } else if (file == "09_oil_works.bytes") {
        Place(d, {{D::BackgroundWindowFactory, 12}, {D::BackgroundWindowFactory, 38}});
    } else if (file == "04_bunker.bytes") {
        Place(d, {{D::BackgroundWindowStone, 8}, {D::BackgroundWindowStone, 28}});
    } else if (file == "07_the_rift.bytes" || file == "11_hell.bytes") {
        Place(d, {{D::PureEvilDecor, 5}, {D::PureEvilDecor, 17}, {D::PureEvilDecor, 34}});
        // Spires far and midway behind.
        Place(d, {{D::Parallax3, 10, 0}, {D::Parallax2, 26, 3}});
    } else if (file == "17_convoy.bytes") {
        Place(d, {{D::BackgroundTrench, 10}, {D::BackgroundTrench, 30}});
    } else if (file == "08_village.bytes") {
        Place(d, {{D::BackgroundTemple, 46}});
    } else if (file == "37_the_dripping_roof.bytes") {
        // The cave's rock far, midway and near behind.
        Place(d, {{D::CaveParallax3, 6, 0}, {D::CaveParallax2, 14, 1}, {D::CaveParallax1, 22, 2}});
    } else if (file == "38_gull_shore.bytes") {
        Place(d, {{D::WaterSource, 8}});
    }
}

}  // namespace levelgen
