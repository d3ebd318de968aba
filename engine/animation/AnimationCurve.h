#pragma once
// One animated value of a clip: keyframes (time in seconds, value) in increasing time, and how the value
// goes from one key to the next. Before the first key the curve holds the first value, after the last
// key the last one, so every time has a defined value. Immutable once made; shared by every animator
// that plays the clip.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveInterpolation {
    Linear,    // a straight line between keys
    Constant,  // the earlier key's value until the next key
    Smooth,    // eased in and out between keys (smoothstep), flat at every key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // `keys` must be non-empty, with strictly increasing times (the reader checks this).
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation);

    // The value at `time` seconds.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    CurveInterpolation interpolation() const { return _interpolation; }

private:
    std::vector<Keyframe> _keys;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
};

}  // namespace engine
