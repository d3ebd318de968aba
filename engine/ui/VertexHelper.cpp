#include "engine/ui/VertexHelper.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
std::string IndexText(int index, std::size_t count) {
    return "vertex index " + std::to_string(index) + " of a mesh with " + std::to_string(count) + " vertices";
}
}  // namespace

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    _vertices.push_back(v);
}

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    for (int i : {index0, index1, index2})
        if (i < 0 || static_cast<std::size_t>(i) >= _vertices.size())
            throw std::out_of_range("AddTriangle: " + IndexText(i, _vertices.size()));
    _indices.insert(_indices.end(), {index0, index1, index2});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), quad.begin(), quad.end());
    _indices.insert(_indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("AddUIVertexStream: " + std::to_string(indices.size()) +
                                    " indices, not a multiple of three");
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
            throw std::invalid_argument("AddUIVertexStream: " + IndexText(i, vertices.size()));
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) _indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    if (vertices.size() % 3 != 0)
        throw std::invalid_argument("AddUIVertexTriangleStream: " + std::to_string(vertices.size()) +
                                    " vertices, not a multiple of three");
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) _indices.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    for (int i : _indices) stream.push_back(_vertices[static_cast<std::size_t>(i)]);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size())
        throw std::out_of_range("PopulateUIVertex: " + IndexText(index, _vertices.size()));
    vertex = _vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size())
        throw std::out_of_range("SetUIVertex: " + IndexText(index, _vertices.size()));
    _vertices[static_cast<std::size_t>(index)] = vertex;
}

}  // namespace engine
