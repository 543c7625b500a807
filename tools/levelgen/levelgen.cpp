// Writes the shipped levels into content/levels/ in the game's own binary level
// format. Each level is drawn as rows of characters, top row first, in the legend
// of map/level_sketch.hpp.
//
//   kavox_levelgen OUTPUT_FOLDER

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/level_file.hpp"
#include "map/level_sketch.hpp"
#include "map/map_data.hpp"

namespace {

struct LevelDrawing {
    const char* file;
    const char* description;
    LevelTheme theme;
    std::vector<std::string> rows;  // top row first
};

std::shared_ptr<MapData> Build(const LevelDrawing& d) {
    try {
        auto record = LevelFromSketch(d.rows, d.theme);
        record->levelDescription = d.description;
        return record;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s: %s\n", d.file, e.what());
        std::exit(1);
    }
}

// A long level drawn by rule: rolling ground, a few ledges and a mook on each.
LevelDrawing Valley() {
    const int w = 96, h = 32;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int c = 0; c < w; ++c) {
        int ground = 6 + (c / 8) % 4 - ((c / 24) % 2);
        for (int r = 0; r < ground; ++r) at(c, r) = r < 3 ? 'S' : '#';
        if (c % 16 == 10)
            for (int k = 0; k < 5; ++k) at(c + k < w ? c + k : c, ground + 4) = '=';
        if (c % 16 == 12) at(c, ground + 5) = 'M';
        if (c % 32 == 20) at(c, ground) = 'B';
    }
    at(2, 8) = 'X';
    at(3, 8) = 'X';
    at(48, 12) = 'P';
    at(90, 12) = 'C';
    return {"05_valley.bytes", "The long valley", LevelTheme::Forest, rows};
}

std::vector<LevelDrawing> Levels() {
    return {
        {"01_first_steps.bytes",
         "First steps",
         LevelTheme::Jungle,
         {
             "................................",
             "................................",
             "................................",
             "..........................C.....",
             "......................########..",
             "..........M...........#bbbbbb#..",
             ".......######.........#bbbbbb#..",
             "..XX.......H.....B...M#bbbbbb#..",
             "###########H######W#####......##",
             "###########H####################",
             "################################",
             "################################",
         }},
        {"02_bridge.bytes",
         "The rope bridge",
         LevelTheme::Jungle,
         {
             "........................................",
             "........................................",
             "........................................",
             "..................M.........M...........",
             "..XX........==============........P.....",
             "##########..................############",
             "##########..................############",
             "##########.......B..........#######.C.##",
             "##########..........................####",
             "##########SSSSSSSSSSSSSSSSSSS###########",
             "########################################",
             "########################################",
         }},
        {"03_tower.bytes",
         "Up the tower",
         LevelTheme::City,
         {
             "................", "......C.........", "....SSSSSSSS....", "....S......S....",
             "....S..M...S....", "....SSSSSHSS....", "....S....H.S....", "....S....H.S....",
             "....S.M..H.S....", "....SHSSSSSS....", "....SH.....S....", "....SH.....S....",
             "....SH..M..S....", "....SSSSSSHS....", "....S.....HS....", "....S.....HS....",
             "....S..B..HS....", "....SSDSSSSS....", "................", "..XX.......P....",
             "################", "TTTTTTTTTTTTTTTT",
         }},
        {"04_bunker.bytes",
         "The steel bunker",
         LevelTheme::Desert,
         {
             "....................................",
             "....................................",
             "..............GG....................",
             "..............GG.....TTTTTTTTTT.....",
             "..........W.WW.......T........T.....",
             "..XX.....WWWWWW....M.T...C....T..M..",
             "####################################",
             "####SSSS############################",
             "####SSSS########TTTTTTTT############",
             "####################################",
         }},
        Valley(),
        {"06_the_way_out.bytes",
         "The way out",
         LevelTheme::Jungle,
         {
             "................................",
             "................................",
             "................................",
             "................................",
             "..XX........B...........P..E....",
             "################################",
             "################################",
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavox_levelgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& level : Levels()) {
        auto record = Build(level);
        LevelFile::Write(folder / level.file, *record);
        std::printf("%s: %d x %d, %zu doodads\n", level.file, record->Width(), record->Height(),
                    record->DoodadList().size());
    }
    return 0;
}
