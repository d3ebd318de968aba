#pragma once
// What a component tells layout about the size its object wants: minimum, preferred and flexible width
// and height (a negative value sets nothing), and a priority. LayoutUtility reads every source on an
// object (its LayoutElement, its layout group, its graphic): the highest priority that sets a size
// wins, and among equal priorities the largest value. LayoutElement's priority is 1 unless set; layout
// groups and graphics (Image, Text) have 0.
//
// A graphic's sizes come from what it shows (a sprite, a text) and can change without a setter (a
// label's text is a plain field): the rebuilder reads LayoutInputKey of each enabled graphic once a
// frame, and when the rectangle's size changes, and re-lays out what depends on a graphic whose key
// changed. Main thread only.

#include <cstdint>

namespace engine {

class ILayoutElement {
public:
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
    // A digest of what the sizes depend on (see above); the same value while they stay the same.
    virtual std::uint64_t LayoutInputKey() const { return 0; }

    virtual ~ILayoutElement() = default;
};

}  // namespace engine
