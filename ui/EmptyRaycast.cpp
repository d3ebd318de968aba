#include "ui/EmptyRaycast.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<EmptyRaycast>(
    &EmptyRaycast::ReadFields, &EmptyRaycast::CopyFields);
}  // namespace

void EmptyRaycast::OnPopulateMesh(engine::VertexHelper& vh) {
    Graphic::OnPopulateMesh(vh);
    vh.Clear();
}
