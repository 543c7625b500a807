#include "units/unit_components.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/hero_rules.hpp"
#include "units/shared_view.hpp"
#include "units/unit_world.hpp"

KAVOX_REGISTER(InvulnerabilityFlash) {}
KAVOX_REGISTER(VekHalo) {}
KAVOX_REGISTER(ActivateUnitWhenOnScreen) {}

namespace {
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

// The flash's tints count mid grey as the sprite's own colours, twice the
// colour the renderer multiplies by; the renderer's own material takes the
// tinted shader for it (a new look set on the renderer drops that copy).
void Tint(engine::RenderComponent* r, engine::Color c) {
    if (r == nullptr) return;
    engine::Material& m = r->material();
    m.SetShader(engine::ShaderKind::UnlitTinted);
    m.SetColor("_TintColor", {2.0f * c.r, 2.0f * c.g, 2.0f * c.b, std::min(1.0f, 2.0f * c.a)});
}
}  // namespace

// ---- the invulnerability flash ----

void InvulnerabilityFlash::RestoreTints() {
    wasFlashing = false;
    Tint(heroSpriteRenderer.get(), kGray);
    Tint(gunSpriteRenderer.get(), halfAlphaGun ? engine::Color{0.5f, 0.5f, 0.5f, 0.5f} : kGray);
}

void InvulnerabilityFlash::LateUpdate() {
    if (!hero) hero = GetComponent<TestMarvadiAnim>();
    // The two renderers are looked up on first use: the hero's body and its gun.
    if (TestMarvadiAnim* h = hero.get()) {
        if (!heroSpriteRenderer && h->Sprite() != nullptr) heroSpriteRenderer = h->Sprite();
        if (!gunSpriteRenderer && h->gunSprite) gunSpriteRenderer = h->gunSprite.get();
    }
    if (!heroSpriteRenderer) heroSpriteRenderer = GetComponent<engine::RenderComponent>();
    if (!UnitWorld::Current().MustShowHUDS()) {
        Tint(heroSpriteRenderer.get(), kGray);
        SetEnabled(false);
        return;
    }
    engine::RenderComponent* body = heroSpriteRenderer.get();
    if (body == nullptr || !body->enabled()) return;
    TestMarvadiAnim* h = hero.get();
    const bool stop = GameModeController::IsLevelFinished() || HeroRules::ForceInvulnerability() ||
                      (h != nullptr && h->enabled() && !h->invulnerable());
    if (stop) {
        if (wasFlashing) RestoreTints();
        return;
    }
    wasFlashing = true;
    const float e = 0.5f + 0.23f * std::sin(25.0f * static_cast<float>(engine::Time::time()));
    Tint(body, {e, e, e, 1.0f});
    Tint(gunSpriteRenderer.get(), {e, e, e, halfAlphaGun ? 0.5f : 1.0f});
}

void InvulnerabilityFlash::OnDisable() {
    if (wasFlashing) RestoreTints();
}

// ---- the halo ----

void VekHalo::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
}

void VekHalo::Update() {
    frameTimer += engine::Time::deltaTime();
    if (frameTimer < frameRate) return;
    frameTimer -= frameRate;
    frame = (frame + 1) % frames;
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(frame * s->pixelDimensions().x, s->pixelDimensions().y);
}

void VekHalo::Show() {
    if (auto* r = GetComponent<engine::RenderComponent>()) r->SetEnabled(true);
}
void VekHalo::Hide() {
    if (auto* r = GetComponent<engine::RenderComponent>()) r->SetEnabled(false);
}
bool VekHalo::Shown() const {
    auto* r = GetComponent<engine::RenderComponent>();
    return r != nullptr && r->enabled();
}

// ---- waking on screen ----

void ActivateUnitWhenOnScreen::Start() {
    unit = GetComponent<Unit>();
}

void ActivateUnitWhenOnScreen::SetExtents(float minX_, float minY_, float maxX_, float maxY_) {
    minX = minX_, minY = minY_, maxX = maxX_, maxY = maxY_;
    hasSetExtents = true;
}

void ActivateUnitWhenOnScreen::Update() {
    if (Map::State().isEditing) return;
    const engine::Vector3 p = transform().position();
    if (!hasSetExtents) {
        startX = p.x, startY = p.y;
        SetExtents(p.x - 16.0f, p.y - 16.0f, p.x + 16.0f, p.y + 16.0f);
    }
    if (followUnit) offsetX = p.x - startX, offsetY = p.y - startY;
    // In network play what every peer counts as seen, so the unit wakes alike
    // everywhere.
    const bool onScreen =
        shared_view::OverlapsView(minX + offsetX, minY + offsetY, maxX + offsetX, maxY + offsetY);
    if (onScreen && unit && unit->Activate()) SetEnabled(false);
}
