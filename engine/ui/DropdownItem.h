#pragma once
// One entry of an open Dropdown's list: the dropdown puts it on every item it builds from its
// template, and a click on the item chooses that option. Not for scene files.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/core/TypeName.h"

namespace engine {

class Dropdown;

class DropdownItem : public Behaviour, public IPointerClickHandler {
public:
    ENGINE_TYPE_NAME("DropdownItem")

    Handle<Dropdown> dropdown;
    int index = 0;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
