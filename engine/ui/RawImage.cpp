#include "engine/ui/RawImage.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/CloneMap.h"
#include "engine/core/Color32.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool rawImageRegistered = ComponentRegistry::Register<RawImage>(&RawImage::ReadFields, &RawImage::CopyFields);
}  // namespace

void RawImage::SetTexture(Texture2D* texture) {
    _texture = Handle<Texture2D>(texture);
    if (texture) _renderTexture = {};
    SetVerticesDirty();
}

void RawImage::SetRenderTexture(RenderTexture* texture) {
    _renderTexture = Handle<RenderTexture>(texture);
    if (texture) _texture = {};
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
    AddQuad(vh, meshRect(), _uvRect, Color32::FromColor(color));
}

void RawImage::ReadFields(RawImage& image, FieldReader& fields) { ReadGraphicFields(image, fields); }

void RawImage::CopyFields(const RawImage& from, RawImage& to, const CloneMap&) {
    CopyGraphicFields(from, to);
    to._texture = from._texture;
    to._renderTexture = from._renderTexture;
    to._uvRect = from._uvRect;
}

}  // namespace engine
