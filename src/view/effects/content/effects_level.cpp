/*
 * Puts a level's effects into the scene: the controller with its slots filled, the theme's debris
 * emitters, the pack explosion, the shared bubbles, sounds, weather and, given a camera, the shake
 * and full-screen flash. AddToLevel does this in one pass whose order matters: templates are
 * registered first, slots are filled from them, then emitters and scene systems are built and
 * stored in the same controller. A static initialiser at the end hands DressLevel to the level's
 * dressing steps, so scene building reaches AddToLevel without calling it by name.
 */
#include "effects/content/effects_level.hpp"

#include "effects/content/block_effects_shown.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/content/effects_emitters.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/content/effects_weather.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/effects_controller.hpp"
#include "effects/effects_holder_theme.hpp"
#include "effects/explosions/explosion_pack.hpp"
#include "effects/explosions/full_screen_flash.hpp"
#include "effects/pools/effects_controller_pool.hpp"
#include "effects/small/unit_markers.hpp"
#include "effects/wind/wind_looks.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_grading.hpp"
#include "hud/reaction_bubble.hpp"
#include "map/level_scene.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/shrapnel_manager.hpp"
#include "rules/statistics_controller.hpp"

namespace effects_content {

namespace {

using engine::Color;
using engine::GameObject;
// The theme's two shades of each debris material.
void ColourTheme(EffectsHolderTheme& h) {
    // Without map data, or in a theme not listed, the holder keeps the colours it was made with.
    // City and America share one pair of greys.
    MapData* data = Map::GetMapData();
    if (!data) return;
    switch (data->theme) {
        case LevelTheme::Desert:
            h.dirtColor1 = {0.78f, 0.62f, 0.38f, 1};
            h.dirtColor2 = {0.62f, 0.48f, 0.28f, 1};
            break;
        case LevelTheme::Hell:
            h.dirtColor1 = {0.45f, 0.18f, 0.12f, 1};
            h.dirtColor2 = {0.3f, 0.1f, 0.08f, 1};
            break;
        case LevelTheme::City:
        case LevelTheme::America:
            h.dirtColor1 = {0.5f, 0.48f, 0.45f, 1};
            h.dirtColor2 = {0.35f, 0.34f, 0.32f, 1};
            break;
        default:
            break;
    }
}

engine::ParticleSystem& SceneSystem(GameObject& parent, const char* name, const char* cell,
                                    bool additive, float size, float life, Color c0, Color c1) {
    GameObject& go = parent.CreateChild(name);
    auto& s = go.AddComponent<engine::ParticleSystem>();
    // Stays quiet until told to emit; one system serves the whole scene through its controller
    // slot.
    s.playOnAwake = false;
    EffectsArt::Get().Dress(s, "particles16", cell, additive);
    // Spreads the given size and life by a fifth either way: the flame licks, asked for at 10 and
    // 0.5, come out 8 to 12 across and live 0.4 to 0.6. The positive y gravity below pulls them
    // upwards.
    s.minStartSize = size * 0.8f;
    s.maxStartSize = size * 1.2f;
    s.minStartLifetime = life * 0.8f;
    s.maxStartLifetime = life * 1.2f;
    s.minStartSpeed = 2;
    s.maxStartSpeed = 10;
    s.shapeArc = 120;
    s.shapeAngle = 30;
    s.gravity = {0, 25, 0};
    s.colorOverLife = {c0, c1};
    return s;
}

ReactionBubble* SharedBubble(GameObject& parent, const char* name, const char* cell) {
    GameObject& go = parent.CreateChild(name);
    // Without art no quad is added, but the bubble component still is, so the returned pointer is
    // not null either way. The child object owns the component.
    EffectsArt::Get().AddSprite(go, "interface", cell, 12);
    auto& b = go.AddComponent<ReactionBubble>();
    b.GoAway();
    return &b;
}

// The pack layouts: clusters of circles, nearest first.
void PackLayouts(GameObject& parent, Explosion& pack) {
    struct Layout {
        float container;
        std::vector<std::pair<engine::Vector3, float>> circles;
    };
    const Layout layouts[] = {
        {64,
         {{{0, 0, 0}, 26},
          {{14, 6, 0}, 20},
          {{-13, 8, 0}, 20},
          {{4, -14, 0}, 18},
          {{-6, 20, 0}, 16}}},
        {128,
         {{{0, 0, 0}, 36},
          {{24, 10, 0}, 28},
          {{-22, 12, 0}, 28},
          {{6, -24, 0}, 26},
          {{-30, -18, 0}, 22},
          {{34, -16, 0}, 22},
          {{-4, 40, 0}, 20},
          {{44, 30, 0}, 16}}},
    };
    for (const Layout& l : layouts) {
        GameObject& go = parent.CreateChild("Pack layout");
        auto& c = go.AddComponent<ExplosionPackConfiguration>();
        c.ContainerScale = l.container;
        for (const auto& [at, scale] : l.circles) {
            c.CirclePositions.push_back(at);
            c.CircleScales.push_back(scale);
            // Positions, scales and distances are parallel lists: one index means the same circle
            // in each, and CircleCount has to match their length. The circle at (14, 6) lies
            // sqrt(196 + 36), about 15.2, from the centre.
            c.CircleDistances.push_back(at.magnitude());
            c.MaximumCircleScale = std::max(c.MaximumCircleScale, scale);
        }
        c.CircleCount = static_cast<int>(l.circles.size());
        pack._configurations.emplace_back(c);
    }
}

}  // namespace

void AddToLevel(engine::Engine& e, GameObject* cam) {
    // Has to precede the Template lookups further down. FillSlots asks for it again, which does no
    // harm, as the second call finds the templates present and returns.
    RegisterTemplates(e);
    Effects::EffectsControllerPool::GetOrCreate();

    GameObject& root = e.CreateObject("Effects");
    auto& controller = root.AddComponent<EffectsController>();
    FillSlots(controller);
    root.AddComponent<Effects::ShrapnelManager>();
    // The statistics sit under the camera, whose fixed-order number they share
    // (numbered with it, after the dressings), so the host's level time reaches
    // a peer that joins and no later object's number moves.
    (cam ? cam->CreateChild("Statistics") : e.CreateObject("Statistics"))
        .AddComponent<StatisticsController>();

    GameObject& themeObject = e.CreateObject("Theme Effects");
    auto& theme = themeObject.AddComponent<EffectsHolderTheme>();
    ColourTheme(theme);
    AddEmitters(root, controller, themeObject, theme);

    controller.FlameLicks = &SceneSystem(root, "Flame licks", "flame_lick", true, 10, 0.5f,
                                         {1, 1, 1, 1}, {1, 0.5f, 0.2f, 0});
    controller.OilyFlameLicks = &SceneSystem(root, "Oily flame licks", "flame_lick", true, 12, 0.7f,
                                             {1, 0.8f, 0.6f, 1}, {0.2f, 0.1f, 0.05f, 0});
    controller.ExplodeParticle = &SceneSystem(root, "Explode particle", "fire_soft", true, 32, 0.5f,
                                              {1, 0.9f, 0.6f, 1}, {0.6f, 0.2f, 0.05f, 0});

    GameObject& packObject = root.CreateChild("Explosion spawner");
    auto& pack = packObject.AddComponent<Explosion>();
    pack._explosionParticlePrefab =
        e.Template(TemplateName("PackBurst")).GetComponent<engine::ParticleSystem>();
    pack._shockwaveSolidPrefab =
        e.Template(TemplateName("PackRing")).GetComponent<engine::ParticleSystem>();
    // Outline and solid shockwave are the same template, so the pack needs just one ring.
    pack._shockwaveOutlinePrefab = pack._shockwaveSolidPrefab;
    pack._streakParticlePrefab =
        e.Template(TemplateName("PackStreaks")).GetComponent<engine::ParticleSystem>();
    pack._maxParticleSize = 32.0f;
    PackLayouts(packObject, pack);
    controller.ExplosionSpawner = &pack;

    controller.freeLifeBubble = SharedBubble(root, "Free life bubble", "heart");
    controller.ammoBubble = SharedBubble(root, "Ammo bubble", "ammo");
    controller.promotedBubble = SharedBubble(root, "Promoted bubble", "arrow");

    AddSounds(e, controller);
    ShowBlockEffects();
    WindLooks::AddToLevel(root);

    AddWeather(root, controller, cam);
    // The camera: shakes, the listener's place and the full-screen flash.
    if (cam) {
        // A SortOfFollow already on the camera is kept, so this step does not give it a second
        // one.
        if (!cam->GetComponent<SortOfFollow>()) cam->AddComponent<SortOfFollow>();
        auto& grading = cam->AddComponent<engine::ColorGrading>();
        // Added but switched off, which leaves the picture ungraded until the component is
        // enabled.
        grading.SetEnabled(false);
        auto& flash = cam->AddComponent<FullScreenFlashEffect>();
        EffectsArt& art = EffectsArt::Get();
        flash.hotFlashTexture = art.RowTexture("grading", "hot");
        flash.lightningGlowTexture = art.RowTexture("grading", "lightning");
        flash.redGlowTexture = art.RowTexture("grading", "red_glow");
        // A death flash reuses the red glow row. Without art RowTexture gives null, and these
        // fields are then null as well.
        flash.deathFlashTexture = flash.redGlowTexture;
        controller.fullScreenFlash = &flash;
    }
    // The heroes' markers in their players' colours.
    root.AddComponent<UnitMarkers>();
}

namespace {
// Every level scene the program builds gets the level's effects on its camera.
void DressLevel(GameObject& camera) {
    AddToLevel(camera.engine(), &camera);
}
// Runs during static initialisation: the comma expression makes the SetLevelDressing call and then
// yields true, because a call at namespace scope has to hang on a variable's initialiser. The
// variable itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kDressed =
    (SetLevelDressing(LevelDressingStep::Effects, &DressLevel), true);
}  // namespace

}  // namespace effects_content
