#pragma once
// The ninja: a rifle soldier who waits crouched until he is found, now and
// then rising a little to peer about (and turning as he does), and who flips
// through the air when he leaps. A hit before he is alerted gives him away to
// his brain.

#include "enemies/mook_trooper.hpp"

class MookNinja : public MookTrooper {
    KAVOX_COMPONENT(MookNinja, MookTrooper)

  public:
    void Start() override;
    void AnimateActualIdleDuckingFrames() override;
    void AnimateActualJumpingFrames() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
};
