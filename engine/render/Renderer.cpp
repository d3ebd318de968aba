#include "engine/render/Renderer.h"

#include "engine/core/FieldReader.h"

namespace engine {

void Renderer::ReadFields(Renderer& renderer, FieldReader& fields) {
    fields.Read("sortingLayerName", renderer.sortingLayerName);
    fields.Read("sortingOrder", renderer.sortingOrder);
}

}  // namespace engine
