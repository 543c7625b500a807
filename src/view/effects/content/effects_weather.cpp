#include "effects/content/effects_weather.hpp"

#include "core/random/effects_random.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/effects_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"

namespace effects_content {

// Lets its particle system fall along a strip as wide as `width`, centred on the
// holder, at `rate` particles a second.
class WeatherFall : public engine::Behaviour {
    KAVOX_COMPONENT(WeatherFall, engine::Behaviour)

  public:
    WeatherFall() = default;
    float rate = 0.0f;
    float width = 0.0f;
    void Update() override {
        auto* system = GetComponent<engine::ParticleSystem>();
        if (!system) return;
        due_ += rate * engine::Time::deltaTime();
        const engine::Vector3 at = transform().position();
        for (; due_ >= 1.0f; due_ -= 1.0f) {
            engine::ParticleEmitParams p;
            p.position = engine::Vector3{at.x + (EffectsRandom::value() - 0.5f) * width, at.y, 0};
            system->Emit(p);
        }
    }

  private:
    float due_ = 0.0f;
};

}  // namespace effects_content

KAVOX_REGISTER(effects_content::WeatherFall) {}

namespace effects_content {

namespace {

using engine::Color;
using engine::GameObject;

// Drawn behind the terrain and everything on it.
constexpr int kBehindTerrain = -100;

// A soft band or glow that keeps its place in the view.
GameObject& ViewSprite(GameObject& parent, const char* name, const char* sheet, const char* cell,
                       engine::Vector2 size, engine::Vector3 at, Color tint, bool additive) {
    GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(at);
    if (engine::SpriteSM* s =
            EffectsArt::Get().AddSprite(go, sheet, cell, size.x, additive, tint)) {
        s->SetSize(size.x, size.y);
        s->SetSortingOrder(kBehindTerrain);
    }
    go.SetActive(false);
    return go;
}

// Particles falling from a wide strip above the view (the controller keeps the
// holder there).
GameObject& Fall(GameObject& root, const char* name, const char* sheet, const char* cell,
                 float rate, float speed, float life, float size, Color c, float gravity) {
    GameObject& go = root.CreateChild(name);
    auto& s = go.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(s, sheet, cell, false);
    s.looping = true;
    s.duration = 1.0f;
    s.shapeAngle = 260.0f;  // downwards, leaning a little with the wind
    s.shapeArc = 12.0f;
    auto& fall = go.AddComponent<WeatherFall>();
    fall.rate = rate;
    fall.width = 700.0f;
    s.minStartSpeed = speed * 0.85f;
    s.maxStartSpeed = speed * 1.15f;
    s.minStartLifetime = life * 0.9f;
    s.maxStartLifetime = life * 1.1f;
    s.minStartSize = size * 0.75f;
    s.maxStartSize = size * 1.25f;
    s.startColorA = c;
    s.startColorB = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
    s.gravity = {0, -gravity, 0};
    go.SetActive(false);
    return go;
}

}  // namespace

void AddWeather(GameObject& root, EffectsController& c, GameObject* camera) {
    GameObject& view = camera ? *camera : root;
    // The camera sits 10 in front of the level; the bands stand in the level's plane.
    const float z = camera ? 10.0f : 0.0f;
    c.fogObject = &ViewSprite(view, "Fog", "fx64", "glow", {560, 130}, {0, -35, z},
                              {0.86f, 0.88f, 0.9f, 0.5f}, false)
                       .transform();
    c.thickFogObject = &ViewSprite(view, "Thick fog", "fx64", "glow", {640, 80}, {0, -80, z},
                                   {0.8f, 0.82f, 0.85f, 0.7f}, false)
                            .transform();
    c.hellFogObject = &ViewSprite(view, "Hell fog", "fx64", "glow", {640, 170}, {0, -15, z},
                                  {0.85f, 0.3f, 0.12f, 0.5f}, false)
                           .transform();
    GameObject& sun = ViewSprite(view, "Sun", "fx64", "glow", {44, 44}, {120, 60, z},
                                 {1.0f, 0.9f, 0.55f, 1.0f}, false);
    // Its bright core, in front of the glow.
    ViewSprite(sun, "Sun core", "particles8", "dot", {16, 16}, {0, 0, -0.1f},
               {1.0f, 0.95f, 0.75f, 0.95f}, false)
        .SetActive(true);
    c.sunObject = &sun.transform();
    c.rainHolder = &Fall(root, "Rain", "particles16", "streak", 160, 420, 2.0f, 7,
                         {0.75f, 0.82f, 0.95f, 0.55f}, 0)
                        .transform();
    c.ashHolder =
        &Fall(root, "Ash", "particles8", "dot", 70, 30, 12.0f, 2.5f, {0.55f, 0.52f, 0.5f, 0.8f}, 4)
             .transform();
}

}  // namespace effects_content
