// The sword heroes' effects, as the world asks for them.

#include "effects/creators/misc_creators.hpp"
#include "effects/effects_feedback.hpp"

void EffectsFeedback::MeleeStrikeLarge(float x, float y, float xI, float yI) {
    MiscCreators::CreateMeleeStrikeLargeEffect(x, y, xI, yI);
}
