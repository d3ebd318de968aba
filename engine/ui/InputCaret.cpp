#include "engine/ui/InputCaret.h"

#include "engine/core/Color32.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void InputCaret::Show(std::vector<Rect> selection, Color selectionColor, Rect caret, Color caretColor) {
    if (selection == _selection && selectionColor == _selectionColor && caret == _caret && caretColor == _caretColor) return;
    _selection = std::move(selection);
    _selectionColor = selectionColor;
    _caret = caret;
    _caretColor = caretColor;
    ++_revision;
}

void InputCaret::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Color tinted{_selectionColor.r * color.r, _selectionColor.g * color.g, _selectionColor.b * color.b,
                       _selectionColor.a * color.a};
    for (const Rect& r : _selection) AddQuad(vh, r, {0, 0, 1, 1}, Color32::FromColor(tinted));
    const Color caret{_caretColor.r * color.r, _caretColor.g * color.g, _caretColor.b * color.b, _caretColor.a * color.a};
    AddQuad(vh, _caret, {0, 0, 1, 1}, Color32::FromColor(caret));
}

}  // namespace engine
