// The looks of the cricket shot and the plasma bullet (their sparks, their beam
// trail and the cricket's ball of light) and of the great sword: the hot flash
// of the slam and the pop of a full charge.

#include "effects/shot_wave_effects.hpp"

#include "effects/creators/misc_creators.hpp"
#include "effects/creators/puff_creators.hpp"
#include "effects/effects_controller.hpp"
#include "effects/explosions/full_screen_flash.hpp"

ShotWaveEffects& ShotWaveEffects::Shared() {
    static ShotWaveEffects sink;
    return sink;
}

void ShotWaveEffects::ShotSparks(int kind, float x, float y, float radius, float force, int count,
                                 float xI, float yI) {
    // The blues burn cold (no red), the plasma's white a little warmer.
    const float redM = kind == 2 ? 0.4f : 0.0f;
    EffectsController::CreateSparkShower(x, y, count, radius, force, xI, yI, redM, 0.0f);
}

void ShotWaveEffects::ShotBeamPuff(float x, float y, float, bool plasma, bool) {
    if (plasma)
        PuffCreators::CreateXandruPlasmaPop(x, y);
    else
        PuffCreators::CreateWhiteFlashPopSmall(x, y);
}

void ShotWaveEffects::CricketBall(float x, float y) {
    PuffCreators::CreateWhiteFlashPop(x, y);
    PuffCreators::CreateDistortionWobbleRingEffect(x, y, 0.0f);
}

void ShotWaveEffects::FlashHot(float m, engine::Vector3 at) {
    FullScreenFlashEffect::FlashHot(m, at);
}

void ShotWaveEffects::TinyPop(float x, float y) {
    MiscCreators::CreateCreateTinyPop(x, y);
}
