/*
 * Turns a landed grenade into a standing projection and takes it away in two stages. A downward
 * bounce hides the grenade's own sprites, switches on the decoy child and puts the grenade in a
 * per-engine list, which ActiveDecoyOf searches for a player's decoy. The first Death only starts
 * the decoy's fade; Step waits for the decoy to report that it has finished, then calls Death
 * again, and that call removes the grenade.
 */
#include "projectiles/grenades/hologram_grenade.hpp"

#include <algorithm>
#include <vector>

#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

namespace {
// The standing holograms of this engine, in the order they were switched on.
engine::EngineLocal<std::vector<engine::Ref<GrenadeHologram>>>& Standing() {
    static engine::EngineLocal<std::vector<engine::Ref<GrenadeHologram>>> standing;
    return standing;
}
// Sweeps out empty refs along with `g`; a grenade that was never listed may be passed too, as when
// one is removed before it lands.
void Forget(GrenadeHologram* g) {
    std::erase_if(*Standing(), [g](const auto& ref) { return !ref || ref.get() == g; });
}
}  // namespace

// ---- the decoy ----

void DecoyHologram::Awake() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
}

void DecoyHologram::Update() {
    // The clamp keeps a long frame from skipping pictures: at most 0.0333 s is added against a
    // picture time of 0.1 s, so one update moves at most one picture and the remainder stays in
    // `counter`.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.033334f);
    counter += t;
    if (counter <= frameRate) return;
    counter -= frameRate;
    spriteFrame += animatingFade ? -1 : 1;
    SetFrame();
}

void DecoyHologram::SetFrame() {
    const auto light = [this](int frame) {
        if (backgroundSprite) backgroundSprite->SetLowerLeftPixel(48.0f * frame, 48.0f);
    };
    // The fade is tested first, so it also cuts short an intro still running. It counts down from
    // 5, and at -1 the whole decoy goes inactive and the grenade learns of it through
    // `finishedFading`.
    if (animatingFade) {
        if (spriteFrame >= 0) {
            light(spriteFrame);
            return;
        }
        gameObject().SetActive(false);
        finishedFading = true;
        return;
    }
    if (animatingIntro) {
        if (spriteFrame <= 5) {
            light(spriteFrame);
            if (spriteFrame == 3)
                EffectFeedback::Get().PlaySound(humSound, 0.4f, transform().position(), 1.0f);
            return;
        }
        // Pictures 1 to 5 belong to the light alone; the sixth advance ends the intro, shows the
        // figure and restarts the count at 0 for its loop.
        animatingIntro = false;
        if (sprite) sprite->SetEnabled(true);
        spriteFrame = 0;
    }
    if (spriteFrame > 27) spriteFrame = 0;
    if (sprite) sprite->SetLowerLeftPixel(32.0f * spriteFrame, 32.0f);
    light(6 + spriteFrame % 2);
}

void DecoyHologram::Fade() {
    if (animatingFade) return;
    animatingFade = true;
    spriteFrame = 5;
    SetFrame();
    if (sprite) sprite->SetEnabled(false);
}

// ---- the grenade ----

void GrenadeHologram::Start() {
    Grenade::Start();
    // It does not spin.
    rI = 0.0f;
}

void GrenadeHologram::OnDestroy() {
    Forget(this);
    Grenade::OnDestroy();
}

bool GrenadeHologram::Step() {
    if (!Grenade::Step()) return false;
    // The units near the hologram stay awake, as they would near a hero.
    Map::ExtendDisableToUnitPosition(x, y, 48.0f);
    // Death does nothing while `fading` is set, so both flags are cleared first to let this call
    // reach its removing branch.
    if (fading && decoy && decoy->finishedFading) {
        hologramActive = false;
        fading = false;
        Death();
        return true;
    }
    if (y < -10.0f) DestroyGrenade();
    return true;
}

void GrenadeHologram::Bounce(bool bounceX, bool bounceY) {
    // Only a vertical touch while not rising counts as landing; a ceiling hit on the way up, or a
    // wall alone, bounces as usual.
    if (bounceY && yI <= 0.0f) {
        ActivateHologram();
        xI = yI = 0.0f;
        return;
    }
    Grenade::Bounce(bounceX, bounceY);
}

void GrenadeHologram::ActivateHologram() {
    if (hologramActive) return;
    r = rI = xI = 0.0f;
    // The grenade itself is no longer seen: the projection stands in its place.
    for (auto* s : gameObject().GetComponentsInChildren<engine::SpriteSM>())
        if (!decoy || !s->transform().IsChildOf(decoy->transform())) s->SetEnabled(false);
    // A fuse with 2 s left is raised to 15; one with 20 s left keeps its 20.
    life = std::max(life, 15.0f);
    hologramActive = true;
    transform().SetRotation(engine::Quaternion::identity());
    EffectFeedback::Get().PlaySound(powerUpSound, 0.6f, transform().position(), 1.0f);
    if (decoy) decoy->gameObject().SetActive(true);
    // Removed before being added, so it is listed once and stands last, where ActiveDecoyOf looks
    // first.
    Forget(this);
    Standing()->emplace_back(this);
}

void GrenadeHologram::Death() {
    if (hologramActive && !fading) {
        EffectFeedback::Get().PlaySound(fadeSound, 0.6f, transform().position(), 1.0f);
        hologramActive = false;
        fading = true;
        Forget(this);
        if (decoy) decoy->Fade();
        return;
    }
    if (!hologramActive && !fading && !isDead) {
        isDead = true;
        Forget(this);
        DestroyGrenade();
    }
}

std::optional<engine::Vector3> GrenadeHologram::ActiveDecoyOf(int playerNum) {
    auto& standing = *Standing();
    // The last one switched on stands in for the hero.
    for (auto it = standing.rbegin(); it != standing.rend(); ++it)
        if (*it && (*it)->hologramActive && (*it)->playerNum == playerNum)
            return (*it)->transform().position();
    return std::nullopt;
}

// The hologram grenade: a grenade that never explodes, and its projection on an
// inactive child (the figure, over the light behind it), switched on at landing.
KAVOX_PROJECTILE(
    projectile_templates::kHologramGrenade, projectile_registry::Spawn::Networked,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& grenade = go.AddComponent<GrenadeHologram>();
            theme_templates::AddSprite(go.CreateChild("Sprite"), {"satchels", "hologram_grenade"});
            auto& decoyGo = go.CreateChild("Decoy");
            auto& lightGo = decoyGo.CreateChild("Light");
            lightGo.transform().SetLocalPosition({0.0f, -3.0f, 0.5f});
            theme_templates::AddSprite(lightGo, {"hologram_light", "light"}, true);
            theme_templates::AddSprite(decoyGo, {"hologram_figure", "figure"}, true);
            auto& decoy = decoyGo.AddComponent<DecoyHologram>();
            decoy.backgroundSprite = lightGo.GetComponent<engine::SpriteSM>();
            decoy.sprite = decoyGo.GetComponent<engine::SpriteSM>();
            // The figure shows once the light is up.
            if (decoy.sprite) decoy.sprite->SetEnabled(false);
            grenade.decoy = &decoy;
            // The light is a child of the decoy, so this hides both until ActivateHologram.
            decoyGo.SetActive(false);
        });
    });

KAVOX_REGISTER(DecoyHologram) {}
KAVOX_REGISTER(GrenadeHologram) {}
