// engine.TextAnchor: where content sits in a rectangle.

#include "engine/text/TextAnchor.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<TextAnchor>("engine.TextAnchor");
}

const lua::BindingRegistrar registrar{"engine.TextAnchor", Bind};

}  // namespace
