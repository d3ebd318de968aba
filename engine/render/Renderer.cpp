#include "engine/render/Renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/image/Texture2D.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
const bool skinnedMeshRendererRegistered = ComponentRegistry::Register<SkinnedMeshRenderer>([](SkinnedMeshRenderer& r, FieldReader& f) { Renderer::ReadFields(r, f); }, [](const SkinnedMeshRenderer& from, SkinnedMeshRenderer& to, const CloneMap& map) { Renderer::CopyFields(from, to, map); });
}  // namespace

namespace {
const bool rendererRegistered = ComponentRegistry::Register<Renderer>(&Renderer::ReadFields, &Renderer::CopyFields);
}  // namespace

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

Texture2D* Renderer::mainTexture() const {
    const Material* m = sharedMaterial();
    return m ? m->mainTexture() : nullptr;
}

int Renderer::sortingLayerIndex() const { return SortingLayerIndex(sortingLayerName); }

int Renderer::renderQueue() const {
    const Material* m = sharedMaterial();
    return m ? m->renderQueue() : Material::kDefaultRenderQueue;
}

const std::vector<std::string>& Renderer::SortingLayers() { return Layers(); }

void Renderer::SetSortingLayers(std::vector<std::string> layers) {
    if (std::count(layers.begin(), layers.end(), "Default") != 1)
        throw std::invalid_argument("the sorting layers must name \"Default\" once");
    std::vector<std::string> sorted = layers;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw std::invalid_argument("the sorting layers name \"" + *std::adjacent_find(sorted.begin(), sorted.end()) +
                                    "\" twice");
    Layers() = std::move(layers);
}

int Renderer::SortingLayerIndex(const std::string& name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

void Renderer::ReadFields(Renderer& renderer, FieldReader& fields) {
    fields.Read("sortingLayerName", renderer.sortingLayerName);
    fields.Read("sortingOrder", renderer.sortingOrder);
}

void Renderer::CopyFields(const Renderer& from, Renderer& to, const CloneMap&) {
    to.sortingLayerName = from.sortingLayerName;
    to.sortingOrder = from.sortingOrder;
    to._sharedMaterial = from._sharedMaterial;
}

}  // namespace engine
