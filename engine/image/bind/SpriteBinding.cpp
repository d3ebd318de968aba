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
        .StaticMethod("CreateWithBorder", [](Texture2D& texture, Rect rect, Vector2 pivot, Vector4 border) {
            return &Engine::Current().AddAsset(std::make_unique<Sprite>(texture, rect, pivot, texture.name(), border));
        }, {"texture", "rect", "pivot", "border"})
        .Property("texture", &Sprite::texture)
        .Property("rect", [](const Sprite& s) { return s.rect(); })
        .Property("pivot", [](const Sprite& s) { return s.pivotPixels(); })
        .Property("border", &Sprite::border);
}

const lua::BindingRegistrar registrar{"engine.Sprite", Bind};

}  // namespace
