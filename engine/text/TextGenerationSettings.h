#pragma once
// What TextGenerator needs to lay out a label's text, apart from the text and the font's atlas.

#include "engine/core/Color.h"
#include "engine/text/HorizontalWrapMode.h"
#include "engine/core/RectTransform.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/VerticalWrapMode.h"

namespace engine {

struct TextGenerationSettings {
    // The label's rectangle in its own space (RectTransform::rect(): pivot at the origin, y up).
    Rect rect;
    int fontSize = 14;
    Color color = Color::white();
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // A factor on the distance from one baseline to the next.
    float lineSpacing = 1;
    // When set, fontSize is replaced by the largest size from resizeTextMinSize to resizeTextMaxSize at
    // which the text fits the rectangle (every line inside it, no word broken), or by the smallest.
    // The sizes of <size=N> tags are their own and do not change with it.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

}  // namespace engine
