#pragma once
// A UI image showing a whole texture, or the part of it in uvRect (texture coordinates, 0 to 1, y up;
// beyond 0..1 the edge texels repeat), tinted by its colour. Without a texture it is a rectangle of its
// colour. Scene files name it "RawImage", with the fields color and raycastTarget (textures and uvRect
// are set at run time).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/image/Texture2D.h"
#include "engine/core/TypeName.h"

namespace engine {

class RawImage : public Graphic {
public:
    ENGINE_TYPE_NAME("RawImage")

    Texture2D* texture() const { return _texture.TryGet(); }
    void SetTexture(Texture2D* texture);
    Rect uvRect() const { return _uvRect; }
    // Throws std::invalid_argument for a rectangle that is not finite.
    void SetUvRect(Rect uv);
    Texture2D* mainTexture() const override;

    static void ReadFields(RawImage& image, FieldReader& fields);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    const void* MeshSource() const override { return texture(); }

private:
    Handle<Texture2D> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
