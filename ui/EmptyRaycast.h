#pragma once
// A UI graphic that draws nothing but still takes pointer hits over its rectangle: an invisible touch
// target or touch blocker. Its mesh is always empty. Scene fields: those of a graphic
// ("raycastTarget"; "color" is read and has nothing to tint).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/core/TypeName.h"

namespace engine {
class CloneMap;
class FieldReader;
}

class EmptyRaycast : public engine::Graphic {
public:
    ENGINE_TYPE_NAME("EmptyRaycast")
    static void ReadFields(EmptyRaycast& graphic, engine::FieldReader& fields) { ReadGraphicFields(graphic, fields); }
    static void CopyFields(const EmptyRaycast& from, EmptyRaycast& to, const engine::CloneMap&) { CopyGraphicFields(from, to); }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};
