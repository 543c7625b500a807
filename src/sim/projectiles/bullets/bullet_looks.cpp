/*
 * Gives the special bullets their picture, sounds and flashes. Dress hangs a sprite child on a
 * shot while its template is being built; the other functions take a position and pass it straight
 * to EffectFeedback, the sounds through one small helper. Nothing is kept between calls, so they
 * can be called in any order.
 */
#include "projectiles/bullets/bullet_looks.hpp"

#include "feedback/effect_feedback.hpp"
#include "terrain/theme_templates.hpp"

namespace bullet_looks {

namespace {
void Play(const char* clip, float volume, float x, float y) {
    EffectFeedback::Get().PlaySound(clip, volume, {x, y, 0.0f}, 1.0f);
}
}  // namespace

void Dress(engine::GameObject& go, const char* cell, float scale) {
    // The scale goes on the child and not on the shot, so the drawn size can change without
    // touching the shot's own transform or its projectileSize.
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {kSheet, cell});
}

void Pierced(float x, float y) {
    Play("bullet_pierce", 0.3f, x, y);
}

void PlasmaSparks(float x, float y) {
    EffectFeedback::Get().SuddenSparkShower(x, y, 5, 4.0f, 30.0f, 0.0f, 0.0f, 0.0f);
    EffectFeedback::Get().XandruPlasmaPop(x, y);
    Play("plasma_pop", 0.3f, x, y);
}

void ShockWaveFired(float x, float y) {
    Play("shock_wave", 0.5f, x, y);
}

void ShockWaveEnd(float x, float y, float xScale, float yScale) {
    // Scales of 1.5 and 2 ask for a puff of 15 by 20.
    EffectFeedback::Get().PuffDisappear(x, y, 10.0f * xScale, 10.0f * yScale);
}

void Ricochet(float x, float y) {
    EffectFeedback::Get().BulletPoof(x, y);
    Play("bullet_ricochet", 0.3f, x, y);
}

void SeekerLocked(float x, float y) {
    Play("seeker_lock", 0.3f, x, y);
}

void GuidedFired(float x, float y) {
    Play("guided_bullet", 0.4f, x, y);
}

void RemoteFired(float x, float y) {
    Play("remote_bullet", 0.4f, x, y);
}

void TeleportOut(float x, float y) {
    EffectFeedback::Get().TeleportFlexOut(x, y);
}

void TeleportExplosion(float x, float y) {
    EffectFeedback::Get().TeleportFlexExplosion(x, y);
}

void TeleportSound(float x, float y) {
    Play("teleport_zap", 0.6f, x, y);
}

void Impaled(float x, float y, float volume) {
    Play("bolt_impale", volume, x, y);
}

}  // namespace bullet_looks
