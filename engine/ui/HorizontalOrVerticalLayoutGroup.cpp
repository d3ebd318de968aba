#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
const bool verticalLayoutGroupRegistered = ComponentRegistry::Register<VerticalLayoutGroup>(&VerticalLayoutGroup::ReadFields, &VerticalLayoutGroup::CopyFields);
}  // namespace

namespace {
const bool horizontalLayoutGroupRegistered = ComponentRegistry::Register<HorizontalLayoutGroup>(&HorizontalLayoutGroup::ReadFields, &HorizontalLayoutGroup::CopyFields);
}  // namespace

namespace {
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = At(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& list = children();
    for (const auto& handle : list) {
        const RectTransform* live = handle.TryGet();
        if (!live) continue;  // destroyed since it was collected; the next rebuild collects again
        const RectTransform& child = *live;
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = At(child.localScale, axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !list.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = At(rectTransform().rect().size(), axis);
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float innerSize = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const auto& list = children();
    const std::size_t count = list.size();
    auto childAt = [&](std::size_t i) { return list[_reverseArrangement ? count - 1 - i : i].TryGet(); };

    if (alongOtherAxis) {
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* live = childAt(i);
            if (!live) continue;
            RectTransform& child = *live;
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scaleFactor = useScale ? At(child.localScale, axis) : 1.0f;
            const float requiredSpace = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scaleFactor);
            } else {
                const float offsetInCell = (requiredSpace - At(child.sizeDelta(), axis)) * alignmentOnAxis;
                SetChildPositionAlongAxis(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* live = childAt(i);
        if (!live) continue;
        RectTransform& child = *live;
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scaleFactor = useScale ? At(child.localScale, axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
        } else {
            const float offsetInCell = (childSize - At(child.sizeDelta(), axis)) * alignmentOnAxis;
            SetChildPositionAlongAxis(child, axis, pos + offsetInCell, scaleFactor);
        }
        pos += childSize * scaleFactor + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadGroupFields(HorizontalOrVerticalLayoutGroup& group, FieldReader& fields) {
    ReadBaseFields(group, fields);
    fields.Read("spacing", group._spacing);
    fields.Read("childForceExpandWidth", group._childForceExpandWidth);
    fields.Read("childForceExpandHeight", group._childForceExpandHeight);
    fields.Read("childControlWidth", group._childControlWidth);
    fields.Read("childControlHeight", group._childControlHeight);
    fields.Read("childScaleWidth", group._childScaleWidth);
    fields.Read("childScaleHeight", group._childScaleHeight);
    fields.Read("reverseArrangement", group._reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::CopyGroupFields(const HorizontalOrVerticalLayoutGroup& from,
                                                      HorizontalOrVerticalLayoutGroup& to, const CloneMap&) {
    CopyBaseFields(from, to);
    to._spacing = from._spacing;
    to._childForceExpandWidth = from._childForceExpandWidth;
    to._childForceExpandHeight = from._childForceExpandHeight;
    to._childControlWidth = from._childControlWidth;
    to._childControlHeight = from._childControlHeight;
    to._childScaleWidth = from._childScaleWidth;
    to._childScaleHeight = from._childScaleHeight;
    to._reverseArrangement = from._reverseArrangement;
}

}  // namespace engine
