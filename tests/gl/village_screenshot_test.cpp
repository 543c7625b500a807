// The village as a player sees it: the first hut's thatch roof and the
// sandbags by the way drawn from their generated sheets, and that roof coming
// down when a blast goes off in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "test_support.hpp"

TEST(VillageScreenshot, TheFirstHutShowsItsThatchAndTheSandbagsTheirCloth) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto shot = tmp / "village.png";
    const auto level = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/08_village.bytes";
    const std::string cmd = std::string(KAVOX_BINARY_DIR) +
                            "/src/app/kavox --headless --renderer gl --frames 120 --level '" +
                            level.string() + "' --screenshot '" + shot.string() + "' --data-dir '" +
                            tmp.path().string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const engine::Image img = engine::ReadPng(shot);
    // The colours of the village sheets: the straw of a roof's top row, and the
    // cloth of the two sandbag rows.
    const engine::Color32 straw(0xc8, 0x9a, 0x3a), cloth(0xa8, 0x90, 0x60),
        clothB(0xb8, 0xa0, 0x70);
    int strawPixels = 0, clothPixels = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.At(x, y);
            strawPixels += c == straw;
            clothPixels += c == cloth || c == clothB;
        }
    // A cell is about 34 x 34 pixels on screen: seven roof cells, two sandbags.
    EXPECT_GT(strawPixels, 7 * 34 * 34 / 4);
    EXPECT_GT(clothPixels, 2 * 34 * 34 / 4);
}

namespace {

// The straw pixels of the first hut's roof after `frames` frames, with the
// command line's extra flags.
int StrawAfter(int frames, const std::string& flags, const std::string& name) {
    testing_support::TempFolder tmp;
    const auto shot = tmp / (name + ".png");
    const auto level = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/08_village.bytes";
    const std::string cmd =
        std::string(KAVOX_BINARY_DIR) + "/src/app/kavox --headless --renderer gl --frames " +
        std::to_string(frames) + " " + flags + " --level '" + level.string() + "' --screenshot '" +
        shot.string() + "' --data-dir '" + tmp.path().string() + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return -1;
    const engine::Image img = engine::ReadPng(shot);
    const engine::Color32 straw(0xc8, 0x9a, 0x3a);
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.At(x, y) == straw;
    return n;
}

}  // namespace

TEST(VillageScreenshot, TheFirstHutsRoofComesDownUnderABlast) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    const int standing = StrawAfter(200, "", "standing");
    const int blasted = StrawAfter(200, "--blast 11,6", "blasted");
    ASSERT_GT(standing, 7 * 34 * 34 / 4);
    ASSERT_GE(blasted, 0);
    // The roof's seven cells fell and broke into splinters.
    EXPECT_LT(blasted, standing / 2);
}
