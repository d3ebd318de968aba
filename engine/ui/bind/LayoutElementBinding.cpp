// engine.LayoutElement: the layout sizes a UI object asks for.

#include "engine/ui/LayoutElement.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<LayoutElement>("engine.LayoutElement")
        .Base<Behaviour>()
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Doc("Whether layout groups leave this object out.")
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Doc("The smallest width a layout gives the object; -1 for none.")
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Doc("The smallest height a layout gives the object; -1 for none.")
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Doc("The width a layout gives the object when there is room; -1 for none.")
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
        .Doc("The height a layout gives the object when there is room; -1 for none.")
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Doc("The object's share of spare width; -1 for none.")
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Doc("The object's share of spare height; -1 for none.")
        .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority)
        .Doc("Which of several layout sources on the object wins: the highest.");
}

const lua::BindingRegistrar registrar{"engine.LayoutElement", Bind};

}  // namespace
