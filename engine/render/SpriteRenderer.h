#pragma once
// Draws a sprite in the world: its rectangle, pixelsPerUnit pixels to a world unit, with the sprite's
// pivot at the object's origin, tinted by `color` (and the shared material's colour). Scene files name
// it "SpriteRenderer", with the fields of Renderer, color and pixelsPerUnit (sprites come from bundles
// at run time).

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/image/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class CloneMap;

class SpriteRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("SpriteRenderer")

    Color color = Color::white();

    Sprite* sprite() const { return _sprite.TryGet(); }
    void SetSprite(Sprite* sprite) { _sprite = Handle<Sprite>(sprite); }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Throws std::invalid_argument unless `value` is finite and above 0.
    void SetPixelsPerUnit(float value);

    void PopulateMesh(Mesh& mesh) const override;
    Texture2D* mainTexture() const override;

    static void ReadFields(SpriteRenderer& renderer, FieldReader& fields);
    static void CopyFields(const SpriteRenderer& from, SpriteRenderer& to, const CloneMap& map);

private:
    Handle<Sprite> _sprite;
    float _pixelsPerUnit = 100;
};

}  // namespace engine
