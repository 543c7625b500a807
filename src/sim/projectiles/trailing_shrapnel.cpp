/*
 * Gives two kinds of debris their trails: one copies its transform's position instead of moving
 * itself, the other counts step time and sheds a float about every 0.0667, starting from zero
 * again when it is resurrected.
 */
#include "projectiles/trailing_shrapnel.hpp"

#include "feedback/effect_feedback.hpp"

KAVOX_REGISTER(VomitTrail) {}
KAVOX_REGISTER(EvilParticle) {}

void VomitTrail::WakeStep() {
    BloodyShrapnel::WakeStep();
    KavoxObject::SetXY(transform());
    lastPosition = {x, y};
    color = BloodColor::Green;
}

void VomitTrail::RunMovement() {
    const engine::Vector3 p = transform().position();
    SetXY(p.x, p.y);
}

bool EvilParticle::Step() {
    if (!Shrapnel::Step()) return false;
    if (life > 0.0f) {
        evilSparkCounter += t;
        if (evilSparkCounter > 0.0667f) {
            // Keeps the remainder: a counter of 0.08 carries 0.0133 into the next step.
            evilSparkCounter -= 0.0667f;
            ++floatsShed;
            EffectFeedback::Get().EvilFloatParticle(x, y, 1.0f, xI / 170.0f, yI / 170.0f);
        }
    }
    return true;
}

void EvilParticle::EffectResurrect() {
    evilSparkCounter = 0.0f;
    floatsShed = 0;
    Shrapnel::EffectResurrect();
}
