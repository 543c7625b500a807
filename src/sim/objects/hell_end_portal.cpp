/*
 * Drives two looks, a growing rift and a full portal, through a clip name, a clip clock and a few
 * timers. The Spawn calls show one look and hide the other, SetPortalAmount sets the size the rift
 * grows toward, and HidePortal starts the full portal's fade. Update does the movement: it runs
 * the flash, lightning, scaling and the change to the ambient clip. AddHellPortalLooks builds the
 * parts and fills the references that these methods check before use.
 */
#include "objects/hell_end_portal.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/math/mathf.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(HellEndPortal) {}

namespace {
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go.get() != nullptr && go->activeSelf();
}
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
constexpr float kAppearSeconds = 0.5f, kDisappearSeconds = 0.6f;
}  // namespace

// Restarts the clock even if the same clip is already playing.
void HellEndPortal::Play(const char* clip) {
    clip_ = clip;
    clipTime_ = 0.0f;
}

void HellEndPortal::SpawnPortal() {
    Show(BigPortal, true);
    Show(GrowingPortal, false);
    Play("portalAppear");
    // The portal reaches full size in 0.5 s and holds it; after 2 s Update moves on to the ambient
    // clip.
    ticker = 2.0f;
    if (engine::SpriteSM* core = smallCore.get()) core->SetColor(smallCoreColor);
}

void HellEndPortal::SpawnGrowingPortal() {
    Show(BigPortal, false);
    Show(GrowingPortal, true);
    Play("portalGrowingAppear");
    growingProgress = 0.0f;
    // Both the target and the dot's present scale go to zero, so a rift shown again grows from
    // nothing rather than from its last size.
    growingTargetScale = {};
    if (engine::GameObject* dot = growingDot.get()) dot->transform().SetLocalScale({});
    ticker = -1.0f;
    if (engine::SpriteSM* core = smallCore.get()) core->SetColor(smallCoreColor);
}

void HellEndPortal::SetPortalAmount(float amount) {
    // Each call with 1 or more restarts the appearing clip.
    if (amount >= 1.0f) {
        SpawnPortal();
        return;
    }
    growingProgress = amount;
    redFlashTimer = 0.2f;
    // Sets only the target, which Update eases toward. It doesn't show the rift, so
    // SpawnGrowingPortal has to come first.
    growingTargetScale = {amount, amount, amount};
    if (engine::ParticleSystem* zap = growingZap.get()) zap->Emit(1);
}

void HellEndPortal::HidePortal() {
    Show(GrowingPortal, false);
    Play("portalDisappear");
    // Cancels a pending change to the ambient clip. If the portal were hidden 1 s after appearing,
    // that change would otherwise cut the fade short and bring it back to full size.
    ticker = -1.0f;
}

void HellEndPortal::AnimateBig(float dt) {
    engine::GameObject* big = BigPortal.get();
    if (big == nullptr) return;
    clipTime_ += dt;
    // Clips other than the two below keep full size. Appearing is at half size after 0.25 s, and
    // disappearing after 0.3 s.
    float scale = 1.0f;
    if (clip_ == "portalAppear") scale = std::min(1.0f, clipTime_ / kAppearSeconds);
    if (clip_ == "portalDisappear") scale = std::max(0.0f, 1.0f - clipTime_ / kDisappearSeconds);
    big->transform().SetLocalScale({scale, scale, 1.0f});
    // The swirl turns slowly while it stands.
    big->transform().SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, -40.0f * static_cast<float>(engine::Time::time())));
    // HidePortal leaves the full portal active so that this fade can be seen; it is switched off
    // here once it has shrunk to nothing.
    if (clip_ == "portalDisappear" && scale <= 0.0f) big->SetActive(false);
}

void HellEndPortal::Update() {
    const float dt = engine::Time::deltaTime();
    // Only an exit portal's core flashes. Its colour is written every frame, so a colour set
    // elsewhere lasts only until the next Update.
    if (engine::SpriteSM* core = smallCore.get(); core && isExitPortal) {
        if (redFlashTimer > 0.0f) {
            redFlashTimer -= dt;
            core->SetColor({1.0f, 0.1f, 0.1f, 1.0f});
        } else {
            core->SetColor(smallCoreColor);
        }
    }
    if (Shown(BigPortal)) {
        zapTicker -= dt;
        // Closes a share of the gap to 1 that depends on the frame time: at 60 frames a second, a
        // fifth of it each frame.
        whiteLevel = engine::Mathf::Lerp(whiteLevel, 1.0f, 12.0f * dt);
        // zapTicker starts at zero and counts down only while the full portal is shown, so the
        // first bolt comes on the first such frame if the lightning is active.
        if (zapTicker <= 0.0f && lightning && lightning->gameObject().activeInHierarchy()) {
            lightning->Emit(1);
            zapTicker = EffectsRandom::Range(MinLightningInterval, MaxLightningInterval);
            whiteLevel = 0.05f;
            EffectFeedback::Get().PlaySoundSpread(lightningClip, 0.13f, transform().position(),
                                                  0.95f, 0.1f);
        }
        // A strike flashes the portal white, then it glows back to its colour.
        if (auto* sprite = BigPortal->GetComponent<engine::SpriteSM>()) {
            // Green and blue come to 1 - 0.2 * whiteLevel: 0.99 right after a strike, when
            // whiteLevel is 0.05, and 0.8 once it is back at 1.
            const float w = 1.0f - whiteLevel;
            sprite->SetColor({1.0f, 1.0f - 0.2f * (1.0f - w), 1.0f - 0.2f * (1.0f - w), 1.0f});
        }
        AnimateBig(dt);
    }
    if (Shown(GrowingPortal))
        if (engine::GameObject* dot = growingDot.get()) {
            const engine::Vector3 s =
                engine::Vector3::Lerp(dot->transform().localScale(), growingTargetScale, 4.0f * dt);
            dot->transform().SetLocalScale(s);
        }
    if (ticker > 0.0f) {
        ticker -= dt;
        // Runs once per appearance, since a ticker below zero fails the outer check from then on.
        if (Shown(BigPortal) && ticker < 0.0f) Play("portalAmbient");
    }
}

void AddHellPortalLooks(engine::GameObject& go, bool isExitPortal) {
    auto& visual = go.AddComponent<HellEndPortal>();
    visual.isExitPortal = isExitPortal;
    auto& growing = go.CreateChild("Growing Portal");
    auto& dot = growing.CreateChild("Growing Dot");
    theme_templates::AddSprite(dot, {"portals", "portal_growing"});
    auto& core = growing.CreateChild("Small Core");
    theme_templates::AddSprite(core, {"portals", "portal_core"});
    core.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto& big = go.CreateChild("Big Portal");
    theme_templates::AddSprite(big, {"portals", "portal_open"});
    // Both looks start hidden, so nothing is drawn until one of the Spawn calls.
    growing.SetActive(false);
    big.SetActive(false);
    visual.GrowingPortal = &growing;
    visual.BigPortal = &big;
    visual.growingDot = &dot;
    visual.smallCore = core.GetComponent<engine::SpriteSM>();
    // Bolts out of the rift and the portal: bright, short-lived, thrown out
    // in any direction (looks only: their draws are the particles' own).
    auto bolts = [](engine::GameObject& on, const char* look, float size, float speed) {
        auto& system = on.AddComponent<engine::ParticleSystem>();
        template_dressing::Dress(look, on, &system);
        // Bolts come only from the Emit calls. A size of 14 and a speed of 30 give bolts of 9.8 to
        // 14 in size at speeds of 15 to 30.
        system.playOnAwake = false;
        system.minStartSize = size * 0.7f;
        system.maxStartSize = size;
        system.minStartSpeed = speed * 0.5f;
        system.maxStartSpeed = speed;
        system.minStartLifetime = 0.12f;
        system.maxStartLifetime = 0.25f;
        system.minStartRotation = -180.0f;
        system.maxStartRotation = 180.0f;
        system.shapeRadius = size * 0.5f;
        return &system;
    };
    visual.growingZap =
        bolts(growing.CreateChild("Growing Zap"), kHellPortalGrowingZap, 14.0f, 30.0f);
    visual.lightning = bolts(big.CreateChild("Lightning"), kHellPortalLightning, 28.0f, 10.0f);
}
