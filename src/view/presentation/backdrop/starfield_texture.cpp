/*
 * Draws a field of stars through a camera of its own into a picture at most 720 pixels high and
 * shows that picture on a screen image. The builder assembles sky, stars, streaks, camera and the
 * two controlling components under one root, which stays switched off until their references are
 * filled. Switching the root on makes the picture and hands it to camera and image; switching it
 * off takes it back from both before releasing it. In between, the animator writes its values to
 * the sky's material each frame, and the clips steer the camera by changing the point it heads
 * for.
 */
#include "presentation/backdrop/starfield_texture.hpp"

#include <cmath>

#include "effects/content/effects_art.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "presentation/backdrop/starfield.hpp"

// The early return also keeps a screen height of zero away from the division. Above 720 the width
// is rounded down: 1366 x 768 has an aspect of about 1.7786, which gives 1280.6 and so a picture
// of 1280 x 720.
StarfieldTextureSize StarfieldTextureSizeFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 720) return {screenWidth, screenHeight};
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return {static_cast<int>(std::floor(aspect * 720.0f)), 720};
}

// Notes the values as they stand before the first write to the material, so that OnDestroy can put
// them back. Without a star field the material stays null, which turns Apply and OnDestroy into
// no-ops.
void StarfieldMaterialAnimator::Start() {
    initCol = col;
    initParams = parameters;
    initDensity = density;
    initDistance = distance;
    initWidth = width;
    if (starfield) starfieldMat = &starfield->material();
}

void StarfieldMaterialAnimator::OnEnable() {
    engine::Camera* cam = starfieldCam.get();
    if (!cam) return;
    cam->gameObject().SetActive(true);
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    // A picture still held from an earlier enable is kept, so enabling twice does not make a
    // second one.
    if (!renderer || texture_) return;
    const StarfieldTextureSize size =
        StarfieldTextureSizeFor(renderer->screenWidth(), renderer->screenHeight());
    // A screen without area, or one so narrow that rounding down leaves no width, gets no picture.
    // `texture_` stays null, so the next enable tries again.
    if (size.width < 1 || size.height < 1) return;
    // The renderer has one colour format for its pictures, so the star field's
    // is the default one.
    texture_ = &renderer->CreateRenderTarget(size.width, size.height, "Starfield");
    if (texture_->texture) texture_->texture->filterMode = engine::FilterMode::Bilinear;
    cam->SetTargetTexture(texture_);
    // A drawn picture's first row is its bottom one: the cell is taken upside
    // down so that what the camera sees above shows above.
    if (engine::ui::Image* target = starfieldTarget.get())
        target->SetSprite(texture_->texture, {0.0f, 0.0f},
                          {static_cast<float>(size.width), -static_cast<float>(size.height)});
}

// Undoes OnEnable in an order that matters: image and camera let go of the picture first, so
// neither still points at it when the renderer releases it.
void StarfieldMaterialAnimator::OnDisable() {
    engine::Camera* cam = starfieldCam.get();
    if (texture_) {
        // The image is cleared only while it still shows this picture; a sprite that something
        // else has put there since is left alone.
        if (engine::ui::Image* target = starfieldTarget.get())
            if (target->sheet() == texture_->texture) target->ClearSprite();
        if (cam) cam->SetTargetTexture(nullptr);
        if (auto* renderer = gameObject().engine().FindService<engine::Renderer>())
            renderer->ReleaseRenderTarget(*texture_);
        // Null again, so that the next OnEnable makes a fresh picture at the screen size of that
        // moment.
        texture_ = nullptr;
    }
    if (cam) cam->gameObject().SetActive(false);
}

void StarfieldMaterialAnimator::Apply() {
    engine::Material* m = starfieldMat;
    if (!m) return;
    // The engine's materials take any named value, so all five are set.
    m->SetColor("_Color", col);
    m->SetColor("_Params", parameters);
    // The shader gets a whole number while the field keeps its fraction, so a density changing
    // gradually reaches the material in steps: 3.4 is sent as 3, 3.6 as 4.
    m->SetFloat("_Density", std::nearbyint(density));
    m->SetFloat("_Distance", distance);
    m->SetFloat("_Width", width);
}

void StarfieldMaterialAnimator::Update() {
    Apply();
}

// Puts the noted values back into the fields and writes them out once more. With a null material
// nothing was noted or written, so there is nothing to restore.
void StarfieldMaterialAnimator::OnDestroy() {
    if (!starfieldMat) return;
    col = initCol;
    parameters = initParams;
    density = initDensity;
    distance = initDistance;
    width = initWidth;
    Apply();
}

// The target is set before the restart, so the glide begins with the right end point. Without a
// camera just the clip's name is recorded.
void StarFieldAnimation::Play() {
    clip = kDefaultClip;
    if (StarFieldCamera* cam = glide.get()) {
        cam->targetPoint = showTarget;
        cam->Restart();
    }
}

bool StarFieldAnimation::Play(std::string_view name) {
    if (name == kDefaultClip) {
        Play();
        return true;
    }
    if (name != kLobbyTransition) return false;
    clip = kLobbyTransition;
    // Only the target moves, by default from z -70 to z 40. There is no Restart as in the default
    // clip, because this one carries on from the glide instead of beginning it again.
    if (StarFieldCamera* cam = glide.get()) cam->targetPoint = lobbyTarget;
    return true;
}

namespace starfield {

// `backdrop` may be null, in which case the picture is drawn but not put on an image. No clip is
// played here; that is left to whoever takes the returned component.
StarFieldAnimation& BuildMenuStarField(engine::Engine& e, engine::ui::Image* backdrop) {
    // Comes first because the four star templates are fetched by name further down.
    RegisterStarTemplates(e, kMenuStarLayer);
    engine::GameObject& root = e.CreateObject("Star Field");

    // The sky behind the stars: a deep violet the animator keeps on it.
    engine::GameObject& sky = root.CreateChild("Star Field Sky");
    sky.SetLayer(kMenuStarLayer);
    sky.transform().SetPosition({0, 0, 120});
    engine::SpriteSM* skySprite = EffectsArt::Get().AddSprite(sky, "backdrop", "sky", 1200);
    if (skySprite) {
        skySprite->SetSize(1200, 900);
        // Lower than the streaks' -5, so the streaks are drawn over the sky.
        skySprite->SetSortingOrder(-10);
        // A flat colour: "_Color" alone, which the animator keeps.
        skySprite->material().SetShader(engine::ShaderKind::FlatColor);
    }

    engine::GameObject& stars = root.CreateChild("Stars");
    auto& field = stars.AddComponent<Starfield>();
    field.star1 = &e.Template("Star Field Star 1");
    field.star2 = &e.Template("Star Field Star 2");
    field.star3 = &e.Template("Star Field Star 3");
    field.star4 = &e.Template("Star Field Star 4");

    // Stars streaming out from the middle, their streaks settling from long to
    // short as the field comes in.
    engine::GameObject& streaks = root.CreateChild("Star Streaks");
    streaks.SetLayer(kMenuStarLayer);
    streaks.transform().SetPosition({0, 0, 80});
    auto& flow = streaks.AddComponent<engine::ParticleSystem>();
    EffectsArt::Get().Dress(flow, "particles16", "flash_soft", true);
    flow.looping = true;
    // With 24 a second living 2 to 3 seconds, these settings keep about 48 to 72 streaks alive,
    // and at 60 to 160 units a second each travels between 120 and 480 units.
    flow.rateOverTime = 24.0f;
    flow.minStartLifetime = 2.0f;
    flow.maxStartLifetime = 3.0f;
    flow.minStartSpeed = 60.0f;
    flow.maxStartSpeed = 160.0f;
    flow.minStartSize = 1.5f;
    flow.maxStartSize = 3.0f;
    flow.shapeRadius = 12.0f;
    flow.startColorA = {0.75f, 0.85f, 1.0f, 0.9f};
    flow.startColorB = {1.0f, 1.0f, 1.0f, 0.7f};
    // White leaves the start colours as they are; the alpha alone changes, so a streak fades in
    // and out instead of popping.
    flow.colorOverLife = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}};
    flow.SetSortingOrder(-5);
    streaks.AddComponent<StarFieldShow>().pR = &flow;

    engine::GameObject& camObject = root.CreateChild("Star Field Camera");
    auto& cam = camObject.AddComponent<engine::Camera>();
    // The mask has just the star layer's bit, so whatever this camera should see must be put on
    // that layer, as the sky and the streaks are above.
    cam.SetCullingMask(1 << kMenuStarLayer);
    cam.SetBackgroundColor({0.02f, 0.015f, 0.06f, 1});
    cam.SetDepth(-5.0f);
    auto& glide = camObject.AddComponent<StarFieldCamera>();

    // Off while the components are added and wired: OnEnable reads the camera and the image, and
    // would return early if it ran before they were set.
    root.SetActive(false);
    auto& animator = root.AddComponent<StarfieldMaterialAnimator>();
    animator.starfieldCam = &cam;
    animator.starfield = skySprite;
    animator.starfieldTarget = backdrop;
    // Set before the root goes live, so Start notes this violet as the colour to return to.
    animator.col = {0.16f, 0.1f, 0.3f, 1};
    auto& clips = root.AddComponent<StarFieldAnimation>();
    clips.glide = &glide;
    root.SetActive(true);
    return clips;
}

}  // namespace starfield

KAVOX_REGISTER(StarfieldMaterialAnimator) {}
KAVOX_REGISTER(StarFieldAnimation) {}
