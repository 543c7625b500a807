#pragma once
// The legacy animation component: named clips that move the object about its
// rest place, played through a set of named states (speed, time, weight,
// wrap). A clip here is a pair of curves of local x and y offsets over its
// length; the states' weights blend the clips that play at once. With
// `playAutomatically` the default clip starts whenever the component is
// enabled and nothing plays.

#include <string>
#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/anim/animation_states.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/component.hpp"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    AnimationWrapMode wrapMode = AnimationWrapMode::Loop;
    AnimationCurve localX, localY;  // offsets from the rest place; an empty curve moves nothing
};

class Animation : public Behaviour {
    KAVOX_COMPONENT(Animation, Behaviour)

  public:
    Animation() = default;
    bool playAutomatically = true;
    std::vector<AnimationClip> clips;
    AnimationStateSet states;

    // Adds a clip and its state; the first clip added becomes the default.
    AnimationState& AddClip(AnimationClip clip);
    // The state of a clip, or null.
    AnimationState* operator[](const std::string& name) { return states.Find(name); }
    bool Play(const std::string& name) { return states.Play(name); }
    bool Play() { return !states.clip.empty() && states.Play(states.clip); }

    void OnEnable() override;
    void Update() override;

  private:
    bool hasRest_ = false;
    Vector3 rest_;
};

}  // namespace engine
