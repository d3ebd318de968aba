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
        .StaticMethod("ForceRebuildLayoutImmediate",
                      [](RectTransform& rect) { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); }, {"layoutRoot"});
}

const lua::BindingRegistrar registrar{"engine.LayoutRebuilder", Bind};

}  // namespace
