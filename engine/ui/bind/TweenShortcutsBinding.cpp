// engine.TweenShortcuts: tweens of transforms, UI rectangles and graphics, targeted at the component.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenShortcuts.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Resolve.h"

namespace {

using engine::TweenShortcuts;

void Bind(lua::Binder& b) {
    b.Class<TweenShortcuts>("engine.TweenShortcuts")
        .StaticMethod("Move", &TweenShortcuts::Move, {"transform", "endValue", "duration"})
        .Doc("A tween of the world position to `endValue` over `duration` seconds; ends with the transform.",
             {{"duration", "seconds"}})
        .StaticMethod("LocalMove", &TweenShortcuts::LocalMove, {"transform", "endValue", "duration"})
        .Doc("A tween of the local position to `endValue` over `duration` seconds; ends with the transform.",
             {{"duration", "seconds"}})
        .StaticMethod("Scale",
                      lua::Resolve<std::shared_ptr<engine::Tween>(engine::Transform&, engine::Vector3, double)>(
                          &TweenShortcuts::Scale),
                      {"transform", "endValue", "duration"})
        .Doc("A tween of the local scale to `endValue` over `duration` seconds; ends with the transform.",
             {{"duration", "seconds"}})
        .StaticMethod("Scale",
                      lua::Resolve<std::shared_ptr<engine::Tween>(engine::Transform&, float, double)>(&TweenShortcuts::Scale),
                      {"transform", "endValue", "duration"})
        .Doc("A tween of all three axes of the local scale to one value; ends with the transform.",
             {{"duration", "seconds"}})
        .StaticMethod("Rotate", &TweenShortcuts::Rotate, {"transform", "endValue", "duration"})
        .Doc("A tween of the local Euler angles (degrees) to `endValue`; ends with the transform.",
             {{"duration", "seconds"}})
        .StaticMethod("AnchorPos", &TweenShortcuts::AnchorPos, {"rectTransform", "endValue", "duration"})
        .Doc("A tween of the anchored position to `endValue`; ends with the rectangle.", {{"duration", "seconds"}})
        .StaticMethod("SizeDelta", &TweenShortcuts::SizeDelta, {"rectTransform", "endValue", "duration"})
        .Doc("A tween of the size delta to `endValue`; ends with the rectangle.", {{"duration", "seconds"}})
        .StaticMethod("Color", &TweenShortcuts::Color, {"graphic", "endValue", "duration"})
        .Doc("A tween of the graphic's colour, all four channels, to `endValue`; ends with the graphic.",
             {{"duration", "seconds"}})
        .StaticMethod("Fade", &TweenShortcuts::Fade, {"graphic", "endValue", "duration"})
        .Doc("A tween of the graphic colour's alpha to `endValue`; ends with the graphic.", {{"duration", "seconds"}});
}

const lua::BindingRegistrar registrar{"engine.TweenShortcuts", Bind};

}  // namespace
