#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Color32.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/image/Texture2D.h"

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

const VertexHelper& Graphic::Mesh(const Rect& rect, float pixelScale) {
    auto modifiers = Modifiers();
    const void* source = MeshSource();
    const std::uint64_t key = MeshKey();
    if (!UsesPixelScale()) pixelScale = 1;
    if (!_verticesDirty && rect == _builtRect && pixelScale == _builtScale && color == _builtColor &&
        source == _builtSource && key == _builtKey && modifiers == _builtModifiers)
        return _mesh;
    _verticesDirty = false;
    _builtRect = rect;
    _builtScale = pixelScale;
    _builtColor = color;
    _builtSource = source;
    _builtKey = key;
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

void Graphic::AddQuad(VertexHelper& vh, const Rect& p, const Rect& uv, Color32 c) {
    if (!(p.width > 0) || !(p.height > 0)) return;
    const int s = vh.currentVertCount();
    vh.AddVert({p.x, p.y, 0}, c, {uv.x, uv.y});
    vh.AddVert({p.x, p.y + p.height, 0}, c, {uv.x, uv.y + uv.height});
    vh.AddVert({p.x + p.width, p.y + p.height, 0}, c, {uv.x + uv.width, uv.y + uv.height});
    vh.AddVert({p.x + p.width, p.y, 0}, c, {uv.x + uv.width, uv.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

void Graphic::ReadGraphicFields(Graphic& graphic, FieldReader& fields) {
    fields.Read("color", graphic.color);
    fields.Read("raycastTarget", graphic.raycastTarget);
    if (const nlohmann::json* definition = fields.Raw("material")) {
        if (!definition->is_object()) fields.Fail("material", "expected a material definition {\"name\": ...}");
        FieldReader reader(*definition, fields.PointerTo("material"), nullptr);
        std::unique_ptr<Material> material = Material::FromFields(reader);
        reader.CheckAllRead();
        graphic._definedMaterial = std::move(material);
        graphic.SetMaterial(graphic._definedMaterial.get());
    }
}

void Graphic::CopyGraphicFields(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    // A material the original's file defined belongs to it alone: the clone gets a copy of its own.
    if (from._definedMaterial && from._material.TryGet() == from._definedMaterial.get()) {
        to._definedMaterial = from._definedMaterial->Copy();
        to.SetMaterial(to._definedMaterial.get());
    } else {
        to._material = from._material;
    }
}

}  // namespace engine
