#pragma once
// Staggers one clip of the object's animation component: when first enabled
// its state plays at 1 ± up to `randomSpeedMax` and starts up to
// `randomOffsetMax` seconds in, so many copies of one clip fall out of step.
// A level's objects give it a `seed` of their own (their cell), so every peer
// and every run draws the same; without one the draws are this peer's own.

#include <string>

#include "engine/anim/animation.hpp"
#include "engine/engine.hpp"

class AnimationSpeedRandomizer : public engine::Behaviour {
    KAVOX_COMPONENT(AnimationSpeedRandomizer, engine::Behaviour)

  public:
    std::string animName = "mookBounce";
    float randomSpeedMax = 0.2f;
    float randomOffsetMax = 0.1f;
    int seed = -1;  // below 0: none
    engine::Ref<engine::Animation> anim;

    void OnEnable() override;

  private:
    // Whether this copy has drawn; a copy of an object draws again.
    struct Drawn {
        bool value = false;
        Drawn() = default;
        Drawn(const Drawn&) {}
        Drawn& operator=(const Drawn&) {
            value = false;
            return *this;
        }
    };
    Drawn drawn_;
};
