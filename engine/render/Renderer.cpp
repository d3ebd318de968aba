#include "engine/render/Renderer.h"

#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
const bool skinnedMeshRendererRegistered = ComponentRegistry::Register<SkinnedMeshRenderer>([](SkinnedMeshRenderer& r, FieldReader& f) { Renderer::ReadFields(r, f); });
}  // namespace

namespace {
const bool rendererRegistered = ComponentRegistry::Register<Renderer>(&Renderer::ReadFields);
}  // namespace

void Renderer::ReadFields(Renderer& renderer, FieldReader& fields) {
    fields.Read("sortingLayerName", renderer.sortingLayerName);
    fields.Read("sortingOrder", renderer.sortingOrder);
}

}  // namespace engine
