// engine.LayoutRebuilder: marking and forcing layout rebuilds from scripts.

#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<LayoutRebuilder>("engine.LayoutRebuilder")
        .StaticMethod("MarkLayoutForRebuild", [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); }, {"rect"})
        .Doc("Lays out the layout that rectangle belongs to again before the next drawing.")
        .StaticMethod("ForceRebuildLayoutImmediate",
                      [](RectTransform& rect) { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }, {"layoutRoot"})
        .Doc("Lays out the rectangle and everything below it now.", {{"layoutRoot", "the rectangle to lay out"}});
}

const lua::BindingRegistrar registrar{"engine.LayoutRebuilder", Bind};

}  // namespace
