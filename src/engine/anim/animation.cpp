/*
 * Advances the named states on each update, then places the object at its rest place plus the
 * weighted offsets of the enabled clips.
 */
#include "engine/anim/animation.hpp"

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

AnimationState& Animation::AddClip(AnimationClip clip) {
    AnimationState& s = states.AddClip(clip.name, clip.length, clip.wrapMode);
    if (states.clip.empty()) states.clip = clip.name;
    for (AnimationClip& c : clips)
        if (c.name == clip.name) {
            c = std::move(clip);
            return s;
        }
    clips.push_back(std::move(clip));
    return s;
}

void Animation::OnEnable() {
    // The rest place is taken only once. Taken again on a later enable, it would include the
    // offset of the moment, and the object would drift.
    if (!hasRest_) {
        rest_ = transform().localPosition();
        hasRest_ = true;
    }
    if (playAutomatically && !states.isPlaying()) Play();
}

void Animation::Update() {
    states.Step(Time::deltaTime());
    Vector3 offset;
    for (const AnimationClip& c : clips) {
        const AnimationState* s = states.Find(c.name);
        if (!s || !s->enabled || s->weight <= 0.0f) continue;
        // Weights are not normalised: two clips at full weight with offsets 3 and 4 move the
        // object by 7.
        offset.x += s->weight * c.localX.Evaluate(s->time);
        offset.y += s->weight * c.localY.Evaluate(s->time);
    }
    transform().SetLocalPosition(rest_ + offset);
}

KAVOX_REGISTER(Animation) {
    t.Property("playAutomatically", &Animation::playAutomatically);
}

}  // namespace engine
