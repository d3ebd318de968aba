#include "engine/core/bind/EngineValueTypes.h"

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace lua {

void BindEngineValueTypes(Binder& binder) {
    using engine::Color;
    using engine::Vector2;
    using engine::Vector3;

    binder.ValueType<Vector2>("engine.Vector2")
        .Constructor<>()
        .Constructor<float, float>({"x", "y"})
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Property("magnitude", &Vector2::magnitude)
        .StaticProperty("zero", &Vector2::zero)
        .StaticProperty("one", &Vector2::one)
        .Method("Add", [](const Vector2& a, const Vector2& b) { return a + b; }, {"other"})
        .Method("Sub", [](const Vector2& a, const Vector2& b) { return a - b; }, {"other"})
        .Method("Mul", [](const Vector2& a, float s) { return a * s; }, {"scale"});

    binder.ValueType<Vector3>("engine.Vector3")
        .Constructor<>()
        .Constructor<float, float>({"x", "y"})
        .Constructor<float, float, float>({"x", "y", "z"})
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Property("magnitude", &Vector3::magnitude)
        .StaticProperty("zero", &Vector3::zero)
        .StaticProperty("one", &Vector3::one)
        .StaticMethod("Distance", &Vector3::Distance, {"a", "b"})
        .Method("Add", [](const Vector3& a, const Vector3& b) { return a + b; }, {"other"})
        .Method("Sub", [](const Vector3& a, const Vector3& b) { return a - b; }, {"other"})
        .Method("Mul", [](const Vector3& a, float s) { return a * s; }, {"scale"});

    binder.ValueType<Color>("engine.Color")
        .Constructor<>()
        .Constructor<float, float, float>({"r", "g", "b"})
        .Constructor<float, float, float, float>({"r", "g", "b", "a"})
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("clear", &Color::clear);
}

namespace {
const BindingRegistrar registrar{"engine.ValueTypes", BindEngineValueTypes};
}  // namespace

}  // namespace lua
