#pragma once
// A 2D affine map (a 2x2 matrix and a translation), a value type: where a UI object's own space lies
// in its canvas.

#include <cmath>
#include <optional>

#include "engine/core/Vector2.h"

namespace engine {

struct Affine2D {
    // x' = a x + b y + tx, y' = c x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `degrees`.
    static Affine2D Rotation(float degrees) {
        if (degrees == 0) return {};
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    // The map back, or none when this one flattens the plane (a scale of 0).
    std::optional<Affine2D> Inverse() const {
        const float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
    // No rotation or shear: a rectangle maps to an upright rectangle.
    constexpr bool IsAxisAligned() const { return b == 0 && c == 0; }
};

}  // namespace engine
