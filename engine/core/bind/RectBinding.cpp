// engine.Rect: the rectangle of a UI transform, copied in and out of scripts.

#include "engine/core/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<Rect>("engine.Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>({"x", "y", "width", "height"})
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
}

const lua::BindingRegistrar registrar{"engine.Rect", Bind};

}  // namespace
