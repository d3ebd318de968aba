#pragma once
// Receives, once a frame, that its object is the event system's selected object.

#include "engine/ui/BaseEventData.h"

namespace engine {

class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

}  // namespace engine
