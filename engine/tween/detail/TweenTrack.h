#pragma once
// What a tween animates: a value read once when the tween starts and written on every step. A Tween
// owns one track; ValueTrack<T> is the track of one value type.

namespace engine::detail {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Reads the start value (when the tween starts, after its delay).
    virtual void Start() = 0;
    // Writes start + change × `fraction`: the curve's fraction of the change, plus the whole changes an
    // incremental tween has already added.
    virtual void Apply(double fraction) = 0;
};

}  // namespace engine::detail
