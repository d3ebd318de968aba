#pragma once
// Receives the Return key while its object is the event system's selected object (a button presses).

#include "engine/ui/BaseEventData.h"

namespace engine {

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

}  // namespace engine
