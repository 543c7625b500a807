#include "presentation/backdrop/small_motion_dressing.hpp"

#include "effects/content/effects_art.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "objects/petrol_tank.hpp"
#include "presentation/backdrop/ground_row.hpp"
#include "presentation/motion/small_motion.hpp"

namespace small_motion_dressing {

namespace {

// The woods' long grass stands in front of the play.
bool Wooded(LevelTheme theme) {
    return theme == LevelTheme::Forest;
}

// Drawn in front of the blocks and the heroes.
constexpr int kForegroundOrder = 220;

// The caged prisoner hops on the spot to be noticed and turns to face the
// hero nearest him.
void PrisonerPicture(engine::GameObject& picture, engine::Component*, float) {
    picture.AddComponent<Bob>();
    picture.AddComponent<LookAtPLayerFlipX>();
}

// A tanker compartment's wheel: under the middle of its chassis, rolling as
// the tanker is driven along. The right end is the left end's picture turned
// round, so its wheel turns the other way about its own axis to roll the same.
void TankWheel(engine::GameObject& compartment, engine::Component*, float) {
    engine::GameObject& wheel = compartment.CreateChild("Petrol Tank Wheel");
    wheel.transform().SetLocalPosition({0.0f, -4.0f, -0.05f});
    engine::SpriteSM* tank = compartment.GetComponent<engine::SpriteSM>();
    if (engine::SpriteSM* s =
            EffectsArt::Get().AddSprite(wheel, "petrol_tanker_wheel", "wheel", 8.0f)) {
        if (tank) s->SetSortingOrder(tank->sortingOrder());
    }
    wheel.AddComponent<Wheel>().rotationM =
        compartment.transform().localScale().x < 0.0f ? -1.0f : 1.0f;
}

// Every program that shows the game dresses its prisoners and tankers so.
[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(kPrisonerPictureLook, &PrisonerPicture),
     template_dressing::Register(kPetrolTankWheelLook, &TankWheel), true);

}  // namespace

void DressForegroundGrass(engine::GameObject& root) {
    const MapData* data = Map::GetMapData();
    if (!data || !Wooded(data->theme)) return;
    EffectsArt& art = EffectsArt::Get();
    // Apart from the backdrop, which moves.
    engine::GameObject& field = root.engine().CreateObject("Foreground Grass Field");
    const int w = Map::Width();
    for (int c = 12; c < w; c += 24) {
        const int row = backdrop::GroundRow(c);
        if (row < 0) continue;
        engine::GameObject& clump = field.CreateChild("Foreground Grass");
        // Set up before it is first enabled, as a template's would be.
        clump.SetActive(false);
        clump.transform().SetPosition({16.0f * c - 16.0f, 16.0f * row - 10.0f, 0.0f});
        // Nearer than anything of the play.
        clump.AddComponent<ForceZPosition>().zPosition = -5.0f;
        auto& hider = clump.AddComponent<HideChildrenWhenVekNearby>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tuft = clump.CreateChild("Foreground Tuft");
            // Three tufts across the 32 units about the hider's point.
            tuft.transform().SetLocalPosition({16.0f * i, i == 1 ? 2.0f : 0.0f, 0.0f});
            if (auto* s = art.AddSprite(tuft, "backdrop_decor", "grass_tuft",
                                        i == 1 ? 34.0f : 28.0f, false, {0.12f, 0.2f, 0.1f, 1.0f})) {
                s->SetAnchor(engine::SpriteAnchor::LowerCenter);
                s->SetSortingOrder(kForegroundOrder + i % 2);
            }
            tuft.AddComponent<FlipRandomXScale>();
            hider.children.emplace_back(tuft);
        }
        clump.SetActive(true);
    }
}

void DressWisps(engine::GameObject& root) {
    const MapData* data = Map::GetMapData();
    if (!data || data->theme == LevelTheme::Hell) return;
    EffectsArt& art = EffectsArt::Get();
    const int w = Map::Width();
    for (int c = 20; c < w; c += 40) {
        const int row = backdrop::GroundRow(c);
        if (row < 0) continue;
        engine::GameObject& wisp = root.CreateChild("Wisp");
        wisp.transform().SetPosition({16.0f * c, 16.0f * row + 80.0f, 4.0f});
        engine::SpriteSM* glow =
            art.AddSprite(wisp, "backdrop", "glow", 72, true, {0.55f, 1.0f, 0.8f, 0.35f});
        if (glow) glow->SetSortingOrder(-80);
        engine::GameObject& spiral = wisp.CreateChild("Wisp spiral");
        spiral.transform().SetLocalPosition({0, 0, -0.1f});
        engine::SpriteSM* arm =
            art.AddSprite(spiral, "backdrop", "glow", 44, true, {0.8f, 1.0f, 0.9f, 1.0f});
        if (arm) {
            arm->SetSize(44, 6);
            arm->SetSortingOrder(-79);
        }
        spiral.AddComponent<ObjectRotate>().speed = 90.0f;
        // Its sparks come on once it has grown: two motes blinking out of step.
        engine::GameObject& sparks = wisp.CreateChild("Wisp sparks");
        sparks.SetActive(false);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& mote = sparks.CreateChild("Wisp mote");
            mote.transform().SetLocalPosition({i ? 14.0f : -12.0f, i ? -6.0f : 9.0f, -0.2f});
            if (auto* s =
                    art.AddSprite(mote, "backdrop", "glow", 10, true, {0.9f, 1.0f, 0.9f, 0.8f}))
                s->SetSortingOrder(-78);
            auto& blink = mote.AddComponent<AlphaFlicker>();
            blink.newFlicker = false;
            blink.flickerRate = i ? 0.23f : 0.17f;
            blink.maxAlpha = 0.8f;
        }
        auto& grow = wisp.AddComponent<GrowOnVisible>();
        if (glow) grow.BackgroundGlow = engine::Ref<engine::SpriteSM>(*glow);
        if (arm) grow.BackgroundSpiral = engine::Ref<engine::SpriteSM>(*arm);
        grow.lightning = engine::Ref<engine::GameObject>(sparks);
        // The spiral and the sparks' renderers come on a moment after it is seen.
        grow.delay = 0.3f;
    }
}

}  // namespace small_motion_dressing
