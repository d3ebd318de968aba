#pragma once
// What the event system hands to a handler of a non-pointer event (select, update-selected): the
// object selected when the event was sent. A handler that takes the event for itself calls Use(), and
// the event system stops passing it on.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    // The object the event system has selected, or nullptr.
    Handle<GameObject> selectedObject;

    void Use() { _used = true; }
    bool used() const { return _used; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

}  // namespace engine
