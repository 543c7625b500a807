/*
 * Gives one named animation state a drawn speed and start time. The drawn mark is set before the
 * lookups, so a missing component or state is not tried again at the next enable.
 */
#include "presentation/animation_speed_randomizer.hpp"

#include "core/random/randomf.hpp"

void AnimationSpeedRandomizer::OnEnable() {
    if (drawn_.value) return;
    drawn_.value = true;
    engine::Animation* a = GetComponent<engine::Animation>();
    anim = a ? engine::Ref<engine::Animation>(*a) : engine::Ref<engine::Animation>();
    if (!a) return;
    engine::AnimationState* s = (*a)[animName];
    if (!s) return;
    if (seed >= 0) {
        Randomf draws(seed);
        // Speed is drawn before time; swapping them would change what each seed yields.
        s->speed = 1.0f + draws.Range(-randomSpeedMax, randomSpeedMax);
        s->time = draws.Range(0.0f, randomOffsetMax);
    } else {
        s->speed = 1.0f + NonDeterministicRandom::Range(-randomSpeedMax, randomSpeedMax);
        s->time = NonDeterministicRandom::Range(0.0f, randomOffsetMax);
    }
}

KAVOX_REGISTER(AnimationSpeedRandomizer) {}
