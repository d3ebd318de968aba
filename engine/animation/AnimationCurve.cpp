#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN holds the first key too
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key after `time`; there is one before it, since time is past the first key.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float s = (time - a.time) / (b.time - a.time);
    switch (_interpolation) {
        case CurveInterpolation::Constant: return a.value;
        case CurveInterpolation::Smooth: s = s * s * (3 - 2 * s); break;
        case CurveInterpolation::Linear: break;
    }
    return a.value + (b.value - a.value) * s;
}

}  // namespace engine
