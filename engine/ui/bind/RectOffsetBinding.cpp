// engine.RectOffset: the padding of a layout group, copied in and out of scripts.

#include "engine/ui/RectOffset.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.ValueType<RectOffset>("engine.RectOffset")
        .Constructor<>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom)
        .Property("horizontal", &RectOffset::horizontal)
        .Property("vertical", &RectOffset::vertical);
}

const lua::BindingRegistrar registrar{"engine.RectOffset", Bind};

}  // namespace
