// engine.RectOffset: the padding of a layout group, copied in and out of scripts.

#include "engine/ui/RectOffset.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<RectOffset>("engine.RectOffset")
        .Constructor<>()
        .Doc("Offsets of 0 on every side.")
        .Field("left", &RectOffset::left)
        .Doc("The left offset.")
        .Field("right", &RectOffset::right)
        .Doc("The right offset.")
        .Field("top", &RectOffset::top)
        .Doc("The top offset.")
        .Field("bottom", &RectOffset::bottom)
        .Doc("The bottom offset.")
        .Property("horizontal", &RectOffset::horizontal)
        .Doc("left + right.")
        .Property("vertical", &RectOffset::vertical)
        .Doc("top + bottom.");
}

const lua::BindingRegistrar registrar{"engine.RectOffset", Bind};

}  // namespace
