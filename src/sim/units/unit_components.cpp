#include "units/unit_components.hpp"

#include <cmath>

#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_world.hpp"

KAVOX_REGISTER(InvulnerabilityFlash) {}
KAVOX_REGISTER(VekHalo) {}
KAVOX_REGISTER(ActivateUnitWhenOnScreen) {}

namespace {
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

void Tint(engine::RenderComponent* r, engine::Color c) {
    if (r != nullptr) r->material().SetColor("_TintColor", c);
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
    if (!heroSpriteRenderer) heroSpriteRenderer = GetComponent<engine::RenderComponent>();
    if (!UnitWorld::Current().MustShowHUDS()) {
        Tint(heroSpriteRenderer.get(), kGray);
        SetEnabled(false);
        return;
    }
    engine::RenderComponent* body = heroSpriteRenderer.get();
    if (body == nullptr || !body->enabled()) return;
    TestMarvadiAnim* h = hero.get();
    const bool stop = GameModeController::IsLevelFinished() ||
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
    const bool onScreen = CameraFeedback::Get().MaxX() > minX + offsetX &&
                          CameraFeedback::Get().MinX() < maxX + offsetX &&
                          CameraFeedback::Get().MaxY() > minY + offsetY &&
                          CameraFeedback::Get().MinY() < maxY + offsetY;
    if (onScreen && unit && unit->Activate()) SetEnabled(false);
}
