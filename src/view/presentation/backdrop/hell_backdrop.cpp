/*
 * Moves ruins and falling figures through hell's backdrop and builds the objects that do so. Dress
 * creates both groups and fills in their fields; the components then run by themselves. The ruins
 * hang under the sky, so their bounds are local to it, while the figures hang under a separate
 * object that follows the camera through ParallaxFollow. RainingDenizen needs that follower on its
 * own object, as it scales the falling speed by its factor, and AnimateDenizen needs a sprite on
 * its own.
 */
#include "presentation/backdrop/hell_backdrop.hpp"

#include <algorithm>

#include "core/extensions/extensions.hpp"
#include "effects/content/effects_art.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "presentation/backdrop/backdrop_random.hpp"
#include "presentation/backdrop/parallax_follow.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/sprite_image_player.hpp"

// Spreads the buildings over the whole range, so that the sky is already filled at the start
// rather than slowly from below.
void HellBuildingAnimation::Start() {
    for (auto& b : buildingsObjects)
        if (b)
            b->SetLocalPosition(
                {backdrop_random::Range(minX, maxX), backdrop_random::Range(minY, maxY), zOffset});
}

void HellBuildingAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    // A building without a speed of its own stays where it is.
    const std::size_t n = std::min(buildingsObjects.size(), moveSpeeds.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* b = buildingsObjects[i].get();
        if (!b) continue;
        engine::Vector3 p = b->localPosition();
        p.y += moveSpeeds[i] * dt;
        // A building past the top gets a new column and starts up to 30 units below minY, so that
        // its return varies in both place and time.
        if (p.y > maxY)
            p = {backdrop_random::Range(minX, maxX), minY - backdrop_random::Range(0.0f, 30.0f),
                 zOffset};
        b->SetLocalPosition(p);
    }
}

void RainingDenizen::Start() {
    parallax = gameObject().GetComponent<ParallaxFollow>();
    cooldown = 0.0f;
    ChooseDenizen();
    // ChooseDenizen has just put the figure above the view. The first fall starts at this object's
    // own height instead, keeping the figure's x.
    if (engine::Transform* f = currentlyFalling.get()) {
        engine::Vector3 p = f->position();
        p.y = transform().position().y;
        f->SetPosition(p);
    }
}

void RainingDenizen::ChooseDenizen() {
    // Both are switched off first, so at most one figure shows, even when the same one is drawn
    // twice running.
    for (auto* d : {denizen1.get(), denizen2.get()})
        if (d) d->gameObject().SetActive(false);
    currentlyFalling = backdrop_random::Value() > 0.5f ? denizen1 : denizen2;
    // With the default of 400 this gives about 320 to 440.
    fallspeed = fallspeedDefault * backdrop_random::Range(0.8f, 1.1f);
    engine::Transform* f = currentlyFalling.get();
    if (!f) return;
    f->gameObject().SetActive(true);
    engine::Vector3 scale = f->localScale();
    // The flip is kept in the figure's own scale, so it faces the other way from the last time it
    // was chosen itself.
    scale.x = -scale.x;
    f->SetLocalScale(scale);
    if (engine::Camera* cam = CameraController::MainCam()) {
        engine::Vector3 p = f->position();
        // The 200 units above the view match the 200 below it that Update waits for, which keeps
        // the jump out of sight. Without a camera the figure stays where it was.
        p.y = Extensions::TopLeftWorldPos(*cam).y + 200.0f;
        f->SetPosition(p);
    }
}

void RainingDenizen::Update() {
    engine::Transform* f = currentlyFalling.get();
    engine::Camera* cam = CameraController::MainCam();
    if (!f || !parallax || !cam) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = f->position();
    // At a fallspeed of 400 and a factor of 0.9 the figure drops 400 × 0.9 × 2 = 720 units a
    // second.
    p.y -= fallspeed * dt * parallax->parallaxYM * 2.0f;
    f->SetPosition(p);
    // The countdown is set as the new fall begins and runs during it, so it is the least time
    // between two starts. A figure that leaves the view earlier keeps falling until the countdown
    // is below 0.
    if (cooldown < 0.0f && p.y < Extensions::BottomLeftWorldPos(*cam).y - 200.0f) {
        cooldown = static_cast<float>(backdrop_random::Range(2, 6));
        ChooseDenizen();
    } else if (cooldown >= 0.0f) {
        cooldown -= dt;
    }
}

void AnimateDenizen::Start() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    // The first frame's corner is kept, and each frame is set as an offset from it, so the offsets
    // do not add up.
    if (sprite) xy = sprite->lowerLeftPixel();
}

void AnimateDenizen::Update() {
    timer += engine::Time::deltaTime();
    // A long frame may skip pictures: from 0, a step of 0.25 s advances two and leaves 0.05 s on
    // the timer.
    while (timer > 0.1f) {
        timer -= 0.1f;
        ++frame;
    }
    frame %= 3;
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(xy + engine::Vector2{0.0f, -16.0f * static_cast<float>(frame)});
}

namespace hell_backdrop {

void Dress(engine::GameObject& camera, engine::GameObject& sky, float width, float height,
           int sortingOrder) {
    // Six ruins, slow and far: the view's height in 30 to 60 s.
    engine::GameObject& ruins = sky.CreateChild("Rising Ruins");
    ruins.transform().SetLocalPosition({0, 0, -0.05f});
    auto& rise = ruins.AddComponent<HellBuildingAnimation>();
    rise.minX = -0.5f * width;
    rise.maxX = 0.5f * width;
    // The bounds lie 80 units past the view's height on either side, so that a ruin wraps round
    // beyond the edge.
    rise.minY = -0.5f * height - 80.0f;
    rise.maxY = 0.5f * height + 80.0f;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& ruin = ruins.CreateChild("Ruin");
        if (engine::SpriteSM* s = EffectsArt::Get().AddSprite(
                ruin, "hell_ruins", "ruin", 48.0f + 8.0f * static_cast<float>(i % 3))) {
            // Four pictures and three sizes are shared among six ruins: ruins 0 and 4 use the same
            // picture, but with sizes of 48 and 56.
            s->SetLowerLeftPixel(s->lowerLeftPixel() +
                                 engine::Vector2{32.0f * static_cast<float>(i % 4), 0.0f});
            s->SetSortingOrder(sortingOrder);
            s->SetColor({0.8f, 0.55f, 0.5f, 0.75f});
        }
        // The fires in its windows flicker from one pattern to another.
        engine::GameObject& windows = ruin.CreateChild("Ruin Windows");
        windows.transform().SetLocalPosition({0, 0, -0.01f});
        // The size must match the ruin's, or the fires would not fit its front. Both have the same
        // sorting order, and only the small z step sets them apart.
        if (engine::SpriteSM* w = EffectsArt::Get().AddSprite(
                windows, "hell_ruins", "ruin_windows", 48.0f + 8.0f * static_cast<float>(i % 3))) {
            w->SetSortingOrder(sortingOrder);
            w->SetColor({1, 0.8f, 0.7f, 0.9f});
            auto& fires = windows.AddComponent<AnimatedSpriteVantor>();
            fires.AnimationType = AnimatedSpriteVantor::AnimTypeEnum::Random;
            fires.FrameDuration = 0.35f + 0.1f * static_cast<float>(i % 3);
            fires.AnimationDuration = 1.0e9f;  // as long as the level lasts
            for (int k = 0; k < 3; ++k)
                fires.SpriteFrames.push_back(
                    {w->lowerLeftPixel() + engine::Vector2{32.0f * static_cast<float>(k), 0.0f},
                     w->pixelDimensions()});
        }
        // Both lists grow together, since the animation pairs them by index. At a height of 600
        // the first ruin rises 20 units a second and the last 10.
        rise.buildingsObjects.emplace_back(&ruin.transform());
        rise.moveSpeeds.push_back(height / (30.0f + 6.0f * static_cast<float>(i)));
    }

    // The damned fall far behind the fight: a backdrop layer that follows the
    // camera nine tenths of the way, so they fall at 0.9 × 2 × their speed.
    engine::GameObject& rain = sky.engine().CreateObject("Raining Denizens");
    const engine::Vector3 view = camera.transform().position();
    rain.transform().SetPosition({view.x + 0.18f * width, view.y + 0.3f * height, 0});
    // Switched off while it is put together, so that its components start with their fields and
    // figures in place.
    rain.SetActive(false);
    auto& follow = rain.AddComponent<ParallaxFollow>();
    follow.parallaxXM = 0.9f;
    follow.parallaxYM = 0.9f;
    follow.followTransform = &camera.transform();
    auto& falling = rain.AddComponent<RainingDenizen>();
    const char* cells[] = {"denizen_a", "denizen_b"};
    engine::Ref<engine::Transform>* slots[] = {&falling.denizen1, &falling.denizen2};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& figure = rain.CreateChild("Denizen");
        // The first figure stands 0.18 of the width right of the camera, the second 0.35 further
        // left, at -0.17.
        figure.transform().SetLocalPosition({-0.35f * width * static_cast<float>(i), 0, 0});
        if (engine::SpriteSM* s =
                EffectsArt::Get().AddSprite(figure, "backdrop_decor", cells[i], 40))
            s->SetSortingOrder(sortingOrder + 1);
        figure.AddComponent<AnimateDenizen>();
        *slots[i] = &figure.transform();
    }
    rain.SetActive(true);
}

}  // namespace hell_backdrop

KAVOX_REGISTER(HellBuildingAnimation) {}
KAVOX_REGISTER(RainingDenizen) {}
KAVOX_REGISTER(AnimateDenizen) {}
