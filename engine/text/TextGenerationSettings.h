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
    // Pixels of the picture that one unit of the label's space covers where it is drawn (a canvas
    // scaled by 2 has 2). Glyphs are rendered at their size times this scale (rounded to whole pixels)
    // and set on whole pixels of the picture, so that a scaled label is as sharp as one drawn at the
    // larger size; where lines break, and every size the layout reports, stay those of the label's own
    // units.
    float pixelScale = 1;
    // Also list where a caret can stand (TextLayout::carets), for a text being edited.
    bool carets = false;
};

}  // namespace engine
