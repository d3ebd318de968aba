#pragma once
// One vertex of a UI mesh: a position in the graphic's own space (its pivot at the origin, y up), a
// normal, a tangent, a colour of four bytes and four texture coordinate sets of four floats each (uv0
// is the one the renderer samples the texture with; x, y are u, v; the others are for mesh effects).

#include "engine/core/Color32.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color = Color32::white();
    Vector4 uv0, uv1, uv2, uv3;

    bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
