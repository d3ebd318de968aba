// engine.HorizontalOrVerticalLayoutGroup: the settings of the row and column groups.

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;
using Group = HorizontalOrVerticalLayoutGroup;

void Bind(lua::Binder& b) {
    b.Class<Group>("engine.HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Property("spacing", &Group::spacing, &Group::SetSpacing)
        .Doc("The gap between children.")
        .Property("childForceExpandWidth", &Group::childForceExpandWidth, &Group::SetChildForceExpandWidth)
        .Doc("Whether children are stretched to share the spare width.")
        .Property("childForceExpandHeight", &Group::childForceExpandHeight, &Group::SetChildForceExpandHeight)
        .Doc("Whether children are stretched to share the spare height.")
        .Property("childControlWidth", &Group::childControlWidth, &Group::SetChildControlWidth)
        .Doc("Whether the group sets its children's widths.")
        .Property("childControlHeight", &Group::childControlHeight, &Group::SetChildControlHeight)
        .Doc("Whether the group sets its children's heights.")
        .Property("childScaleWidth", &Group::childScaleWidth, &Group::SetChildScaleWidth)
        .Doc("Whether children's scale counts in their widths.")
        .Property("childScaleHeight", &Group::childScaleHeight, &Group::SetChildScaleHeight)
        .Doc("Whether children's scale counts in their heights.")
        .Property("reverseArrangement", &Group::reverseArrangement, &Group::SetReverseArrangement)
        .Doc("Whether children are placed last first.");
}

const lua::BindingRegistrar registrar{"engine.HorizontalOrVerticalLayoutGroup", Bind};

}  // namespace
