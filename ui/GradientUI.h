#pragma once
// A mesh effect that recolours a graphic (an image, a label) with a vertical two-colour gradient: the
// lowest vertex of the whole mesh takes bottomColor, the highest topColor, and those between a mix by
// height. The graphic's own colours, its tint included, are replaced. A mesh whose vertices all share
// one height has no span to mix over and takes topColor throughout.
//
// Scene fields: "topColor" and "bottomColor" ([r, g, b] or [r, g, b, a], channels 0 to 1).

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color32.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIVertex.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
class VertexHelper;
}  // namespace engine

class GradientUI : public engine::Behaviour, public engine::IMeshModifier {
public:
    ENGINE_TYPE_NAME("GradientUI")

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexHelper& vh) override;
    // Recolours vertices start to end - 1 of `vertices` by their height within that range.
    void ApplyGradient(std::vector<engine::UIVertex>& vertices, std::size_t start, std::size_t end) const;

    static void ReadFields(GradientUI& gradient, engine::FieldReader& fields);
};
