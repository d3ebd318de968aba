// engine.CanvasGroup: alpha and input blocking of a UI subtree.

#include "engine/ui/CanvasGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<CanvasGroup>("engine.CanvasGroup")
        .Base<Behaviour>()
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Doc("Opacity multiplied into every graphic below, 0 to 1.")
        .Field("interactable", &CanvasGroup::interactable)
        .Doc("Whether the controls below accept input.")
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Doc("Whether the graphics below can be hit by the pointer.")
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Doc("Whether canvas groups above this one are ignored.");
}

const lua::BindingRegistrar registrar{"engine.CanvasGroup", Bind};

}  // namespace
