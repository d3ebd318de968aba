#pragma once
// A rectangle of a texture with a pivot, what UI images show. The rectangle is in pixels from the
// texture's lower-left corner; the pivot is relative to the rectangle (0,0 lower left, 1,1 upper
// right). The border (left, bottom, right, top, in pixels inside the rectangle) marks the parts a
// sliced image keeps unscaled. A sprite is an engine asset (Engine::AddAsset) holding its texture by handle: when the
// texture is destroyed the sprite's texture reads as absent. Main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/core/TypeName.h"

namespace engine {

class Sprite : public Object {
public:
    // Throws std::invalid_argument when the rectangle is empty, not finite or leaves the texture, the
    // pivot is not finite, or a border is negative, not finite or the borders overlap.
    Sprite(Texture2D& texture, Rect rect, Vector2 pivot, std::string name = {}, Vector4 border = {});
    // The whole texture with its pivot at the centre.
    explicit Sprite(Texture2D& texture, std::string name = {});

    ENGINE_TYPE_NAME("Sprite")
    // The texture, or nullptr once it is destroyed.
    Texture2D* texture() const { return _texture.TryGet(); }
    const Rect& rect() const { return _rect; }
    // The pivot relative to the rectangle, and in pixels from its lower-left corner.
    Vector2 pivot() const { return _pivot; }
    Vector2 pivotPixels() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    // x left, y bottom, z right, w top.
    Vector4 border() const { return _border; }

private:
    Handle<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    Vector4 _border;
};

}  // namespace engine
