/*
 * Turns requests for a look or a sound into calls on the shared effects and on the sprite
 * templates, and keeps no state of its own. Sounds go through one helper that places them at depth
 * zero; callers choose the volume, except for the sword's throw and return, where it is fixed and
 * they choose the pitch. Sprites are cells of one sheet, hung on a child object so that their
 * scale leaves the parent's alone.
 */
#include "projectiles/thrown_weapon_looks.hpp"

#include "feedback/effect_feedback.hpp"
#include "terrain/theme_templates.hpp"

namespace thrown_weapon_looks {

namespace {
void Play(const char* clip, float volume, float x, float y, float pitch = 1.0f) {
    EffectFeedback::Get().PlaySound(clip, volume, {x, y, 0.0f}, pitch);
}
}  // namespace

void Dress(engine::GameObject& go, const char* cell, float scale) {
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({scale, scale, 1.0f});
    theme_templates::AddSprite(art, {kSheet, cell});
}

void FlickPuff(float x, float y) {
    EffectFeedback::Get().GrenadeFlame(1, x, y, 0.0f, {0.0f, 20.0f, 0.0f});
}

void FlamePuff(int kind, float x, float y, float xScale, engine::Vector3 velocity) {
    EffectFeedback::Get().ScaledFlame(kind, x, y, 0.0f, xScale, 1.0f, velocity);
}

// The child's 0.5 multiplies the scale passed in, so a machete at scale 1 leaves a half-size
// sprite. The delayed Destroy removes the copy after 0.12 s, and the caller keeps no reference.
void Afterimage(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
    auto& e = engine::Engine::Current();
    auto& go = e.CreateObject("Machete Afterimage");
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    go.transform().SetLocalScale(scale);
    auto& art = go.CreateChild("Sprite");
    art.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    theme_templates::AddSprite(art, {kSheet, "machete", {1.0f, 1.0f, 1.0f, 0.35f}});
    e.Destroy(go, 0.12f);
}

void Skewered(float x, float y, float volume) {
    Play("machete_skewer", volume, x, y);
}

void MacheteThud(float x, float y, float volume) {
    Play("machete_thud", volume, x, y);
}

void FlareRicochet(float x, float y, float volume) {
    Play("flare_burst", volume, x, y, 1.2f);
}

void FlareBurst(float x, float y, float volume) {
    Play("flare_burst", volume, x, y);
}

void SwordEffort(float x, float y, float pitch) {
    Play("sword_throw", 0.4f, x, y, pitch);
}

void SwordHit(float x, float y, float volume) {
    Play("sword_clang", volume, x, y);
}

void SwordReturned(float x, float y, float pitch) {
    Play("sword_return", 0.7f, x, y, pitch);
}

}  // namespace thrown_weapon_looks
