// `--scene HeroGallery --screenshot PATH` writes the heroes' contact sheet: the
// picture shows every hero with a look of its own, each in its own colours,
// in its four poses (idle, firing, melee, special).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "heroes/hero_looks.hpp"
#include "test_support.hpp"

namespace {

using engine::Color32;

std::uint32_t Key(Color32 c) {
    return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// Each colour of a cell with how many of its pixels wear it.
std::map<std::uint32_t, int> Colours(const engine::Image& sheet, const engine::SheetInfo& info,
                                     const engine::SheetCell& cell) {
    std::map<std::uint32_t, int> out;
    const int x0 = static_cast<int>(cell.lowerLeftPixel.x);
    const int y0 = static_cast<int>(cell.lowerLeftPixel.y) - info.cellHeight;
    for (int y = y0; y < y0 + info.cellHeight; ++y)
        for (int x = x0; x < x0 + info.cellWidth; ++x)
            if (sheet.At(x, y).a == 255) ++out[Key(sheet.At(x, y))];
    return out;
}

TEST(HeroGalleryScreenshot, TheContactSheetShowsEveryHeroInItsOwnColours) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto shot = tmp / "gallery.png";
    const auto run = testing_support::RunApp(
        tmp, "--headless --renderer gl --scene HeroGallery --frames 3 --screenshot '" +
                 shot.string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    const engine::Image img = engine::ReadPng(shot);
    ASSERT_GT(img.width, 0);

    // Each hero's most worn colour that no other hero's idle figure wears: it
    // must show in the picture, in each of the hero's four poses' worth of pixels.
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    std::map<HeroType, std::map<std::uint32_t, int>> idle;
    for (const auto& look : hero_looks::All()) {
        // The gallery shows row r in player r's colour.
        const int row = static_cast<int>(idle.size());
        const engine::SheetInfo& info = index.Sheet(hero_looks::SheetName(look.type, row % 4));
        idle[look.type] =
            Colours(engine::ReadPng(index.SheetPath(info)), info, *info.FindCell("idle"));
    }
    std::map<std::uint32_t, int> shown;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ++shown[Key(img.At(x, y))];
    for (const auto& [type, colours] : idle) {
        SCOPED_TRACE(HeroTypeName(type));
        std::uint32_t own = 0;
        int most = 0;
        for (const auto& [colour, count] : colours) {
            bool shared = false;
            for (const auto& [other, theirs] : idle)
                shared = shared || (other != type && theirs.count(colour) > 0);
            if (!shared && count > most) {
                own = colour;
                most = count;
            }
        }
        ASSERT_GT(most, 8) << "the hero wears a colour of its own";
        // Four poses drawn larger than their sheet's pixels.
        EXPECT_GE(shown[own], 4 * most) << std::hex << own;
    }
}

}  // namespace
