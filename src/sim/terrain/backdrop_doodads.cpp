/*
 * Registers the templates of the scenery behind and in front of the terrain, and fills the theme
 * and shared holders with their names. Plain pictures get a sprite, while skies, clouds and
 * parallax layers are empty objects carrying a ParallaxLayer mark that says what they stand for.
 * The small tables of sets feed both the registration and the holders' name lists, so the two
 * agree. The functions at the end sort doodad kinds by how they are treated.
 */
#include "terrain/backdrop_doodads.hpp"

#include <string>

#include "map/theme_holder.hpp"
#include "objects/doodad.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

// A plain picture of the scenery sheet, standing on its cell's floor.
void Picture(engine::Engine& e, const std::string& name, const char* cell) {
    // The template keeps the bare pointer and reads it when an object is built, so `cell` must
    // outlive this call; the string literals below do.
    e.RegisterTemplate(name, [cell](engine::GameObject& go) {
        theme_templates::AddSprite(go, {"doodad_kinds", cell, engine::Color::white(), 32}, true);
    });
}

// Pairs a level object name with a cell of the scenery sheet. The cell is pasted into the function
// as a literal, so the function needs no captures.
#define KAVOX_BACKDROP_PICTURE(name, cell) \
    KAVOX_LEVEL_OBJECT(name, [](engine::Engine& e, const std::string& n) { Picture(e, n, cell); })

// The backdrop layers a level places, by kind: the name of their templates
// and how many of each the theme has.
struct LayerSet {
    // Copied onto the mark of each object built from the set.
    DoodadType kind;
    const char* name;
    // Templates are numbered from 0 to count - 1, and that number is also the mark's index.
    int count;
};
// The order of the rows is a contract: NameInTheme pairs row k with entry k of its own list of
// theme fields. A row added or moved here needs the same change there, or names land in the wrong
// field.
constexpr LayerSet kLayerSets[] = {
    {DoodadType::Parallax3, "Jungle Parallax Far", 4},
    {DoodadType::Parallax2, "Jungle Parallax Middle", 4},
    {DoodadType::Parallax1, "Jungle Parallax Near", 4},
    {DoodadType::Cloud, "Jungle Parallax Cloud", 3},
    {DoodadType::CaveParallax3, "Jungle Cave Parallax Far", 4},
    {DoodadType::CaveParallax2, "Jungle Cave Parallax Middle", 4},
    {DoodadType::CaveParallax1, "Jungle Cave Parallax Near", 4},
    // Two lamp posts, then a post that a chain hangs from to the next one.
    {DoodadType::ParallaxDecoration, "Jungle Parallax Decoration", 3},
};

// The themes' skies and the clouds scattered over them: each theme's own
// count of cloud templates.
struct SkySet {
    const char* sky;
    const char* cloud;
    int clouds;
};
// The sky and cloud names here are used both to register the templates and to name them in a
// theme, so a rename in this place reaches both.
constexpr SkySet kJungleSky{"Jungle Sky", "Jungle Sky Cloud", 3};
constexpr SkySet kHellSky{"Hell Sky", "Hell Sky Cloud", 2};

// For hell's sky this gives "Hell Sky Cloud 0" and "Hell Sky Cloud 1".
TemplateNames CloudNames(const SkySet& set) {
    TemplateNames names;
    // The brackets matter: the space and the number become a std::string first, since two plain C
    // strings cannot be added.
    for (int i = 0; i < set.clouds; ++i) names.push_back(set.cloud + (" " + std::to_string(i)));
    return names;
}

// A sky and its clouds are empty objects with their marks, as the layers are.
void RegisterSky(engine::Engine& e, const SkySet& set) {
    e.RegisterTemplate(set.sky, [](engine::GameObject& go) {
        // A sky sets only its source; kind and index keep their defaults, as there is one sky to a
        // set.
        go.AddComponent<ParallaxLayer>().source = ParallaxLayer::Source::Sky;
    });
    const TemplateNames names = CloudNames(set);
    for (int i = 0; i < set.clouds; ++i)
        e.RegisterTemplate(names[static_cast<std::size_t>(i)], [i](engine::GameObject& go) {
            // Scattered clouds share DoodadType::Cloud with the cloud layers of the table above;
            // the source is what tells the two apart.
            auto& mark = go.AddComponent<ParallaxLayer>();
            mark.source = ParallaxLayer::Source::Cloud;
            mark.kind = DoodadType::Cloud;
            mark.index = i;
        });
}

// The name it is called with is ignored, because one call registers both sets.
void RegisterSkies(engine::Engine& e, const std::string&) {
    RegisterSky(e, kJungleSky);
    RegisterSky(e, kHellSky);
}

// Builds names as CloudNames does, for example "Jungle Parallax Cloud 2" for the last of three.
TemplateNames LayerNames(const LayerSet& set) {
    TemplateNames names;
    for (int i = 0; i < set.count; ++i) names.push_back(set.name + (" " + std::to_string(i)));
    return names;
}

// A layer is an empty object with its mark: its picture is what is shown.
void RegisterLayers(engine::Engine& e, const std::string&) {
    for (const LayerSet& set : kLayerSets) {
        const TemplateNames names = LayerNames(set);
        for (int i = 0; i < set.count; ++i)
            e.RegisterTemplate(names[static_cast<std::size_t>(i)],
                               [kind = set.kind, i](engine::GameObject& go) {
                                   // The kind and index were captured by value, since the template
                                   // is used after the loop variables are gone.
                                   auto& mark = go.AddComponent<ParallaxLayer>();
                                   mark.kind = kind;
                                   mark.index = i;
                               });
    }
}

}  // namespace

// The names are the link to the holders: each one must be spelled the same in NameInTheme, for
// those starting with "Jungle", or in NameShared, for those starting with "Shared".
KAVOX_BACKDROP_PICTURE("Jungle Scaffolding", "scaffolding");
KAVOX_BACKDROP_PICTURE("Jungle Scaffolding Braced", "scaffolding_braced");
KAVOX_BACKDROP_PICTURE("Jungle Scaffolding Behind", "scaffolding_back");
KAVOX_BACKDROP_PICTURE("Jungle Scaffolding Behind Braced", "scaffolding_back_braced");
KAVOX_BACKDROP_PICTURE("Jungle Tree Behind", "tree_back");
KAVOX_BACKDROP_PICTURE("Jungle Bush Behind", "bush_back");
KAVOX_BACKDROP_PICTURE("Jungle Foliage Behind", "foliage_back");
KAVOX_BACKDROP_PICTURE("Jungle Evil Decor", "evil_decor");
KAVOX_BACKDROP_PICTURE("Jungle Water Source", "water_source");
KAVOX_BACKDROP_PICTURE("Jungle Factory Window", "window_factory");
KAVOX_BACKDROP_PICTURE("Jungle Stone Window", "window_stone");
KAVOX_BACKDROP_PICTURE("Shared Vault Window", "window_vault");
KAVOX_BACKDROP_PICTURE("Shared Alien Backdrop Piece", "alien_back_piece");
KAVOX_BACKDROP_PICTURE("Shared City Window", "window_city");
KAVOX_BACKDROP_PICTURE("Shared Sandstorm Debris", "sandstorm_debris");
KAVOX_BACKDROP_PICTURE("Shared Trench", "trench");
KAVOX_BACKDROP_PICTURE("Shared Temple", "temple");
KAVOX_BACKDROP_PICTURE("Shared City Mast", "city_mast");
KAVOX_BACKDROP_PICTURE("Shared Desert Dune", "desert_dune");
KAVOX_BACKDROP_PICTURE("Shared Desert Filler", "desert_filler");

// Registered under the first layer's name; it registers every layer.
KAVOX_LEVEL_OBJECT("Jungle Parallax Far 0", RegisterLayers);
// Registered under the jungle's sky; it registers every theme's sky and clouds.
KAVOX_LEVEL_OBJECT("Jungle Sky", RegisterSkies);

// The bush in front of the terrain is a doodad: it sleeps far off screen.
KAVOX_LEVEL_OBJECT("Jungle Bush In Front", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<Doodad>(
        e, name, {"doodad_kinds", "bush_front", engine::Color::white(), 32}, nullptr,
        [](Doodad& d) { d.gameObject().AddComponent<DisableWhenOffCamera>(); });
});

namespace backdrop_doodads {

// Replaces the lists it names and leaves the other fields of the theme alone. It stores names
// only; the templates are registered separately.
void NameInTheme(ThemeHolder& t) {
    t.scaffoldingForegroundDoodads = {"Jungle Scaffolding", "Jungle Scaffolding Braced"};
    t.scaffoldingBackgroundDoodads = {"Jungle Scaffolding Behind",
                                      "Jungle Scaffolding Behind Braced"};
    t.treesBackground = {"Jungle Tree Behind"};
    t.treeBushesBackground = {"Jungle Bush Behind"};
    t.treeBushesForeground = {"Jungle Bush In Front"};
    t.foliageBackground = {"Jungle Foliage Behind"};
    t.pureEvilDecor = {"Jungle Evil Decor"};
    t.waterSourceDoodads = {"Jungle Water Source"};
    t.backgroundwindowsFactory = {"Jungle Factory Window"};
    t.backgroundwindowsStone = {"Jungle Stone Window"};
    // Pointers to the theme's fields, in the order of the rows of kLayerSets: the first row,
    // Parallax3, fills parallax3, and the last, ParallaxDecoration, fills parallaxDecorations.
    TemplateNames ThemeHolder::*const lists[] = {
        &ThemeHolder::parallax3,     &ThemeHolder::parallax2,
        &ThemeHolder::parallax1,     &ThemeHolder::parallaxCloudDoodads,
        &ThemeHolder::caveParallax3, &ThemeHolder::caveParallax2,
        &ThemeHolder::caveParallax1, &ThemeHolder::parallaxDecorations};
    // The loop is bounded by the table and not by this list, so the list must have an entry for
    // every row.
    for (std::size_t k = 0; k < std::size(kLayerSets); ++k) t.*lists[k] = LayerNames(kLayerSets[k]);
    // The jungle's sky with its clouds scattered across the whole level.
    t.sky = kJungleSky.sky;
    // Three names, "Jungle Sky Cloud 0" to "Jungle Sky Cloud 2".
    t.parallaxClouds = CloudNames(kJungleSky);
    t.cloudScatterType = ThemeHolder::CloudScatterType::Scattered;
}

// Writes the same three fields that end NameInTheme, so when both are called on one theme, this
// one has to come second for hell's sky to stay.
void NameHellSky(ThemeHolder& t) {
    // Hell's red sky with its smoke in bands of height.
    t.sky = kHellSky.sky;
    t.parallaxClouds = CloudNames(kHellSky);
    t.cloudScatterType = ThemeHolder::CloudScatterType::BlueSky;
}

// Fills the holder of pieces that are not tied to one theme, again by name only.
void NameShared(SharedLevelObjectsHolder& s) {
    s.backgroundwindowsVault = {"Shared Vault Window"};
    s.backgroundPiecesAlien = {"Shared Alien Backdrop Piece"};
    s.backgroundwindowsCity = {"Shared City Window"};
    s.sandstormDebris = {"Shared Sandstorm Debris"};
    s.backgroundTrench = {"Shared Trench"};
    s.backgroundTemple = {"Shared Temple"};
    s.cityBackgroundProps = {"Shared City Mast"};
    s.desertParallax = {"Shared Desert Dune"};
    s.desertParallaxFiller = {"Shared Desert Filler"};
}

// True for the kinds placed as fixed pictures and for those that follow the camera.
bool IsScenery(DoodadType type) {
    using D = DoodadType;
    switch (type) {
        case D::Scaffolding:
        case D::ScaffoldingBackground:
        case D::TreeBackground:
        case D::TreeBushBackground:
        case D::TreeBushForeground:
        case D::TreeFoliageBackground:
        case D::PureEvilDecor:
        case D::WaterSource:
        case D::BackgroundWindowFactory:
        case D::BackgroundWindowStone:
        case D::BackgroundWindowVault:
        case D::BackgroundPiecesAlien:
        case D::BackgroundWindowCity:
        case D::SandstormDebris:
        case D::BackgroundTrench:
        case D::BackgroundTemple:
        case D::CityBackgroundProp:
        case D::DesertParallax:
        case D::DesertParallaxFiller:
            return true;
        default:
            // Kinds that follow the camera are listed only in the function below; adding one there
            // makes it scenery as well.
            return FollowsTheCamera(type);
    }
}

// The eight kinds here are the same eight that have a row in kLayerSets.
bool FollowsTheCamera(DoodadType type) {
    using D = DoodadType;
    switch (type) {
        case D::Parallax3:
        case D::Parallax2:
        case D::Parallax1:
        case D::Cloud:
        case D::CaveParallax1:
        case D::CaveParallax2:
        case D::CaveParallax3:
        case D::ParallaxDecoration:
            return true;
        default:
            return false;
    }
}

// Among the layers, only the nearest outdoor one and the decorations answer true; the cave layers
// do not, not even the nearest.
bool TakesItsTemplatesRotation(DoodadType type) {
    return type == DoodadType::Parallax1 || type == DoodadType::ParallaxDecoration;
}

}  // namespace backdrop_doodads

// The body is empty because the mark has nothing to list here, such as the remote call the altar
// lists in its own.
KAVOX_REGISTER(ParallaxLayer) {}
