// The jungle's tile sets: one piece template per cell of the generated "tiles"
// sheet ("Tile <cell>"), and the holders that group them into the sets the
// earth and brick blocks choose from.

#include "terrain/jungle_tiles.hpp"

#include <string>

#include "terrain/block_piece.hpp"
#include "terrain/blood_seepage.hpp"
#include "terrain/theme_templates.hpp"

namespace jungle_theme {

namespace {

// The sets of a family that may have more looks than one.
const char* const kVariedSets[] = {"solidShallows", "topEdges", "bottomEdges", "leftEdges",
                                   "rightEdges"};

// A piece that shows blood soaks it up little by little; one that bleeds
// downward has a drip under it, dry until the piece is bloodied.
void Piece(engine::Engine& e, const std::string& cell, DirectionEnum bloodSide) {
    e.RegisterTemplate("Tile " + cell, [cell, bloodSide](engine::GameObject& go) {
        if (bloodSide == DirectionEnum::None) {
            go.AddComponent<BlockPiece>().bloodyDirection = bloodSide;
        } else {
            go.AddComponent<BloodSeepage>().bloodyDirection = bloodSide;
            if (bloodSide == DirectionEnum::Down) {
                engine::GameObject& drip = go.CreateChild("Blood Drip");
                drip.transform().SetLocalPosition({0.0f, -8.0f, 0.0f});
                drip.AddComponent<BloodDripSpawner>();
                drip.SetActive(false);
            }
        }
        theme_templates::AddCellSprite(go, "tiles", cell);
    });
}

// The sets of a neighbour-chosen family ("earth_back", "brick", "brick_back"):
// every member with a cell of its own; the solid deep, error and large pieces
// are left empty. `moreLooks` more looks of the solid piece and of the four
// one-sided edges ("<prefix>_<set>_1" and on) join their sets, and a block
// picks one.
void Family(engine::Engine& e, const std::string& holder, const std::string& prefix,
            int moreLooks = 0) {
    for (const auto& [name, member] : BlockBackgroundPrefabs::Members()) {
        const std::string n = name;
        if (n == "solidDeeps" || n == "errorPieces" || n == "solidTwoByTwos" ||
            n == "solidOneByTwos")
            continue;
        Piece(e, prefix + "_" + n, DirectionEnum::None);
    }
    for (const char* set : kVariedSets)
        for (int v = 1; v <= moreLooks; ++v)
            Piece(e, prefix + "_" + set + "_" + std::to_string(v), DirectionEnum::None);
    e.RegisterTemplate(holder, [prefix, moreLooks](engine::GameObject& go) {
        auto& sets = go.AddComponent<BlockBackgroundPrefabs>();
        for (const auto& [name, member] : BlockBackgroundPrefabs::Members()) {
            const std::string n = name;
            if (n == "solidDeeps" || n == "errorPieces" || n == "solidTwoByTwos" ||
                n == "solidOneByTwos")
                continue;
            sets.*member = {"Tile " + prefix + "_" + n};
            for (const char* set : kVariedSets)
                for (int v = 1; v <= moreLooks && n == set; ++v)
                    (sets.*member).push_back("Tile " + prefix + "_" + n + "_" + std::to_string(v));
        }
    });
}

}  // namespace

void RegisterTiles(engine::Engine& e) {
    using D = DirectionEnum;
    // A crater's wall, and its wall along one rim, in four looks each: one
    // look alone tiles a large hole as a grid.
    Family(e, kEarthBackTiles, "earth_back", 3);
    Family(e, kBrickFaceTiles, "brick");
    Family(e, kBrickBackTiles, "brick_back");
    const std::pair<const char*, D> pieces[] = {
        {"earth_deep_0", D::None},    {"earth_deep_1", D::None},
        {"earth_shallow_0", D::None}, {"earth_deep_decoration", D::None},
        {"earth_grass_0", D::Up},     {"earth_grass_1", D::Up},
        {"earth_grass_left", D::Up},  {"earth_grass_right", D::Up},
        {"earth_rim_top", D::Up},     {"earth_rim_bottom", D::Down},
        {"earth_rim_left", D::Left},  {"earth_rim_right", D::Right},
        {"earth_tufts_0", D::Up},     {"earth_roots", D::Down},
    };
    for (auto [cell, side] : pieces) Piece(e, cell, side);
    e.RegisterTemplate(kEarthFaceTiles, [](engine::GameObject& go) {
        auto& f = go.AddComponent<BlockForegroundPrefabs>();
        f.solidDeeps = {"Tile earth_deep_0", "Tile earth_deep_1"};
        f.solidShallows = {"Tile earth_shallow_0"};
        f.solidDeepDecorations = {"Tile earth_deep_decoration"};
        f.topEdgesOpen = {"Tile earth_grass_0", "Tile earth_grass_1"};
        f.leftEdgesOpen = {"Tile earth_grass_left"};
        f.rightEdgesOpen = {"Tile earth_grass_right"};
        f.topEdges = {"Tile earth_rim_top"};
        f.bottomEdges = {"Tile earth_rim_bottom"};
        f.leftEdges = {"Tile earth_rim_left"};
        f.rightEdges = {"Tile earth_rim_right"};
        f.topDecorations = {"Tile earth_tufts_0"};
        f.bottomDecorations = {"Tile earth_roots"};
    });
    // Brick draws its exposed sides in its face; its edges are none.
    e.RegisterTemplate(kBrickEdgeTiles,
                       [](engine::GameObject& go) { go.AddComponent<BlockForegroundPrefabs>(); });
}

}  // namespace jungle_theme
