#pragma once
// A UI image showing a whole texture, or the part of it in uvRect (texture coordinates, 0 to 1, y up;
// beyond 0..1 the edge texels repeat), tinted by its colour. Without a texture it is a rectangle of its
// colour. The texture may be a render texture instead (SetRenderTexture): a camera's picture shown in
// the UI, as the camera last drew it (cameras with a target draw before the screen's canvases). Scene files name it "RawImage", with the fields color and raycastTarget (textures and uvRect
// are set at run time).

#include <string>

#include "engine/image/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/image/Texture2D.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class RawImage : public Graphic {
public:
    ENGINE_TYPE_NAME("RawImage")

    Texture2D* texture() const { return _texture.TryGet(); }
    void SetTexture(Texture2D* texture);
    Rect uvRect() const { return _uvRect; }
    // Throws std::invalid_argument for a rectangle that is not finite.
    void SetUvRect(Rect uv);
    Texture2D* mainTexture() const override;
    // Shows `texture` in place of a Texture2D (nullptr: none); setting either one clears the other.
    RenderTexture* renderTexture() const { return _renderTexture.TryGet(); }
    void SetRenderTexture(RenderTexture* texture);
    const RenderTexture* mainRenderTexture() const override { return renderTexture(); }

    static void ReadFields(RawImage& image, FieldReader& fields);
    static void CopyFields(const RawImage& from, RawImage& to, const CloneMap& map);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    const void* MeshSource() const override {
        return texture() ? static_cast<const void*>(texture()) : static_cast<const void*>(renderTexture());
    }

private:
    Handle<Texture2D> _texture;
    Handle<RenderTexture> _renderTexture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
