#include "engine/RawImage.h"

#include <cmath>
#include <stdexcept>

#include "engine/Color32.h"
#include "engine/FieldReader.h"

namespace engine {

void RawImage::SetTexture(Texture2D* texture) {
    _texture = Handle<Texture2D>(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(uv.width) || !std::isfinite(uv.height))
        throw std::invalid_argument("uvRect is not finite");
    _uvRect = uv;
    SetVerticesDirty();
}

Texture2D* RawImage::mainTexture() const {
    if (Texture2D* t = texture()) return t;
    return Graphic::mainTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect& r = meshRect();
    const Rect& uv = _uvRect;
    const Color32 c = Color32::FromColor(color);
    const int s = vh.currentVertCount();
    vh.AddVert({r.x, r.y, 0}, c, {uv.x, uv.y});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {uv.x, uv.y + uv.height});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {uv.x + uv.width, uv.y + uv.height});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {uv.x + uv.width, uv.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

void RawImage::ReadFields(RawImage& image, FieldReader& fields) { ReadGraphicFields(image, fields); }

}  // namespace engine
