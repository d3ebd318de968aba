#pragma once
// Builds a UI mesh: a list of vertices and a list of triangles (three vertex indices each). Graphics fill
// one in OnPopulateMesh and mesh modifiers change it. Indices are checked when a triangle is added, so a
// mesh never refers to a vertex it does not have.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/ui/UIVertex.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }
    void Clear();

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    // Throws std::out_of_range when an index is not that of a vertex added before.
    void AddTriangle(int index0, int index1, int index2);
    // Four vertices (in order around the quad) and the two triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Vertices and index triples; throws std::invalid_argument (adding nothing) when the index count
    // is not a multiple of three or an index leaves the vertices given.
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // A triangle list: every three vertices one triangle. Throws std::invalid_argument (adding
    // nothing) when the count is not a multiple of three.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // The mesh as a triangle list (three vertices a triangle, shared corners repeated), replacing the
    // contents of `stream`.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // Reads and replaces vertex `index`; both throw std::out_of_range for an index out of range.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<std::int32_t>& indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::int32_t> _indices;
};

}  // namespace engine
