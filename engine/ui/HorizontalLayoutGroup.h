#pragma once
// Lays out the children of its object in one row, left to right (see HorizontalOrVerticalLayoutGroup). Scene files
// name it "HorizontalLayoutGroup", with the fields padding ({"left", "right", "top", "bottom"}),
// childAlignment (a TextAnchor name), spacing, childControlWidth, childControlHeight,
// childForceExpandWidth, childForceExpandHeight, childScaleWidth, childScaleHeight and
// reverseArrangement.

#include <string>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_TYPE_NAME("HorizontalLayoutGroup")

    void CalculateLayoutInputHorizontal() override {
        CollectChildren();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

    static void ReadFields(HorizontalLayoutGroup& group, FieldReader& fields) { ReadGroupFields(group, fields); }
    static void CopyFields(const HorizontalLayoutGroup& from, HorizontalLayoutGroup& to, const CloneMap& map) { CopyGroupFields(from, to, map); }
};

}  // namespace engine
