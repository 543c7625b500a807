#include "presentation/backdrop/backdrop_dressing.hpp"

#include <functional>
#include <string>

#include "effects/content/effects_art.hpp"
#include "effects/image/heat_haze.hpp"
#include "engine/anim/animation.hpp"
#include "engine/engine.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/animation_players.hpp"
#include "presentation/animation_speed_randomizer.hpp"
#include "presentation/backdrop/backdrop_extras.hpp"
#include "presentation/backdrop/background_chain.hpp"
#include "presentation/backdrop/building_builders.hpp"
#include "presentation/backdrop/ground_row.hpp"
#include "presentation/backdrop/hell_backdrop.hpp"
#include "presentation/backdrop/hell_portal_lightning.hpp"
#include "presentation/backdrop/parallax_follow.hpp"
#include "presentation/backdrop/placed_parallax_layers.hpp"
#include "presentation/backdrop/small_motion_dressing.hpp"
#include "presentation/backdrop/starfield.hpp"
#include "presentation/backdrop/wavy_grass.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/color_shift.hpp"
#include "presentation/image/image_effects.hpp"
#include "presentation/image/level_look_effects.hpp"
#include "presentation/lighting_camera.hpp"
#include "presentation/motion/small_motion.hpp"
#include "presentation/weather/grading_lookups.hpp"
#include "presentation/weather/light_flare.hpp"
#include "presentation/weather/lightning.hpp"
#include "presentation/weather/parallax_weather_shifter.hpp"
#include "presentation/weather/rain_emitter.hpp"
#include "presentation/weather/sun_controller.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "presentation/weather/weather_view_feedback.hpp"

namespace backdrop_dressing {

namespace {

using engine::Color;
using engine::GameObject;

// The object layer the sky camera draws (the main camera leaves it out).
constexpr int kSkyLayer = 29;

void SetLayerUnder(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.transform().children())
        SetLayerUnder(child->gameObject(), layer);
}

// Drawn behind the terrain, far to near.
enum Order {
    kSky = -400,
    kClouds = -390,
    kFar = -380,
    kMiddle = -370,
    kNear = -360,
    kFoliage = -350
};

// A theme's colours: its sky by day, night and fire, and its backdrop's tint
// (far pieces fade towards the sky).
struct Palette {
    Color sky, skyNight, skyBurning, land;
};

Palette PaletteOf(LevelTheme t) {
    switch (t) {
        case LevelTheme::City:
        case LevelTheme::America:
            return {{0.62f, 0.72f, 0.86f, 1},
                    {0.1f, 0.13f, 0.24f, 1},
                    {0.8f, 0.45f, 0.3f, 1},
                    {0.45f, 0.5f, 0.6f, 1}};
        case LevelTheme::Forest:
            return {{0.6f, 0.78f, 0.9f, 1},
                    {0.08f, 0.1f, 0.2f, 1},
                    {0.8f, 0.5f, 0.3f, 1},
                    {0.3f, 0.5f, 0.35f, 1}};
        case LevelTheme::Hell:
            return {{0.55f, 0.14f, 0.08f, 1},
                    {0.25f, 0.04f, 0.04f, 1},
                    {0.75f, 0.25f, 0.08f, 1},
                    {0.35f, 0.1f, 0.08f, 1}};
        case LevelTheme::Desert:
            return {{0.95f, 0.82f, 0.6f, 1},
                    {0.15f, 0.12f, 0.25f, 1},
                    {0.9f, 0.5f, 0.25f, 1},
                    {0.85f, 0.66f, 0.42f, 1}};
        case LevelTheme::BurningJungle:
            return {{0.85f, 0.5f, 0.3f, 1},
                    {0.15f, 0.08f, 0.12f, 1},
                    {0.9f, 0.4f, 0.15f, 1},
                    {0.35f, 0.3f, 0.2f, 1}};
        case LevelTheme::Jungle:
            break;
    }
    // The jungle's day sky is the camera's own clear colour.
    return {{0.42f, 0.62f, 0.86f, 1},
            {0.08f, 0.12f, 0.26f, 1},
            {0.85f, 0.5f, 0.3f, 1},
            {0.25f, 0.55f, 0.45f, 1}};
}

const char* ThemeName(LevelTheme t) {
    switch (t) {
        case LevelTheme::Jungle:
            return "Jungle";
        case LevelTheme::City:
            return "City";
        case LevelTheme::BurningJungle:
            return "BurningJungle";
        case LevelTheme::Forest:
            return "Forest";
        case LevelTheme::Hell:
            return "Hell";
        case LevelTheme::America:
            return "America";
        case LevelTheme::Desert:
            return "Desert";
    }
    return "Jungle";
}

// One set of a theme's recipe: the cells its pieces show, how many templates
// it has, its follow factors, size and depth.
struct SetRecipe {
    const char* cells;  // "hills": hills0 .. hills3
    int count;
    float xm, ym;
    float size;  // world units across
    float fade;  // 0: the land's tint, 1: the sky's
    int order;
};

struct ThemeRecipe {
    SetRecipe clouds, far, middle, near, foliage;
};

ThemeRecipe RecipeOf(LevelTheme t) {
    const SetRecipe clouds{"cloud", 3, 0.92f, 0.9f, 192, 0.0f, kClouds};
    const SetRecipe none{"", 0, 1, 1, 0, 0, 0};
    switch (t) {
        case LevelTheme::Jungle:
            return {clouds,
                    {"hills", 4, 0.85f, 0.7f, 384, 0.55f, kFar},
                    none,
                    {"trees", 4, 0.6f, 0.7f, 256, 0.1f, kNear},
                    {"bush", 3, 0.5f, 0.7f, 160, 0.0f, kFoliage}};
        case LevelTheme::BurningJungle:
            return {clouds,
                    {"hills", 4, 0.85f, 0.7f, 384, 0.55f, kFar},
                    {"trees", 4, 0.75f, 0.7f, 320, 0.35f, kMiddle},
                    {"trees", 6, 0.6f, 0.7f, 256, 0.1f, kNear},
                    {"bush", 8, 0.5f, 0.7f, 160, 0.0f, kFoliage}};
        case LevelTheme::Forest:
            return {clouds,
                    {"hills", 4, 0.85f, 0.7f, 384, 0.55f, kFar},
                    {"pines", 4, 0.75f, 0.7f, 320, 0.35f, kMiddle},
                    {"pines", 5, 0.6f, 0.7f, 256, 0.1f, kNear},
                    none};
        case LevelTheme::Hell:
            return {{"cloud", 2, 0.92f, 0.9f, 192, 0.2f, kClouds},
                    {"spires", 11, 0.85f, 0.7f, 320, 0.5f, kFar},
                    {"spires", 10, 0.75f, 0.7f, 256, 0.3f, kMiddle},
                    {"spires", 7, 0.6f, 0.7f, 224, 0.1f, kNear},
                    {"bush", 7, 0.5f, 0.7f, 160, 0.0f, kFoliage}};
        case LevelTheme::Desert:
            return {{"cloud", 2, 0.92f, 0.9f, 192, 0.0f, kClouds},
                    {"dunes", 3, 0.85f, 0.7f, 384, 0.5f, kFar},
                    {"dunes", 3, 0.75f, 0.7f, 320, 0.3f, kMiddle},
                    {"dunes", 5, 0.6f, 0.7f, 256, 0.12f, kNear},
                    {"bush", 20, 0.5f, 0.7f, 160, 0.0f, kFoliage}};
        case LevelTheme::City:
            return {clouds,
                    {"towers", 2, 0.85f, 0.7f, 384, 0.5f, kFar},
                    none,
                    {"towers", 4, 0.6f, 0.7f, 256, 0.15f, kNear},
                    none};
        case LevelTheme::America:
            break;
    }
    return {clouds,
            {"towers", 1, 0.85f, 0.7f, 384, 0.5f, kFar},
            {"towers", 2, 0.75f, 0.7f, 320, 0.3f, kMiddle},
            {"towers", 3, 0.6f, 0.7f, 256, 0.15f, kNear},
            none};
}

Color Tint(const Palette& p, const SetRecipe& r, bool cloud, Color sky) {
    if (cloud) return Color::Lerp({1, 1, 1, 0.9f}, sky, r.fade);
    return Color::Lerp(p.land, sky, r.fade);
}

// How a backdrop piece looks in each weather.
struct Looks {
    Color day, night, burning;
};

Looks LooksOf(const Palette& p, const SetRecipe& r, bool cloud, float darken = 0.0f) {
    const Color day = Tint(p, r, cloud, p.sky) * (1.0f - darken);
    const Color night = Tint(p, r, cloud, p.skyNight) * 0.55f;
    return {day, Color{night.r, night.g, night.b, day.a}, Tint(p, r, cloud, p.skyBurning)};
}

void AddShifter(GameObject& go, const Looks& l) {
    auto& shift = go.AddComponent<ParallaxWeatherShifter>();
    shift.normalMaterial = l.day;
    shift.nightMaterial = l.night;
    shift.burningMaterial = l.burning;
    shift.overcastMaterial = Color::Lerp(l.day, {0.6f, 0.62f, 0.66f, l.day.a}, 0.4f);
    shift.dampCaveMaterial = Color::Lerp(l.day, {0.3f, 0.4f, 0.35f, l.day.a}, 0.4f);
}

void AddFollow(GameObject& go, const SetRecipe& r) {
    auto& follow = go.AddComponent<ParallaxFollow>();
    follow.parallaxXM = r.xm;
    follow.parallaxYM = r.ym;
}

std::vector<std::string> RegisterSet(engine::Engine& e, LevelTheme theme, const char* setName,
                                     const SetRecipe& r, bool parallax) {
    std::vector<std::string> names;
    const Palette pal = PaletteOf(theme);
    const bool cloud = std::string(r.cells) == "cloud";
    for (int i = 0; i < r.count; ++i) {
        std::string name =
            std::string("Backdrop ") + ThemeName(theme) + " " + setName + " " + std::to_string(i);
        names.push_back(name);
        if (e.HasTemplate(name)) continue;
        const int variants = cloud ? 3 : 4;
        const std::string cell = std::string(r.cells) + std::to_string(i % variants);
        // Each further template of a cell is a little larger and darker.
        const float grow = 1.0f + 0.12f * static_cast<float>(i / variants);
        const Looks looks = LooksOf(pal, r, cloud, 0.06f * static_cast<float>(i / variants));
        const SetRecipe recipe = r;
        e.RegisterTemplate(name, [=](GameObject& go) {
            if (engine::SpriteSM* s =
                    EffectsArt::Get().AddSprite(go, "backdrop", cell, recipe.size * grow)) {
                s->SetAnchor(engine::SpriteAnchor::LowerCenter);
                s->SetSortingOrder(recipe.order);
                s->SetColor(looks.day);
            }
            if (parallax) AddFollow(go, recipe);
            AddShifter(go, looks);
            // A forest's pines stand out against the sky for the moment a
            // storm's lightning flashes.
            if (theme == LevelTheme::Forest && std::string(recipe.cells) == "pines")
                if (engine::Texture* lit = backdrop_extras::LightningLitSheet("backdrop"))
                    go.AddComponent<LightningObject>().lighntingTexture = lit;
        });
    }
    return names;
}

// The set of a theme's recipe whose look and fraction a placed layer of that
// kind takes: clouds, far, middle or near (the nearest set the theme has when
// it has none of that depth); a cave's layers take the same depths.
const SetRecipe& SetForLayer(const ThemeRecipe& r, DoodadType kind) {
    using D = DoodadType;
    switch (kind) {
        case D::Cloud:
            return r.clouds;
        case D::Parallax3:
        case D::CaveParallax3:
            return r.far;
        case D::Parallax2:
        case D::CaveParallax2:
            return r.middle.count > 0 ? r.middle : r.far;
        default:
            return r.near.count > 0 ? r.near : r.middle.count > 0 ? r.middle : r.far;
    }
}

bool IsCaveLayer(DoodadType kind) {
    return kind == DoodadType::CaveParallax1 || kind == DoodadType::CaveParallax2 ||
           kind == DoodadType::CaveParallax3;
}

// The decoration a chain hangs from (the third of the theme's decorations).
constexpr int kChainPostIndex = 2;
// The clouds scattered over the sky follow the camera by these fractions:
// spread over the whole level and a thousand units up, so that a few drift by
// at a time and the higher ones stay out of sight over the view.
constexpr float kSkyCloudXM = 0.75f, kSkyCloudYM = 0.6f;

// A post at the near layer's depth with an eye at its top: a chain hangs from
// the eye to the eye of the next such post (the two pair by their depth), its
// links alternating face on and edge on.
void DressChainPost(GameObject& post, int order, const Looks& looks, engine::Vector2 factors,
                    engine::Transform* follow) {
    if (engine::SpriteSM* sprite =
            EffectsArt::Get().AddSprite(post, "backdrop", "chain_post", 32)) {
        sprite->SetAnchor(engine::SpriteAnchor::LowerCenter);
        sprite->SetSortingOrder(order);
        sprite->SetColor(looks.day);
    }
    AddShifter(post, looks);
    GameObject& eye = post.CreateChild("Anchor");
    eye.transform().SetLocalPosition({0, 14, 0});
    auto& body = eye.AddComponent<engine::Rigidbody2D>();
    body.SetIsKinematic(true);
    // The links are copied from these two, kept switched off.
    auto link = [&](const char* name, const char* cell) -> GameObject& {
        GameObject& go = post.CreateChild(name);
        if (engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(go, "backdrop", cell, 5)) {
            sprite->SetSize(5, 22);
            sprite->SetSortingOrder(order);
            sprite->SetColor(looks.day);
        }
        go.SetActive(false);
        return go;
    };
    GameObject& faceOn = link("Chain link", "chain_link");
    GameObject& edgeOn = link("Chain link edge", "chain_link_edge");
    auto& chain = post.AddComponent<BackgroundChain>();
    chain.parallaxDist = DoodadType::Parallax1;
    chain.anchor = &eye.transform();
    chain.rigidBody = &body;
    chain.link1 = &faceOn;
    chain.link2 = &edgeOn;
    chain.parallaxXM = factors.x;
    chain.parallaxYM = factors.y;
    if (follow) chain.SetFollow(follow);
}

// A piece of a city building or tower: a cell of the city's buildings drawn a
// pixel a world unit, standing on its lower edge, tinted by the weather.
void DressCityPiece(GameObject& go, const std::string& cell, const Looks& looks, int order) {
    if (engine::SpriteSM* s = EffectsArt::Get().AddSprite(go, "city_buildings", cell)) {
        s->SetAnchor(engine::SpriteAnchor::LowerCenter);
        s->SetSortingOrder(order);
        s->SetColor(looks.day);
    }
    AddShifter(go, looks);
}

void RegisterCityPiece(engine::Engine& e, const std::string& name, const std::string& cell,
                       const Looks& looks, int order,
                       const std::function<void(GameObject&)>& more = {}) {
    if (e.HasTemplate(name)) return;
    e.RegisterTemplate(name, [=](GameObject& go) {
        DressCityPiece(go, cell, looks, order);
        if (more) more(go);
    });
}

// A floor's eight window panes, lit ones switching on and off now and then.
void AddWindows(GameObject& floor, int order) {
    auto& flicker = floor.AddComponent<ParalaxBuildingWindowsFlicker>();
    for (int i = 0; i < 8; ++i) {
        GameObject& pane = floor.CreateChild("Window");
        pane.transform().SetLocalPosition({-25.5f + 7.0f * static_cast<float>(i), 10.0f, -0.01f});
        if (auto* s = EffectsArt::Get().AddSprite(pane, "city_window", "window"))
            s->SetSortingOrder(order + 1);
        flicker.windows.emplace_back(&pane);
    }
}

// The city's near buildings, each stacked when it starts from a base, one to
// six floors and a roof; and its far water tower, whose supports are stacked
// from the ground up to the tank.
void RegisterCityBuildings(engine::Engine& e, const Palette& pal, const SetRecipe& near,
                           const SetRecipe& far, BackdropSets& sets) {
    const Looks nearLooks = LooksOf(pal, near, false);
    const Looks farLooks = LooksOf(pal, far, false);
    std::vector<std::string> floors, roofs, struts;
    for (int i = 0; i < 4; ++i) {
        floors.push_back("Backdrop City floor " + std::to_string(i));
        RegisterCityPiece(e, floors.back(), "floor" + std::to_string(i), nearLooks, near.order,
                          [order = near.order](GameObject& go) { AddWindows(go, order); });
    }
    for (int i = 0; i < 3; ++i) {
        roofs.push_back("Backdrop City roof " + std::to_string(i));
        RegisterCityPiece(e, roofs.back(), "roof" + std::to_string(i), nearLooks, near.order);
    }
    for (int i = 0; i < 2; ++i) {
        struts.push_back("Backdrop City strut " + std::to_string(i));
        RegisterCityPiece(e, struts.back(), "strut" + std::to_string(i), farLooks, far.order);
    }
    sets.parallax1.clear();
    for (int i = 0; i < near.count; ++i) {
        sets.parallax1.push_back("Backdrop City building " + std::to_string(i));
        RegisterCityPiece(e, sets.parallax1.back(), "base" + std::to_string(i % 2), nearLooks,
                          near.order, [=](GameObject& go) {
                              AddFollow(go, near);
                              auto& builder = go.AddComponent<ParalaxBuildingBuilder>();
                              builder.buildingMiddles = floors;
                              builder.buildingTops = roofs;
                              builder.sprite = go.GetComponent<engine::SpriteSM>();
                              // The odd ones are the tall ones.
                              builder.minMiddleCount = i % 2 ? 3 : 1;
                          });
    }
    if (sets.parallax3.size() < 2) return;
    sets.parallax3[1] = "Backdrop City water tower";
    if (e.HasTemplate(sets.parallax3[1])) return;
    e.RegisterTemplate(sets.parallax3[1], [=](GameObject& go) {
        AddFollow(go, far);
        GameObject& tank = go.CreateChild("Tank");
        tank.transform().SetLocalPosition({0, 60, 0});
        DressCityPiece(tank, "tank", farLooks, far.order);
        tank.AddComponent<ParallaxStructureBuilder>().structurePieces = struts;
    });
}

// A moth circling a lamp's light in a figure of eight: it beats its wings
// three runs at a time, or now and then glides with them open a while. Every
// moth's circle runs at its own speed and from its own point, so the lamps'
// moths are out of step, alike on every peer (drawn from the lamp's column).
void AddMoth(GameObject& lamp, int column, bool frantic) {
    GameObject& moth = lamp.CreateChild("Lamp moth");
    moth.transform().SetLocalPosition({0, 24, -0.6f});
    engine::SpriteSM* s = EffectsArt::Get().AddSprite(moth, "backdrop_decor", "moth", 8);
    if (!s) return;
    s->SetSortingOrder(61);
    auto& wings = moth.AddComponent<AnimatedTextureComplicated>();
    AnimatedTextureFrames flutter;
    flutter.name = "Flutter";
    flutter.chanceToChoose = 3.0f;
    flutter.endFrameCollumn = 3;
    flutter.frameRate = 0.04f;
    flutter.loops = 2;
    AnimatedTextureFrames glide;
    glide.name = "Glide";
    glide.chanceToChoose = 1.0f;
    glide.endFrameCollumn = 0;
    glide.frameRate = 0.4f;
    wings.animations = {flutter, glide};

    auto& anim = moth.AddComponent<engine::Animation>();
    engine::AnimationClip circle;
    circle.name = "mothCircle";
    circle.length = 2.0f;
    circle.wrapMode = engine::AnimationWrapMode::Loop;
    // x = 10 sin(pi t), y = 6 sin(2 pi t), the slopes at the crossings given.
    const float sx = 10.0f * 3.14159265f, sy = 6.0f * 2.0f * 3.14159265f;
    circle.localX = engine::AnimationCurve({{0.0f, 0.0f, sx, sx},
                                            {0.5f, 10.0f},
                                            {1.0f, 0.0f, -sx, -sx},
                                            {1.5f, -10.0f},
                                            {2.0f, 0.0f, sx, sx}});
    std::vector<engine::Keyframe> ys;
    for (int k = 0; k <= 8; ++k) {
        const float t = 0.25f * static_cast<float>(k);
        const float v = k % 2 ? (k % 4 == 1 ? 6.0f : -6.0f) : 0.0f;
        const float slope = k % 2 ? 0.0f : (k % 4 == 0 ? sy : -sy);
        ys.push_back({t, v, slope, slope});
    }
    circle.localY = engine::AnimationCurve(ys);
    anim.AddClip(circle);
    anim.Play();
    // Set up before it is first enabled, as a template's would be.
    const bool wasActive = moth.activeSelf();
    moth.SetActive(false);
    if (frantic) {
        // About a failing lamp the moth circles half as fast again.
        auto& hurry = moth.AddComponent<PlayAnimSpeed>();
        hurry.animName = "mothCircle";
        hurry.speedFactor = 1.5f;
    } else {
        auto& stagger = moth.AddComponent<AnimationSpeedRandomizer>();
        stagger.animName = "mothCircle";
        stagger.randomSpeedMax = 0.25f;
        stagger.randomOffsetMax = 2.0f;
        stagger.seed = column;
    }
    moth.SetActive(wasActive);
}

// The lamps of a night level: a post and a pool of light every ten columns,
// standing on the ground, a moth about each.
void AddLamps(GameObject& root) {
    const int w = Map::Width();
    for (int c = 4; c < w; c += 10) {
        const int row = backdrop::GroundRow(c);
        if (row < 0) continue;
        GameObject& lamp = root.CreateChild("Lamp");
        lamp.transform().SetPosition({16.0f * c, 16.0f * row - 8.0f, 1.0f});
        if (auto* s = EffectsArt::Get().AddSprite(lamp, "backdrop", "lamp", 64)) {
            s->SetAnchor(engine::SpriteAnchor::LowerCenter);
            s->SetSortingOrder(-90);
        }
        // Lamps higher up stand further back; each faces its own way.
        lamp.AddComponent<OffsetZbasedOnY>();
        lamp.AddComponent<FlipRandomXScale>();
        lamp.AddComponent<SwitchOnAtNight>();
        // The pool of light is the lighting camera's, kept off the lamp (whose
        // facing it does not share) and brought to the lamp's head each frame.
        GameObject& head = lamp.CreateChild("Lamp head");
        head.transform().SetLocalPosition({0, 22, 0});
        GameObject& light = root.CreateChild("Lamp light");
        light.transform().SetPosition(head.transform().position());
        light.SetLayer(LightingCamera::kLightsLayer);
        EffectsArt::Get().AddSprite(light, "backdrop", "glow", 200, false, {0, 0, 0, 1});
        light.AddComponent<FollowPos>().followTransform = &head.transform();
        light.AddComponent<SwitchOnAtNight>();
        GameObject& warm = lamp.CreateChild("Lamp glow");
        warm.transform().SetLocalPosition({0, 22, -0.5f});
        if (auto* s = EffectsArt::Get().AddSprite(warm, "backdrop", "glow", 96, true,
                                                  {1.0f, 0.85f, 0.5f, 0.5f}))
            s->SetSortingOrder(60);
        // One lamp in three is failing: its glow blinks.
        const bool failing = (c / 10) % 3 == 2;
        if (failing) {
            auto& flicker = warm.AddComponent<AlphaFlicker>();
            flicker.newFlicker = false;
            flicker.flickerRate = 0.12f;
            warm.AddComponent<ForceVertexColourUpdate>();
        }
        AddMoth(lamp, c, failing);
    }
}

// A camera that draws nothing of its own and grades the picture under it.
engine::ColorGrading& GradingCamera(GameObject& camera, const char* name, float depth) {
    GameObject& go = camera.CreateChild(name);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetCullingMask(0);
    cam.SetClearFlags(engine::CameraClearFlags::Nothing);
    cam.SetDepth(depth);
    auto& grading = go.AddComponent<engine::ColorGrading>();
    grading.SetEnabled(false);
    return grading;
}

// A camera that draws nothing of its own and bends the picture under it
// through its image effects, left out below post-effects level 1.
GameObject& EffectCamera(GameObject& parent, const char* name, float depth) {
    GameObject& go = parent.CreateChild(name);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetCullingMask(0);
    cam.SetClearFlags(engine::CameraClearFlags::Nothing);
    cam.SetDepth(depth);
    go.AddComponent<PostFXCheck>();
    return go;
}

// The image looks of a theme over the level's picture, and the start of a
// level that starts at night: the picture comes up out of a dim grading over
// its first second, as eyes get used to the dark.
void DressImageLooks(GameObject& camera, LevelTheme theme, float mainDepth) {
    auto* renderer = camera.engine().FindService<engine::Renderer>();
    const MapData* data = Map::GetMapData();
    if (renderer && data && data->weatherType == WeatherType::Night) {
        auto& start = GradingCamera(camera, "Level Start Grading", mainDepth + 0.22f);
        start.lookupTexture =
            &renderer->CreateTexture(grading_lookups::Tinted({0.3f, 0.3f, 0.36f, 1}),
                                     "Level start grading", engine::FilterMode::Bilinear);
        start.blend = 1.0f;
        start.SetEnabled(true);
        auto& fade = start.gameObject().AddComponent<ColorBlender>();
        fade.colorEffects.emplace_back(start);
        fade.delay = 0.25f;
    }
    // The rift's picture is never quite steady: dark scan lines roll up it.
    if (theme == LevelTheme::Hell)
        EffectCamera(camera, "Rift Interference", mainDepth + 0.35f)
            .AddComponent<InterferenceEffect>();
    // At night the woods lose their colours to the moonlight: a grey pass over
    // the sky and the play, before the lighting and the night's grading tint
    // the picture again (the lamps' pools stay lit).
    if (theme == LevelTheme::Forest) {
        GameObject& gate = camera.CreateChild("Night Far Grey");
        gate.AddComponent<PostFXCheck>();
        GameObject& go = gate.CreateChild("Night Far Grey Pass");
        auto& cam = go.AddComponent<engine::Camera>();
        cam.SetCullingMask(0);
        cam.SetClearFlags(engine::CameraClearFlags::Nothing);
        cam.SetDepth(mainDepth + 0.05f);
        auto& grey = go.AddComponent<PostProcessDepthGrayscale>();
        grey.ownMaterial =
            std::make_shared<engine::ImageMaterial>(engine::ImageShader::Grayscale, "Depth grey");
        grey.mat = grey.ownMaterial.get();
        go.AddComponent<SwitchOnAtNight>();
    }
}

}  // namespace

// A rain layer: streaks falling from a strip above the view.
RainEmitter& RainLayer(engine::GameObject& parent, const char* name, engine::Color c,
                       engine::Transform* follow) {
    engine::GameObject& go = parent.CreateChild(name);
    auto& s = go.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(s, "particles16", "streak", false);
    s.looping = true;
    s.playOnAwake = false;
    s.minStartLifetime = 1.2f;
    s.maxStartLifetime = 1.6f;
    s.minStartSize = 8.0f;
    s.maxStartSize = 13.0f;
    s.startColorA = c;
    s.startColorB = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
    s.SetSortingOrder(50);
    auto& rain = go.AddComponent<RainEmitter>();
    rain.follow = follow;
    rain.worldVelocity = {-40, -520, 0};
    return rain;
}

BackdropSets SetsFor(engine::Engine& e, LevelTheme theme) {
    const ThemeRecipe r = RecipeOf(theme);
    BackdropSets s;
    s.parallaxClouds = RegisterSet(e, theme, "Cloud", r.clouds, true);
    s.parallax3 = RegisterSet(e, theme, "Far", r.far, true);
    s.parallax2 = RegisterSet(e, theme, "Middle", r.middle, true);
    s.parallax1 = RegisterSet(e, theme, "Near", r.near, true);
    // The foliage binds itself to the camera when it starts.
    s.foliageBackground = RegisterSet(e, theme, "Foliage", r.foliage, true);
    if (theme == LevelTheme::City) RegisterCityBuildings(e, PaletteOf(theme), r.near, r.far, s);
    return s;
}

engine::Vector2 FollowFactorsOf(LevelTheme theme, DoodadType kind) {
    const ThemeRecipe r = RecipeOf(theme);
    const SetRecipe& set = SetForLayer(r, kind);
    return {set.xm, set.ym};
}

void DressPlacedLayer(GameObject& layer, DoodadType kind, int index, LevelTheme theme,
                      engine::Transform* follow) {
    const ThemeRecipe r = RecipeOf(theme);
    const SetRecipe& set = SetForLayer(r, kind);
    const Palette pal = PaletteOf(theme);
    const bool cloud = kind == DoodadType::Cloud;
    // A cave's layers are the theme's far shapes in the dark of the rock; a
    // decoration is a lamp post at the near layer's depth, a little in front
    // of it, or a post a chain hangs from.
    const bool cave = IsCaveLayer(kind);
    const bool decoration = kind == DoodadType::ParallaxDecoration;
    const Looks looks = LooksOf(pal, set, cloud, cave ? 0.55f : 0.0f);
    const engine::Vector2 factors = FollowFactorsOf(theme, kind);
    if (decoration && index == kChainPostIndex) {
        DressChainPost(layer, set.order + 1, looks, factors, follow);
        return;
    }
    const int variants = cloud ? 3 : 4;
    const std::string cell =
        decoration ? std::string("lamp")
                   : std::string(cave ? "spires" : set.cells) + std::to_string(index % variants);
    // A placed piece is half the size of the rows' pieces: it stands by one
    // column of the play, and the sky still shows over the rows behind it.
    if (engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(
            layer, "backdrop", cell, decoration ? 64.0f : 0.5f * set.size)) {
        sprite->SetAnchor(engine::SpriteAnchor::LowerCenter);
        sprite->SetSortingOrder(set.order + (decoration ? 1 : 0));
        sprite->SetColor(looks.day);
    }
    AddShifter(layer, looks);
    auto& parallax = layer.AddComponent<ParallaxFollow>();
    parallax.parallaxXM = factors.x;
    parallax.parallaxYM = factors.y;
    if (follow) parallax.SetFollow(follow);
}

engine::Vector2 SkyCloudFactors() {
    return {kSkyCloudXM, kSkyCloudYM};
}

void DressSkyCloud(GameObject& cloud, int index, LevelTheme theme, engine::Transform* follow) {
    const ThemeRecipe r = RecipeOf(theme);
    const Looks looks = LooksOf(PaletteOf(theme), r.clouds, true);
    // The theme's cloud pictures in turn, half the size of the rows' clouds
    // (as the placed layers are) and behind them, so the sky still shows.
    if (engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(
            cloud, "backdrop", "cloud" + std::to_string(index % 3), 0.5f * r.clouds.size)) {
        sprite->SetAnchor(engine::SpriteAnchor::LowerCenter);
        sprite->SetSortingOrder(kClouds - 1);
        sprite->SetColor(looks.day);
    }
    AddShifter(cloud, looks);
    auto& parallax = cloud.AddComponent<ParallaxFollow>();
    parallax.parallaxXM = kSkyCloudXM;
    parallax.parallaxYM = kSkyCloudYM;
    if (follow) parallax.SetFollow(follow);
}

void BindPlacedSky(GameObject& sky, engine::Transform* follow) {
    auto& parallax = sky.AddComponent<ParallaxFollow>();
    parallax.parallaxXM = 1.0f;
    parallax.parallaxYM = 1.0f;
    if (follow) parallax.SetFollow(follow);
}

void Dress(GameObject& camera) {
    engine::Engine& e = camera.engine();
    MapData* data = Map::GetMapData();
    const LevelTheme theme = data ? data->theme : LevelTheme::Jungle;
    auto* main = camera.GetComponent<engine::Camera>();
    if (main) main->SetCullingMask(main->cullingMask() & ~(1 << LightingCamera::kLightsLayer));
    auto* rig = camera.GetComponent<CameraController>();

    GameObject& root = e.CreateObject("Backdrop");
    root.AddComponent<ParallaxController>().setParallaxXSpeed = 6.0f;
    ParallaxController::ResetParallaxGlobalValues(0.0f);
    // The layers the level placed by hand follow this camera, those placed
    // already and those placed from now on.
    auto& placedLayers = root.AddComponent<PlacedParallaxLayers>();
    placedLayers.Bind(camera.transform(), theme);

    // The sky stays with the camera (behind everything) and changes with the
    // weather. In a level it hangs under the theme's sky that the map placed,
    // which goes with the camera; elsewhere under the camera itself.
    const Palette pal = PaletteOf(theme);
    GameObject* placedSky = placedLayers.PlacedSky();
    GameObject& sky = placedSky ? placedSky->CreateChild("Sky") : camera.CreateChild("Sky");
    if (placedSky)
        sky.AddComponent<SkyPictures>();
    else
        sky.transform().SetLocalPosition({0, 0, 26});
    engine::SpriteSM* skySprite = EffectsArt::Get().AddSprite(sky, "backdrop", "sky", 1400);
    if (skySprite) {
        skySprite->SetSize(1400, 900);
        skySprite->SetSortingOrder(kSky);
        skySprite->SetColor(pal.sky);
    }
    // The duel's low sun, up and right in the sky, sinking while the duel lasts
    // (gone in every other game).
    GameObject& duelSun = sky.CreateChild("Duel sun");
    duelSun.transform().SetLocalPosition({150, 95, -1});
    if (auto* s = EffectsArt::Get().AddSprite(duelSun, "backdrop", "glow", 120, false,
                                              {1.0f, 0.62f, 0.25f, 1.0f}))
        s->SetSortingOrder(kSky + 2);
    duelSun.AddComponent<VekdownSun>().sun = &duelSun.transform();
    // The day's sun, high and left, which sinks out of the sky at night and
    // rises again by day (hell's red sky has none).
    if (theme != LevelTheme::Hell) {
        GameObject& sun = sky.CreateChild("Sun");
        sun.transform().SetLocalPosition({-180, 100, -1});
        if (auto* s = EffectsArt::Get().AddSprite(sun, "backdrop", "glow", 110, false,
                                                  {1.0f, 0.95f, 0.75f, 0.9f}))
            s->SetSortingOrder(kSky + 3);
        sun.AddComponent<SunController>();
        sun.AddComponent<ScaleWithZoom>();
    }
    // The sky has a camera of its own, behind the main one, which then clears
    // nothing; the rig keeps its size (blended toward a fixed size by the sky
    // blend, which nothing in the game sets).
    if (main) {
        GameObject& skyCamObject = camera.CreateChild("Sky Camera");
        auto& skyCam = skyCamObject.AddComponent<engine::Camera>();
        skyCam.SetCullingMask(1 << kSkyLayer);
        skyCam.SetBackgroundColor(main->backgroundColor());
        skyCam.SetClearFlags(main->clearFlags());
        skyCam.SetDepth(main->depth() - 0.5f);
        skyCam.SetOrthographicSize(main->orthographicSize());
        skyCam.SetRect(main->rect());
        main->SetClearFlags(engine::CameraClearFlags::Nothing);
        main->SetCullingMask(main->cullingMask() & ~(1 << kSkyLayer));
        if (rig) rig->skyCamera = &skyCam;
    }
    auto& skyShift = sky.AddComponent<ParallaxWeatherShifter>();
    skyShift.normalMaterial = pal.sky;
    skyShift.nightMaterial = pal.skyNight;
    skyShift.burningMaterial = pal.skyBurning;
    skyShift.overcastMaterial = Color::Lerp(pal.sky, {0.6f, 0.62f, 0.66f, 1}, 0.6f);
    skyShift.dampCaveMaterial = Color::Lerp(pal.sky, {0.2f, 0.25f, 0.22f, 1}, 0.6f);

    GameObject& backdrop = root.CreateChild("Generated backdrop");
    backdrop.SetActive(false);
    // The recipes' heights are around the ground line below the camera's start.
    backdrop.transform().SetPosition({0, camera.transform().position().y - 150.0f, 0});
    auto& generator = backdrop.AddComponent<ParallaxGenerator>();
    generator.themeHolder = SetsFor(e, theme);
    generator.levelTheme = theme;
    generator.parallaxFollowTransform = &camera.transform();
    backdrop.SetActive(true);

    // The lighting: a camera drawing the lights into an image of its own, and
    // the overlay that darkens the picture where that image is unlit.
    GameObject& lights = camera.CreateChild("Lighting Camera");
    auto& lightCam = lights.AddComponent<engine::Camera>();
    lightCam.SetCullingMask(1 << LightingCamera::kLightsLayer);
    lightCam.SetBackgroundColor(Color::white());
    lightCam.SetDepth(main ? main->depth() - 1.0f : -1.0f);
    if (main) lightCam.SetOrthographicSize(main->orthographicSize());
    auto& overlay = GradingCamera(camera, "Lighting Overlay", main ? main->depth() + 0.1f : 0.1f);
    auto& lighting = lights.AddComponent<LightingCamera>();
    lighting.thisCamera = &lightCam;
    lighting.effectScript = &overlay;
    lightCam.SetEnabled(false);
    auto& grade = GradingCamera(camera, "Weather Grading", main ? main->depth() + 0.2f : 0.2f);
    auto& shift = camera.AddComponent<ColorShiftController>();
    shift.effectScript = &grade;
    shift.specialEffectScript =
        &GradingCamera(camera, "Slow Time Grading", main ? main->depth() + 0.25f : 0.25f);
    // The bloom and the vignetting over the graded picture, both off until the
    // level or an event asks for them, and left out below post-effects level 1.
    GameObject& screen = camera.CreateChild("Screen Effects");
    auto& screenCam = screen.AddComponent<engine::Camera>();
    screenCam.SetCullingMask(0);
    screenCam.SetClearFlags(engine::CameraClearFlags::Nothing);
    screenCam.SetDepth(main ? main->depth() + 0.3f : 0.3f);
    auto& bloom = screen.AddComponent<BloomEffect>();
    bloom.SetEnabled(false);
    auto& vignetting = screen.AddComponent<VignettingEffect>();
    vignetting.SetEnabled(false);
    screen.AddComponent<PostFXCheck>();
    shift.bloomEffect = &bloom;
    shift.vignettingEffect = &vignetting;
    if (rig) rig->lightingCamera = &lightCam;
    DressImageLooks(camera, theme, main ? main->depth() : 0.0f);

    // The weather and its rain layers.
    GameObject& weatherObject = e.CreateObject("Weather");
    weatherObject.SetActive(false);
    auto& weather = weatherObject.AddComponent<WeatherController>();
    engine::Transform* follow = &camera.transform();
    weather.rainEmitterWhite =
        &RainLayer(weatherObject, "Rain white", {0.85f, 0.9f, 1, 0.6f}, follow);
    weather.rainEmitterDark =
        &RainLayer(weatherObject, "Rain dark", {0.4f, 0.45f, 0.6f, 0.6f}, follow);
    weather.rainEmitterBlue =
        &RainLayer(weatherObject, "Rain blue", {0.55f, 0.7f, 1, 0.6f}, follow);
    weather.rainEmitterRed =
        &RainLayer(weatherObject, "Rain red", {0.95f, 0.2f, 0.12f, 0.7f}, follow);
    weather.rainEmitterRedDark =
        &RainLayer(weatherObject, "Rain red dark", {0.5f, 0.05f, 0.05f, 0.7f}, follow);
    weather.rainEmitterStormFront =
        &RainLayer(weatherObject, "Rain storm front", {0.8f, 0.85f, 0.95f, 0.7f}, follow);
    weather.rainEmitterStormDark =
        &RainLayer(weatherObject, "Rain storm dark", {0.35f, 0.4f, 0.5f, 0.7f}, follow);
    weather.colorShiftController = &shift;
    weather.lightingCamera = &lighting;
    weather.nightColorCity = {0.36f, 0.45f, 0.62f, 1};
    weather.nightColorForest = {0.4f, 0.45f, 0.62f, 1};
    weatherObject.AddComponent<WeatherViewFeedback>();
    weatherObject.AddComponent<LightningFlashController>();
    weatherObject.SetActive(true);

    // Lightning: the night sky of a city or a forest flashes; hell's red sky
    // strikes from its portals.
    if (theme == LevelTheme::City || theme == LevelTheme::America || theme == LevelTheme::Forest) {
        auto& strike = sky.AddComponent<LightningController>();
        strike.skyMaterial = skySprite;
        strike.skyTexture = pal.skyNight;
        strike.brightSkyTexture = Color::Lerp(pal.skyNight, Color::white(), 0.55f);
        strike.nightOnly = true;
    }
    // The city's clear patches of night sky twinkle with stars.
    if ((theme == LevelTheme::City || theme == LevelTheme::America) && main) {
        const float viewHeight = 2.0f * main->orthographicSize();
        starfield::Dress(sky, viewHeight * main->aspect(), viewHeight, kSky + 1);
    }
    if (theme == LevelTheme::Hell) {
        auto& hell = sky.AddComponent<HellPortalLightning>();
        hell.skyRenderer = skySprite;
        hell.darkSky = pal.sky;
        hell.litSky = {1.0f, 0.55f, 0.35f, 1};
        heat_haze::Dress(camera);
    }
    if (main) {
        const float viewHeight = 2.0f * main->orthographicSize();
        const float viewWidth = viewHeight * main->aspect();
        // Hell's ruins rise behind its clouds and the damned fall past them.
        if (theme == LevelTheme::Hell)
            hell_backdrop::Dress(camera, sky, viewWidth, viewHeight, kSky + 2);
        // A forest's far treeline flickers with the glow of far fires.
        if (theme == LevelTheme::Forest)
            backdrop_extras::DressForest(sky, viewWidth, viewHeight, kSky + 5);
        // Mist, blown dust or rising embers between the backdrop and the ground.
        backdrop_extras::DressScrollers(camera, theme, viewWidth, viewHeight, kFoliage + 2);
    }
    // The desert's glaring sky: a lens flare sweeps to and fro high in it.
    if (theme == LevelTheme::Desert) {
        GameObject& flare = sky.CreateChild("Lens flare");
        flare.transform().SetLocalPosition({0, 110, -1});
        if (auto* s = EffectsArt::Get().AddSprite(flare, "backdrop", "glow", 220, true,
                                                  {1.0f, 0.92f, 0.7f, 0.0f})) {
            s->SetSize(220, 36);
            s->SetSortingOrder(kSky + 6);
            flare.AddComponent<LightFlare>().sprite = s;
        }
    }
    if (main) SetLayerUnder(sky, kSkyLayer);
    if (data) {
        AddLamps(root);
        backdrop_extras::DressFireflies(root);
        wavy_grass::Dress(root);
        small_motion_dressing::DressForegroundGrass(root);
        small_motion_dressing::DressWisps(root);
    }
}

}  // namespace backdrop_dressing
