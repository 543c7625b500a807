// `--scene PickupGallery --screenshot PATH` writes the contact sheet of what the
// ground gives and throws. Every pickup is drawn as the thing it gives, so each
// wears a colour no other pickup wears; the sheet shows the level's own
// templates, so a pickup that went back to a shared look (the interface's arrow,
// say) would lose its colour here.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/pickup_gallery.hpp"
#include "engine/engine.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/jungle_theme.hpp"
#include "test_support.hpp"

namespace {

std::uint32_t Key(engine::Color32 c) {
    return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

TEST(PickupGalleryScreenshot, EveryPickupShowsALookOfItsOwn) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    testing_support::TempFolder tmp;
    const auto shot = tmp / "pickups.png";
    const auto run = testing_support::RunApp(
        tmp, "--headless --renderer gl --scene PickupGallery --frames 3 --screenshot '" +
                 shot.string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    const engine::Image img = engine::ReadPng(shot);
    ASSERT_GT(img.width, 0);
    std::map<std::uint32_t, int> shown;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ++shown[Key(img.At(x, y))];

    // Each pickup template's cell, read from the art its sprite draws.
    // A renderer, so that the templates make their sprites.
    engine::Engine e;
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    jungle_theme::Register(e);
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    std::map<std::string, std::map<std::uint32_t, int>> colours;
    for (const std::string& name : app::PickupGalleryPickups()) {
        const auto* sprite = e.Template(name).GetComponentInChildren<engine::SpriteSM>(true);
        ASSERT_NE(sprite, nullptr) << name;
        const engine::SheetInfo& info = index.Sheet("pickups");
        const engine::Image sheet = engine::ReadPng(index.SheetPath(info));
        const int x0 = static_cast<int>(sprite->lowerLeftPixel().x);
        const int y0 = static_cast<int>(sprite->lowerLeftPixel().y) - info.cellHeight;
        for (int y = y0; y < y0 + info.cellHeight; ++y)
            for (int x = x0; x < x0 + info.cellWidth; ++x)
                if (sheet.At(x, y).a == 255) ++colours[name][Key(sheet.At(x, y))];
    }
    for (const auto& [name, own] : colours) {
        SCOPED_TRACE(name);
        std::uint32_t mine = 0;
        int most = 0;
        for (const auto& [colour, count] : own) {
            bool shared = false;
            for (const auto& [other, theirs] : colours)
                shared = shared || (other != name && theirs.count(colour) > 0);
            if (!shared && count > most) {
                mine = colour;
                most = count;
            }
        }
        ASSERT_GE(most, 6) << "the pickup wears a colour of its own";
        // Drawn larger than the sheet's pixels.
        EXPECT_GE(shown[mine], 2 * most) << std::hex << mine;
    }
}

}  // namespace
