/*
 * Keeps a set of named animation states and moves their times and weights. Play and CrossFade pick
 * the state to run and its target weight, and StopOthers ends or fades the rest. Step then
 * advances the enabled states, gathers the events they pass and moves the weights towards their
 * targets. A state that fades out stays enabled until its weight reaches zero.
 */
#include "engine/anim/animation_states.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Name, length, speed, layer and events are left alone, so the state can be played again.
void StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.targetWeight = 0.0f;
    s.fadeRate = 0.0f;
    s.fromStart = false;
}

// The events of `s` met between the times `from` and `to` of one pass: after
// `from` (or at it, when the pass starts there) and up to `to`.
void Crossed(const AnimationState& s, float from, float to, bool fromIncluded,
             std::vector<AnimationEvent>& out) {
    for (const AnimationEvent& e : s.events)
        if ((fromIncluded ? e.time >= from : e.time > from) && e.time <= to) out.push_back(e);
}

}  // namespace

AnimationState& AnimationStateSet::AddClip(const std::string& name, float length,
                                           AnimationWrapMode wrapMode, int layer) {
    AnimationState* s = Find(name);
    // A known name reuses its slot but is reset, so the events and speed set on it before are
    // lost.
    if (s == nullptr) s = &states_.emplace_back();
    *s = AnimationState{};
    s->name = name;
    s->length = length;
    s->wrapMode = wrapMode;
    s->layer = layer;
    return *s;
}

AnimationState* AnimationStateSet::Find(const std::string& name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* AnimationStateSet::Find(const std::string& name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void AnimationStateSet::StopOthers(const AnimationState& kept, PlayMode mode, float fadeLength) {
    for (AnimationState& s : states_) {
        if (&s == &kept || !s.enabled) continue;
        if (mode == PlayMode::StopSameLayer && s.layer != kept.layer) continue;
        // A state with no weight has nothing to fade, so it stops at once.
        if (fadeLength <= 0.0f || s.weight <= 0.0f) {
            StopState(s);
        } else {
            s.targetWeight = 0.0f;
            // The rate is measured for a full weight: with a fade of 0.5 s it is 2 per second, so
            // a state at weight 0.5 is gone after 0.25 s.
            s.fadeRate = 1.0f / fadeLength;
        }
    }
}

bool AnimationStateSet::Play(const std::string& name, PlayMode mode) {
    AnimationState* s = Find(name);
    if (s == nullptr) return false;
    // A state already running keeps its time, so calling Play every frame does not restart it;
    // Rewind does that.
    if (!s->enabled) {
        s->time = 0.0f;
        s->fromStart = true;
    }
    s->enabled = true;
    s->weight = s->targetWeight = 1.0f;
    s->fadeRate = 0.0f;
    StopOthers(*s, mode, 0.0f);
    return true;
}

bool AnimationStateSet::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
    // This also keeps the divisions by fadeLength away from zero.
    if (fadeLength <= 0.0f) return Play(name, mode);
    AnimationState* s = Find(name);
    if (s == nullptr) return false;
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0.0f;
        s->weight = 0.0f;
        s->fromStart = true;
    }
    s->targetWeight = 1.0f;
    // A state caught while fading out climbs back from its present weight instead of jumping to
    // zero.
    s->fadeRate = s->weight < 1.0f ? 1.0f / fadeLength : 0.0f;
    StopOthers(*s, mode, fadeLength);
    return true;
}

void AnimationStateSet::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) StopState(*s);
}

void AnimationStateSet::Stop() {
    for (AnimationState& s : states_) StopState(s);
}

void AnimationStateSet::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->time = 0.0f;
        // Lets an event at time 0 fire again on the next step. Rewinding does not start a stopped
        // state.
        s->fromStart = true;
    }
}

bool AnimationStateSet::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s != nullptr && s->enabled;
}

bool AnimationStateSet::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.enabled; });
}

void AnimationStateSet::Step(
    float dt, const std::function<void(const AnimationState&, const AnimationEvent&)>& onEvent) {
    // Every state moves first; the events are delivered afterwards, so that
    // what they call may play, cross-fade or stop states safely.
    std::vector<std::pair<std::size_t, AnimationEvent>> fired;
    std::vector<AnimationEvent> crossed;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        crossed.clear();
        // Only a pass that begins here includes its starting time. Otherwise an event exactly at
        // `from` was already met as the end of the step before and would fire twice.
        const bool fromIncluded = s.fromStart;
        s.fromStart = false;
        const float from = s.time;
        float to = from + s.speed * dt;
        const bool loops = s.wrapMode == AnimationWrapMode::Loop;
        // A clip without length has to be caught here: the loop below would subtract zero for
        // ever.
        if (to < from || s.length <= 0.0f) {
            // Backwards (or a clip without length): no events are crossed.
            if (loops && s.length > 0.0f) {
                // Running backwards wraps to the end: with length 2, a time of -0.7 becomes 1.3.
                to = std::fmod(to, s.length);
                if (to < 0.0f) to += s.length;
                s.time = to;
            } else if (s.length <= 0.0f) {
                s.time = 0.0f;
                // Without length, a looping or clamped state stays enabled at time 0 and any other
                // ends at once.
                if (!loops && s.wrapMode != AnimationWrapMode::ClampForever) StopState(s);
            } else {
                s.time = std::max(to, 0.0f);
            }
        } else if (loops) {
            float a = from;
            bool included = fromIncluded;
            // One long step can pass the end several times. With length 1, going from 0.8 to 2.3
            // collects the events after 0.8 up to 1, then from 0 to 1, then from 0 to 0.3, and
            // leaves the time at 0.3.
            while (to >= s.length) {
                Crossed(s, a, s.length, included, crossed);
                to -= s.length;
                a = 0.0f;
                included = true;
            }
            Crossed(s, a, to, included, crossed);
            s.time = to;
        } else if (to >= s.length) {
            // The events are gathered before StopState resets the time, so one placed at the very
            // end still fires.
            Crossed(s, from, s.length, fromIncluded, crossed);
            if (s.wrapMode == AnimationWrapMode::ClampForever)
                s.time = s.length;
            else
                StopState(s);
        } else {
            Crossed(s, from, to, fromIncluded, crossed);
            s.time = to;
        }
        for (AnimationEvent& e : crossed) fired.emplace_back(i, std::move(e));

        // A state that ended in this step is skipped, since stopping has already cleared its fade.
        if (s.enabled && s.fadeRate > 0.0f) {
            const float change = s.fadeRate * dt;
            if (s.weight < s.targetWeight)
                s.weight = std::min(s.targetWeight, s.weight + change);
            else
                s.weight = std::max(s.targetWeight, s.weight - change);
            // The min and max above land exactly on the target, so comparing floats for equality
            // works here.
            if (s.weight == s.targetWeight) {
                s.fadeRate = 0.0f;
                if (s.targetWeight <= 0.0f) StopState(s);
            }
        }
    }
    if (!onEvent) return;
    // Handlers see the state as the whole step left it: a clip that has just ended arrives
    // disabled, at time 0. The event is a copy, so changing the state's own list does not disturb
    // this loop.
    for (const auto& [i, e] : fired) onEvent(states_[i], e);
}

}  // namespace engine
