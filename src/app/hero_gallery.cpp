/*
 * Lays out a still contact sheet of the heroes as an engine scene. Registration hands the engine a
 * builder, which loads the shared face and icon art once, sizes an orthographic camera to the
 * roster, then walks the heroes from the top down. Heading, camera and rows all derive their
 * heights from the same camera size, so they move together as the roster grows.
 */
#include "app/hero_gallery.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "app/gallery_sprites.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "heroes/hero_looks.hpp"

namespace app {

namespace {

using L = HeroGalleryLayout;

using gallery::Label;
using gallery::Load;
using gallery::Place;
using gallery::SheetArt;

void Build(engine::Engine& e) {
    auto& renderer = e.Service<engine::Renderer>();
    const engine::SpriteSheetIndex index =
        engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    const SheetArt faces = Load(renderer, index, "hero_avatars");
    const SheetArt icons = Load(renderer, index, "hero_icons");

    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    // The view grows to take every hero's row.
    const float rows = static_cast<float>(hero_looks::All().size());
    // The size is half the view's height, hence the halving. Four heroes need (40 * 5 + 70) / 2 =
    // 135, so the least size of 150 holds; five need 155 and the view grows.
    const float cameraSize = std::max(L::kCameraSize, (L::kRow * (rows + 1.0f) + 70.0f) / 2.0f);
    cam.SetOrthographicSize(cameraSize);
    cam.SetBackgroundColor({0.16f, 0.17f, 0.2f, 1.0f});

    auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32);
    const float top = cameraSize - 30.0f;
    const float left = -230.0f, first = -70.0f, step = 64.0f;
    for (int c = 0; c < 4; ++c)
        Label(e, font, L::kCells[c], {first + step * static_cast<float>(c), top, -2});
    int row = 0;
    for (const hero_looks::HeroLook& look : hero_looks::All()) {
        // Counting from row + 1 keeps the first hero clear of the headings: at size 150 top is
        // 120, so the rows stand at 70, 30, -10 and so on.
        const float y = top - 10.0f - L::kRow * static_cast<float>(row + 1);
        Label(e, font, HeroTypeName(look.type), {left, y + 18.0f, -2});
        Place(e, faces, hero_looks::AvatarCell(look.type), {left + 80.0f, y + 4.0f, -1}, 28.0f);
        Place(e, icons, hero_looks::IconCell(look.type), {left + 114.0f, y + 10.0f, -1}, 16.0f);
        // Each row in another player's colour, so the band shows in all four.
        const SheetArt sheet = Load(renderer, index, hero_looks::SheetName(look.type, row % 4));
        // The figure stands in the lower middle of its cell.
        for (int c = 0; c < 4; ++c)
            Place(e, sheet, L::kCells[c],
                  {first + step * static_cast<float>(c) - L::kFigure / 2.0f + 8.0f, y - 6.0f, -1},
                  L::kFigure);
        ++row;
    }
}

}  // namespace

void RegisterHeroGallery(engine::Engine& engine) {
    // Build is passed uncalled, so registering loads no art itself.
    engine.RegisterScene(L::kName, Build);
}

}  // namespace app
