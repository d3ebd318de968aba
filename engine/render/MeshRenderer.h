#pragma once
// Draws a mesh in the world: the renderer holds the mesh itself (positions in world units with a
// colour and a texture coordinate each, and triangles), drawn with the shared material's main texture
// and tinted by its colour. Scene files name it "MeshRenderer", with the fields of Renderer (meshes are
// made at run time).

#include "engine/core/TypeName.h"
#include "engine/render/Renderer.h"

namespace engine {

class CloneMap;

class MeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("MeshRenderer")

    const Mesh& mesh() const { return _mesh; }
    // Throws std::invalid_argument when the colours or texture coordinates are not one a position, or
    // a triangle index is outside the positions.
    void SetMesh(Mesh mesh);
    static void CopyFields(const MeshRenderer& from, MeshRenderer& to, const CloneMap& map);

    void PopulateMesh(Mesh& mesh) const override { mesh = _mesh; }

private:
    Mesh _mesh;
};

}  // namespace engine
