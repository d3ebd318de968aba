// engine.Vector4: four floats (sprite borders: left, bottom, right, top), copied in and out of scripts.

#include "engine/core/Vector4.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<Vector4>("engine.Vector4")
        .Constructor<>()
        .Doc("The vector (0, 0, 0, 0).")
        .Constructor<float, float, float, float>({"x", "y", "z", "w"})
        .Doc("The vector (x, y, z, w).")
        .Field("x", &Vector4::x)
        .Doc("The x component.")
        .Field("y", &Vector4::y)
        .Doc("The y component.")
        .Field("z", &Vector4::z)
        .Doc("The z component.")
        .Field("w", &Vector4::w)
        .Doc("The w component.");
}

const lua::BindingRegistrar registrar{"engine.Vector4", Bind};

}  // namespace
