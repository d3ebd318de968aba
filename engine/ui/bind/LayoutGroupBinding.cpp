// engine.LayoutGroup: what every layout group shares.

#include "engine/ui/LayoutGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<LayoutGroup>("engine.LayoutGroup")
        .Base<Behaviour>()
        .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Doc("Space kept free inside the group's edges (engine.RectOffset).")
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment)
        .Doc("Where the children sit in the group's rectangle (engine.TextAnchor).")
        .Property("minWidth", &LayoutGroup::minWidth)
        .Doc("The smallest width the group's children need.")
        .Property("preferredWidth", &LayoutGroup::preferredWidth)
        .Doc("The width the group's children would like.")
        .Property("flexibleWidth", &LayoutGroup::flexibleWidth)
        .Doc("The group's share of spare width, from its children.")
        .Property("minHeight", &LayoutGroup::minHeight)
        .Doc("The smallest height the group's children need.")
        .Property("preferredHeight", &LayoutGroup::preferredHeight)
        .Doc("The height the group's children would like.")
        .Property("flexibleHeight", &LayoutGroup::flexibleHeight)
        .Doc("The group's share of spare height, from its children.");
}

const lua::BindingRegistrar registrar{"engine.LayoutGroup", Bind};

}  // namespace
