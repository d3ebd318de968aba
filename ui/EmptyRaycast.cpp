#include "ui/EmptyRaycast.h"

#include "engine/ui/VertexHelper.h"

void EmptyRaycast::OnPopulateMesh(engine::VertexHelper& vh) {
    Graphic::OnPopulateMesh(vh);
    vh.Clear();
}
