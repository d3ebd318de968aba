#include "engine/Renderer.h"

#include "engine/FieldReader.h"

namespace engine {

void Renderer::ReadFields(Renderer& renderer, FieldReader& fields) {
    fields.Read("sortingLayerName", renderer.sortingLayerName);
    fields.Read("sortingOrder", renderer.sortingOrder);
}

}  // namespace engine
