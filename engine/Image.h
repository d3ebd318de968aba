#pragma once
// A UI image: shows its sprite, or the override sprite when one is set, tinted by its colour. Sprites
// are assets held by handle; a destroyed sprite reads as none. Scene files name it "Image", with the
// fields color and raycastTarget (sprites come from bundles at run time, not from scene files).

#include <string>

#include "engine/Graphic.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    std::string TypeName() const override { return "Image"; }

    Sprite* sprite() const { return _sprite.TryGet(); }
    void SetSprite(Sprite* sprite) { _sprite = Handle<Sprite>(sprite); }
    Sprite* overrideSprite() const { return _override.TryGet(); }
    void SetOverrideSprite(Sprite* sprite) { _override = Handle<Sprite>(sprite); }
    // What is shown: the override sprite if set and alive, else the sprite.
    Sprite* activeSprite() const { return overrideSprite() ? overrideSprite() : sprite(); }

    static void ReadFields(Image& image, FieldReader& fields) { ReadGraphicFields(image, fields); }

private:
    Handle<Sprite> _sprite;
    Handle<Sprite> _override;
};

}  // namespace engine
