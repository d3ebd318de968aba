#pragma once
// Receives its object ceasing to be the event system's selected object.

#include "engine/ui/BaseEventData.h"

namespace engine {

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine
