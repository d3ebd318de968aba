#pragma once
// The base of the layout groups: a component that places and sizes the children of its object's
// RectTransform inside its rectangle less the padding, aligned by childAlignment. Children that are
// inactive or whose LayoutElement ignores layout are left alone.
//
// The LayoutRebuilder runs a group in two steps per axis: CalculateLayoutInput computes the group's
// own minimum, preferred and flexible sizes from its children (so that the group is a layout element
// for the group above it), SetLayout places the children. A child placed by a group is anchored at
// the group's top-left corner. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/text/TextAnchor.h"
#include "engine/core/Vector2.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;
class LayoutRebuilder;
class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    ENGINE_TYPE_NAME("LayoutGroup")

    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset value);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value);

    // The group's sizes as a layout element, from the last CalculateLayoutInput; priority 0.
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }
    int layoutPriority() const override { return 0; }

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Places again only `children` (driven children that someone else changed) along `axis`; a group
    // whose placements depend on each other places all of them.
    virtual void PlaceAgain(const std::vector<RectTransform*>& children, int axis);

    // Whether the group's own sizes come from the sizes of its children's rectangles, from their layout
    // sizes (LayoutElement, or their own groups), and from its own rectangle's size.
    virtual bool UsesChildRectSize() const = 0;
    virtual bool UsesChildLayoutSizes() const = 0;
    virtual bool UsesOwnSize() const { return false; }

    // True when the children or their activity changed since the last call; the rebuilder asks once a
    // frame.
    bool ChildrenChanged();

    // The children laid out, as of the last CalculateLayoutInputHorizontal.
    std::vector<RectTransform*> rectChildren() const;

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Reads padding and childAlignment, for the subclasses' field readers.
    static void ReadBaseFields(LayoutGroup& group, FieldReader& fields);
    static void CopyBaseFields(const LayoutGroup& from, LayoutGroup& to);
    // Tells the rebuilder that the settings changed.
    void SetDirty();
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    RectTransform& rectTransform() const;
    LayoutRebuilder* rebuilder() const;
    // Collects the children to lay out.
    void CollectChildren();
    const std::vector<Handle<RectTransform>>& children() const { return _rectChildren; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return axis == 0 ? _totalMin.x : _totalMin.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? _totalPreferred.x : _totalPreferred.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? _totalFlexible.x : _totalFlexible.y; }
    // Where content `requiredSpaceWithoutPadding` long starts along `axis`, from the padding and the
    // alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors `child` at the top-left corner and puts it `pos` from the group's left (top) edge along
    // `axis`, `size` long (or its own size), scaled by `scaleFactor`.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor = 1);
    void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    Vector2 _totalMin, _totalPreferred, _totalFlexible;
    std::vector<Handle<RectTransform>> _rectChildren;
    struct SeenChild {
        const void* child;
        bool active;
        bool operator==(const SeenChild&) const = default;
    };
    std::vector<SeenChild> _seenChildren;  // every child as last seen, for ChildrenChanged
};

}  // namespace engine
