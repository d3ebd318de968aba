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
        .StaticMethod("LocalMove", &TweenShortcuts::LocalMove, {"transform", "endValue", "duration"})
        .StaticMethod("Scale",
                      lua::Resolve<std::shared_ptr<engine::Tween>(engine::Transform&, engine::Vector3, double)>(
                          &TweenShortcuts::Scale),
                      {"transform", "endValue", "duration"})
        .StaticMethod("Scale",
                      lua::Resolve<std::shared_ptr<engine::Tween>(engine::Transform&, float, double)>(&TweenShortcuts::Scale),
                      {"transform", "endValue", "duration"})
        .StaticMethod("Rotate", &TweenShortcuts::Rotate, {"transform", "endValue", "duration"})
        .StaticMethod("AnchorPos", &TweenShortcuts::AnchorPos, {"rectTransform", "endValue", "duration"})
        .StaticMethod("SizeDelta", &TweenShortcuts::SizeDelta, {"rectTransform", "endValue", "duration"})
        .StaticMethod("Color", &TweenShortcuts::Color, {"graphic", "endValue", "duration"})
        .StaticMethod("Fade", &TweenShortcuts::Fade, {"graphic", "endValue", "duration"});
}

const lua::BindingRegistrar registrar{"engine.TweenShortcuts", Bind};

}  // namespace
