#pragma once
// A mesh effect for shaders that need to know where in its quad a fragment lies: vertex i gets
// (i div 2, (i div 2) xor (i mod 2)) in the first two components of its second texture coordinate set
// (uv1), so the corners of a quad made bottom left, top left, top right, bottom right read (0, 0),
// (0, 1), (1, 1), (1, 0); later quads go on with larger values. Everything else is kept.

#include "engine/core/Behaviour.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/core/TypeName.h"

namespace engine {
class VertexHelper;
}

class VertIndexAsUV1 : public engine::Behaviour, public engine::IMeshModifier {
public:
    ENGINE_TYPE_NAME("VertIndexAsUV1")
    void ModifyMesh(engine::VertexHelper& vh) override;
};
