// engine.Sprite: a rectangle of a texture with a pivot.

#include "engine/core/Engine.h"
#include "engine/image/Sprite.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Sprite>("engine.Sprite")
        .Base<Object>()
        .StaticMethod("Create", [](Texture2D& texture, Rect rect, Vector2 pivot) {
            return &Engine::Current().AddAsset(std::make_unique<Sprite>(texture, rect, pivot, texture.name()));
        }, {"texture", "rect", "pivot"})
        .Doc("A new sprite showing a rectangle of the texture, owned by the engine; raises an error for a "
             "rectangle that is empty or leaves the texture.",
             {{"rect", "pixels from the texture's lower-left corner"},
              {"pivot", "relative to the rectangle: (0, 0) lower left, (1, 1) upper right"}})
        .StaticMethod("CreateWithBorder", [](Texture2D& texture, Rect rect, Vector2 pivot, Vector4 border) {
            return &Engine::Current().AddAsset(std::make_unique<Sprite>(texture, rect, pivot, texture.name(), border));
        }, {"texture", "rect", "pivot", "border"})
        .Doc("The same with a border that a sliced image keeps unscaled.",
             {{"rect", "pixels from the texture's lower-left corner"},
              {"pivot", "relative to the rectangle: (0, 0) lower left, (1, 1) upper right"},
              {"border", "left, bottom, right and top, in pixels inside the rectangle"}})
        .Property("texture", &Sprite::texture)
        .Doc("The texture the sprite shows part of, or nil once it is destroyed.")
        .Property("rect", [](const Sprite& s) { return s.rect(); })
        .Doc("The rectangle in pixels from the texture's lower-left corner.")
        .Property("pivot", [](const Sprite& s) { return s.pivotPixels(); })
        .Doc("The pivot in pixels from the rectangle's lower-left corner.")
        .Property("border", &Sprite::border)
        .Doc("Left, bottom, right and top border in pixels (x, y, z, w).");
}

const lua::BindingRegistrar registrar{"engine.Sprite", Bind};

}  // namespace
