#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {

enum class Size { Min, Preferred, Flexible };

float Value(const ILayoutElement& e, Size size, int axis) {
    switch (size) {
        case Size::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Size::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Size::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

// The value of the source with the highest priority that sets it (0 or more), the largest among equal
// priorities; 0 when none does. The sources are the object's layout element (unless it ignores
// layout), its layout group and its graphic.
float Property(const RectTransform& rect, Size size, int axis) {
    const LayoutRebuilder* rebuilder = LayoutRebuilder::Of(rect);
    if (!rebuilder) return 0;
    const LayoutElement* element = rebuilder->ElementOf(rect);
    const ILayoutElement* sources[] = {element && !element->ignoreLayout() ? element : nullptr,
                                       rebuilder->GroupOf(rect), rebuilder->GraphicOf(rect)};
    float best = -1;
    int bestPriority = 0;
    for (const ILayoutElement* source : sources) {
        if (!source) continue;
        const float value = Value(*source, size, axis);
        if (!(value >= 0)) continue;
        const int priority = source->layoutPriority();
        if (best < 0 || priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best < 0 ? 0 : best;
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
