#pragma once
// A 3D affine map (a 3x3 matrix and a translation), a value type: where a UI object's own space lies in
// its canvas when it is turned about any axis. Drawing and hit tests look along z (an orthographic
// view), so the part that matters for a point of the object's plane is xy(), a 2D map.

#include <cmath>

#include "engine/core/Affine2D.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Affine3D {
    // Row-major: m[r][c]; p' = m p + t.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float t[3] = {0, 0, 0};

    static Affine3D Translation(Vector3 v) {
        Affine3D a;
        a.t[0] = v.x;
        a.t[1] = v.y;
        a.t[2] = v.z;
        return a;
    }
    static Affine3D Scale(Vector3 s) {
        Affine3D a;
        a.m[0][0] = s.x;
        a.m[1][1] = s.y;
        a.m[2][2] = s.z;
        return a;
    }
    // Euler angles in degrees, applied about z first (counter-clockwise in the xy plane), then about x,
    // then about y.
    static Affine3D Rotation(Vector3 degrees) {
        Affine3D a;
        if (degrees.x == 0 && degrees.y == 0 && degrees.z == 0) return a;
        constexpr float kRadians = 3.14159265358979f / 180.0f;
        const float cx = std::cos(degrees.x * kRadians), sx = std::sin(degrees.x * kRadians);
        const float cy = std::cos(degrees.y * kRadians), sy = std::sin(degrees.y * kRadians);
        const float cz = std::cos(degrees.z * kRadians), sz = std::sin(degrees.z * kRadians);
        Affine3D rz, rx, ry;
        rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
        rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
        ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
        return ry * rx * rz;
    }

    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t[0], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t[1],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t[2]};
    }
    // This map after `inner`.
    Affine3D operator*(const Affine3D& o) const {
        Affine3D r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            r.t[i] = m[i][0] * o.t[0] + m[i][1] * o.t[1] + m[i][2] * o.t[2] + t[i];
        }
        return r;
    }
    // Keeps the plane z = 0 in itself with z untouched: x and y do not mix with z.
    bool IsPlanar() const {
        return m[0][2] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 && m[2][2] == 1 && t[2] == 0;
    }
    // Where the points of the plane z = 0 land in x and y.
    Affine2D xy() const { return {m[0][0], m[0][1], m[1][0], m[1][1], t[0], t[1]}; }
};

}  // namespace engine
