#pragma once
// Named animation states over a set of clips: each state has a weight, a time,
// a speed, a length, a layer, a wrap mode, an enabled flag and events at
// times. Playing a state cuts to it; cross-fading fades it in while the other
// states of its layer (or of every layer) fade out, the weights stepped each
// frame. A state that wraps Once (or Default) stops at its end and rewinds; a
// Loop state wraps its time; a ClampForever state holds its last time and
// stays enabled. Events fire once each time a pass crosses their times.
//
// The set is plain data (it copies with the object that owns it); whoever owns
// it steps it once a frame and decides what an event calls.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AnimationWrapMode { Default, Once, Loop, ClampForever };

// What playing or cross-fading a state does to the others.
enum class PlayMode { StopSameLayer, StopAll };

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    float time = 0.0f;
    float weight = 0.0f;
    int layer = 0;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;
    bool enabled = false;
    std::vector<AnimationEvent> events;

    // Time as a fraction of the length (1 at the end).
    float normalizedTime() const { return length > 0.0f ? time / length : 1.0f; }

    // The weight the state is heading for and how fast (weight per second);
    // a rate of 0 means no fade is under way.
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;
    // Set when the state starts from its beginning, so that an event at time 0
    // fires on its first step.
    bool fromStart = false;
};

class AnimationStateSet {
  public:
    // Adds a state for a clip (or replaces the one of that name); returns it.
    // References stay valid as more states are added.
    AnimationState& AddClip(const std::string& name, float length,
                            AnimationWrapMode wrapMode = AnimationWrapMode::Default, int layer = 0);
    AnimationState* Find(const std::string& name);
    const AnimationState* Find(const std::string& name) const;

    // Cuts to the state at full weight; the states it stops are disabled,
    // weightless and rewound. A state already playing keeps its time. False
    // when there is no state of that name.
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in to full weight over `fadeLength` seconds while the
    // other states of its layer (or all others) fade out and stop.
    bool CrossFade(const std::string& name, float fadeLength,
                   PlayMode mode = PlayMode::StopSameLayer);
    void Stop(const std::string& name);
    void Stop();
    // Sets the state's time back to 0 (it keeps playing if it was).
    void Rewind(const std::string& name);

    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;

    // Advances every enabled state by `dt` seconds times its speed, steps the
    // weights of the fades, then calls `onEvent` for each event crossed, in
    // the order of the states and then of their event lists.
    void Step(
        float dt,
        const std::function<void(const AnimationState&, const AnimationEvent&)>& onEvent = {});

    const std::deque<AnimationState>& states() const { return states_; }

    // The default clip's name (empty when the set has none).
    std::string clip;

  private:
    void StopOthers(const AnimationState& kept, PlayMode mode, float fadeLength);
    std::deque<AnimationState> states_;
};

}  // namespace engine
