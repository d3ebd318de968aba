#pragma once
// The base of HorizontalLayoutGroup and VerticalLayoutGroup: children in one row (or column), spacing
// apart. Along the group's axis each child gets its minimum size, then up to its preferred size as
// room allows, then a share of what is left by its flexible size; across it, the inner size clamped
// to its minimum and (unless flexible) preferred size. childControlWidth/Height make the group set
// the children's sizes (else it uses their own and only places them); childForceExpandWidth/Height
// give every child a flexible size of at least 1; childScaleWidth/Height count the children's
// localScale (a change of localScale alone is not seen: call LayoutRebuilder::MarkLayoutForRebuild).

#include "engine/ui/LayoutGroup.h"

namespace engine {

class CloneMap;

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    bool childControlWidth() const { return _childControlWidth; }
    bool childControlHeight() const { return _childControlHeight; }
    bool childScaleWidth() const { return _childScaleWidth; }
    bool childScaleHeight() const { return _childScaleHeight; }
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetSpacing(float value) { SetProperty(_spacing, value); }
    void SetChildForceExpandWidth(bool value) { SetProperty(_childForceExpandWidth, value); }
    void SetChildForceExpandHeight(bool value) { SetProperty(_childForceExpandHeight, value); }
    void SetChildControlWidth(bool value) { SetProperty(_childControlWidth, value); }
    void SetChildControlHeight(bool value) { SetProperty(_childControlHeight, value); }
    void SetChildScaleWidth(bool value) { SetProperty(_childScaleWidth, value); }
    void SetChildScaleHeight(bool value) { SetProperty(_childScaleHeight, value); }
    void SetReverseArrangement(bool value) { SetProperty(_reverseArrangement, value); }

    bool UsesChildRectSize() const override { return !_childControlWidth || !_childControlHeight; }
    bool UsesChildLayoutSizes() const override { return true; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    static void ReadGroupFields(HorizontalOrVerticalLayoutGroup& group, FieldReader& fields);
    static void CopyGroupFields(const HorizontalOrVerticalLayoutGroup& from, HorizontalOrVerticalLayoutGroup& to, const CloneMap& map);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

}  // namespace engine
