#pragma once
// Where content sits in a rectangle: the row (upper, middle, lower) and column (left, center, right).
// A label places its lines by it, a layout group its children.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace engine
