#pragma once
// What a focused InputField draws over its text's rectangle: the selected text's highlight and the
// blinking caret, as quads set by the field (in the text's own space). The field makes it on an object
// of its own just before its text component, with the text's rectangle, and keeps it up to date; it is
// no pointer target. Not for scene files.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputCaret : public Graphic {
public:
    ENGINE_TYPE_NAME("InputCaret")

    InputCaret() { raycastTarget = false; }

    // The highlight rectangles, one a line of the selection, and the caret's (empty: not shown).
    void Show(std::vector<Rect> selection, Color selectionColor, Rect caret, Color caretColor);
    const std::vector<Rect>& selection() const { return _selection; }
    const Rect& caret() const { return _caret; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    std::uint64_t MeshKey() const override { return _revision; }

private:
    std::vector<Rect> _selection;
    Color _selectionColor;
    Rect _caret;
    Color _caretColor;
    std::uint64_t _revision = 0;
};

}  // namespace engine
