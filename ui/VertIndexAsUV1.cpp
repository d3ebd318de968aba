#include "ui/VertIndexAsUV1.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<VertIndexAsUV1>(nullptr, engine::CopyNothing);
}  // namespace

void VertIndexAsUV1::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    engine::UIVertex vertex;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(vertex, i);
        const int half = i / 2;
        vertex.uv1.x = static_cast<float>(half);
        vertex.uv1.y = static_cast<float>(half ^ (i % 2));
        vh.SetUIVertex(vertex, i);
    }
}
