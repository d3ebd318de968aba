#include "engine/render/MeshRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<MeshRenderer>(&Renderer::ReadFields, &MeshRenderer::CopyFields);
}  // namespace

void MeshRenderer::SetMesh(Mesh mesh) {
    const std::size_t n = mesh.positions.size();
    if (mesh.colors.size() != n || mesh.uvs.size() != n)
        throw std::invalid_argument("a mesh needs one colour and one texture coordinate a position (" + std::to_string(n) +
                                    " positions, " + std::to_string(mesh.colors.size()) + " colours, " +
                                    std::to_string(mesh.uvs.size()) + " texture coordinates)");
    if (mesh.triangles.size() % 3 != 0)
        throw std::invalid_argument("a mesh's triangles take three indices each, not " + std::to_string(mesh.triangles.size()));
    for (int index : mesh.triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= n)
            throw std::invalid_argument("triangle index " + std::to_string(index) + " is outside the " + std::to_string(n) +
                                        " positions");
    _mesh = std::move(mesh);
}

void MeshRenderer::CopyFields(const MeshRenderer& from, MeshRenderer& to, const CloneMap& map) {
    Renderer::CopyFields(from, to, map);
    to._mesh = from._mesh;
}

}  // namespace engine
