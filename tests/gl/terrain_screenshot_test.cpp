// The game as a player sees it: a shipped level with a blast set off in it
// shows earth drawn as joined ground (grass on open tops, rims on open sides)
// and the crater the blast left (the dark wall behind the broken earth, with the
// rims of the hole).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "test_support.hpp"

TEST(TerrainScreenshot, AShippedLevelShowsJoinedEarthAndABlastCrater) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto shot = tmp / "crater.png";
    const auto level =
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/01_first_steps.bytes";
    // The blast at the barrel on the level's first floor, and two seconds for
    // its smoke to clear off the crater.
    const std::string cmd = std::string(KAVOX_BINARY_DIR) +
                            "/src/app/kavox --headless --renderer gl --frames 120 --blast 17,4 "
                            "--level '" +
                            level.string() + "' --screenshot '" + shot.string() + "' --data-dir '" +
                            tmp.path().string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const engine::Image img = engine::ReadPng(shot);
    // The colours of the generated tiles: grass, the soil rim of an open side,
    // the wall behind broken earth and that wall's rim.
    const engine::Color32 grass(0x4c, 0xaf, 0x3a), soilRim(0x4a, 0x2a, 0x10),
        wall(0x3b, 0x24, 0x13), wallRim(0x7a, 0x52, 0x30);
    int grassPixels = 0, rimPixels = 0, wallPixels = 0, wallRimPixels = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            grassPixels += c == grass;
            rimPixels += c == soilRim;
            wallPixels += c == wall;
            wallRimPixels += c == wallRim;
        }
    // The view is 454 units wide: a cell is about 34 x 34 pixels on screen.
    EXPECT_GT(grassPixels, 1500);
    EXPECT_GT(rimPixels, 100);
    // At least three cells of crater.
    EXPECT_GT(wallPixels, 3 * 34 * 34 / 2);
    EXPECT_GT(wallRimPixels, 120);
}
