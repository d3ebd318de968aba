// engine.Vector4: four floats (sprite borders: left, bottom, right, top), copied in and out of scripts.

#include "engine/core/Vector4.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<Vector4>("engine.Vector4")
        .Constructor<>()
        .Constructor<float, float, float, float>({"x", "y", "z", "w"})
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}

const lua::BindingRegistrar registrar{"engine.Vector4", Bind};

}  // namespace
