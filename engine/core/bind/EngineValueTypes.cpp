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
        .Doc("The vector (0, 0).")
        .Constructor<float, float>({"x", "y"})
        .Doc("The vector (x, y).")
        .Field("x", &Vector2::x)
        .Doc("The x component.")
        .Field("y", &Vector2::y)
        .Doc("The y component.")
        .Property("magnitude", &Vector2::magnitude)
        .Doc("The vector's length.")
        .StaticProperty("zero", &Vector2::zero)
        .Doc("The vector (0, 0).")
        .StaticProperty("one", &Vector2::one)
        .Doc("The vector (1, 1).")
        .Method("Add", [](const Vector2& a, const Vector2& b) { return a + b; }, {"other"})
        .Doc("The sum of the two vectors.")
        .Method("Sub", [](const Vector2& a, const Vector2& b) { return a - b; }, {"other"})
        .Doc("This vector minus the other.")
        .Method("Mul", [](const Vector2& a, float s) { return a * s; }, {"scale"})
        .Doc("The vector times a number.");

    binder.ValueType<Vector3>("engine.Vector3")
        .Constructor<>()
        .Doc("The vector (0, 0, 0).")
        .Constructor<float, float>({"x", "y"})
        .Doc("The vector (x, y, 0).")
        .Constructor<float, float, float>({"x", "y", "z"})
        .Doc("The vector (x, y, z).")
        .Field("x", &Vector3::x)
        .Doc("The x component.")
        .Field("y", &Vector3::y)
        .Doc("The y component.")
        .Field("z", &Vector3::z)
        .Doc("The z component.")
        .Property("magnitude", &Vector3::magnitude)
        .Doc("The vector's length.")
        .StaticProperty("zero", &Vector3::zero)
        .Doc("The vector (0, 0, 0).")
        .StaticProperty("one", &Vector3::one)
        .Doc("The vector (1, 1, 1).")
        .StaticMethod("Distance", &Vector3::Distance, {"a", "b"})
        .Doc("The distance between two points.")
        .Method("Add", [](const Vector3& a, const Vector3& b) { return a + b; }, {"other"})
        .Doc("The sum of the two vectors.")
        .Method("Sub", [](const Vector3& a, const Vector3& b) { return a - b; }, {"other"})
        .Doc("This vector minus the other.")
        .Method("Mul", [](const Vector3& a, float s) { return a * s; }, {"scale"})
        .Doc("The vector times a number.");

    binder.ValueType<Color>("engine.Color")
        .Constructor<>()
        .Doc("Transparent black, (0, 0, 0, 0).")
        .Constructor<float, float, float>({"r", "g", "b"})
        .Doc("An opaque colour; channels 0 to 1.")
        .Constructor<float, float, float, float>({"r", "g", "b", "a"})
        .Doc("A colour with alpha; channels 0 to 1.")
        .Field("r", &Color::r)
        .Doc("Red, 0 to 1.")
        .Field("g", &Color::g)
        .Doc("Green, 0 to 1.")
        .Field("b", &Color::b)
        .Doc("Blue, 0 to 1.")
        .Field("a", &Color::a)
        .Doc("Alpha (opacity), 0 to 1.")
        .StaticProperty("white", &Color::white)
        .Doc("Opaque white (1, 1, 1, 1).")
        .StaticProperty("black", &Color::black)
        .Doc("Opaque black (0, 0, 0, 1).")
        .StaticProperty("clear", &Color::clear)
        .Doc("Transparent black (0, 0, 0, 0).");
}

namespace {
const BindingRegistrar registrar{"engine.ValueTypes", BindEngineValueTypes};
}  // namespace

}  // namespace lua
