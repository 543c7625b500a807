/*
 * Builds a level's small moving backdrop pieces. The Dress functions create child objects, give
 * them generated art and attach behaviours, which then run by themselves. DressForest adds
 * FlickerForest and a lightning-lit copy of its sheet, DressFireflies leaves spots whose
 * SpawnFireFlies decides at Start whether a swarm appears, and DressScrollers picks moving bands
 * by theme. SpriteSpawner stands apart and recycles a fixed pool of sprites. The behaviours take
 * their random draws from backdrop_random, and the lit sheets are shared through one cache per
 * engine.
 */
#include "presentation/backdrop/backdrop_extras.hpp"

#include <cmath>
#include <map>
#include <string>

#include "effects/content/effects_art.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "presentation/animated_texture.hpp"
#include "presentation/backdrop/backdrop_random.hpp"
#include "presentation/backdrop/ground_row.hpp"
#include "presentation/backdrop/texture_scrollers.hpp"
#include "presentation/weather/lightning.hpp"
#include "presentation/weather/weather_controller.hpp"

void FlickerForest::Start() {
    StartCoroutine(Flicker());
}

// Shows the picture 256 pixels along the sheet for 0.01 to 0.05 s, then the one at 0 for 0.1 to
// 0.2 s, without end. Only x changes, so the row of the sheet stays the same. The sprite is tested
// after each wait because it may be missing or gone by then.
engine::Routine FlickerForest::Flicker() {
    engine::Ref<engine::SpriteSM> sprite = gameObject().GetComponent<engine::SpriteSM>();
    co_await engine::WaitForSeconds(backdrop_random::Range(0.1f, 0.2f));
    while (true) {
        if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(256.0f, s->lowerLeftPixel().y);
        co_await engine::WaitForSeconds(backdrop_random::Range(0.01f, 0.05f));
        if (engine::SpriteSM* s = sprite.get()) s->SetLowerLeftPixel(0.0f, s->lowerLeftPixel().y);
        co_await engine::WaitForSeconds(backdrop_random::Range(0.1f, 0.2f));
    }
}

void SpawnFireFlies::Start() {
    const MapData* data = Map::GetMapData();
    if (!data || !WeatherController::StartsAtNight(*data)) return;
    // Value lies in [0, 1), so a probability of 0 never spawns and 1 always does; at 0.5 a draw of
    // 0.49 spawns and 0.5 does not.
    if (backdrop_random::Value() >= fireFlySpawnProbabality) return;
    // The swarm becomes a sibling of this spot, not its child, so removing the spot alone would
    // leave it.
    if (engine::GameObject* flies = fireFlies.get())
        gameObject().engine().Instantiate(*flies, transform().position(),
                                          engine::Quaternion::identity(), transform().parent());
}

// Makes the whole pool up front; Update only moves and restarts these copies. Without a prefab the
// pool stays empty and Update merely keeps its timer.
void SpriteSpawner::Start() {
    engine::Engine& e = gameObject().engine();
    engine::GameObject& holder = e.CreateObject("ParticleHolder");
    holder.transform().SetPosition({0, 0, 0});
    holder_ = &holder;
    // Only the direction from the origin counts: a spawner at (0, 30, 0) with height 5 emits at
    // (0, 5, 0).
    const engine::Vector3 at = transform().position().normalized() * spawnHeight;
    particles.clear();
    if (engine::GameObject* prefab = spritePrefab.get())
        for (int i = 0; i < maxParticles; ++i)
            particles.emplace_back(
                &e.Instantiate(*prefab, at, engine::Quaternion::identity(), &holder.transform()));
    // Seconds between sprites: 10 per second gives 0.1. particlesPerSecond must be above zero.
    rate = 1.0f / static_cast<float>(particlesPerSecond);
    ticker = rate;
}

void SpriteSpawner::Update() {
    ticker -= engine::Time::deltaTime();
    if (ticker > 0.0f) return;
    if (!particles.empty()) {
        // Stepping before use makes index 1 the first sprite shown, and the index wraps to 0 at
        // the end. With 30 sprites at 10 per second each is taken again after about 3 s, whether
        // or not its animation has ended.
        counter += 1;
        if (counter == static_cast<int>(particles.size())) counter = 0;
        if (engine::GameObject* p = particles[static_cast<std::size_t>(counter)].get()) Emit(*p);
    }
    // At most one sprite leaves per frame. A rate of 0.1 with a deviation of 0.05 gives a wait of
    // 0.05 to 0.15 s.
    ticker = rate + backdrop_random::Range(-timeDeviation, timeDeviation);
}

void SpriteSpawner::Emit(engine::GameObject& sprite) {
    engine::GameObject* p = &sprite;
    const engine::Vector3 at = transform().position().normalized() * spawnHeight;
    p->transform().SetPosition(at);
    // Its forward axis (+z) turned toward the origin: yaw about y, then pitch.
    const engine::Vector3 d = (engine::Vector3{} - at).normalized();
    constexpr float kDegrees = 57.2957795f;
    // For a sprite at (-5, 0, 0) the direction d is (1, 0, 0), which gives a yaw of 90 and a pitch
    // of 0.
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    // Positive pitch tips the forward axis down, hence the minus sign. Rounding can leave d.y just
    // past 1, where asin would return NaN, so it is clamped.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees;
    p->transform().SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
    // The scatter is applied after the turn but along the holder's x and y axes, whichever way the
    // sprite faces.
    p->transform().SetLocalPosition(
        p->transform().localPosition() +
        engine::Vector3{backdrop_random::Range(-posDeviation, posDeviation),
                        backdrop_random::Range(-posDeviation, posDeviation), 0.0f});
    // A reused sprite would otherwise carry on from wherever its last use left the animation.
    if (auto* anim = p->GetComponentInChildren<AnimatedTexture>()) anim->Restart();
}

namespace backdrop_extras {

namespace {
struct LitSheets {
    std::map<std::string, engine::Texture*> made;
};
engine::EngineLocal<LitSheets> g_lit;
}  // namespace

engine::Texture* LightningLitSheet(const std::string& sheet) {
    auto& made = g_lit->made;
    if (auto it = made.find(sheet); it != made.end()) return it->second;
    engine::Texture* texture = nullptr;
    const engine::SheetInfo* info = EffectsArt::Get().Sheet(sheet);
    engine::Renderer* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    if (info && renderer) {
        const engine::Image image = engine::ReadPng(engine::ArtFolder() / info->file);
        engine::Image lit(image.width, image.height);
        // The flash's cold white light; what faces the sky (a pixel with open
        // air above it) takes it fully, the rest about half of it.
        const engine::Color32 flash(214, 226, 255, 255);
        // Blends from a to b by t parts in 256, in integers.
        auto mix = [](std::uint8_t a, std::uint8_t b, int t) {
            return static_cast<std::uint8_t>((a * (256 - t) + b * t) / 256);
        };
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const engine::Color32 c = image.At(x, y);
                if (c.a == 0) continue;
                // Row 0 is the top of the image, so y - 1 is the pixel above; alpha below 128
                // counts as open air.
                const bool top = y == 0 || image.At(x, y - 1).a < 128;
                // On a black pixel, red becomes 214 * 240 / 256 = 200 where it faces the sky and
                // 214 * 150 / 256 = 125 elsewhere. Faint edge pixels take the weaker share even at
                // the top.
                const int t = top && c.a >= 128 ? 240 : 150;
                lit.Set(x, y,
                        engine::Color32(mix(c.r, flash.r, t), mix(c.g, flash.g, t),
                                        mix(c.b, flash.b, t), c.a));
            }
        texture = &renderer->CreateTexture(lit, sheet + " lit by lightning");
    }
    // A failure is stored as null too, so later calls for this sheet return null without trying
    // again.
    made[sheet] = texture;
    return texture;
}

void DressForest(engine::GameObject& sky, float width, float /*height*/, int sortingOrder) {
    engine::GameObject& forest = sky.CreateChild("Far Forest");
    // Behind the far hills, its crowns and the glow over them above the hills.
    forest.transform().SetLocalPosition({0, 0.0f, -0.05f});
    if (engine::SpriteSM* s = EffectsArt::Get().AddSprite(forest, "far_forest", "forest", width)) {
        // The treeline stands on the child's position and grows upward from it.
        s->SetAnchor(engine::SpriteAnchor::LowerCenter);
        s->SetSortingOrder(sortingOrder);
        s->SetColor({1, 1, 1, 0.85f});
        // A storm's lightning lights the whole treeline for a moment.
        forest.AddComponent<LightningObject>().lighntingTexture = LightningLitSheet("far_forest");
    }
    // Added even when no sprite could be made; the flicker then finds nothing to change and only
    // waits.
    forest.AddComponent<FlickerForest>();
}

namespace {
void RegisterFireflies(engine::Engine& e) {
    if (e.HasTemplate("Fire Flies")) return;
    e.RegisterTemplate("Fire Flies", [](engine::GameObject& go) {
        auto& s = go.AddComponent<engine::ParticleSystem>();
        EffectsArt::Get().Dress(s, "backdrop_decor", "firefly", true);
        s.looping = true;
        s.duration = 4.0f;
        // With lives of 2.5 to 4 s, four a second keeps about 13 flies in the air.
        s.rateOverTime = 4.0f;
        s.shapeRadius = 28.0f;
        s.minStartLifetime = 2.5f;
        s.maxStartLifetime = 4.0f;
        s.minStartSpeed = 3.0f;
        s.maxStartSpeed = 9.0f;
        s.minStartSize = 8.0f;
        s.maxStartSize = 12.0f;
        // Points upward, so the flies drift up rather than fall.
        s.gravity = {0, 2.0f, 0};
        s.startColorA = {0.85f, 1.0f, 0.4f, 1};
        s.startColorB = {1.0f, 0.9f, 0.3f, 1};
        // Each fly glows up and dims again over its life.
        s.colorOverLife = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 0.3f}, {1, 1, 1, 1}, {1, 1, 1, 0}};
        s.SetSortingOrder(40);
    });
}
}  // namespace

void DressFireflies(engine::GameObject& root) {
    engine::Engine& e = root.engine();
    // Must come before the loop, which fetches the template by name.
    RegisterFireflies(e);
    const int w = Map::Width();
    for (int c = 2; c < w; c += 6) {
        const int row = backdrop::GroundRow(c);
        // A negative row means the column offers no ground to place a spot on.
        if (row < 0) continue;
        engine::GameObject& spot = root.CreateChild("Fire Fly Spot");
        // Columns and rows are 16 units apart: column 8 with ground row 5 puts the spot at x 128,
        // y 104.
        spot.transform().SetPosition({16.0f * c, 16.0f * row + 24.0f, 0.5f});
        spot.AddComponent<SpawnFireFlies>().fireFlies = &e.Template("Fire Flies");
    }
}

void DressScrollers(engine::GameObject& camera, LevelTheme theme, float width, float height,
                    int sortingOrder) {
    EffectsArt& art = EffectsArt::Get();
    // A band across the view (a little wider, so that no edge shows), `y` up
    // from the view's middle.
    auto band = [&](const char* name, const char* cell, float y, float h, bool additive,
                    engine::Color tint, int order) -> engine::SpriteSM* {
        engine::GameObject& go = camera.CreateChild(name);
        go.transform().SetLocalPosition({0.0f, y, 4.0f});
        // The extra 128 units leave 64 beyond each side of the view. The result can be null, so
        // callers test it before adding a scroller.
        engine::SpriteSM* s =
            art.AddTiledSprite(go, "backdrop", cell, width + 128.0f, h, additive, tint);
        if (s) s->SetSortingOrder(sortingOrder + order);
        return s;
    };
    if (theme == LevelTheme::Jungle || theme == LevelTheme::Forest) {
        // In a view 400 units high the mist is centred 72 below the middle.
        if (engine::SpriteSM* s = band("Ground Mist", "mist", -0.18f * height, 64.0f, false,
                                       {0.9f, 0.95f, 0.92f, 0.45f}, 0)) {
            auto& uvs = s->gameObject().AddComponent<ParallaxUVs>();
            uvs.sprite = s;
        }
    }
    if (theme == LevelTheme::Desert) {
        if (engine::SpriteSM* far = band("Blown Dust Far", "dust", 0.05f * height, 64.0f, false,
                                         {0.95f, 0.82f, 0.6f, 0.5f}, 0)) {
            auto& drift = far->gameObject().AddComponent<ScrollUvs>();
            drift.materials = {far->sharedMaterial()};
            drift.directions = {{1.0f, 0.0f}};
            drift.speed = 0.1f;
        }
        // One sorting step above the far band, so the nearer dust is drawn over it.
        if (engine::SpriteSM* near = band("Blown Dust Near", "dust", -0.22f * height, 64.0f, false,
                                          {0.9f, 0.75f, 0.55f, 0.4f}, 1)) {
            auto& slide = near->gameObject().AddComponent<ScrollingSprite>();
            slide.sprite = near;
            slide.scrollXSpeed = 40.0f;
        }
    }
    if (theme == LevelTheme::Hell) {
        // This band is as tall as the view, since the embers rise through all of it.
        if (engine::SpriteSM* s =
                band("Rising Embers", "embers", 0.0f, height, true, {1.0f, 0.5f, 0.2f, 0.8f}, 0)) {
            auto& rise = s->gameObject().AddComponent<ScrollSprite>();
            rise.sprite = s;
            rise.direction = {0.3f, 2.0f};
        }
    }
}

}  // namespace backdrop_extras

KAVOX_REGISTER(FlickerForest) {}
KAVOX_REGISTER(SpawnFireFlies) {}
KAVOX_REGISTER(SpriteSpawner) {}
