#pragma once
// Lays out the children of its object in one column, top to bottom (see HorizontalOrVerticalLayoutGroup). Scene files
// name it "VerticalLayoutGroup", with the fields padding ({"left", "right", "top", "bottom"}),
// childAlignment (a TextAnchor name), spacing, childControlWidth, childControlHeight,
// childForceExpandWidth, childForceExpandHeight, childScaleWidth, childScaleHeight and
// reverseArrangement.

#include <string>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_TYPE_NAME("VerticalLayoutGroup")

    void CalculateLayoutInputHorizontal() override {
        CollectChildren();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    static void ReadFields(VerticalLayoutGroup& group, FieldReader& fields) { ReadGroupFields(group, fields); }
    static void CopyFields(const VerticalLayoutGroup& from, VerticalLayoutGroup& to, const CloneMap& map) { CopyGroupFields(from, to, map); }
};

}  // namespace engine
