/*
 * Animates star fields and night-sky stars. Starfield copies its four templates around itself, and
 * StarFieldCamera glides towards them while narrowing its view. Each star then runs on its own
 * counter, started or delayed so that the stars need not move together. RegisterStarTemplates
 * builds the field's star kinds, and Dress scatters twinkling stars under a sky object instead.
 * Most steps are capped per frame, so a long frame slows the motion rather than making it jump.
 */
#include "presentation/backdrop/starfield.hpp"

#include <algorithm>
#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/particles/particle_set.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/backdrop/backdrop_random.hpp"
#include "presentation/weather/weather_controller.hpp"

void Starfield::Start() {
    const engine::Ref<engine::GameObject>* templates[] = {&star1, &star2, &star3, &star4};
    for (int i = 0; i < kStars; ++i) {
        const int pick = backdrop_random::Range(0, 4);
        const int x = backdrop_random::Range(0, 400) - 200;
        const int y = backdrop_random::Range(0, 350) - 190;
        engine::GameObject* star = templates[pick]->get();
        // All three draws come before this check, so an empty template slot loses the star but
        // still uses its draws.
        if (!star) continue;
        gameObject().engine().Instantiate(*star,
                                          {static_cast<float>(x), static_cast<float>(y), 80.0f},
                                          engine::Quaternion::identity(), &transform());
    }
}

void StarFieldCamera::Restart() {
    transform().SetPosition(startPoint);
    Frame();
}

void StarFieldCamera::Start() {
    Restart();
}

void StarFieldCamera::Update() {
    // The share is of the distance left, so the glide slows as it nears the target. A frame of a
    // quarter second would give 0.1 and is cut to 0.033.
    const float share = std::clamp(0.4f * engine::Time::deltaTime(), 0.0f, 0.033f);
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), targetPoint, share));
    Frame();
}

// Sets half the view's height from the distance to the star plane: with the defaults 0.6 * 280 =
// 168 at the start and 0.6 * 150 = 90 at the target. The floor of 1 keeps the size positive at or
// beyond the plane.
void StarFieldCamera::Frame() {
    if (auto* cam = gameObject().GetComponent<engine::Camera>())
        cam->SetOrthographicSize(
            std::max(1.0f, viewPerDistance * (starPlaneZ - transform().position().z)));
}

void StarfieldStar::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    counter = 100.0f * backdrop_random::Value();
}

void StarFieldShow::Start() {
    // A particle set assigned beforehand is kept.
    if (!pR) pR = GetComponent<engine::ParticleSet>();
}

void StarFieldShow::Update() {
    // Rises by half a unit a second from -0.5, and the clamp below holds t at 0 until it passes
    // zero; that is the first second's wait.
    starFieldM += std::clamp(0.5f * engine::Time::deltaTime(), 0.0f, 0.033f);
    const float t = std::clamp(starFieldM, 0.0f, 1.0f);
    if (engine::ParticleSet* p = pR.get())
        p->velocityScale = -(t * minLength + (1.0f - t) * maxLength);
}

void StarfieldStar::Update() {
    counter += std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // The negative half of the sine is clamped to zero opacity, which is the star's dark spell.
    if (engine::SpriteSM* s = sprite.get())
        s->SetColor({0.4f, 0.6f, 0.88f, std::clamp(std::sin(counter), 0.0f, 1.0f)});
}

void StarGrow::Awake() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    counter = 0.2f;
    // The resting depth is kept because Update writes z afresh from it each frame; adding to the
    // current z would pile up.
    z = transform().localPosition().z;
    if (sprite) sprite->SetEnabled(false);
}

void StarGrow::Start() {
    if (sprite) sprite->SetColor({1, 1, 1, 0});
}

void StarGrow::Update() {
    const float t = std::clamp(0.5f * engine::Time::deltaTime(), 0.0f, 0.033f);
    if (delay > 0.0f) {
        // The delay runs down in t, half a unit a second, so a delay of 1 lasts about two seconds.
        delay -= t;
        return;
    }
    engine::SpriteSM* s = sprite.get();
    if (s) s->SetEnabled(true);
    counter += 2.0f * t;
    // Alpha falls 1.5 a second from 3, so a cycle takes about two seconds. Opacity is twice alpha,
    // clamped, so the star stays full until alpha drops below 0.5 and fades in the last third of a
    // second.
    alpha -= 3.0f * t;
    const float phase = 5.0f * counter - 3.0f * static_cast<float>(engine::Time::time());
    if (s)
        s->SetColor({0.8f * std::sin(phase) + 0.8f, 0.8f * std::sin(phase + 1.7f) + 0.8f,
                     0.8f * std::sin(phase + 4.23f) + 0.8f, std::clamp(2.0f * alpha, 0.0f, 1.0f)});
    // Starts near 1.34 at counter 0.2 and reaches the 2.5 limit at about 0.69, half a second in.
    const float scale = std::clamp(3.0f * std::sqrt(counter), 0.0f, 2.5f);
    transform().SetLocalScale({scale, scale, scale});
    transform().SetLocalPosition({0.0f, 36.0f, z + 0.1f * counter});
    // The delay is not set again, so later cycles follow without a wait.
    if (alpha < 0.0f) {
        counter = 0.2f;
        alpha = 3.0f;
    }
}

void StarTwinkle::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    // Starts between -5.1 and -0.1, so at 1.5 a second some stars appear almost at once and others
    // after more than three seconds.
    counter = 5.0f * backdrop_random::Value() - 5.1f;
    // Read once here, since Update overwrites the scale it is taken from.
    baseScale = transform().localScale().x;
}

void StarTwinkle::Update() {
    engine::SpriteSM* s = sprite.get();
    if (!s) return;
    const float dt = engine::Time::deltaTime();
    counter += 1.5f * dt;
    if (counter < 0.0f) {
        s->SetEnabled(false);
    } else if (counter < 1.0f) {
        const float scale = baseScale * std::pow(counter, 0.25f);
        transform().SetLocalScale({scale, scale, scale});
        // Full opacity is reached at counter 0.2 and held to 0.8; at 0.9 it is down to 0.5.
        const float alpha = counter < 0.5f ? std::clamp(5.0f * counter, 0.0f, 1.0f)
                                           : std::clamp(5.0f - 5.0f * counter, 0.0f, 1.0f);
        s->SetColor({1, 1, 1, alpha});
        s->SetEnabled(true);
        // The turn adds up frame by frame and quickens from 10 to 210 degrees a second over the
        // twinkle.
        transform().SetLocalRotation(
            transform().localRotation() *
            engine::Quaternion::Euler({0, 0, -(200.0f * counter + 10.0f) * dt}));
    } else {
        counter = 2.0f * backdrop_random::Value() - 5.0f;
        s->SetEnabled(false);
    }
}

namespace starfield {

void Dress(engine::GameObject& sky, float width, float height, int sortingOrder) {
    engine::GameObject& stars = sky.CreateChild("Stars");
    stars.AddComponent<SwitchOnAtNight>();
    constexpr int kStars = 40;
    for (int i = 0; i < kStars; ++i) {
        engine::GameObject& star = stars.CreateChild("Star");
        // Over the upper half of the sky, a little in front of it.
        const float x = (backdrop_random::Value() - 0.5f) * width;
        const float y = backdrop_random::Value() * 0.5f * height;
        star.transform().SetLocalPosition({x, y, -0.1f});
        const float size = 8.0f + 8.0f * backdrop_random::Value();
        if (engine::SpriteSM* s =
                EffectsArt::Get().AddSprite(star, "sky_bits", "star", size, true)) {
            s->SetSortingOrder(sortingOrder);
            // Hidden until StarTwinkle's counter passes zero and switches the sprite on.
            s->SetEnabled(false);
        }
        star.AddComponent<StarTwinkle>();
    }
}

namespace {
engine::SpriteSM* StarSprite(engine::GameObject& go, float size, int layer) {
    go.SetLayer(layer);
    return EffectsArt::Get().AddSprite(go, "sky_bits", "star", size, true);
}
}  // namespace

void RegisterStarTemplates(engine::Engine& e, int layer) {
    // The first name stands for all four, so a later call with another layer changes nothing.
    if (e.HasTemplate("Star Field Star 1")) return;
    e.RegisterTemplate("Star Field Star 1", [layer](engine::GameObject& go) {
        StarSprite(go, 7.0f, layer);
        go.AddComponent<StarfieldStar>();
    });
    e.RegisterTemplate("Star Field Star 2", [layer](engine::GameObject& go) {
        if (engine::SpriteSM* s = StarSprite(go, 10.0f, layer)) s->SetEnabled(false);
        go.AddComponent<StarTwinkle>();
    });
    e.RegisterTemplate("Star Field Star 3", [layer](engine::GameObject& go) {
        if (engine::SpriteSM* s = StarSprite(go, 4.0f, layer)) s->SetColor({0.8f, 0.85f, 1, 0.7f});
    });
    // The growing star swells from a point 36 units above its place.
    e.RegisterTemplate("Star Field Star 4", [layer](engine::GameObject& go) {
        go.SetLayer(layer);
        // The glow is a child because StarGrow rewrites its own local position every frame; the
        // parent keeps the star's place in the field.
        engine::GameObject& glow = go.CreateChild("Growing Star");
        StarSprite(glow, 6.0f, layer);
        glow.AddComponent<StarGrow>().delay = 1.0f;
    });
}

}  // namespace starfield

KAVOX_REGISTER(Starfield) {}
KAVOX_REGISTER(StarFieldCamera) {}
KAVOX_REGISTER(StarfieldStar) {}
KAVOX_REGISTER(StarGrow) {}
KAVOX_REGISTER(StarTwinkle) {}
KAVOX_REGISTER(StarFieldShow) {}
