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
        .Property("childForceExpandWidth", &Group::childForceExpandWidth, &Group::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &Group::childForceExpandHeight, &Group::SetChildForceExpandHeight)
        .Property("childControlWidth", &Group::childControlWidth, &Group::SetChildControlWidth)
        .Property("childControlHeight", &Group::childControlHeight, &Group::SetChildControlHeight)
        .Property("childScaleWidth", &Group::childScaleWidth, &Group::SetChildScaleWidth)
        .Property("childScaleHeight", &Group::childScaleHeight, &Group::SetChildScaleHeight)
        .Property("reverseArrangement", &Group::reverseArrangement, &Group::SetReverseArrangement);
}

const lua::BindingRegistrar registrar{"engine.HorizontalOrVerticalLayoutGroup", Bind};

}  // namespace
