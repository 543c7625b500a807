#pragma once
// Keyframed curves: keys of time, value and in/out tangents, evaluated between
// keys as cubic Hermite segments. Before the first key and after the last the
// curve clamps, loops or ping-pongs, as its wrap modes say.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key; an infinite slope holds the value (a step)

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys (0, 0) and (1, 1) with flat tangents: an S from 0 to 1.
    static AnimationCurve Default01();
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts a key in time order; returns its index.
    int AddKey(Keyframe key);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

  private:
    float Wrap(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
