/*
 * Plays one of the holder's defend clips at the barrier's own position and leaves the shot passed
 * in untouched.
 */
#include "projectiles/projectile_reflector.hpp"

#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"

void ProjectileReflector::Reflect(Projectile*) {
    if (!soundHolder) return;
    SoundFeedback::Get().PlaySoundEffectAt(soundHolder->defendSounds, reflectVolume,
                                           transform().position(), 1.0f);
}

KAVOX_REGISTER(ProjectileReflector) {}
