// The game as a player runs it: each shipped level loads headless and its
// screenshot shows blocks; bad level files stop the game with an error naming
// the file before anything of them is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "test_support.hpp"

using testing_support::AppRun;
using testing_support::RunApp;

TEST(LevelApp, EachShippedLevelShowsItsBlocks) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const engine::Color32 grass(0x4c, 0xaf, 0x3a);
    for (const auto& level : testing_support::ShippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        // A city starts at night, and so does a level whose own weather is
        // night ("The night woods"): its grass is in the dark.
        const auto record = LevelFile::Read(level);
        const LevelTheme theme = record->theme;
        const bool night = WeatherController::StartsAtNight(*record);
        // Hell's heat haze warms the lower half of the picture, its grass too.
        const bool hazy = theme == LevelTheme::Hell;
        testing_support::TempFolder tmp;
        const auto shot = tmp / "shot.png";
        AppRun run = RunApp(tmp, "--headless --renderer gl --frames 30 --level '" + level.string() +
                                     "' --screenshot '" + shot.string() + "'");
        ASSERT_EQ(run.code, 0) << run.output;
        engine::Image img = engine::ReadPng(shot);
        ASSERT_EQ(img.width, 960);
        // The sky behind the backdrop is of one colour (its theme's, at its time
        // of day): the commonest colour of the top row.
        std::map<std::uint32_t, int> top;
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, 0);
            top[(c.r << 16) | (c.g << 8) | c.b] += 1;
        }
        const std::uint32_t skyKey = std::max_element(top.begin(), top.end(), [](auto& a, auto& b) {
                                         return a.second < b.second;
                                     })->first;
        const engine::Color32 sky(skyKey >> 16, (skyKey >> 8) & 0xff, skyKey & 0xff);
        int grassPixels = 0, skyPixels = 0, groundRow = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const engine::Color32 c = img.At(x, y);
                grassPixels += c == grass;
                skyPixels += c == sky;
                // The bottom row of cells (the level's row 0) is solid all along
                // the narrowest level (16 cells, 768 pixels).
                if (y >= img.height - 40 && x < 760 && c != sky) ++groundRow;
            }
        if (!night && !hazy) {
            EXPECT_GT(grassPixels, 300);  // grass tops of earth blocks
        }
        // At least a sixteenth of the picture (the sun's glow takes some of it,
        // and so do the clouds the level scatters over its sky, wherever the
        // level's seed puts them: a few thousand pixels more or less).
        EXPECT_GT(skyPixels, 960 * 540 / 16);
        EXPECT_EQ(groundRow, 760 * 40);
    }
}

TEST(LevelApp, BadLevelFilesStopTheGameNamingTheFile) {
    testing_support::TempFolder tmp;
    const std::string good =
        LevelFile::Encode(*LevelFile::Read(testing_support::ShippedLevels().front()));
    struct Case {
        const char* name;
        std::string bytes;
        std::uintmax_t size;  // grown to this size when larger than the bytes
        const char* says;
    } cases[] = {
        {"cut.bytes", good.substr(0, good.size() - 2), 0, "is cut short"},
        {"garbled.bytes", "GIF89a" + good, 0, "is not a level file"},
        {"huge.bytes", good, LevelFile::kMaxBytes + 1, "huge.bytes"},
        {"wide.bytes", LevelFile::Encode(MapData(MapData::kMaxColumns + 1, 8)), 0, "is too large"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto path = tmp / k.name;
        {
            std::ofstream out(path, std::ios::binary);
            out.write(k.bytes.data(), static_cast<std::streamsize>(k.bytes.size()));
        }
        if (k.size > k.bytes.size()) std::filesystem::resize_file(path, k.size);
        AppRun run =
            RunApp(tmp, "--headless --renderer null --frames 1 --level '" + path.string() + "'");
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find(k.name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(k.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("frames"), std::string::npos) << run.output;  // never ran
    }
    AppRun missing =
        RunApp(tmp, "--headless --frames 1 --level '" + (tmp / "none.bytes").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("none.bytes"), std::string::npos) << missing.output;
}
