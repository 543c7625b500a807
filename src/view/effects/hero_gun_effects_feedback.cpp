// The heroes' own gun looks: the time hero's real-time muzzle flash and hit
// pop, the small ring of wobbling air (his shot's puff, the poisoned heart's
// beat), and the green wisps of the serum over a frenzied medic.

#include "effects/hero_gun_effects_feedback.hpp"
#include "effects/creators/misc_creators.hpp"
#include "effects/creators/particle_creators.hpp"
#include "effects/creators/puff_creators.hpp"

HeroGunEffects& HeroGunEffects::Shared() {
    static HeroGunEffects sink;
    return sink;
}

void HeroGunEffects::DaskoveMuzzleFlash(float x, float y, float z, float xI, float yI,
                                        engine::Transform* parent) {
    MiscCreators::CreateDaskoveMuzzleFlashEffect(x, y, z, xI, yI, parent);
}

void HeroGunEffects::ProjectileDaskovePop(float x, float y) {
    PuffCreators::CreateProjectileDaskovePopEffect(x, y);
}

void HeroGunEffects::DistortionWobbleSmallRing(float x, float y, float delay) {
    PuffCreators::CreateDistortionWobbleSmallRingEffect(x, y, delay);
}

void HeroGunEffects::SerumParticle(float x, float y, float xI, float yI) {
    ParticleCreators::CreateSlimeTrailParticle(x, y, -4.0f, 6.0f, xI, yI, 0.5f, 0.6f);
}
