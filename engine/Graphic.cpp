#include "engine/Graphic.h"

#include "engine/Color32.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/IMeshModifier.h"
#include "engine/Texture2D.h"

namespace engine {

void Graphic::SetMaterial(Material* material) {
    _material = Handle<Material>(material);
    SetMaterialDirty();
}

Texture2D* Graphic::mainTexture() const {
    const Material* m = material();
    return m ? m->mainTexture() : nullptr;
}

std::vector<std::pair<IMeshModifier*, bool>> Graphic::Modifiers() const {
    std::vector<std::pair<IMeshModifier*, bool>> list;
    const GameObject& go = gameObject();
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        if (c.IsDestroyPending()) continue;
        auto* modifier = dynamic_cast<IMeshModifier*>(&c);
        if (!modifier) continue;
        const auto* behaviour = dynamic_cast<const Behaviour*>(&c);
        list.emplace_back(modifier, !behaviour || behaviour->enabled());
    }
    return list;
}

const VertexHelper& Graphic::Mesh(const Rect& rect) {
    auto modifiers = Modifiers();
    const void* source = MeshSource();
    if (!_verticesDirty && rect == _builtRect && color == _builtColor && source == _builtSource &&
        modifiers == _builtModifiers)
        return _mesh;
    _verticesDirty = false;
    _builtRect = rect;
    _builtColor = color;
    _builtSource = source;
    _builtModifiers = modifiers;
    _mesh.Clear();
    try {
        OnPopulateMesh(_mesh);
        for (auto& [modifier, enabled] : modifiers)
            if (enabled) modifier->ModifyMesh(_mesh);
    } catch (...) {
        _mesh.Clear();
        throw;
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }

void Graphic::PopulateColorQuad(VertexHelper& vh) const {
    const Rect& r = meshRect();
    const Color32 c = Color32::FromColor(color);
    const int start = vh.currentVertCount();
    vh.AddVert({r.x, r.y, 0}, c, {0, 0});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {0, 1});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {1, 0});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::ReadGraphicFields(Graphic& graphic, FieldReader& fields) {
    fields.Read("color", graphic.color);
    fields.Read("raycastTarget", graphic.raycastTarget);
}

}  // namespace engine
