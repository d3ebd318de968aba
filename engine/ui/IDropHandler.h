#pragma once
// Receives the end of a drag released over its object (before the dragged object's OnEndDrag):
// eventData.pointerDrag is what was dragged.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
