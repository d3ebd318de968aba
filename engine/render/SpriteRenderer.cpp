#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/image/Texture2D.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<SpriteRenderer>(&SpriteRenderer::ReadFields, &SpriteRenderer::CopyFields);
}  // namespace

void SpriteRenderer::SetPixelsPerUnit(float value) {
    if (!std::isfinite(value) || !(value > 0))
        throw std::invalid_argument("pixelsPerUnit must be above 0, not " + std::to_string(value));
    _pixelsPerUnit = value;
}

Texture2D* SpriteRenderer::mainTexture() const {
    const Sprite* s = sprite();
    return s ? s->texture() : nullptr;
}

void SpriteRenderer::PopulateMesh(Mesh& mesh) const {
    const Sprite* s = sprite();
    const Texture2D* texture = s ? s->texture() : nullptr;
    if (!texture) return;
    const Rect& r = s->rect();
    const Vector2 pivot = s->pivotPixels();
    const float x0 = -pivot.x / _pixelsPerUnit, y0 = -pivot.y / _pixelsPerUnit;
    const float x1 = x0 + r.width / _pixelsPerUnit, y1 = y0 + r.height / _pixelsPerUnit;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    mesh.positions = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    mesh.uvs = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    mesh.colors.assign(4, color);
    mesh.triangles = {0, 1, 2, 2, 3, 0};
}

void SpriteRenderer::ReadFields(SpriteRenderer& renderer, FieldReader& fields) {
    Renderer::ReadFields(renderer, fields);
    fields.Read("color", renderer.color);
    fields.Read("pixelsPerUnit", renderer, &SpriteRenderer::SetPixelsPerUnit);
}

void SpriteRenderer::CopyFields(const SpriteRenderer& from, SpriteRenderer& to, const CloneMap& map) {
    Renderer::CopyFields(from, to, map);
    to.color = from.color;
    to._sprite = from._sprite;
    to._pixelsPerUnit = from._pixelsPerUnit;
}

}  // namespace engine
