#include "engine/LayoutUtility.h"

#include <algorithm>

#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

enum class Size { Min, Preferred, Flexible };

float ElementValue(const LayoutElement& e, Size size, int axis) {
    switch (size) {
        case Size::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Size::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Size::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

float GroupValue(const LayoutGroup& g, Size size, int axis) {
    switch (size) {
        case Size::Min: return axis == 0 ? g.minWidth() : g.minHeight();
        case Size::Preferred: return axis == 0 ? g.preferredWidth() : g.preferredHeight();
        case Size::Flexible: return axis == 0 ? g.flexibleWidth() : g.flexibleHeight();
    }
    return -1;
}

// The value of the source with the highest priority that sets it (a layout element over a group, whose
// priority is 0, unless the element's own priority is lower); 0 when none does.
float Property(const RectTransform& rect, Size size, int axis) {
    const LayoutRebuilder* rebuilder = LayoutRebuilder::Of(rect);
    if (!rebuilder) return 0;
    const LayoutElement* element = rebuilder->ElementOf(rect);
    const LayoutGroup* group = rebuilder->GroupOf(rect);
    const float fromElement = element && !element->ignoreLayout() ? ElementValue(*element, size, axis) : -1;
    const float fromGroup = group ? GroupValue(*group, size, axis) : -1;
    const int elementPriority = element ? element->layoutPriority() : 0;
    if (fromElement >= 0 && fromGroup >= 0) {
        if (elementPriority > 0) return fromElement;
        if (elementPriority < 0) return fromGroup;
        return std::max(fromElement, fromGroup);
    }
    if (fromElement >= 0) return fromElement;
    if (fromGroup >= 0) return fromGroup;
    return 0;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Property(rect, Size::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(Property(rect, Size::Min, axis), Property(rect, Size::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, Size::Flexible, axis);
}

}  // namespace engine
