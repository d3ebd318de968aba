#pragma once
// The track of one value type: a getter for the start value, a setter, and the end value. Floats,
// vectors and colours interpolate each component in double precision; integers round the interpolated
// value half to even, as the engine's other integer conversions do.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/detail/TweenTrack.h"

namespace engine::detail {

inline float Mix(float from, float to, double k) { return static_cast<float>(from + (static_cast<double>(to) - from) * k); }
inline int Mix(int from, int to, double k) {
    return static_cast<int>(std::nearbyint(from + (static_cast<double>(to) - from) * k));
}
inline Vector2 Mix(Vector2 from, Vector2 to, double k) { return {Mix(from.x, to.x, k), Mix(from.y, to.y, k)}; }
inline Vector3 Mix(Vector3 from, Vector3 to, double k) {
    return {Mix(from.x, to.x, k), Mix(from.y, to.y, k), Mix(from.z, to.z, k)};
}
inline Color Mix(Color from, Color to, double k) {
    return {Mix(from.r, to.r, k), Mix(from.g, to.g, k), Mix(from.b, to.b, k), Mix(from.a, to.a, k)};
}

template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    void Start() override { _start = _getter ? _getter() : T{}; }
    void Apply(double fraction) override {
        if (_setter) _setter(Mix(_start, _end, fraction));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

}  // namespace engine::detail
