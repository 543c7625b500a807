#pragma once
// Small components that sit on or beside units: the flashing of an invulnerable
// hero, the halo over a blessed one, and the waking of a unit once the camera
// reaches it.

#include "engine/engine.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"

class TestMarvadiAnim;
class Unit;

// Flashes an invulnerable hero's body and gun (after every frame's updates).
class InvulnerabilityFlash : public engine::Behaviour {
    KAVOX_COMPONENT(InvulnerabilityFlash, engine::Behaviour)

  public:
    engine::Ref<TestMarvadiAnim> hero;
    engine::Ref<engine::RenderComponent> heroSpriteRenderer, gunSpriteRenderer;
    bool halfAlphaGun = false, wasFlashing = false;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void RestoreTints();
};

// The animated halo over a blessed or invulnerable hero.
class VekHalo : public engine::Behaviour {
    KAVOX_COMPONENT(VekHalo, engine::Behaviour)

  public:
    int frames = 12;
    float frameRate = 0.0667f, frameTimer = 0.0f;
    int frame = 0;
    engine::Ref<engine::SpriteSM> sprite;

    void Awake() override;
    void Start() override { Hide(); }
    void Update() override;
    void Show();
    void Hide();
    bool Shown() const;
};

// Wakes the unit on its object once the camera overlaps its box (by default 16
// around where it started), and tries again every frame until the unit agrees.
class ActivateUnitWhenOnScreen : public engine::Behaviour {
    KAVOX_COMPONENT(ActivateUnitWhenOnScreen, engine::Behaviour)

  public:
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f, startX = 0.0f, startY = 0.0f;
    bool hasSetExtents = false, followUnit = false;
    engine::Ref<Unit> unit;

    void Start() override;
    void Update() override;
    void SetExtents(float minX_, float minY_, float maxX_, float maxY_);
};
