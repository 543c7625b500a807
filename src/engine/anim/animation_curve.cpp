/*
 * Keeps keys in time order and works out the curve's value between them. Evaluate folds the time
 * into the key range with Wrap, then finds the surrounding keys by binary search, so both rely on
 * the order kept by the constructor and AddKey.
 */
#include "engine/anim/animation_curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in their given order, which decides the values on
    // each side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Default01() {
    return AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after those of equal time, matching the constructor's order.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto index = it - keys_.begin();
    keys_.insert(it, key);
    return static_cast<int>(index);
}

float AnimationCurve::Wrap(float time) const {
    const float start = keys_.front().time, end = keys_.back().time, span = end - start;
    // Without a span, fmod would divide by zero. The negated test also catches NaN.
    if (!(span > 0.0f)) return start;
    WrapMode mode = time < start ? preWrapMode : (time > end ? postWrapMode : WrapMode::Clamp);
    switch (mode) {
        case WrapMode::Clamp:
            return std::clamp(time, start, end);
        case WrapMode::Loop: {
            // fmod keeps the sign of its input: with keys from 0 to 2, time -0.5 gives -0.5, then
            // 1.5.
            float u = std::fmod(time - start, span);
            if (u < 0.0f) u += span;
            return start + u;
        }
        case WrapMode::PingPong: {
            // A full cycle is there and back: with keys from 0 to 2, time 3 folds to 4 - 3 = 1.
            float u = std::fmod(time - start, 2.0f * span);
            if (u < 0.0f) u += 2.0f * span;
            return start + (u <= span ? u : 2.0f * span - u);
        }
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    float t = Wrap(time);
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite slope on either side makes the segment a step that holds the earlier value.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights; slopes are per unit of time, so they are scaled by dt. Default01 at 0.25
    // gives 0.15625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
