#pragma once
// Lets scripts react to the raw pointer events of any UI object, not only of buttons: a script attaches
// one with Get and sets its handler fields to functions; the event system's events reach them after
// the entries of the EventTrigger it derives from have run. The click, press, enter, exit, release,
// select and update-selected handlers are called with the object, the drag handlers with (a copy of)
// the pointer event data.
//
// A release that ends a drag is also a click to the event system. While a drag is under way that
// began and will end with script handlers (onBeginDrag and onEndDrag both set), clicks are swallowed
// whole, so a drag does not also count as a click.
//
// A handler counts as set while it is assigned and still alive in its Lua state. A script error in a
// handler goes on to the event system as lua::ScriptError.

#include <string>

#include "engine/ui/EventTrigger.h"
#include "runtime/Function.h"
#include "engine/core/TypeName.h"

namespace engine {
class GameObject;
}

class EventTriggerListener : public engine::EventTrigger {
public:
    ENGINE_TYPE_NAME("EventTriggerListener")

    // The listener on `go`, added first when there is none. Throws std::invalid_argument for no object.
    static EventTriggerListener& Get(engine::GameObject* go);

    lua::Function onClick;
    lua::Function onDown;
    lua::Function onEnter;
    lua::Function onExit;
    lua::Function onUp;
    lua::Function onSelect;
    lua::Function onUpdateSelect;
    lua::Function onBeginDrag;
    lua::Function onDrag;
    lua::Function onEndDrag;

    // A drag that began with onBeginDrag set has not yet ended with onEndDrag set.
    bool isDragging() const { return _isDragging; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void CallWithObject(const lua::Function& handler);
    // The handler gets a copy of the data; Use() on the copy marks the event used.
    static void CallWithData(const lua::Function& handler, engine::PointerEventData& eventData);

    bool _isDragging = false;
};
