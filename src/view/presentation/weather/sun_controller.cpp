/*
 * Static calls set a target height, and Update walks the sprite's y offset towards it at constant
 * speed. They reach the sun through one per-engine pointer, set in Awake, and do nothing while it
 * is null.
 */
#include "presentation/weather/sun_controller.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "rules/game_mode_controller.hpp"

namespace {
engine::EngineLocal<SunController*> g_sun;
}

SunController* SunController::Instance() {
    return g_sun.get();
}

void SunController::Appear(bool instant) {
    SunController* s = Instance();
    if (!s) return;
    s->targetYOffset = 0.0f;
    // Stopping short matters: Update returns early when offset and target are equal, and would
    // then never write the sprite's offset.
    if (instant) s->yOffset = -1.0f;
}

void SunController::GoAway(bool instant) {
    SunController* s = Instance();
    if (!s) return;
    s->targetYOffset = -1000.0f;
    if (instant) s->yOffset = -999.0f;
}

void SunController::Awake() {
    g_sun.get() = this;
}

void SunController::Start() {
    if (!sunSprite) sunSprite = GetComponent<engine::SpriteSM>();
}

void SunController::Update() {
    if (yOffset == targetYOffset) return;
    const float step = sunSpeed * engine::Time::deltaTime();
    // Clamping lands exactly on the target, which the equality test above needs to end the motion.
    yOffset = yOffset < targetYOffset ? std::min(yOffset + step, targetYOffset)
                                      : std::max(yOffset - step, targetYOffset);
    if (!sunSprite) return;
    const engine::Vector3 o = sunSprite->offset();
    sunSprite->SetOffset({o.x, yOffset, o.z});
}

void SunController::OnDestroy() {
    // A sun destroyed after its successor's Awake leaves the successor's pointer alone.
    if (g_sun.get() == this) g_sun.get() = nullptr;
}

void VekdownSun::Start() {
    if (GameModeController::GetGameMode() != GameMode::VekDown) gameObject().SetActive(false);
}

void VekdownSun::Update() {
    if (!sun) return;
    const engine::Vector3 p = sun->localPosition();
    sun->SetLocalPosition({p.x, p.y - 2.0f * engine::Time::deltaTime(), p.z});
}

KAVOX_REGISTER(VekdownSun) {}
KAVOX_REGISTER(SunController) {}
