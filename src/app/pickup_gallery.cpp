/*
 * Builds a scene of labelled rows of sprites, laid out by the constants of PickupGalleryLayout.
 * RegisterPickupGallery hands Build to the engine under the scene's name. Build registers the
 * jungle templates first, because the rows look them up by name, then sets up the camera and one
 * font that the labels share. Row copies the sprite of each named template, while the debris
 * pieces have their own loop, which takes them from a sprite sheet and tints them.
 */
#include "app/pickup_gallery.hpp"

#include <cctype>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gallery_sprites.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "map/theme_holder.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickup_type.hpp"
#include "terrain/jungle_theme.hpp"
#include "terrain/village_blocks.hpp"

namespace app {

namespace {

using L = PickupGalleryLayout;

// A copy of the template's own sprite, `size` world units across, its lower
// left corner at `at`: the look a level gives the object, without the object.
void PlaceTemplateLook(engine::Engine& e, const std::string& name, engine::Vector3 at, float size) {
    engine::GameObject& original = e.Template(name);
    const auto* look = original.GetComponentInChildren<engine::SpriteSM>(true);
    // A name without a sprite stops the build with an error rather than leaving a gap in the row
    // that could pass unnoticed.
    if (look == nullptr) throw std::runtime_error("the template \"" + name + "\" has no sprite");
    auto& go = e.CreateObject(name);
    go.transform().SetPosition(at);
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    // Width and height are both `size`, so the art fills a square cell whatever the proportions of
    // its pixel rectangle. The material is the template's own, shared and not copied, so changing
    // it through this sprite would change the template too.
    sprite.Setup(size, size, look->lowerLeftPixel(), look->pixelDimensions(),
                 look->sharedMaterial());
    sprite.SetAnchor(engine::SpriteAnchor::LowerLeft);
    sprite.SetColor(look->color());
}

// "Pickup Remote Car" → "REMOTE CAR"; "Shared Money Crate" → "MONEY";
// "Tile earth_back_topEdges_1" → "TOPEDGES 1".
std::string ShortName(std::string name) {
    // Each word is cut once, where it first occurs, with the spaces it carries here. "Shared Alien
    // Pheromones Crate" loses three of them and becomes "PHEROMONES".
    for (const char* word :
         {"Pickup ", "Shared ", "Jungle ", "Alien ", " Crate", "Tile earth_back_"}) {
        const auto at = name.find(word);
        if (at != std::string::npos) name.erase(at, std::string(word).size());
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : name)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The colour the game throws a debris piece in: earth's clods brown, leaves
// in the jungle's leaf colour; the rest are drawn in their own colours.
engine::Color DebrisTint(engine::Engine& e, const std::string& piece) {
    if (piece == "dirt") return {0.48f, 0.38f, 0.24f, 1.0f};
    if (piece == "leaf")
        if (const auto* theme = e.Template("Theme Jungle").GetComponent<ThemeHolder>())
            return theme->leafColor;
    // White leaves a sprite's own colours unchanged. A leaf gets it as well when the theme
    // template carries no ThemeHolder.
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Spreads the names evenly over 460 units from x = -230. The 13 crates stand 35.4 units apart and
// are 32 wide, which leaves a gap of 3.4. Up to 14 items fit; with 15 the step is 30.7 and
// neighbours overlap. An empty list draws the heading alone.
void Row(engine::Engine& e, const std::shared_ptr<engine::Font>& font, const char* heading,
         const std::vector<std::string>& names, float y) {
    gallery::Label(e, font, heading, {-230.0f, y + L::kItem + 12.0f, -2});
    const float step = 460.0f / static_cast<float>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float x = -230.0f + step * static_cast<float>(i);
        PlaceTemplateLook(e, names[i], {x, y, -1}, L::kItem);
        auto& label = gallery::Label(e, font, ShortName(names[i]), {x, y - 8.0f, -2});
        label.SetCharacterSize(0.12f);
    }
}

void Build(engine::Engine& e) {
    // The level's own templates: the sheet draws what they look like.
    jungle_theme::Register(e);
    auto& renderer = e.Service<engine::Renderer>();
    const engine::SpriteSheetIndex index =
        engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");

    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    // Half the height is 150, so a 16:9 view reaches about 267 units to each side and holds the
    // rows, which span -230 to 230. A view narrower than about 1.53:1 cuts off their ends.
    cam.SetOrthographicSize(L::kCameraSize);
    cam.SetBackgroundColor({0.16f, 0.17f, 0.2f, 1.0f});
    auto font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32);

    Row(e, font, "PICKUPS", PickupGalleryPickups(), L::kPickupsY);
    Row(e, font, "CRATES", PickupGalleryCrates(), L::kCratesY);
    Row(e, font, "CRATER", PickupGalleryCraterLooks(), L::kCraterY);

    // The debris has no templates to copy from here, so it is drawn straight from the sheet with
    // the same spacing and captions as Row. The index loaded above serves this row alone.
    const gallery::SheetArt debris = gallery::Load(renderer, index, "particles8");
    const float y = L::kDebrisY;
    gallery::Label(e, font, "DEBRIS", {-230.0f, y + L::kItem + 12.0f, -2});
    const float step = 460.0f / static_cast<float>(std::size(L::kDebris));
    for (std::size_t i = 0; i < std::size(L::kDebris); ++i) {
        const float x = -230.0f + step * static_cast<float>(i);
        gallery::Place(e, debris, L::kDebris[i], {x, y, -1}, L::kItem)
            .SetColor(DebrisTint(e, L::kDebris[i]));
        auto& label = gallery::Label(e, font, ShortName(L::kDebris[i]), {x, y - 8.0f, -2});
        label.SetCharacterSize(0.12f);
    }
}

}  // namespace

std::vector<std::string> PickupGalleryPickups() {
    std::vector<std::string> out;
    // The list is written out by hand: a new pickup type shows on the sheet once it is added here.
    for (PickupType p :
         {PickupType::Ammo, PickupType::Airstrike, PickupType::TimeSlow,
          PickupType::RemotecontrolCar, PickupType::MechDrop, PickupType::AlienPheromones,
          PickupType::Steroids, PickupType::Perk, PickupType::Dollars, PickupType::FlexGoldenLight})
        out.emplace_back(PickupCreators::TemplateName(p));
    return out;
}

std::vector<std::string> PickupGalleryCrates() {
    // These have to match the registered template names to the letter, since Row looks them up as
    // they stand.
    return {"Jungle Ammo Crate",
            "Shared Revive Crate",
            "Shared Damage Crate",
            "Shared Perk Crate",
            "Shared Airstrike Crate",
            "Shared Time Slow Crate",
            "Shared Remote Car Crate",
            "Shared Mech Drop Crate",
            "Shared Alien Pheromones Crate",
            "Shared Money Crate",
            "Shared Pills Crate",
            village_blocks::kDoodadCrate,
            village_blocks::kExplosiveAmmunitionCrate};
}

std::vector<std::string> PickupGalleryCraterLooks() {
    std::vector<std::string> out;
    // Each set gives its plain name and the variants _1 to _3, so the two sets make eight names
    // and the decorations below the ninth.
    for (const char* set : {"solidShallows", "topEdges"}) {
        const std::string base = std::string("Tile earth_back_") + set;
        out.push_back(base);
        for (int v = 1; v <= 3; ++v) out.push_back(base + "_" + std::to_string(v));
    }
    out.emplace_back("Tile earth_back_solidDecorations");
    return out;
}

void RegisterPickupGallery(engine::Engine& engine) {
    engine.RegisterScene(L::kName, Build);
}

}  // namespace app
