// engine.Rect: the rectangle of a UI transform, copied in and out of scripts.

#include "engine/core/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<Rect>("engine.Rect")
        .Constructor<>()
        .Doc("The empty rectangle at (0, 0).")
        .Constructor<float, float, float, float>({"x", "y", "width", "height"})
        .Doc("A rectangle from its lower-left corner and size.", {{"x", "left edge"}, {"y", "bottom edge"}})
        .Field("x", &Rect::x)
        .Doc("The left edge.")
        .Field("y", &Rect::y)
        .Doc("The bottom edge.")
        .Field("width", &Rect::width)
        .Doc("The width.")
        .Field("height", &Rect::height)
        .Doc("The height.");
}

const lua::BindingRegistrar registrar{"engine.Rect", Bind};

}  // namespace
