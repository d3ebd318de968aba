#pragma once
// What lies behind an open Dropdown's list: a graphic over the whole canvas that draws nothing and takes
// every pointer hit the list does not, so that a tap beside the list closes it (and reaches nothing
// else). The dropdown makes it when it opens and destroys it when it closes. Not for scene files.

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/core/TypeName.h"

namespace engine {

class Dropdown;

class DropdownBlocker : public Graphic, public IPointerClickHandler {
public:
    ENGINE_TYPE_NAME("DropdownBlocker")

    Handle<Dropdown> dropdown;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
